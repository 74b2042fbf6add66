// Identifiers of classes, super classes and interfaces.
#pragma once

#include "host/platform.h"

// A class is named by its super class (what kind of plug-in it is) and a two-part class id.
typedef ULONG SClass_ID;

class Class_ID {
public:
    constexpr Class_ID() = default;
    constexpr Class_ID(ULONG a_, ULONG b_) : a(a_), b(b_) {}

    constexpr ULONG PartA() const { return a; }
    constexpr ULONG PartB() const { return b; }
    constexpr void SetPartA(ULONG v) { a = v; }
    constexpr void SetPartB(ULONG v) { b = v; }

    constexpr bool operator==(const Class_ID&) const = default;
    constexpr bool operator<(const Class_ID& c) const { return a < c.a || (a == c.a && b < c.b); }

private:
    // The host's unset id.
    ULONG a = 0xffffffff, b = 0xffffffff;
};

// Names a function-published interface; same shape as a class id, a separate type.
class Interface_ID {
public:
    constexpr Interface_ID() = default;
    constexpr Interface_ID(ULONG a_, ULONG b_) : a(a_), b(b_) {}

    constexpr ULONG PartA() const { return a; }
    constexpr ULONG PartB() const { return b; }

    constexpr bool operator==(const Interface_ID&) const = default;
    constexpr bool operator<(const Interface_ID& c) const { return a < c.a || (a == c.a && b < c.b); }

private:
    ULONG a = 0xffffffff, b = 0xffffffff;
};

// Super classes of the objects this host knows.
inline constexpr SClass_ID BASENODE_CLASS_ID = 0x1;
inline constexpr SClass_ID GEOMOBJECT_CLASS_ID = 0x10;
inline constexpr SClass_ID PARAMETER_BLOCK2_CLASS_ID = 0x82;
inline constexpr SClass_ID REF_TARGET_CLASS_ID = 0x100;
inline constexpr SClass_ID REF_MAKER_CLASS_ID = 0x300;
inline constexpr SClass_ID MATERIAL_CLASS_ID = 0xC00;
inline constexpr SClass_ID TEXMAP_CLASS_ID = 0xC10;

// The material browser's category of procedural 3D maps.
#define TEXMAP_CAT_3D _M("3D Maps")
