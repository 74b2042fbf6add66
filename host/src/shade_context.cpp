/*
 * Gives a shading context its neutral answers: no lights, black environment, zero derivatives and
 * a normal along +Z. DiffuseIllum and the two NoScale conversions are built on the context's other
 * methods, so a derived class that overrides Normal, VectorTo or VectorFrom changes their results
 * too. Values computed for a map are kept in three caches, for points, floats and colours. An
 * entry is found by its map alone, so the caches have to be emptied whenever the shaded position
 * changes.
 */
#include "host/shade_context.h"

#include <algorithm>

void ShadeOutput::Reset(int n) {
    flags = 0;
    c = Color(0.0f, 0.0f, 0.0f);
    t = Color(0.0f, 0.0f, 0.0f);
    ior = 1.0f;
    gbufId = 0;
    // A negative n becomes 0 and a large one kMaxElements, which bounds the fill below. Elements
    // from nElements upward keep their old values.
    nElements = std::clamp(n, 0, kMaxElements);
    std::fill_n(elementVals, nElements, AColor(0.0f, 0.0f, 0.0f, 0.0f));
}

LightDesc* ShadeContext::Light(int) { return nullptr; }

void ShadeContext::DP(Point3& dpdx, Point3& dpdy) {
    dpdx = Point3(0.0f, 0.0f, 0.0f);
    dpdy = Point3(0.0f, 0.0f, 0.0f);
}

int ShadeContext::BumpBasisVectors(Point3[2], int, int) { return FALSE; }

Point3 ShadeContext::UVWNormal(int) { return Point3(0.0f, 0.0f, 1.0f); }

AColor ShadeContext::EvalEnvironMap(Texmap*, Point3) { return AColor(0.0f, 0.0f, 0.0f, 0.0f); }

AColor ShadeContext::EvalGlobalEnvironMap(Point3) { return AColor(0.0f, 0.0f, 0.0f, 0.0f); }

namespace {
// The transform's scale is dropped by keeping the transformed direction at the input's length.
Point3 KeepLength(const Point3& moved, const Point3& original) {
    const float len = moved.Length();
    // A direction of length 2 that the transform stretches to 6 is multiplied by 2/6 and is 2 long
    // again. A zero result is returned as it is, since it has no length to divide by.
    return len == 0.0f ? moved : moved * (original.Length() / len);
}
}  // namespace

Point3 ShadeContext::VectorToNoScale(const Point3& p, RefFrame ito) {
    return KeepLength(VectorTo(p, ito), p);
}

Point3 ShadeContext::VectorFromNoScale(const Point3& p, RefFrame ifrom) {
    return KeepLength(VectorFrom(p, ifrom), p);
}

INT_PTR ShadeContext::Execute(int, ULONG_PTR, ULONG_PTR, ULONG_PTR) { return 0; }

Color ShadeContext::DiffuseIllum() {
    Color sum(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < nLights; ++i) {
        LightDesc* light = Light(i);
        // A missing light adds nothing; with the default Light the sum therefore stays black
        // whatever nLights says.
        if (!light) continue;
        Point3 normal = Normal();
        Color color;
        Point3 dir;
        float dotNL = 0.0f, diffuseCoef = 0.0f;
        if (light->Illuminate(*this, normal, color, dir, dotNL, diffuseCoef))
            sum += color * diffuseCoef;
    }
    return sum;
}

template <int N>
const float* ShadeContext::MapCache<N>::Find(const Texmap* map) const {
    // The pointer returned leads into the entry itself, so it is good only until the next Put or
    // Toss. GetCache copies the numbers out at once.
    for (int i = 0; i < count; ++i)
        if (entries[i].map == map) return entries[i].value;
    return nullptr;
}

template <int N>
void ShadeContext::MapCache<N>::Put(const Texmap* map, const float (&value)[N]) {
    int i = 0;
    while (i < count && entries[i].map != map) ++i;
    // The search ends at count when the map is new. In a full cache that equals kCapacity and the
    // value is dropped, so a later GetCache reports a miss; a map already present is still
    // updated.
    if (i == kCapacity) return;
    if (i == count) ++count;
    entries[i].map = map;
    std::copy_n(value, N, entries[i].value);
}

template <int N>
void ShadeContext::MapCache<N>::Toss(const Texmap* map) {
    // Order is not kept: with three entries, tossing the first moves the third into its place and
    // leaves two.
    for (int i = 0; i < count; ++i) {
        if (entries[i].map == map) {
            // A map has at most one entry per kind; the last one fills the gap.
            entries[i] = entries[--count];
            return;
        }
    }
}

BOOL ShadeContext::GetCache(Texmap* map, Point3& p) {
    const float* v = pointCache.Find(map);
    // On a miss p is left untouched; the other overloads do the same.
    if (!v) return FALSE;
    p = Point3(v[0], v[1], v[2]);
    return TRUE;
}

BOOL ShadeContext::GetCache(Texmap* map, float& f) {
    const float* v = floatCache.Find(map);
    if (!v) return FALSE;
    f = v[0];
    return TRUE;
}

BOOL ShadeContext::GetCache(Texmap* map, AColor& c) {
    const float* v = colorCache.Find(map);
    if (!v) return FALSE;
    c = AColor(v[0], v[1], v[2], v[3]);
    return TRUE;
}

void ShadeContext::PutCache(Texmap* map, const Point3& p) { pointCache.Put(map, {p.x, p.y, p.z}); }

void ShadeContext::PutCache(Texmap* map, const float f) { floatCache.Put(map, {f}); }

void ShadeContext::PutCache(Texmap* map, const AColor& c) {
    colorCache.Put(map, {c.r, c.g, c.b, c.a});
}

void ShadeContext::TossCache(Texmap* map) {
    pointCache.Toss(map);
    floatCache.Toss(map);
    colorCache.Toss(map);
}
