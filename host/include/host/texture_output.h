// The host's texture output: the adjustments every map's result passes through last.
//
// Host choices:
// - The settings hold for all time (they are not animated); Update narrows nothing.
// - A colour passes: rgb = rgb * rgbLevel + rgbOffset, then inverted (1 - rgb) when asked, then
//   times outputAmount; with alphaFromRGB the alpha becomes the mean of that rgb; with clamp all
//   four channels are clamped to [0, 1] last. A single value passes the same way as one channel.
// - A bump vector is the derivative of the filtered value, so it is scaled by
//   rgbLevel * outputAmount * bumpAmount and negated when inverted; offset and clamp have no
//   derivative and do not apply.
// - Results stay numbers: an input or a step beyond the float range is held at the largest float
//   of its sign (only a not-a-number gives one).
// - Every accepted change of a setting notifies the dependents.
// - The settings may change while render threads filter (the rollout edits them at any moment):
//   they are atomic, and a filter reads each once, so that a sample sees an edit whole, before
//   or after, with neither a lock nor a torn value.
// - The rollout ("Output", the host's own dialog) shows the seven settings, spinners limited to
//   kSettings' ranges and check boxes for the switches; a change made there is set at once and
//   the editor hears MtlChanged. It has a window only on Windows and only with an editor.
#pragma once

#include "host/color.h"
#include "host/geometry.h"
#include "host/ids.h"
#include "host/texmap.h"

#include <atomic>

inline constexpr SClass_ID TEXOUTPUT_CLASS_ID = 0xC20;
inline const Class_ID DEFAULT_TEXOUTPUT_CLASS_ID(0x4a1c27e5, 0x6f0b39d2);

// The settings, by index, for anything that reads or writes them all (a scene file).
enum TexOutSetting {
    TEXOUT_OUTPUT_AMOUNT,
    TEXOUT_RGB_LEVEL,
    TEXOUT_RGB_OFFSET,
    TEXOUT_INVERT,         // switch: 0 or 1
    TEXOUT_CLAMP,          // switch
    TEXOUT_ALPHA_FROM_RGB, // switch
    TEXOUT_BUMP_AMOUNT,
    TEXOUT_NUM_SETTINGS
};

struct TexOutSettingInfo {
    const wchar_t* name;  // internal name, fixed
    bool isSwitch;
    float defaultValue;   // the identity filter
    float low, high;      // the range the rollout's spinner offers (switches: 0 and 1)
};

class TextureOutput : public MtlBase {
public:
    static const TexOutSettingInfo kSettings[TEXOUT_NUM_SETTINGS];

    TextureOutput();

    Class_ID ClassID() override { return DEFAULT_TEXOUTPUT_CLASS_ID; }
    SClass_ID SuperClassID() override { return TEXOUTPUT_CLASS_ID; }
#if OSTREL_HOST_LOCALIZED_NAMES
    void GetClassName(MSTR& s, bool localized = true) const override;
#else
    void GetClassName(MSTR& s) const override;
#endif
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget,
                               PartID& partID, RefMessage message, BOOL propagate) override;
    RefTargetHandle Clone(RemapDir& remap) override;

    void Update(TimeValue t, Interval& valid) override;
    // Back to the identity filter.
    void Reset() override;
    Interval Validity(TimeValue t) override;
    ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp) override;

    AColor Filter(const AColor& c) const;
    float Filter(float f) const;
    Point3 Filter(const Point3& bump) const;

    float GetSetting(TexOutSetting s) const;
    // FALSE, changing nothing, for an unknown setting or a value that is not finite. Other values
    // are kept within the setting's range, as parameter blocks keep theirs, so that the filter's
    // products stay finite; a switch takes any non-zero value as on.
    BOOL SetSetting(TexOutSetting s, float value);

private:
    void SetDefaults();
    // A finite value, kept within the setting's range; a switch is on for any non-zero value.
    void Store(int s, float value);

    // Relaxed atomics, which load as plain moves on x86-64, so that the filter stays as fast;
    // the switches are bits of one word (by setting index), read with one load.
    std::atomic<float> numbers[TEXOUT_NUM_SETTINGS];  // a switch's own is unused
    std::atomic<unsigned> switches{0};
};

// A new texture output with the identity settings, referenced by nobody yet.
TextureOutput* GetNewDefaultTextureOutput();
