// A map whose picture is known without the renderer: channel 1's u and v as red and green, or a
// checker of squares over them. Its bump is a fixed vector.
#pragma once

#include <cmath>

#include "host/shade_context.h"
#include "host/texmap.h"

class UVMap : public Texmap {
public:
    enum class Pattern { Coordinates, Checker };

    explicit UVMap(Pattern p = Pattern::Coordinates, int n = 8) : pattern(p), squares(n) {}

    Pattern pattern;
    int squares;  // per side of the checker
    Point3 bump{0.0f, 0.0f, 0.0f};
    int updates = 0;
    TimeValue updatedAt = -1;

    static Class_ID IdOf(Pattern p) { return Class_ID(0x55564d31, p == Pattern::Coordinates ? 1 : 2); }

    Class_ID ClassID() override { return IdOf(pattern); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                               BOOL) override {
        return REF_SUCCEED;
    }
    void Update(TimeValue t, Interval& valid) override {
        ++updates;
        updatedAt = t;
        valid.SetInstant(t);
    }
    void Reset() override {}
    Interval Validity(TimeValue t) override { return Interval(t, t); }
    ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }

    AColor EvalColor(ShadeContext& sc) override {
        const Point3 uvw = sc.UVW(1);
        if (pattern == Pattern::Coordinates) return AColor(uvw.x, uvw.y, 0.0f, 1.0f);
        const float n = static_cast<float>(squares);
        const bool odd = (static_cast<int>(std::floor(uvw.x * n)) + static_cast<int>(std::floor(uvw.y * n))) & 1;
        const float c = odd ? 1.0f : 0.0f;
        return AColor(c, c, c, 1.0f);
    }
    Point3 EvalNormalPerturb(ShadeContext&) override { return bump; }
};
