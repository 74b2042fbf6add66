#include "host/texture_output.h"

#include "host/core.h"
#include "host/paramblock.h"
#include "texture_output_dlg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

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
struct Unheld {
    float operator()(float x) const { return x; }
};

}  // namespace

TextureOutput::TextureOutput() { SetDefaults(); }

void TextureOutput::SetDefaults() {
    for (int i = 0; i < TEXOUT_NUM_SETTINGS; ++i) settings[i] = kSettings[i].defaultValue;
}

#if OSTREL_HOST_LOCALIZED_NAMES
void TextureOutput::GetClassName(MSTR& s, bool) const { s = L"Output"; }
#else
void TextureOutput::GetClassName(MSTR& s) const { s = L"Output"; }
#endif

RefResult TextureOutput::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage,
                                          BOOL) {
    return REF_SUCCEED;
}

RefTargetHandle TextureOutput::Clone(RemapDir& remap) {
    auto* copy = new TextureOutput;
    *static_cast<MtlBase*>(copy) = *this;
    std::copy_n(settings, TEXOUT_NUM_SETTINGS, copy->settings);
    BaseClone(this, copy, remap);
    return copy;
}

void TextureOutput::Update(TimeValue, Interval&) {}

void TextureOutput::Reset() {
    SetDefaults();
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

Interval TextureOutput::Validity(TimeValue) { return FOREVER; }

template <class Hold> float TextureOutput::Channel(float x, Hold hold) const {
    x = hold(hold(x) * settings[TEXOUT_RGB_LEVEL] + settings[TEXOUT_RGB_OFFSET]);
    if (settings[TEXOUT_INVERT] != 0.0f) x = 1.0f - x;
    return hold(x * settings[TEXOUT_OUTPUT_AMOUNT]);
}

template <class Hold> AColor TextureOutput::Steps(const AColor& c, Hold hold) const {
    AColor r(Channel(c.r, hold), Channel(c.g, hold), Channel(c.b, hold), hold(c.a));
    if (settings[TEXOUT_ALPHA_FROM_RGB] != 0.0f) r.a = hold((r.r + r.g + r.b) / 3.0f);
    if (settings[TEXOUT_CLAMP] != 0.0f) r.ClampMinMax();
    return r;
}

// A finite result had finite steps, which holding leaves as they are: only the rare others are
// worked out again with every step held.
AColor TextureOutput::Filter(const AColor& c) const {
    const AColor plain = Steps(c, Unheld{});
    return IsFinite(plain.r) && IsFinite(plain.g) && IsFinite(plain.b) && IsFinite(plain.a) ? plain : Steps(c, Held{});
}

float TextureOutput::Filter(float f) const {
    const float plain = Channel(f, Unheld{});
    const float r = IsFinite(plain) ? plain : Channel(f, Held{});
    return settings[TEXOUT_CLAMP] != 0.0f ? Clamp01(r) : r;
}

Point3 TextureOutput::Filter(const Point3& bump) const {
    const float sign = settings[TEXOUT_INVERT] != 0.0f ? -1.0f : 1.0f;
    const float factor = sign * settings[TEXOUT_RGB_LEVEL] * settings[TEXOUT_OUTPUT_AMOUNT] * settings[TEXOUT_BUMP_AMOUNT];
    const Point3 plain = bump * factor;
    if (IsFinite(plain.x) && IsFinite(plain.y) && IsFinite(plain.z)) return plain;
    const Point3 held(Saturate(bump.x), Saturate(bump.y), Saturate(bump.z));
    return Point3(Saturate(held.x * factor), Saturate(held.y * factor), Saturate(held.z * factor));
}

float TextureOutput::GetSetting(TexOutSetting s) const {
    return s >= 0 && s < TEXOUT_NUM_SETTINGS ? settings[s] : 0.0f;
}

BOOL TextureOutput::SetSetting(TexOutSetting s, float value) {
    if (s < 0 || s >= TEXOUT_NUM_SETTINGS || !std::isfinite(value)) return FALSE;
    const TexOutSettingInfo& info = kSettings[s];
    settings[s] = info.isSwitch ? (value != 0.0f ? 1.0f : 0.0f) : std::clamp(value, info.low, info.high);
    NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    return TRUE;
}

TextureOutput* GetNewDefaultTextureOutput() { return new TextureOutput; }

ParamDlg* TextureOutput::CreateParamDlg(HWND, IMtlParams* imp) { return new TextureOutputDlg(this, imp); }

TextureOutputDlg::TextureOutputDlg(TextureOutput* t, IMtlParams* imp_) : thing(t), imp(imp_) { OpenRollout(); }

TextureOutputDlg::~TextureOutputDlg() { CloseRollout(); }

void TextureOutputDlg::SetThing(ReferenceTarget* m) {
    if (auto* t = dynamic_cast<TextureOutput*>(m)) thing = t;
    ShowSettings();
}

#ifndef _WIN32
// No windows.
void TextureOutputDlg::OpenRollout() {}
void TextureOutputDlg::CloseRollout() {}
void TextureOutputDlg::ShowSettings() {}
#endif
