// Materials' and texture maps' host base classes, with the host's answers for everything a
// plug-in map does not override.
//
// Host choices:
// - A map's ISubMap part (a separate base of the plug-in's class) is found through
//   GetInterface(I_SUBMAP); the host's requirement queries and track-view names use it.
// - Requirements and MappingsRequired gather the map's own needs and those of its sub-maps.
// - EvalMono is the mean of EvalColor's three colour channels.
// - A sub-map's track-view name is its slot name, followed by ": " and the map's name (its class
//   name while it has none) when the slot holds a map.
// - RenderBegin and RenderEnd do nothing and answer 0; a renderer calls them on every map it
//   renders with, sub-maps included.
// - The MtlBase assignment copies the name, the flags and the G-buffer id, never references.
#pragma once

#include "host/color.h"
#include "host/containers.h"
#include "host/geometry.h"
#include "host/ids.h"
#include "host/platform.h"
#include "host/reference.h"
#include "host/time.h"
#include "host/viewport.h"

class ICurveCtl;
class IMtlParams;
class ParamDlg;
class ShadeContext;
class Texmap;

// Bits of MtlBase::LocalRequirements / Requirements: what the renderer must supply.
inline constexpr ULONG MTLREQ_2SIDE = 0x1;
inline constexpr ULONG MTLREQ_WIRE = 0x2;
inline constexpr ULONG MTLREQ_TRANSP = 0x8;
inline constexpr ULONG MTLREQ_UV = 0x10;  // a UVW mapping channel
inline constexpr ULONG MTLREQ_FACEMAP = 0x20;
inline constexpr ULONG MTLREQ_XYZ = 0x40;
inline constexpr ULONG MTLREQ_OXYZ = 0x80;
inline constexpr ULONG MTLREQ_BUMPUV = 0x100;
inline constexpr ULONG MTLREQ_VIEW_DEP = 0x8000;

// Numeric interface ids (Animatable::GetInterface(ULONG)).
inline constexpr ULONG I_RESMAKER_INTERFACE = 0x2474334a;  // ResourceMakerCallback
inline constexpr ULONG I_SUBMAP = 0x2474334b;              // ISubMap

// What the curve control asks of the object that owns it.
class ResourceMakerCallback {
public:
    virtual ~ResourceMakerCallback() = default;
    // Images and tool tips for the control's extra buttons; FALSE when there are none.
    virtual BOOL SetCustomImageList(HIMAGELIST& images, ICurveCtl* ctl);
    virtual BOOL GetToolTip(int button, MSTR& toolTip, ICurveCtl* ctl);
    // The control reset curve `curvenum` to a straight line; the owner may shape it.
    virtual void ResetCallback(int curvenum, ICurveCtl* ctl);
    // The control added curve `curvenum`; the owner may shape it.
    virtual void NewCurveCreatedCallback(int curvenum, ICurveCtl* ctl);
};

// The sub-map slots of a material or map.
class ISubMap {
public:
    virtual ~ISubMap() = default;
    virtual int NumSubTexmaps() { return 0; }
    virtual Texmap* GetSubTexmap(int i);
    virtual void SetSubTexmap(int i, Texmap* m);
    // Whether the slot's map is switched on.
    virtual int SubTexmapOn(int i);
#if OSTREL_HOST_LOCALIZED_NAMES
    virtual MSTR GetSubTexmapSlotName(int i, bool localized = true);
    virtual MSTR GetSubTexmapTVName(int i, bool localized = true);
#else
    virtual MSTR GetSubTexmapSlotName(int i);
    virtual MSTR GetSubTexmapTVName(int i);
#endif
    // Points an editor dialog that several instances share at this one; FALSE when it is not
    // one of this object's dialogs.
    virtual BOOL SetDlgThing(ParamDlg* dlg);
};

class MtlBase : public ReferenceTarget {
public:
    MtlBase() = default;
    MtlBase& operator=(const MtlBase& m);

    const MSTR& GetName() const { return name; }
    void SetName(const MSTR& s) { name = s; }
    ULONG GetMtlFlags() const { return mtlFlags; }
    void SetMtlFlags(ULONG flags) { mtlFlags = flags; }
    ULONG GetGBufID() const { return gbufID; }
    void SetGBufID(ULONG id) { gbufID = id; }

    // I_SUBMAP answers the object's ISubMap part, if it has one.
    void* GetInterface(ULONG id) override;
    using ReferenceTarget::GetInterface;

    virtual ULONG LocalRequirements(int subMtlNum);
    virtual ULONG Requirements(int subMtlNum);
    virtual void MappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq);

    virtual void Update(TimeValue t, Interval& valid) = 0;
    virtual void Reset() = 0;
    virtual Interval Validity(TimeValue t) = 0;
    virtual ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) = 0;

    // Viewport display of the map as a texture (see viewport.h).
    virtual BOOL SupportTexDisplay() { return FALSE; }
    virtual DWORD_PTR GetActiveTexHandle(TimeValue t, TexHandleMaker& thmaker);
    virtual void ActivateTexDisplay(BOOL onoff);

    virtual int RenderBegin(TimeValue t, ULONG flags = 0);
    virtual int RenderEnd(TimeValue t);

protected:
    // The id this object writes into the G-buffer; 0 writes none.
    ULONG gbufID = 0;

private:
    ISubMap* SubMaps() { return static_cast<ISubMap*>(GetInterface(I_SUBMAP)); }

    MSTR name;
    ULONG mtlFlags = 0;
};

class Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }

    virtual AColor EvalColor(ShadeContext& sc) = 0;
    virtual float EvalMono(ShadeContext& sc);
    // The change of the surface normal that the map's bump makes at the sample.
    virtual Point3 EvalNormalPerturb(ShadeContext& sc) = 0;

    // The map rendered at t into a new bitmap for the viewport: forceW x forceH pixels, or the
    // handle maker's size for 0. valid becomes the interval over which the image holds.
    BITMAPINFO* GetVPDisplayDIB(TimeValue t, TexHandleMaker& thmaker, Interval& valid,
                                BOOL mono = FALSE, int forceW = 0, int forceH = 0);
};
