// How the ramp control turns clicks and menu commands into key edits. Every edit goes to the
// owner, which rewrites its key tables and rebuilds this ramp before it returns.
#include "gradient/gradient_ramp.h"

#include "noise/int_convert.h"
#include "resource.h"

namespace ostrel {

int GradientRamp::MarkerCentre(float pos) const {
    return TruncToInt(static_cast<float>(width - 2 * kRampBand) * pos) + kRampBand;
}

float GradientRamp::PositionAt(int x) const {
    if (x > width - kRampBand) return 1.0f;
    if (x <= kRampBand) return 0.0f;
    return static_cast<float>(x - kRampBand) / static_cast<float>(width - 2 * kRampBand);
}

int GradientRamp::EntryNear(int x, int reach) const {
    for (int k = 0; k < count(); ++k) {
        const int c = MarkerCentre(positions[static_cast<std::size_t>(k)]);
        if (c - reach <= x && x <= c + reach) return k;
    }
    return -1;
}

void GradientRamp::AddKeyAt(int x) {
    owner->AddKey(PositionAt(x));
    // The owner has rebuilt the ramp: the new key carries the highest number.
    selected = count() - 1;
    owner->SelectKey();
}

void GradientRamp::DeleteKeyNumber(int number) {
    if (selected == number) {
        selected = -1;
        // The map refuses to delete an end and then updates nothing: it hears of the selection here.
        if (number <= 1) owner->SelectKey();
    } else if (number > 1 && selected > number) {
        // The keys after a deleted one move down a number; the selection stays with its key.
        --selected;
    }
    owner->DeleteKey(number);
}

int GradientRamp::NumberOf(int entry) const { return numbers[static_cast<std::size_t>(entry)]; }

void GradientRamp::DragKey(int x) {
    if (selected > 1 && selected < count()) owner->MoveKey(selected, PositionAt(x));
}

void GradientRamp::SelectKeyAt(int x, bool alt) {
    const int hit = EntryNear(x, kMarkerHitReach);
    if (hit >= 0 && alt) return;
    selected = hit >= 0 ? NumberOf(hit) : -1;
    owner->SelectKey();
}

void GradientRamp::ToggleKeyAt(int x, int y, bool alt) {
    if (!alt) return;
    // The reach widens with the distance from the colour area, as the triangles do (one column
    // more on each side in the top band); between the bands no marker is hit.
    int reach = -1;
    if (y < kRampBand) reach = kRampBand - y;
    else if (y >= height - kRampBand) reach = y - (height - kRampBand);
    const int hit = EntryNear(x, reach);
    if (hit < 0) AddKeyAt(x);
    else DeleteKeyNumber(NumberOf(hit));
}

void GradientRamp::OnMenuCommand(int x, int /*y*/, int command) {
    const int hit = EntryNear(x, kMarkerHitReach);
    switch (command) {
    case ID_GRADIENT_ADD_KEY:
        if (hit < 0) AddKeyAt(x);
        break;
    case ID_GRADIENT_REMOVE_KEY:
        // The key under the click, or else the selected one.
        if (hit >= 0) DeleteKeyNumber(NumberOf(hit));
        else if (selected >= 0) DeleteKeyNumber(selected);
        break;
    case ID_GRADIENT_RESET:
        selected = -1;
        owner->ResetKeys();
        owner->SelectKey();
        break;
    default: break;  // the help line
    }
}

}  // namespace ostrel
