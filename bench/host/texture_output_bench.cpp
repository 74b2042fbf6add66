// Cost per call of the texture output's filter, which every sample of every map but the
// distortion map passes through last: on its identity settings, and with every setting away from
// them (so every step and switch acts).
#include "host/texture_output.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

constexpr int kValues = 4096;

// Colours a little beyond [0, 1], as maps with offsets and sub-maps give them, so that the
// clamp has work to do.
const std::array<AColor, kValues>& Colors() {
    static const auto colors = [] {
        std::array<AColor, kValues> result{};
        std::mt19937 generator(20240517u);
        std::uniform_real_distribution<float> channel(-0.25f, 1.25f);
        for (AColor& c : result) c = AColor(channel(generator), channel(generator), channel(generator), channel(generator));
        return result;
    }();
    return colors;
}

TextureOutput* Output(bool everySetting) {
    TextureOutput* out = GetNewDefaultTextureOutput();
    if (everySetting) {
        for (const auto& [setting, value] : {std::pair{TEXOUT_OUTPUT_AMOUNT, 0.8f}, {TEXOUT_RGB_LEVEL, 1.5f},
                                             {TEXOUT_RGB_OFFSET, -0.1f}, {TEXOUT_INVERT, 1.0f}, {TEXOUT_CLAMP, 1.0f},
                                             {TEXOUT_ALPHA_FROM_RGB, 1.0f}, {TEXOUT_BUMP_AMOUNT, 2.0f}})
            out->SetSetting(setting, value);
    }
    return out;
}

// ns per call of `filter` over all colours, as the counter per_call.
template <class Filter>
void Run(benchmark::State& state, Filter filter) {
    TextureOutput* out = Output(state.range(0) != 0);
    const auto& colors = Colors();
    for (auto _ : state) {
        for (const AColor& c : colors) benchmark::DoNotOptimize(filter(*out, c));
    }
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kValues,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    out->DeleteThis();
}

void BM_FilterColor(benchmark::State& s) { Run(s, [](const TextureOutput& out, const AColor& c) { return out.Filter(c); }); }
void BM_FilterValue(benchmark::State& s) { Run(s, [](const TextureOutput& out, const AColor& c) { return out.Filter(c.r); }); }
void BM_FilterBump(benchmark::State& s) {
    Run(s, [](const TextureOutput& out, const AColor& c) { return out.Filter(Point3(c.r, c.g, c.b)); });
}

BENCHMARK(BM_FilterColor)->ArgName("everySetting")->Arg(0)->Arg(1);
BENCHMARK(BM_FilterValue)->ArgName("everySetting")->Arg(0)->Arg(1);
BENCHMARK(BM_FilterBump)->ArgName("everySetting")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
