// The gradient map's keys in a form fit for evaluation and painting: entries sorted by position,
// each a key number, a position in [0, 1], a colour and an optional sub-map that replaces the
// colour. The owner rebuilds the ramp from its key tables and edits the keys through GradientMap.
#pragma once

#include "host/color.h"
#include "host/geometry.h"
#include "host/platform.h"

#include <vector>

class ShadeContext;
class Texmap;

namespace ostrel {

// How the ramp fills the space between two keys (values of the map's `interpolation`).
namespace GradientInterpolation {
enum : int {
    Linear = 0,
    Smooth = 1,
    SolidNearest = 2,  // the nearer of the two keys
    SolidLeft = 3,     // the key at or below the position
    SolidRight = 4,    // the key above the position
};
}

// What the ramp's control asks of the map that owns the keys. Each edit rewrites the map's key
// tables and updates the map, which rebuilds the ramp.
class GradientMap {
public:
    // Appends a key at pos with the ramp's colour there and no sub-map.
    virtual void AddKey(float pos) = 0;
    virtual void MoveKey(int number, float pos) = 0;
    // Keys 0 and 1, the ends, stay.
    virtual void DeleteKey(int number) = 0;
    // GradientRamp::selected changed: the map updates, which shows the selection and the keys.
    virtual void SelectKey() = 0;
    // Back to the two default keys, which the map's next update shows.
    virtual void ResetKeys() = 0;

protected:
    ~GradientMap() = default;
};

// A key position as the ramp holds it: clamped to [0, 1], not a number becoming 0.
constexpr float ClampKeyPosition(float pos) { return pos >= 0.0f ? (pos > 1.0f ? 1.0f : pos) : 0.0f; }

// The entries a look-up at one position reads: one entry alone, or two blended with a weight.
struct RampPick {
    int left = 0;
    int right = 0;
    float weight = 0.0f;
    bool blend = false;
};

// The ramp control's frame is a band this many pixels wide on every side; the key markers stand
// in its top and bottom bands.
inline constexpr int kRampBand = 6;
// A click hits a marker up to this many columns either side of its centre.
inline constexpr int kMarkerHitReach = 6;

class GradientRamp {
public:
    HWND hwnd = nullptr;  // the control window showing the ramp, NULL while none does
    GradientMap* owner;
    int width = 0;   // size of hwnd's window; 0 until a window is attached
    int height = 0;
    // Parallel entries, in ascending order of position once sorted.
    std::vector<Texmap*> submaps;
    std::vector<float> positions;
    std::vector<AColor> colors;
    std::vector<int> numbers;  // the key's index in the owner's key tables
    int selected = 0;          // key number of the selected key, -1 for none
    int interpolation = GradientInterpolation::Linear;

    // A ramp with the two default keys.
    explicit GradientRamp(GradientMap* owner);

    int count() const { return static_cast<int>(positions.size()); }

    // Back to key 0 at 0 in opaque black and key 1 at 1 in opaque white, no sub-maps; the
    // selection, the mode and the window stay.
    void Reset();
    // Overwrites the entry of key `number`, or appends one; pos is clamped to [0, 1] (not a
    // number becomes 0). The entries are left unsorted.
    void SetKey(int number, float pos, const AColor& color, Texmap* map);
    // Stable sort by position.
    void SortKeys();

    // The entries a look-up at t reads. The ends hold beyond [0, 1]; a t that is not a number
    // reads the first entry.
    RampPick Pick(float t) const;
    float GetWeight(float t, float left, float right) const;

    // The colour at t from the key colours alone.
    AColor GetKeyColor(float t) const;
    // The colour at t with each key's sub-map, where it has one, in place of its colour.
    AColor EvalColor(float t, ShadeContext& sc) const;
    // The bump of the key sub-maps at t combined with the caller's perturbation.
    Point3 EvalNormalPerturb(float t, const Point3& perturb, ShadeContext& sc) const;

    // The sub-map of key `number`; -1 asks for the selected key. NULL when there is none.
    Texmap* GetSubtex(int number) const;
    void SetSubtex(int number, Texmap* map);
    void SetSelectedSubtex(Texmap* map);

    void SetHwnd(HWND h);
    // Has the control repaint the ramp.
    void Invalidate() const;

    // ---- the ramp in its control, in the control's client pixels: a 6-pixel frame around the
    // colours, each key marked by a triangle in the top band and one in the bottom band.
#ifdef _WIN32
    // Draws the frame, the key colours and the markers (the selected key's in white) into hdc;
    // nothing while no window shows the ramp.
    void Paint(HDC hdc) const;
#endif
    // Moves the selected key to the position under column x, which lies left of the control
    // (negative) or right of it while a drag holds the mouse; the end keys stay.
    void DragKey(int x);
    // Selects the key whose marker is within 6 columns of x, or none when no marker is. With Alt
    // a hit keeps the selection: the button's release then deletes the key.
    void SelectKeyAt(int x, bool alt);
    // With Alt: deletes the key whose marker triangle is under (x, y), or adds and selects a key
    // at x when none is. Without Alt nothing.
    void ToggleKeyAt(int x, int y, bool alt);
    // Carries out a command of the control's popup menu opened by a click at (x, y).
    void OnMenuCommand(int x, int y, int command);

private:
    // The entry of key `number`, -1 when no entry carries it.
    int EntryOf(int number) const;
    // The column of the centre of a key's markers.
    int MarkerCentre(float pos) const;
    // The key position under column x: 0 on the left band, 1 on the right one.
    float PositionAt(int x) const;
    // The first entry in sorted order whose marker centre lies within `reach` columns of x; -1
    // for none, and always for a negative reach.
    int EntryNear(int x, int reach) const;
    int NumberOf(int entry) const;
    // Adds a key at the position under x and selects it.
    void AddKeyAt(int x);
    // Deletes key `number`, which is selected no longer; a key selected after it stays selected.
    void DeleteKeyNumber(int number);
    bool HasSelection() const { return selected >= 0 && selected < count(); }
};

}  // namespace ostrel
