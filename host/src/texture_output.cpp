/*
 * Adjusts a map's colour, mono value or bump vector by seven settings that can be edited while
 * other threads filter. An edit enters through SetSetting, which refuses bad input, lets Store
 * bring the value into range and then tells the dependents. The Filter overloads load the settings
 * at their start and work on local copies from there. Numbers live in one atomic each, and the
 * switches share one atomic word with a bit apiece. The dialog at the end only points to an output
 * and shows its settings.
 */
#include "host/texture_output.h"

#include "host/core.h"
#include "host/paramblock.h"
#include "texture_output_dlg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Indexed by the TEXOUT_ constants, so the rows must stay in their order. Each row holds the name,
// whether it is a switch, the default and the lowest and highest value that Store lets through.
const TexOutSettingInfo TextureOutput::kSettings[TEXOUT_NUM_SETTINGS] = {
    {L"outputAmount", false, 1.0f, 0.0f, 100.0f},
    {L"rgbLevel", false, 1.0f, 0.0f, 100.0f},
    {L"rgbOffset", false, 0.0f, -100.0f, 100.0f},
    {L"invert", true, 0.0f, 0.0f, 1.0f},
    {L"clamp", true, 0.0f, 0.0f, 1.0f},
    {L"alphaFromRGB", true, 0.0f, 0.0f, 1.0f},
    {L"bumpAmount", false, 1.0f, -1000.0f, 1000.0f},
};

namespace {

static_assert(std::atomic<float>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free,
              "the filter takes no lock");
// Relaxed order is enough because no setting guards other data. A filter running during several
// edits may see some of them and not the others.
constexpr auto kRelaxed = std::memory_order_relaxed;

float Read(const std::atomic<float>& number) { return number.load(kRelaxed); }
constexpr unsigned Bit(int setting) { return 1u << setting; }

// Scene files name the texture output by these ids.
[[maybe_unused]] const bool registered = [] {
    RegisterClassFactory(TEXOUTPUT_CLASS_ID, DEFAULT_TEXOUTPUT_CLASS_ID,
                         [] { return static_cast<ReferenceTarget*>(new TextureOutput); });
    return true;
}();

// As the host's colour clamp: a not-a-number becomes 0.
float Clamp01(float x) { return x > 0.0f ? std::min(x, 1.0f) : 0.0f; }

// Held within the float range, so that huge values times the settings stay numbers (an infinity
// times a zero amount would not); a not-a-number stays one.
float Saturate(float x) { return std::clamp(x, -FLT_MAX, FLT_MAX); }
bool IsFinite(float x) { return std::isfinite(x); }
struct Held {
    float operator()(float x) const { return Saturate(x); }
};
// Filter runs the steps with this one first, so the usual sample pays for no clamping.
struct Unheld {
    float operator()(float x) const { return x; }
};

// The steps of a channel, each passed through hold; the settings read once a filter, so that
// every channel of a sample sees an edit alike.
struct ChannelSteps {
    float level, offset, amount;
    bool invert;

    // Takes the switch word already loaded by the caller, so invert and the caller's own switches
    // come from the same load.
    ChannelSteps(const std::atomic<float>* numbers, unsigned switches)
        : level(Read(numbers[TEXOUT_RGB_LEVEL])), offset(Read(numbers[TEXOUT_RGB_OFFSET])),
          amount(Read(numbers[TEXOUT_OUTPUT_AMOUNT])), invert(switches & Bit(TEXOUT_INVERT)) {}

    template <class Hold> float operator()(float x, Hold hold) const {
        // The order is level, offset, invert, amount. With level 2, offset 0.1, invert on and
        // amount 0.5, an x of 0.25 becomes 0.6, then 0.4, then 0.2.
        x = hold(hold(x) * level + offset);
        if (invert) x = 1.0f - x;
        return hold(x * amount);
    }
};

}  // namespace

TextureOutput::TextureOutput() { SetDefaults(); }

void TextureOutput::SetDefaults() {
    for (int i = 0; i < TEXOUT_NUM_SETTINGS; ++i) Store(i, kSettings[i].defaultValue);
}

void TextureOutput::Store(int s, float value) {
    // The index is not checked here; callers pass one within the table. Any value but 0 turns a
    // switch on, 0.5 included. Setting or clearing the bit in one atomic step keeps a simultaneous
    // change to another switch from being lost.
    const TexOutSettingInfo& info = kSettings[s];
    if (!info.isSwitch) numbers[s].store(std::clamp(value, info.low, info.high), kRelaxed);
    else if (value != 0.0f) switches.fetch_or(Bit(s), kRelaxed);
    else switches.fetch_and(~Bit(s), kRelaxed);
}

#if OSTREL_HOST_LOCALIZED_NAMES
void TextureOutput::GetClassName(MSTR& s, bool) const { s = L"Output"; }
#else
void TextureOutput::GetClassName(MSTR& s) const { s = L"Output"; }
#endif

RefResult TextureOutput::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                                          BOOL) {
    // The settings depend on no other object, so a change elsewhere needs no answer.
    return REF_SUCCEED;
}

RefTargetHandle TextureOutput::Clone(RemapDir& remap) {
    auto* copy = new TextureOutput;
    *static_cast<MtlBase*>(copy) = *this;
    // Atomics cannot be copied as a whole, so each setting is read and stored singly. Store sends
    // no notification, and the new copy has no dependents to tell yet.
    for (int i = 0; i < TEXOUT_NUM_SETTINGS; ++i) copy->Store(i, GetSetting(static_cast<TexOutSetting>(i)));
    BaseClone(this, copy, remap);
    return copy;
}

void TextureOutput::Update(TimeValue, Interval&) {}

void TextureOutput::Reset() {
    // The constructor calls SetDefaults directly; only a reset of an output already in use has to
    // announce the change.
    SetDefaults();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

// The settings are not animated, so a result holds for all times until an edit sends its
// notification.
Interval TextureOutput::Validity(TimeValue) { return FOREVER; }

// A finite result had finite steps, which holding leaves as they are: only the rare others are
// worked out again with every step held.
AColor TextureOutput::Filter(const AColor& c) const {
    const unsigned on = switches.load(kRelaxed);
    const ChannelSteps channel(numbers, on);
    const bool alphaFromRGB = on & Bit(TEXOUT_ALPHA_FROM_RGB), clamp = on & Bit(TEXOUT_CLAMP);
    const auto steps = [&](auto hold) {
        // The source alpha skips level, offset, invert and amount.
        AColor r(channel(c.r, hold), channel(c.g, hold), channel(c.b, hold), hold(c.a));
        // Averages the channels after their steps but before the clamp: (1.5, 0, 0) gives alpha
        // 0.5, where clamped channels would give a third.
        if (alphaFromRGB) r.a = hold((r.r + r.g + r.b) / 3.0f);
        if (clamp) r.ClampMinMax();
        return r;
    };
    const AColor plain = steps(Unheld{});
    return IsFinite(plain.r) && IsFinite(plain.g) && IsFinite(plain.b) && IsFinite(plain.a) ? plain : steps(Held{});
}

float TextureOutput::Filter(float f) const {
    const unsigned on = switches.load(kRelaxed);
    const ChannelSteps channel(numbers, on);
    const bool clamp = on & Bit(TEXOUT_CLAMP);
    const float plain = channel(f, Unheld{});
    // The test looks at the unclamped value, because Clamp01 turns a not-a-number into 0 and would
    // hide that the held pass is needed.
    const float r = IsFinite(plain) ? plain : channel(f, Held{});
    return clamp ? Clamp01(r) : r;
}

Point3 TextureOutput::Filter(const Point3& bump) const {
    // Negating the product is exact, as multiplying its first factor by -1 would be.
    const float size = Read(numbers[TEXOUT_RGB_LEVEL]) * Read(numbers[TEXOUT_OUTPUT_AMOUNT]) * Read(numbers[TEXOUT_BUMP_AMOUNT]);
    // A bump vector is a slope, so the offset drops out and invert merely flips the sign. Level 2,
    // amount 0.5 and bump amount 3 give a factor of 3, or -3 when inverted. The clamp switch plays
    // no part.
    const float factor = switches.load(kRelaxed) & Bit(TEXOUT_INVERT) ? -size : size;
    const Point3 plain = bump * factor;
    if (IsFinite(plain.x) && IsFinite(plain.y) && IsFinite(plain.z)) return plain;
    // The input is held before multiplying, since infinity times a factor of 0 would be
    // not-a-number while FLT_MAX times 0 is 0.
    const Point3 held(Saturate(bump.x), Saturate(bump.y), Saturate(bump.z));
    return Point3(Saturate(held.x * factor), Saturate(held.y * factor), Saturate(held.z * factor));
}

float TextureOutput::GetSetting(TexOutSetting s) const {
    // The result for an unknown setting cannot be told from a setting that is really 0.
    if (s < 0 || s >= TEXOUT_NUM_SETTINGS) return 0.0f;
    if (kSettings[s].isSwitch) return switches.load(kRelaxed) & Bit(s) ? 1.0f : 0.0f;
    return Read(numbers[s]);
}

BOOL TextureOutput::SetSetting(TexOutSetting s, float value) {
    // A not-a-number must be stopped here, as std::clamp in Store would pass it on into every
    // later filter.
    if (s < 0 || s >= TEXOUT_NUM_SETTINGS || !std::isfinite(value)) return FALSE;
    Store(s, value);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return TRUE;
}

TextureOutput* GetNewDefaultTextureOutput() { return new TextureOutput; }

ParamDlg* TextureOutput::CreateParamDlg(HWND, IMtlParams* imp) { return new TextureOutputDlg(this, imp); }

TextureOutputDlg::TextureOutputDlg(TextureOutput* t, IMtlParams* imp_) : thing(t), imp(imp_) { OpenRollout(); }

TextureOutputDlg::~TextureOutputDlg() { CloseRollout(); }

void TextureOutputDlg::SetThing(ReferenceTarget* m) {
    // A null m fails the cast as well and keeps the present output; the controls are refreshed
    // either way.
    if (auto* t = dynamic_cast<TextureOutput*>(m)) thing = t;
    ShowSettings();
}

#ifndef _WIN32
// No windows.
void TextureOutputDlg::OpenRollout() {}
void TextureOutputDlg::CloseRollout() {}
void TextureOutputDlg::ShowSettings() {}
#endif
