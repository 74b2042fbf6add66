/*
 * Exercises a default texture output through its public calls: it filters colours, lone values and
 * bump vectors, and the tests read each setting's effect back through Filter or GetSetting. Each
 * test builds its own output, so none depends on settings left by another. Loops over the settings
 * take their names, defaults and limits from the kSettings table rather than repeating them.
 * Outputs that nothing refers to are owned by TexOutPtr, while tests that count change messages or
 * keep a clone hold theirs through Holder.
 */
#include "host/texture_output.h"

#include "host/core.h"
#include "host/paramblock.h"
#include "shade_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <memory>
#include <string>

namespace {

// Deletes a texture output nobody references.
struct Deleter {
    // An output is ended through its own DeleteThis, not a plain delete, so unique_ptr needs this
    // functor. It is not called for a null pointer.
    void operator()(TextureOutput* t) const { t->DeleteThis(); }
};
using TexOutPtr = std::unique_ptr<TextureOutput, Deleter>;

TexOutPtr NewOutput() { return TexOutPtr(GetNewDefaultTextureOutput()); }

// Compares within 1e-6 because the filter's float arithmetic need not round to the same bits as
// the literals in the table. The label tells which setting failed in a shared loop.
void ExpectColor(const AColor& got, const AColor& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-6f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-6f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-6f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-6f) << what;
}

TEST(TextureOutput, DefaultIsTheIdentity) {
    TexOutPtr out = NewOutput();
    // Values outside [0, 1] too: a default output clamps nothing.
    for (const AColor c : {AColor(0.2f, 0.4f, 0.8f, 0.6f), AColor(-0.5f, 1.5f, 0.0f, 2.0f)}) {
        // Exact equality is meant: the identity must hand back the very same floats, so no
        // tolerance is given.
        EXPECT_EQ(out->Filter(c), c);
        EXPECT_EQ(out->Filter(c.g), c.g);
    }
    EXPECT_EQ(out->Filter(Point3(0.5f, -2.0f, 3.0f)), Point3(0.5f, -2.0f, 3.0f));
    for (int i = 0; i < TEXOUT_NUM_SETTINGS; ++i)
        EXPECT_EQ(out->GetSetting(TexOutSetting(i)), TextureOutput::kSettings[i].defaultValue);
}

// One setting changed from the identity; each expected result worked out by hand from the input
// (0.2, 0.4, 0.8, alpha 0.6) and the bump (1, -2, 0.5).
TEST(TextureOutput, EachSettingActsOnItsOwn) {
    const AColor in(0.2f, 0.4f, 0.8f, 0.6f);
    const Point3 bump(1.0f, -2.0f, 0.5f);
    struct Case {
        TexOutSetting setting;
        float value;
        AColor color;
        Point3 bump;
    };
    // Amount and level scale colour and bump but not alpha: at level 2 the colour doubles to (0.4,
    // 0.8, 1.6) and alpha stays 0.6. Invert takes each colour channel from 1, 0.2 becoming 0.8,
    // but negates the bump. Offset and clamp leave the bump alone, even its -2, and bump amount
    // reaches nothing else. Alpha from RGB is the mean, 1.4 / 3.
    const Case cases[] = {
        {TEXOUT_OUTPUT_AMOUNT, 0.5f, {0.1f, 0.2f, 0.4f, 0.6f}, {0.5f, -1.0f, 0.25f}},
        {TEXOUT_RGB_LEVEL, 2.0f, {0.4f, 0.8f, 1.6f, 0.6f}, {2.0f, -4.0f, 1.0f}},
        {TEXOUT_RGB_OFFSET, 0.1f, {0.3f, 0.5f, 0.9f, 0.6f}, bump},
        {TEXOUT_INVERT, 1.0f, {0.8f, 0.6f, 0.2f, 0.6f}, {-1.0f, 2.0f, -0.5f}},
        {TEXOUT_CLAMP, 1.0f, in, bump},
        {TEXOUT_ALPHA_FROM_RGB, 1.0f, {0.2f, 0.4f, 0.8f, (0.2f + 0.4f + 0.8f) / 3.0f}, bump},
        {TEXOUT_BUMP_AMOUNT, 3.0f, in, {3.0f, -6.0f, 1.5f}},
    };
    for (const Case& c : cases) {
        // A new output for each case keeps the settings from adding up; on a shared one the level
        // of 2 would act on top of the amount of 0.5.
        TexOutPtr out = NewOutput();
        // The table's names are wide and the label is narrow, so the characters are converted one
        // by one, which holds for ASCII names.
        const std::string name(TextureOutput::kSettings[c.setting].name,
                               TextureOutput::kSettings[c.setting].name +
                                   std::wcslen(TextureOutput::kSettings[c.setting].name));
        ASSERT_TRUE(out->SetSetting(c.setting, c.value)) << name;
        ExpectColor(out->Filter(in), c.color, name);
        // A lone value goes through as the green channel does, so the green of the case is its
        // expected result; alpha from RGB leaves it at 0.4.
        EXPECT_NEAR(out->Filter(in.g), c.color.g, 1e-6f) << name << ": a value passes as a channel";
        const Point3 b = out->Filter(bump);
        EXPECT_NEAR(b.x, c.bump.x, 1e-6f) << name;
        EXPECT_NEAR(b.y, c.bump.y, 1e-6f) << name;
        EXPECT_NEAR(b.z, c.bump.z, 1e-6f) << name;
    }
}

TEST(TextureOutput, ClampBoundsEveryChannelAndComesLast) {
    TexOutPtr out = NewOutput();
    out->SetSetting(TEXOUT_CLAMP, 1.0f);
    // Alpha is bounded as well, 2 to 1, although the level and the offset pass it by.
    EXPECT_EQ(out->Filter(AColor(-0.5f, 0.5f, 1.5f, 2.0f)), AColor(0.0f, 0.5f, 1.0f, 1.0f));
    // NaN compares false with both bounds, so a clamp must deal with it on purpose; the result
    // wanted is 0.
    EXPECT_EQ(out->Filter(std::nanf("")), 0.0f);
    // The clamp is still on: 0.5 * 4 = 2, then bounded to 1. Clamping before the level would give
    // 2.
    out->SetSetting(TEXOUT_RGB_LEVEL, 4.0f);
    EXPECT_EQ(out->Filter(0.5f), 1.0f) << "2 after the level, clamped";
}

TEST(TextureOutput, BadSettingsAreRefusedAndChangeNothing) {
    TexOutPtr out = NewOutput();
    // Infinity and NaN are refused outright, unlike finite values out of range, which are accepted
    // and pulled to the nearest limit.
    EXPECT_FALSE(out->SetSetting(TEXOUT_RGB_LEVEL, std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(out->SetSetting(TEXOUT_RGB_LEVEL, std::nanf("")));
    // The first index past the end and the one before the start try both ends of the index check.
    EXPECT_FALSE(out->SetSetting(TEXOUT_NUM_SETTINGS, 1.0f));
    EXPECT_FALSE(out->SetSetting(TexOutSetting(-1), 1.0f));
    EXPECT_EQ(out->GetSetting(TEXOUT_RGB_LEVEL), 1.0f);
    EXPECT_TRUE(out->SetSetting(TEXOUT_INVERT, 5.0f));
    EXPECT_EQ(out->GetSetting(TEXOUT_INVERT), 1.0f) << "a switch is on or off";
}

TEST(TextureOutput, EachSwitchTurnsOnAndOffLeavingTheOthers) {
    constexpr TexOutSetting switches[] = {TEXOUT_INVERT, TEXOUT_CLAMP, TEXOUT_ALPHA_FROM_RGB};
    TexOutPtr out = NewOutput();
    // Every combination, each reached from the one before by turning switches on and off.
    for (int on = 0; on < 8; ++on) {
        // Bit k of on is the state of switches[k]: at 5, binary 101, invert and alpha from RGB are
        // on and clamp is off. All three are set before any is read, so a switch that disturbs
        // another shows up.
        for (int k = 0; k < 3; ++k) out->SetSetting(switches[k], on & (1 << k) ? 1.0f : 0.0f);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out->GetSetting(switches[k]), on & (1 << k) ? 1.0f : 0.0f) << on << " " << k;
    }
}

TEST(TextureOutput, SettingsStayInTheRolloutsRangesSoResultsStayFinite) {
    TexOutPtr out = NewOutput();
    const float huge = std::numeric_limits<float>::max();
    for (int i = 0; i < TEXOUT_NUM_SETTINGS; ++i) {
        const TexOutSettingInfo& info = TextureOutput::kSettings[i];
        // A switch holds 0 or 1 and has no range to test.
        if (info.isSwitch) continue;
        EXPECT_TRUE(out->SetSetting(TexOutSetting(i), -huge));
        EXPECT_EQ(out->GetSetting(TexOutSetting(i)), info.low) << i;
        EXPECT_TRUE(out->SetSetting(TexOutSetting(i), huge));
        EXPECT_EQ(out->GetSetting(TexOutSetting(i)), info.high) << i;
    }
    // Inputs at and beyond the float range through every factor at its ends, inverted or not,
    // give numbers within the range: none overflows, and no infinity meets a zero amount.
    const float inf = std::numeric_limits<float>::infinity();
    // The loop above leaves the offset and the bump amount at their upper limits for all the
    // combinations below, and the clamp is off, so it cannot hide an overflow.
    out->SetSetting(TEXOUT_ALPHA_FROM_RGB, 1.0f);
    for (const float invert : {0.0f, 1.0f})
        for (const float level : {0.0f, 100.0f})
            for (const float amount : {0.0f, 100.0f}) {
                out->SetSetting(TEXOUT_INVERT, invert);
                out->SetSetting(TEXOUT_RGB_LEVEL, level);
                out->SetSetting(TEXOUT_OUTPUT_AMOUNT, amount);
                const AColor c = out->Filter(AColor(huge, -huge, inf, -inf));
                const Point3 b = out->Filter(Point3(huge, -inf, 0.5f));
                for (const float v : {c.r, c.g, c.b, c.a, out->Filter(inf), out->Filter(huge), b.x, b.y, b.z})
                    EXPECT_TRUE(std::isfinite(v)) << v << " invert " << invert << " level " << level << " amount " << amount;
            }
}

TEST(TextureOutput, ChangesAndResetNotifyTheOwner) {
    Holder<TextureOutput> h(GetNewDefaultTextureOutput());
    h.target->SetSetting(TEXOUT_OUTPUT_AMOUNT, 0.25f);
    EXPECT_EQ(h.changes, 1);
    h.target->SetSetting(TEXOUT_RGB_LEVEL, std::nanf(""));
    EXPECT_EQ(h.changes, 1) << "a refused value is no change";
    // Reset restores the amount from 0.25 to its default of 1 and counts as one change.
    h.target->Reset();
    EXPECT_EQ(h.changes, 2);
    EXPECT_EQ(h.target->GetSetting(TEXOUT_OUTPUT_AMOUNT), 1.0f);
    Interval valid = FOREVER;
    h.target->Update(480, valid);
    EXPECT_EQ(valid, FOREVER) << "the settings are not animated";
}

TEST(TextureOutput, CloneCopiesTheSettingsAndTheHostCreatesItById) {
    Holder<TextureOutput> h(GetNewDefaultTextureOutput());
    h.target->SetSetting(TEXOUT_RGB_OFFSET, 0.3f);
    h.target->SetSetting(TEXOUT_CLAMP, 1.0f);
    RemapDir* remap = NewDefaultRemapDir();
    Holder<TextureOutput> copy(static_cast<TextureOutput*>(remap->CloneRef(h.target)));
    // The directory goes before the checks, since the copy must live on without it.
    remap->DeleteThis();
    // Comparing an output's settings with themselves would prove nothing, so the copy must first
    // be another object.
    ASSERT_NE(copy.target, h.target);
    for (int i = 0; i < TEXOUT_NUM_SETTINGS; ++i)
        EXPECT_EQ(copy.target->GetSetting(TexOutSetting(i)), h.target->GetSetting(TexOutSetting(i)));

    ReferenceTarget* made = CreateInstance(TEXOUTPUT_CLASS_ID, DEFAULT_TEXOUTPUT_CLASS_ID);
    // The cast gives null both for a failed creation and for an object of another type, so one
    // check covers both.
    ASSERT_NE(dynamic_cast<TextureOutput*>(made), nullptr);
    made->DeleteThis();
}

TEST(TextureOutput, RolloutShowsOneOutputAndMovesToAnother) {
    TexOutPtr first = NewOutput(), second = NewOutput();
    // Null arguments, meaning no editor, must still give a dialog.
    ParamDlg* dlg = first->CreateParamDlg(nullptr, nullptr);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetThing(), first.get());
    dlg->SetThing(second.get());
    EXPECT_EQ(dlg->GetThing(), second.get());
    // The dialog ends before the two outputs leave scope, so it does not outlive the one it shows.
    dlg->DeleteThis();
}

}  // namespace
