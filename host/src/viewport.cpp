/*
 * Renders a map to a 32-bit bitmap for the viewport by evaluating it once at the centre of each
 * pixel of a flat square. GetVPDisplayDIB updates the map, allocates the bitmap and then moves one
 * PlaneShadeContext from pixel to pixel, bottom row first. The bitmap is a single block that
 * FreeDIB releases. Passing it to MakeHandle puts it in a handle object, which then frees it in
 * its destructor.
 */
#include "host/viewport.h"

#include "host/shade_context.h"
#include "host/texmap.h"

#include <cstdlib>

namespace {

constexpr int kBytesPerPixel = 4;
// The side of the plane that ostrel renders, in object units.
constexpr float kPlaneSide = 100.0f;

// The unit square of UVW space, seen from above at the centre of one pixel at a time. Every
// space is the plane's own, so transforms between spaces change nothing; in space the square is
// the renderer's plane, kPlaneSide units across and centred on the origin.
class PlaneShadeContext : public ShadeContext {
public:
    // Both sizes must be at least 1; the render loop gets here only after AllocDIB has refused
    // anything smaller. One step is the width or height of a pixel in UV.
    PlaneShadeContext(TimeValue t, int width, int height)
        : time(t), w(width), h(height), step(1.0f / width, 1.0f / height) {}

    // Moves to pixel column x, row y counted from the bottom.
    void MoveTo(int x, int y) {
        // Cached values carry no position, so without this a map would get the previous pixel's
        // result back.
        ClearCache();
        out.Reset();
        col = x;
        row = y;
        // The half moves the sample to the pixel's centre: at width 4 the columns lie at 0.125,
        // 0.375, 0.625 and 0.875, never on the edge of the square.
        uv = Point2((x + 0.5f) / w, (y + 0.5f) / h);
    }

    BOOL InMtlEditor() override { return TRUE; }
    TimeValue CurTime() override { return time; }
    Point3 Normal() override { return normal; }
    void SetNormal(Point3 p) override { normal = p; }
    Point3 GNormal() override { return Point3(0.0f, 0.0f, 1.0f); }
    Point3 V() override { return view; }
    void SetView(Point3 p) override { view = p; }
    // With the starting view (0, 0, -1) and normal (0, 0, 1) the dot product is -1 and the result
    // (0, 0, 1), straight back up.
    Point3 ReflectVector() override { return view - normal * (2.0f * DotProd(view, normal)); }
    Point3 RefractVector(float) override { return view; }
    Point3 CamPos() override { return Point3(0.0f, 0.0f, 0.0f); }
    // A u of 0.75 lies at x = 25. DP is the same scaling applied to one pixel's step and has to
    // follow any change made here.
    Point3 P() override { return Point3((uv.x - 0.5f) * kPlaneSide, (uv.y - 0.5f) * kPlaneSide, 0.0f); }
    void DP(Point3& dpdx, Point3& dpdy) override {
        dpdx = Point3(step.x * kPlaneSide, 0.0f, 0.0f);
        dpdy = Point3(0.0f, step.y * kPlaneSide, 0.0f);
    }
    Point3 DP() override { return Point3(step.x * kPlaneSide, step.y * kPlaneSide, 0.0f); }
    Point3 PObj() override { return P(); }
    Point3 DPObj() override { return DP(); }
    Box3 ObjectBox() override {
        const float half = 0.5f * kPlaneSide;
        return Box3(Point3(-half, -half, 0.0f), Point3(half, half, 0.0f));
    }
    // Relative to the box: -1 to 1 across it.
    Point3 PObjRelBox() override { return Point3(2.0f * uv.x - 1.0f, 2.0f * uv.y - 1.0f, 0.0f); }
    // The box coordinates span 2 units where UV spans 1, hence the doubled step.
    Point3 DPObjRelBox() override { return Point3(2.0f * step.x, 2.0f * step.y, 0.0f); }
    void ScreenUV(Point2& screenUV, Point2& duv) override {
        screenUV = uv;
        duv = step;
    }
    // Screen rows count from the top while row counts from the bottom: at height 4, row 0 is
    // screen row 3.
    IPoint2 ScreenCoord() override { return IPoint2(col, h - 1 - row); }
    Point3 UVW(int) override { return Point3(uv.x, uv.y, 0.0f); }
    Point3 DUVW(int) override { return Point3(step.x, step.y, 0.0f); }
    void DPdUVW(Point3 dP[3], int) override {
        // The change of P for a whole unit of u, not for one pixel.
        dP[0] = Point3(kPlaneSide, 0.0f, 0.0f);
        dP[1] = Point3(0.0f, kPlaneSide, 0.0f);
        dP[2] = Point3(0.0f, 0.0f, 1.0f);
    }
    int BumpBasisVectors(Point3 dP[2], int axis, int) override {
        // The plane's u, v and w directions are the three axes.
        const Point3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
        if (axis < AXIS_UV || axis > AXIS_WU) return FALSE;
        dP[0] = axes[axis];
        // The second direction is the next axis, wrapping round: axis 2 pairs w with u, as (2 + 1)
        // % 3 is 0.
        dP[1] = axes[(axis + 1) % 3];
        return TRUE;
    }
    void GetBGColor(Color& bgcol, Color& transp, BOOL) override {
        bgcol = Color(0.0f, 0.0f, 0.0f);
        transp = Color(0.0f, 0.0f, 0.0f);
    }
    Point3 PointTo(const Point3& p, RefFrame) override { return p; }
    Point3 PointFrom(const Point3& p, RefFrame) override { return p; }
    Point3 VectorTo(const Point3& p, RefFrame) override { return p; }
    Point3 VectorFrom(const Point3& p, RefFrame) override { return p; }
#if OSTREL_HOST_RELEASE >= 26000
    Point3 PointToNoScale(const Point3& p, RefFrame) override { return p; }
    Point3 PointFromNoScale(const Point3& p, RefFrame) override { return p; }
#endif

private:
    TimeValue time;
    int w, h;
    Point2 step;
    int col = 0, row = 0;
    Point2 uv;
    Point3 normal{0.0f, 0.0f, 1.0f};
    Point3 view{0.0f, 0.0f, -1.0f};
};

// One channel of a pixel: [0, 1] to 0..255, not-a-number as 0.
BYTE ToByte(float v) {
    // Written as a negation so that a not-a-number, for which every comparison is false, ends here
    // too instead of reaching the cast.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Adding a half rounds to the nearest step: 0.5 gives 128. Values just below 1 stay under 256
    // and fit the byte.
    return static_cast<BYTE>(v * 255.0f + 0.5f);
}

// Owns the bitmap it is given, so nobody else may free it.
class BitmapTexHandle : public TexHandle {
public:
    explicit BitmapTexHandle(BITMAPINFO* bmi_) : bmi(bmi_) {}
    ~BitmapTexHandle() override { FreeDIB(bmi); }
    // The handle is the bitmap's address and is good only as long as this object lives.
    DWORD_PTR GetHandle() override { return reinterpret_cast<DWORD_PTR>(bmi); }
    void DeleteThis() override { delete this; }

private:
    BITMAPINFO* bmi;
};

}  // namespace

BITMAPINFO* AllocDIB(int width, int height) {
    if (width < 1 || height < 1) return nullptr;
    // Widened before multiplying, so that large sides do not overflow an int.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t imageBytes = pixels * kBytesPerPixel;
    // Header and pixels share one block. Zeroed memory leaves the header fields not set below at 0
    // and the image black and transparent. At 32 bits there is no colour table, so the pixels
    // follow the header directly.
    void* memory = std::calloc(1, sizeof(BITMAPINFOHEADER) + imageBytes);
    if (!memory) return nullptr;
    auto* bmi = static_cast<BITMAPINFO*>(memory);
    BITMAPINFOHEADER& hdr = bmi->bmiHeader;
    hdr.biSize = sizeof(BITMAPINFOHEADER);
    hdr.biWidth = width;
    // A positive height means the first row in memory is the bottom one, which matches the row
    // order of MoveTo. With four bytes a pixel, rows need no padding.
    hdr.biHeight = height;
    hdr.biPlanes = 1;
    hdr.biBitCount = 8 * kBytesPerPixel;
    hdr.biCompression = BI_RGB;
    hdr.biSizeImage = static_cast<DWORD>(imageBytes);
    return bmi;
}

void FreeDIB(BITMAPINFO* bmi) { std::free(bmi); }

BYTE* DIBPixels(BITMAPINFO* bmi) {
    return reinterpret_cast<BYTE*>(bmi) + bmi->bmiHeader.biSize;
}

TexHandle* BitmapTexHandleMaker::MakeHandle(BITMAPINFO* bmi) { return new BitmapTexHandle(bmi); }

BITMAPINFO* Texmap::GetVPDisplayDIB(TimeValue t, TexHandleMaker& thmaker, Interval& valid,
                                    BOOL mono, int forceW, int forceH) {
    // A forced side of 0 or less falls back to the maker's size, for each side on its own.
    const int w = forceW > 0 ? forceW : thmaker.Size();
    const int h = forceH > 0 ? forceH : thmaker.Size();
    // Starts at the widest interval so that Update can narrow it. Update has to run before the map
    // is evaluated for time t.
    valid = FOREVER;
    Update(t, valid);
    BITMAPINFO* bmi = AllocDIB(w, h);
    if (!bmi) return nullptr;
    PlaneShadeContext sc(t, w, h);
    BYTE* px = DIBPixels(bmi);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, px += kBytesPerPixel) {
            sc.MoveTo(x, y);
            AColor c;
            if (mono) {
                const float m = EvalMono(sc);
                // A mono image is opaque grey.
                c = AColor(m, m, m, 1.0f);
            } else {
                c = EvalColor(sc);
            }
            // Bytes in a 32-bit DIB run blue, green, red, then alpha.
            px[0] = ToByte(c.b);
            px[1] = ToByte(c.g);
            px[2] = ToByte(c.r);
            px[3] = ToByte(c.a);
        }
    }
    return bmi;
}
