// A sub-map that reads the shading context it is evaluated with, as a map of the module would,
// and remembers the answers: UVW of one channel, P, PObj, the screen point and the context's
// class, so that a test sees what a wrapping map made that context answer.
#pragma once

#include "fixtures/constant_map.h"

namespace ostrel::test {

class ProbeMap : public ConstantMap {
public:
    int channel = 1;
    Point3 uvw{0.0f, 0.0f, 0.0f}, p{0.0f, 0.0f, 0.0f}, pObj{0.0f, 0.0f, 0.0f};
    Point2 screen{0.0f, 0.0f}, screenDuv{0.0f, 0.0f};
    Class_ID contextClass;
    int evaluations = 0;

    ProbeMap() : ConstantMap(AColor(0.25f, 0.5f, 0.75f, 0.5f)) { perturb = Point3(0.125f, -0.25f, 2.0f); }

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
