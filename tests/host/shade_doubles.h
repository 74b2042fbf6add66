// Small doubles for the host's shading tests.
#pragma once

#include "host/shade_context.h"
#include "host/texmap.h"

// A renderer context of one fixed sample, every space the same.
class SmallContext : public ShadeContext {
public:
    // The one field behind P, PObj, PObjRelBox, UVW and ScreenUV, so changing it moves the sample
    // in all of them. The three components differ, which makes mixed-up axes visible.
    Point3 point{0.25f, 0.5f, 0.75f};

    BOOL InMtlEditor() override { return FALSE; }
    TimeValue CurTime() override { return 0; }
    Point3 Normal() override { return normal; }
    void SetNormal(Point3 p) override { normal = p; }
    // Shares the field with Normal, so SetNormal changes the geometric normal too.
    Point3 GNormal() override { return normal; }
    Point3 V() override { return view; }
    void SetView(Point3 p) override { view = p; }
    // A true reflection only for the initial head-on view, where (0, 0, -1) becomes (0, 0, 1); the
    // normal is not consulted.
    Point3 ReflectVector() override { return -view; }
    Point3 RefractVector(float) override { return view; }
    Point3 CamPos() override { return Point3(0.0f, 0.0f, 0.0f); }
    Point3 P() override { return point; }
    // A zero extent makes the sample a point, as do the other derivatives here.
    Point3 DP() override { return Point3(0.0f, 0.0f, 0.0f); }
    Point3 PObj() override { return point; }
    Point3 DPObj() override { return Point3(0.0f, 0.0f, 0.0f); }
    Box3 ObjectBox() override { return Box3(); }
    Point3 PObjRelBox() override { return point; }
    Point3 DPObjRelBox() override { return Point3(0.0f, 0.0f, 0.0f); }
    void ScreenUV(Point2& uv, Point2& duv) override {
        uv = Point2(point.x, point.y);
        duv = Point2(0.0f, 0.0f);
    }
    IPoint2 ScreenCoord() override { return IPoint2(0, 0); }
    Point3 UVW(int) override { return point; }
    Point3 DUVW(int) override { return Point3(0.0f, 0.0f, 0.0f); }
    void DPdUVW(Point3 dP[3], int) override { dP[0] = dP[1] = dP[2] = Point3(0.0f, 0.0f, 0.0f); }
    void GetBGColor(Color& bg, Color& transp, BOOL) override { bg = transp = Color(0.0f, 0.0f, 0.0f); }
    Point3 PointTo(const Point3& p, RefFrame) override { return p; }
    Point3 PointFrom(const Point3& p, RefFrame) override { return p; }
    Point3 VectorTo(const Point3& p, RefFrame) override { return p; }
    Point3 VectorFrom(const Point3& p, RefFrame) override { return p; }
#if OSTREL_HOST_RELEASE >= 26000
    // Guarded because the base declares these only from release 26000 on, and override would not
    // compile without them.
    Point3 PointToNoScale(const Point3& p, RefFrame) override { return p; }
    Point3 PointFromNoScale(const Point3& p, RefFrame) override { return p; }
#endif

private:
    Point3 normal{0.0f, 0.0f, 1.0f};
    Point3 view{0.0f, 0.0f, -1.0f};
};

// A map of one colour that overrides only what a map must.
class ConstantMap : public Texmap {
public:
    explicit ConstantMap(AColor c = AColor(0.0f, 0.0f, 0.0f, 1.0f)) : color(c) {}

    AColor color;
    int updates = 0;
    Interval validity = FOREVER;

    Class_ID ClassID() override { return Class_ID(0x1234, 0x5678); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                               BOOL) override {
        return REF_SUCCEED;
    }
    void Update(TimeValue, Interval& valid) override {
        ++updates;
        // Intersects with the caller's interval, so it can narrow it but never widen it. A caller
        // has to start from a range that is wide enough.
        valid &= validity;
    }
    void Reset() override {}
    Interval Validity(TimeValue) override { return validity; }
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
    AColor EvalColor(ShadeContext&) override { return color; }
    Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(0.0f, 0.0f, 0.0f); }
};

// Holds one target by reference, as a map holds its parts, and counts the changes it hears of.
template <typename T>
class Holder : public ReferenceMaker {
public:
    T* target = nullptr;
    int changes = 0;

    // The member initializer has already set target to null, so ReplaceReference finds an empty
    // slot.
    explicit Holder(T* t) { ReplaceReference(0, t); }
    // The release has to happen in this destructor. Once the base destructor runs, virtual calls
    // no longer reach the GetReference and SetReference defined here.
    ~Holder() override { DeleteAllRefsFromMe(); }

    Class_ID ClassID() override { return Class_ID(3, 4); }
    SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return target; }
    // The cast is unchecked: whatever is put in the slot must be a T or null.
    void SetReference(int, RefTargetHandle r) override { target = static_cast<T*>(r); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage message,
                               BOOL) override {
        // Other messages, such as the one for a deleted target, are accepted but not counted.
        if (message == REFMSG_CHANGE) ++changes;
        return REF_SUCCEED;
    }
};
