#include "tile/tile_engine.h"

#include "noise/lattice.h"
#include "tile/tile_uvw.h"

#include <cmath>
#include <cstdint>

namespace ostrel {

namespace {

constexpr TilePoint kMortar{};

// Simplex noise as a deterministic random function of a boundary and a seed.
float Jitter(float v, float seed) {
    return Simplex1D(static_cast<float>(static_cast<double>(v) * 31.4 + static_cast<double>(seed)));
}

// The cell of the herringbone square that a tile covers, in units of the cell side from the
// square's corner; k numbers the square's tiles of one orientation for the tile id.
struct HerringboneCell {
    bool vertical;
    float tx, ty;
    int k;
};

// Indexed by ix + 4 * iy. The vertical tile over cell 15 continues into cell 3 of the square
// above (centre ty 0 there) and the horizontal one over cell 7 into cell 4 of the square to the
// right (tx 0): their k of 4 on the near side gives them the same id from both squares.
constexpr HerringboneCell kHerringbone[16] = {
    {false, 1.0f, 0.5f, 1}, {false, 1.0f, 0.5f, 1}, {true, 2.5f, 1.0f, 1},  {true, 3.5f, 0.0f, 0},
    {false, 0.0f, 1.5f, 0}, {true, 1.5f, 2.0f, 2},  {true, 2.5f, 1.0f, 1},  {false, 4.0f, 1.5f, 4},
    {true, 0.5f, 3.0f, 3},  {true, 1.5f, 2.0f, 2},  {false, 3.0f, 2.5f, 3}, {false, 3.0f, 2.5f, 3},
    {true, 0.5f, 3.0f, 3},  {false, 2.0f, 3.5f, 2}, {false, 2.0f, 3.5f, 2}, {true, 3.5f, 4.0f, 4},
};

// The herringbone cell (0 .. 3) along one axis. Far from the origin the square's base and the
// point round apart, so the truncated quotient can leave 0 .. 3; the low two bits keep it there.
int HerringboneIndex(float v, float base, float invCell) {
    return TruncToInt((v - base) * invCell) & 3;
}

int WrapId(std::uint32_t id) { return static_cast<int>(id); }

// Half a joint, jittered per side when its amount varies.
float Inset(float side, bool varies, float var, float half, float seed) {
    return varies ? (Jitter(side, seed) * var + 1.0f) * half : half;
}

}  // namespace

TilePoint FindTile(const Point3& p, const TileParam& param) {
    if (param.style == TileStyle::Herringbone) return FindHerringboneTile(p, param);
    const TilePattern* pattern = param.pattern;
    if (!pattern) return kMortar;

    float rowStart, rowEnd;
    int rowCount;
    const int rowIndex = FindCell(p.y, pattern->totalHeight, pattern->heights, param.tileHeight,
                                  param.tileHeightVar, 3.14f, rowStart, rowEnd, rowCount);
    if (rowIndex < 0) return kMortar;
    const TileRow& row = pattern->rows[static_cast<std::size_t>(rowIndex)];

    // A negative offset is a rake that grows with the global row number.
    float s = param.tileWidth * row.offset;
    if (!(s >= 0.0f)) s = s * static_cast<float>(-rowCount);

    float colStart, colEnd;
    int colCount;
    // Seeded by the row's jittered start, so every row instance has its own tile boundaries.
    const int col = FindCell(p.x + s, row.totalWidth, row.widths, param.tileWidth, param.tileWidthVar,
                             rowStart * 1.325f + 31.41213f, colStart, colEnd, colCount);
    if (col < 0) return kMortar;

    TileRect rect{colStart - s, rowEnd, colEnd - s, rowStart};
    const int tileId = WrapId((static_cast<std::uint32_t>(rowCount) - 101u) * 1000u + static_cast<std::uint32_t>(colCount));
    return MakeTile(p, rect, param, tileId, false);
}

int FindCell(float x, float total, const std::vector<float>& sizes, float scale, float var, float seed,
             float& start, float& end, int& count) {
    const int n = static_cast<int>(sizes.size());
    if (n == 0) return -1;
    const float period = total * scale;
    const int k = FastFloor(x / period);
    const float base = static_cast<float>(k) * period;
    const float xr = x - base;

    float acc = 0.0f, len = 0.0f;
    int h = -1;
    for (int i = 0; i < n; ++i) {
        len = scale * sizes[static_cast<std::size_t>(i)];
        const float e = len + acc;
        if (!(xr >= e)) {  // also stops on a value that is not a number
            h = i;
            break;
        }
        acc = e;
    }
    if (h < 0) return -1;

    start = base + acc;
    end = start + len;
    count = TruncToInt(static_cast<float>(n) * static_cast<float>(k) + static_cast<float>(h));
    if (!(var > 0.0001f)) return h;

    auto size = [&](int i) { return scale * sizes[static_cast<std::size_t>(i)]; };
    auto prev = [n](int i) { return i == 0 ? n - 1 : i - 1; };
    auto next = [n](int i) { return (i + 1) % n; };
    const int hp = prev(h), hn = next(h);
    const float lenPrev = size(hp), lenNext = size(hn);

    // A boundary moving into an element moves by at most var times that element's length.
    const float s0 = Jitter(start, seed);
    const float jStart = (s0 > 0.0f ? len : lenPrev) * s0 * var + start;
    const float s1 = Jitter(end, seed);
    const float jEnd = (s1 >= 0.0f ? lenNext : len) * s1 * var + end;

    if (!(x >= jStart)) {
        count -= 1;
        const float ps = start - lenPrev;
        const float s3 = Jitter(ps, seed);
        start = (s3 > 0.0f ? lenPrev : size(prev(hp))) * s3 * var + ps;
        end = jStart;
        return hp;
    }
    if (x > jEnd) {
        count += 1;
        const float ne = end + lenNext;
        const float s2 = Jitter(ne, seed);
        end = (s2 >= 0.0f ? size(next(hn)) : lenNext) * s2 * var + ne;
        start = jEnd;
        return hn;
    }
    start = jStart;
    end = jEnd;
    return h;
}

TilePoint FindHerringboneTile(const Point3& p, const TileParam& param) {
    const float W = param.tileWidth;
    const float P = W + W;
    const float g = W * 0.5f;
    const float invP = 1.0f / P;
    const int cx = FastFloor(p.x * invP), cy = FastFloor(p.y * invP);
    const float baseX = static_cast<float>(cx) * P, baseY = static_cast<float>(cy) * P;
    const float invG = 1.0f / g;
    const int ix = HerringboneIndex(p.x, baseX, invG), iy = HerringboneIndex(p.y, baseY, invG);
    const HerringboneCell& cell = kHerringbone[ix + 4 * iy];

    TileRect rect;
    if (cell.vertical) {
        rect.left = (cell.tx - 0.5f) * g + baseX;
        rect.right = rect.left + g;
        rect.bottom = (cell.ty - 1.0f) * g + baseY;
        rect.top = rect.bottom + W;
    } else {
        rect.left = (cell.tx - 1.0f) * g + baseX;
        rect.right = rect.left + W;
        rect.bottom = (cell.ty - 0.5f) * g + baseY;
        rect.top = rect.bottom + g;
    }
    const auto k = static_cast<std::uint32_t>(cell.k);
    const std::uint32_t a = cell.vertical ? k : 0u, b = cell.vertical ? 0u : k;
    const int tileId = WrapId(4000u * static_cast<std::uint32_t>(cy) + 1000u * a + 4u * static_cast<std::uint32_t>(cx) +
                              b - 101000u);
    return MakeTile(p, rect, param, tileId, cell.vertical);
}

TilePoint MakeTile(const Point3& p, TileRect& rect, const TileParam& param, int tileId, bool vertical) {
    const float b = static_cast<float>(tileId) * 1.23f + 0.1234f;
    const float hw = param.edgeWidth * 0.5f, hh = param.edgeHeight * 0.5f;
    // The mortar width always runs across a tile's short ends, the height along its long sides.
    const bool xVaries = vertical ? param.edgeHeightVaries : param.edgeWidthVaries;
    const float xVar = vertical ? param.edgeHeightVar : param.edgeWidthVar;
    const float xHalf = vertical ? hh : hw;
    const bool yVaries = vertical ? param.edgeWidthVaries : param.edgeHeightVaries;
    const float yVar = vertical ? param.edgeWidthVar : param.edgeHeightVar;
    const float yHalf = vertical ? hw : hh;
    rect.left += Inset(rect.left, xVaries, xVar, xHalf, b);
    rect.right -= Inset(rect.right, xVaries, xVar, xHalf, b);
    rect.bottom += Inset(rect.bottom, yVaries, yVar, yHalf, b);
    rect.top -= Inset(rect.top, yVaries, yVar, yHalf, b);

    const float w = rect.right - rect.left, h = rect.top - rect.bottom;
    if (!(rect.left <= p.x && p.x <= rect.right && rect.bottom <= p.y && p.y <= rect.top && w >= 0.0f && h >= 0.0f))
        return kMortar;

    TilePoint t = EdgeProfile(p.x - rect.left, p.y - rect.bottom, w, h, param);
    if (t.tileWeight < 0.0f) return t;
    t.tileId = tileId;

    const float cx = w * 0.5f + rect.left, cy = h * 0.5f + rect.bottom;
    if (param.center || (param.mapUV && vertical)) t.center = Point3(cx, cy, p.z);
    if (param.mapUV) {
        if (!vertical) {
            TileUVW(t, p, rect, param);
        } else {
            // A quarter turn counter-clockwise about the centre, so that U runs along the long
            // side; each side keeps its image, leaving the turned width negative.
            const Point3 q(cx - (p.y - cy), (p.x - cx) + cy, p.z);
            const TileRect turned{cx - (rect.bottom - cy), (rect.right - cx) + cy, cx - (rect.top - cy),
                                  (rect.left - cx) + cy};
            TileUVW(t, q, turned, param);
        }
    }
    return t;
}

TilePoint EdgeProfile(float x, float y, float w, float h, const TileParam& param) {
    const float r = param.roundRad, S = param.softenRad;
    const int sn = param.soften;
    TilePoint t;
    t.uvw = Point3(x / w, y / h, 0.0f);
    t.tileWeight = 1.0f;

    if (param.round) {
        bool corner = true;
        float ccx = 0.0f, ccy = 0.0f;
        if (x < r) ccx = r;
        else if (x > w - r) ccx = w - r;
        else corner = false;
        if (y < r) ccy = r;
        else if (y > h - r) ccy = h - r;
        else corner = false;
        if (corner) {
            const float dx = x - ccx, dy = y - ccy;
            const float m = dx * dx + dy * dy;
            if (m > r * r) return kMortar;
            const float d = r - std::sqrt(m);
            if (sn > 0 && d < S) {
                t.tileWeight = SoftenEdge(d, S, sn);
                return t;
            }
        }
    }
    if (sn == TileSoften::None) return t;

    // Left and bottom first: on a tile narrower than two bands the left side's distance counts.
    const bool hasX = x < S || x > w - S, hasY = y < S || y > h - S;
    if (!hasX && !hasY) return t;
    const float dx = x < S ? x : w - x;
    const float dy = y < S ? y : h - y;
    const float d = !hasX ? dy : !hasY ? dx : (dx < dy ? dx : dy);
    t.tileWeight = SoftenEdge(d, S, sn);
    return t;
}

float SoftenEdge(float d, float S, int soften) {
    switch (soften) {
    case TileSoften::Linear: return d / S;
    case TileSoften::Round: {
        const float f = 1.0f - d / S;
        return std::sqrt(1.0f - f * f);
    }
    case TileSoften::Smooth: return SmoothStep(d, 0.0f, S);
    default: return 1.0f;
    }
}

}  // namespace ostrel
