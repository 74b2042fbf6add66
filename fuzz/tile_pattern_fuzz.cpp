// A tile map whose pattern text comes from the fuzzer's bytes, as do its other settings; then the
// tiling engine at points from the bytes as well. The pattern keeps to its size limits and every
// point answers mortar, a tile or a soft band between.
#include <cstdio>
#include <cstdlib>

#include "app/scene/scene_file.h"
#include "fixtures/module_instance.h"
#include "fuzz_maps.h"
#include "tile/tile_engine.h"
#include "tile/tile_map.h"

namespace {

using ostrel::TilePattern;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ostrel::test::ScopedModuleInstance module;
    ostrel::fuzz::FuzzInput in(data, size);
    auto* map = new ostrel::OstrelTile;
    const ostrel::scene::ObjectHolder holder(map);
    const std::wstring text = in.Text(4096);
    ostrel::fuzz::FillBlock(*map->pblock, in, {}, nullptr);
    map->pblock->SetValue(ostrel::tile_main::style, 0, ostrel::TileStyle::Custom);
    map->pblock->SetValue(ostrel::tile_main::pattern, 0, text.c_str());
    Interval valid = FOREVER;
    map->Update(0, valid);

    const TilePattern& pattern = map->tilePattern;
    Check(pattern.rows.size() <= TilePattern::kMaxRows && pattern.heights.size() == pattern.rows.size(),
          "the pattern holds more rows than it may, or rows without heights");
    for (const auto& row : pattern.rows) Check(row.widths.size() <= TilePattern::kMaxWidths, "a row holds more widths than it may");
    // As an evaluation without parameter maps sees it.
    ostrel::TileParam tp = map->tileParam;
    tp.pattern = &pattern;
    while (in.remaining_bytes() > 0) {
        const float w = ostrel::FindTile(in.AnyPoint(), tp).tileWeight;
        Check(w == -1.0f || (w >= 0.0f && w <= 1.0f), "a tile weight that is neither mortar nor between 0 and 1");
    }
    return 0;
}
