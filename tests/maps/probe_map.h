// A sub-map that reads the shading context it is evaluated with, as a map of the module would,
// and remembers the answers: UVW of one channel, P, PObj, the screen point and the context's
// class, so that a test sees what a wrapping map made that context answer.
#pragma once

#include "host/shade_context.h"
#include "host/texmap.h"

namespace ostrel::test {

class ProbeMap : public Texmap {
public:
    int channel = 1;
    Point3 uvw{0.0f, 0.0f, 0.0f}, p{0.0f, 0.0f, 0.0f}, pObj{0.0f, 0.0f, 0.0f};
    Point2 screen{0.0f, 0.0f}, screenDuv{0.0f, 0.0f};
    Class_ID contextClass;
    int evaluations = 0;
    AColor color{0.25f, 0.5f, 0.75f, 0.5f};
    Point3 perturb{0.125f, -0.25f, 2.0f};

    Class_ID ClassID() override { return Class_ID(0x5e57, 0x2); }
    AColor EvalColor(ShadeContext& sc) override {
        Read(sc);
        return color;
    }
    float EvalMono(ShadeContext& sc) override {
        Read(sc);
        return 0.375f;
    }
    Point3 EvalNormalPerturb(ShadeContext& sc) override {
        Read(sc);
        return perturb;
    }
    void Update(TimeValue, Interval&) override {}
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        auto* copy = new ProbeMap;
        BaseClone(this, copy, remap);
        return copy;
    }

private:
    void Read(ShadeContext& sc) {
        ++evaluations;
        uvw = sc.UVW(channel);
        p = sc.P();
        pObj = sc.PObj();
        sc.ScreenUV(screen, screenDuv);
        contextClass = sc.ClassID();
    }
};

}  // namespace ostrel::test
