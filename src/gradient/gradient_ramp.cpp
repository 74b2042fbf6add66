/*
 * Stores the gradient's keys as four parallel arrays and turns a position into a colour. SetKey
 * leaves entries in order of arrival, and Pick bisects over positions, so SortKeys must run after
 * the last SetKey and before a look-up. Pick chooses the entries, GetWeight supplies the blend
 * factor, and GetKeyColor mixes the colours. A key's number stays fixed while its entry index
 * shifts with sorting; EntryOf translates between them.
 */
#include "gradient/gradient_ramp.h"

#include <utility>

namespace ostrel {

namespace {

constexpr AColor kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr AColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

GradientRamp::GradientRamp(GradientMap* o) : owner(o) {
    Reset();
    SortKeys();
}

void GradientRamp::Reset() {
    submaps.clear();
    positions.clear();
    colors.clear();
    numbers.clear();
    SetKey(0, 0.0f, kBlack, nullptr);
    SetKey(1, 1.0f, kWhite, nullptr);
}

int GradientRamp::EntryOf(int number) const {
    for (int k = 0; k < count(); ++k)
        if (numbers[static_cast<std::size_t>(k)] == number) return k;
    return -1;
}

void GradientRamp::SetKey(int number, float pos, const AColor& color, Texmap* map) {
    pos = ClampKeyPosition(pos);
    // Overwriting happens in place, so a changed position can break the ascending order until
    // SortKeys runs.
    if (const int k = EntryOf(number); k >= 0) {
        const auto e = static_cast<std::size_t>(k);
        submaps[e] = map;
        positions[e] = pos;
        colors[e] = color;
        return;
    }
    submaps.push_back(map);
    positions.push_back(pos);
    colors.push_back(color);
    numbers.push_back(number);
}

void GradientRamp::SortKeys() {
    // Insertion by exchange with the left neighbour while it lies strictly further right, so
    // keys at equal positions keep their order.
    for (std::size_t i = 1; i < positions.size(); ++i) {
        for (std::size_t j = i; j > 0 && positions[j - 1] > positions[j]; --j) {
            // All four arrays swap together, or a key would take on another's data. Positions 0,
            // 1, 0.5 with numbers 0, 1, 2 end as numbers 0, 2, 1.
            std::swap(submaps[j - 1], submaps[j]);
            std::swap(positions[j - 1], positions[j]);
            std::swap(colors[j - 1], colors[j]);
            std::swap(numbers[j - 1], numbers[j]);
        }
    }
}

RampPick GradientRamp::Pick(float t) const {
    const int n = count();
    RampPick pick;
    // The negated test also catches a t that is not a number.
    if (n == 0 || !(t > 0.0f)) return pick;  // the first entry
    if (t >= 1.0f) {
        pick.left = pick.right = n - 1;
        return pick;
    }
    // r: the first entry lying further right than t, by bisection over the sorted positions.
    int r = 0;
    if (!(t < positions[0])) {
        int lo = n - 1, hi = 0;
        // positions[hi] never lies right of t. With keys at 0, 0.5 and 1 and t = 0.6, mid = 1
        // moves hi to 1 and the loop ends with r = 2, l = 1 and a linear weight of 0.2.
        while (hi < lo - 1) {
            const int mid = (lo + hi) / 2;
            if (t >= positions[static_cast<std::size_t>(mid)]) hi = mid;
            else lo = mid;
        }
        r = lo;
    }
    const int l = r > 0 ? r - 1 : 0;
    const float pl = positions[static_cast<std::size_t>(l)];
    const float pr = positions[static_cast<std::size_t>(r)];
    switch (interpolation) {
    case GradientInterpolation::SolidRight: pick.left = pick.right = r; break;
    case GradientInterpolation::SolidLeft: pick.left = pick.right = l; break;
    // A tie goes to the right key: t = 0.5 between 0 and 1 picks r.
    case GradientInterpolation::SolidNearest: pick.left = pick.right = pr - t > t - pl ? l : r; break;
    default:
        pick.left = l;
        pick.right = r;
        pick.weight = GetWeight(t, pl, pr);
        pick.blend = true;
        break;
    }
    return pick;
}

float GradientRamp::GetWeight(float t, float left, float right) const {
    float w = (t - left) / (right - left);
    switch (interpolation) {
    case GradientInterpolation::Linear: return w;
    case GradientInterpolation::Smooth:
        if (!(w >= 0.0f)) w = 0.0f;
        else if (w > 1.0f) w = 1.0f;
        return w * w * (3.0f - 2.0f * w);
    default: return 0.0f;
    }
}

AColor GradientRamp::GetKeyColor(float t) const {
    const RampPick pick = Pick(t);
    // An empty ramp still yields pick indices of 0, so this test must precede the array access.
    if (count() == 0) return kBlack;
    const AColor& l = colors[static_cast<std::size_t>(pick.left)];
    if (!pick.blend) return l;
    return l * (1.0f - pick.weight) + colors[static_cast<std::size_t>(pick.right)] * pick.weight;
}

Texmap* GradientRamp::GetSubtex(int number) const {
    // The selection is a key number too, so it still passes through EntryOf.
    if (number == -1) {
        if (!HasSelection()) return nullptr;
        number = selected;
    }
    const int k = EntryOf(number);
    return k >= 0 ? submaps[static_cast<std::size_t>(k)] : nullptr;
}

void GradientRamp::SetSubtex(int number, Texmap* map) {
    if (const int k = EntryOf(number); k >= 0) submaps[static_cast<std::size_t>(k)] = map;
}

void GradientRamp::SetSelectedSubtex(Texmap* map) {
    if (HasSelection()) SetSubtex(selected, map);
}

}  // namespace ostrel
