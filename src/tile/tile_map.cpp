/*
 * Turns a shading point into a tiled colour or bump. ReadParams copies the parameter blocks into
 * cached fields and rebuilds the pattern, and has to run before a sample is evaluated.
 * ComputeColor and EvalNormalPerturb then share one path: GetTileParam makes a per-sample copy of
 * the settings, ToPatternSpace moves and scales the point, Find gets the tile from the engine, and
 * the slot getters read a map or fall back to a colour. EnableControls stands beside this path and
 * reads the blocks directly.
 */
#include "tile/tile_map.h"

#include "framework/xyz_desc.h"
#include "tile/tile_rollouts.h"

#include <optional>

namespace ostrel {

namespace {

// The bump's finite-difference step, and its reciprocal as single precision stores it.
constexpr float kBumpStep = 0.001f;
constexpr float kBumpScale = 999.99994f;

float Mean(const Color& c) { return (c.g + c.r + c.b) * 0.33333334f; }

float AtMost(float v, float limit) { return v > limit ? limit : v; }

// The six size spinners that show scene units where the mapping type has them.
constexpr struct {
    ParamID id;
    // Dialog control ids of the edit box and its spinner. They repeat the FloatSpinner pairs of
    // the main block's description, as tileWidth has 1244 and 1246 in both places, so renumbering
    // a control means changing both.
    int edit, spin;
} kSizeSpinners[] = {
    {tile_main::tileWidth, 1244, 1246}, {tile_main::tileheight, 1238, 1240}, {tile_main::edgeWidth, 1048, 1050},
    {tile_main::edgeheight, 1044, 1046}, {tile_main::softenRad, 1236, 1237}, {tile_main::roundRad, 1031, 1032},
};

}  // namespace

// The settings go to the blocks, not to the cached fields, so the cached tile settings stay the
// old ones until ReadParams runs again.
void OstrelTile::Reset() {
    namespace p = tile_main;
    const TimeValue t = GetCOREInterface()->GetTime();
    ResetTextureOutput();
    ClearSubMaps();
    // A new map's values; style, size, round radius, UV mapping, rotation, centre mapping and
    // auto scaling differ from the block description's defaults.
    pblock->SetValue(p::color1, t, Color(1.0f, 1.0f, 1.0f));
    pblock->SetValue(p::color2, t, Color(0.0f, 0.0f, 0.0f));
    pblock->SetValue(p::color3, t, Color(0.5f, 0.5f, 0.5f));
    pblock->SetValue(p::map1Enabled, t, TRUE);
    pblock->SetValue(p::map2Enabled, t, TRUE);
    pblock->SetValue(p::map3Enabled, t, TRUE);
    pblock->SetValue(p::distortionStr, t, 0.1f);
    pblock->SetValue(p::useDistortion, t, FALSE);
    pblock->SetValue(p::lockEdge, t, TRUE);
    pblock->SetValue(p::style, t, static_cast<int>(TileStyle::StretcherBond));
    pblock->SetValue(p::size, t, 1.0f);
    pblock->SetValue(p::tileWidth, t, 4.0f);
    pblock->SetValue(p::tileheight, t, 2.0f);
    pblock->SetValue(p::edgeWidth, t, 0.1f);
    pblock->SetValue(p::edgeheight, t, 0.1f);
    pblock->SetValue(p::tileWidth2, t, 0.0f);
    pblock->SetValue(p::tileheight2, t, 0.0f);
    pblock->SetValue(p::edgeWidth2, t, 0.0f);
    pblock->SetValue(p::edgeheight2, t, 0.0f);
    pblock->SetValue(p::soften, t, static_cast<int>(TileSoften::Round));
    pblock->SetValue(p::softenRad, t, 0.1f);
    pblock->SetValue(p::pb_round, t, TRUE);
    pblock->SetValue(p::roundRad, t, 0.1f);
    pblock->SetValue(p::mapUV, t, FALSE);
    pblock->SetValue(p::uvChannel, t, 1);
    pblock->SetValue(p::pb_auto, t, static_cast<int>(TileAutoScale::UVFit));
    pblock->SetValue(p::pb_randX, t, 0.0f);
    pblock->SetValue(p::pb_randY, t, 0.0f);
    pblock->SetValue(p::pb_randSX, t, 0.0f);
    pblock->SetValue(p::pb_randSY, t, 0.0f);
    pblock->SetValue(p::pb_lock, t, TRUE);
    pblock->SetValue(p::rotUV, t, static_cast<int>(TileRotation::None));
    pblock->SetValue(p::pb_randRot, t, 180.0f);
    pblock->SetValue(p::pb_center, t, FALSE);
    pblock->SetValue(p::pb_center_channel, t, 2);
    pblock->SetValue(p::pb_flipX, t, TRUE);
    pblock->SetValue(p::pb_flipY, t, TRUE);
    // Enough by itself to make NeedsTileContext true, so a new map gives its tile and edge maps a
    // context of their own even with UV and centre mapping off.
    pblock->SetValue(p::pb_randZ, t, TRUE);
    pblock->SetValue(p::pattern, t, L"0,1,1/.5,.5,1");
    pbMaps->SetValue(tile_maps::bmap1Enabled, t, TRUE);
    pbMaps->SetValue(tile_maps::bmap2Enabled, t, TRUE);
    OstrelXYZ::Reset(pbXYZ, validity, MappingType::ChannelRealWorld, TilingMode::Continue, TilingMode::Continue,
                     TilingMode::Continue);
    // An empty interval marks the cache as out of date, whatever span the earlier reads left.
    validity = NEVER;
}

// Each GetValue also narrows validity to the span over which that parameter keeps its value, so
// after the last read the interval covers the cached settings together. A setting read without
// passing validity could go stale when it is animated.
void OstrelTile::ReadParams(TimeValue t) {
    namespace p = tile_main;
    pblock->GetValue(p::color1, t, color1, validity);
    color1.ClampMinMax();
    pblock->GetValue(p::color2, t, color2, validity);
    color2.ClampMinMax();
    pblock->GetValue(p::color3, t, color3, validity);
    color3.ClampMinMax();

    TileParam& tp = tileParam;
    float tileWidth2 = 0.0f, tileheight2 = 0.0f, edgeWidth2 = 0.0f, edgeheight2 = 0.0f, randRotDegrees = 0.0f;
    pblock->GetValue(p::map1Enabled, t, mapOn[tile_sub_tile], validity);
    pblock->GetValue(p::map2Enabled, t, mapOn[tile_sub_mortar], validity);
    pblock->GetValue(p::map3Enabled, t, mapOn[tile_sub_edge], validity);
    pblock->GetValue(p::size, t, size, validity);
    pblock->GetValue(p::style, t, tp.style, validity);
    pblock->GetValue(p::tileWidth, t, tp.tileWidth, validity);
    pblock->GetValue(p::tileheight, t, tp.tileHeight, validity);
    pblock->GetValue(p::edgeWidth, t, tp.edgeWidth, validity);
    pblock->GetValue(p::edgeheight, t, tp.edgeHeight, validity);
    pblock->GetValue(p::tileWidth2, t, tileWidth2, validity);
    pblock->GetValue(p::tileheight2, t, tileheight2, validity);
    pblock->GetValue(p::edgeWidth2, t, edgeWidth2, validity);
    pblock->GetValue(p::edgeheight2, t, edgeheight2, validity);
    pblock->GetValue(p::soften, t, tp.soften, validity);
    pblock->GetValue(p::softenRad, t, tp.softenRad, validity);
    pblock->GetValue(p::pb_round, t, tp.round, validity);
    pblock->GetValue(p::roundRad, t, tp.roundRad, validity);
    pblock->GetValue(p::lockEdge, t, lockEdge, validity);
    pblock->GetValue(p::pb_auto, t, tp.autoScale, validity);
    pblock->GetValue(p::mapUV, t, tp.mapUV, validity);
    pblock->GetValue(p::rotUV, t, tp.rotUV, validity);
    pblock->GetValue(p::uvChannel, t, uvChannel, validity);
    pblock->GetValue(p::pb_randRot, t, randRotDegrees, validity);
    pblock->GetValue(p::pb_randX, t, tp.randX, validity);
    pblock->GetValue(p::pb_randY, t, tp.randY, validity);
    pblock->GetValue(p::pb_randSX, t, tp.randSX, validity);
    pblock->GetValue(p::pb_randSY, t, tp.randSY, validity);
    pblock->GetValue(p::pb_lock, t, tp.lockScale, validity);
    pblock->GetValue(p::pb_flipX, t, tp.flipX, validity);
    pblock->GetValue(p::pb_flipY, t, tp.flipY, validity);
    pblock->GetValue(p::pb_randZ, t, tp.randZ, validity);
    pblock->GetValue(p::pb_center, t, tp.center, validity);
    pblock->GetValue(p::pb_center_channel, t, pb_center_channel, validity);
    pblock->GetValue(p::distortionStr, t, distortionStr, validity);
    pblock->GetValue(p::useDistortion, t, useDistortion, validity);
    pbMaps->GetValue(tile_maps::bmap1Enabled, t, mapOn[tile_sub_soften], validity);
    pbMaps->GetValue(tile_maps::bmap2Enabled, t, mapOn[tile_sub_round], validity);
    // Has to follow the reads of both switches, because Enabled looks at mapOn as well as at the
    // slot's map.
    useParamMaps = Enabled(tile_sub_soften) || Enabled(tile_sub_round);

    // Rebuilt on every refresh; herringbone, and a style that is none of the list, keep what the
    // previous style built. The style holds any int: only one past herringbone is subtracted from.
    const MCHAR* text = nullptr;
    pblock->GetValue(p::pattern, t, text, validity);
    if (tp.style == TileStyle::Custom) tilePattern.SetCustom(text ? text : L"");
    else if (tp.style > TileStyle::Herringbone) tilePattern.SetPreset(tp.style - TileStyle::StackBond);

    // The variations come as percentages; the engine wants fractions, limited so that a
    // boundary never crosses its neighbour.
    tp.tileHeightVar = tileheight2 * 0.005f;
    tp.tileWidthVar = tileWidth2 * 0.005f;
    // The joints use twice the factor of the tile sizes: a variation of 40 percent gives 0.4 here
    // and 0.2 above.
    tp.edgeHeightVar = edgeheight2 * 0.01f;
    tp.edgeWidthVar = edgeWidth2 * 0.01f;
    tp.randRot = randRotDegrees * 0.017453292f;
    tp.tileHeightVar = AtMost(tp.tileHeightVar, 0.5f);
    tp.tileWidthVar = AtMost(tp.tileWidthVar, 0.5f);
    tp.edgeHeightVar = AtMost(tp.edgeHeightVar, 1.0f);
    tp.edgeWidthVar = AtMost(tp.edgeWidthVar, 1.0f);
    if (tp.style == TileStyle::Herringbone) {
        // The short side of a herringbone tile is half its long side, so a tileWidth of 4 gives 4
        // by 2; the height and the variations play no part.
        tp.maxTileHeight = tp.tileWidth * 0.5f;
        tp.maxTileWidth = tp.tileWidth;
    } else {
        // Leaves room for both boundaries of a tile to move outwards: a height of 2 with a
        // fraction of 0.25 gives 2 * 1.5 = 3.
        tp.maxTileHeight = tp.tileHeight * (tp.tileHeightVar * 2.0f + 1.0f);
        tp.maxTileWidth = tp.tileWidth * (tp.tileWidthVar * 2.0f + 1.0f);
    }
    // A fraction up to 0.0001, about 0.01 percent on the spinner, counts as no variation.
    tp.edgeWidthVaries = tp.edgeWidthVar > 0.0001f;
    tp.edgeHeightVaries = tp.edgeHeightVar > 0.0001f;
    tp.randomScale = tp.randSX > 0.0001f || tp.randSY > 0.0001f;
    tp.randomOffset = tp.randX > 0.0001f || tp.randY > 0.0001f;
    tp.pattern = nullptr;

    EnableControls(t);
}

void OstrelTile::EnableControls(TimeValue t) {
    if (!pblock) return;
    IParamMap2* map = pblock->GetMap();
    if (!map) return;
    // The settings come from the blocks, not from what Update cached: a rollout that opens on a
    // map, or moves to one, before that map's next Update shows its own settings, and the cached
    // fields stay Update's alone while render threads read them.
    namespace p = tile_main;
    // Reads into a local interval, so asking for a setting leaves the map's validity alone. A
    // missing block gives 0.
    const auto setting = [t](IParamBlock2* pb, ParamID id) {
        int v = 0;
        Interval valid = FOREVER;
        if (pb) pb->GetValue(id, t, v, valid);
        return v;
    };
    const auto mainSetting = [&](ParamID id) { return setting(pblock, id); };
    const BOOL uv = mainSetting(p::mapUV);
    const BOOL notHerringbone = mainSetting(p::style) != TileStyle::Herringbone;
    const BOOL edgeOwnColor = !mainSetting(p::lockEdge);
    const BOOL distortion = mainSetting(p::useDistortion);
    // Pairs a control with the settings it depends on. pb_randSY, for example, needs UV mapping on
    // and pb_lock off, and pb_randRot needs UV mapping and a rotation mode that
    // TurnsWithinRandomAngle accepts.
    const struct {
        ParamID id;
        BOOL on;
    } controls[] = {
        {p::softenRad, mainSetting(p::soften) != TileSoften::None},
        {p::roundRad, mainSetting(p::pb_round)},
        {p::tileheight, notHerringbone},
        {p::tileWidth2, notHerringbone},
        {p::tileheight2, notHerringbone},
        {p::uvChannel, uv},
        {p::pb_auto, uv},
        {p::rotUV, uv},
        {p::pb_randX, uv},
        {p::pb_randY, uv},
        {p::pb_randSX, uv},
        {p::pb_randSY, uv && !mainSetting(p::pb_lock)},
        {p::pb_lock, uv},
        {p::pb_flipX, uv},
        {p::pb_flipY, uv},
        {p::pb_randRot, uv && TurnsWithinRandomAngle(mainSetting(p::rotUV))},
        {p::pb_center_channel, mainSetting(p::pb_center)},
        {p::color3, edgeOwnColor},
        {p::map3, edgeOwnColor},
        {p::map3Enabled, edgeOwnColor},
        {p::distortionStr, distortion},
        {p::map4, distortion},
        {p::map5, distortion},
    };
    for (const auto& c : controls) map->Enable(c.id, c.on);

    const int mappingType = setting(pbXYZ, xyz_map);
    const BOOL worldUnits = mappingType != MappingType::Channel2D && mappingType != MappingType::Screen;
    for (const auto& s : kSizeSpinners) SetupSpinnerUnits(map, t, s.id, s.edit, s.spin, worldUnits, false);
}

void OstrelTile::InstallRolloutProcs() {
    // The procedure belongs to the block's description and carries this map as its target. If the
    // allocation fails, nothrow yields a null pointer instead of an exception.
    pblock->GetDesc()->SetUserDlgProc(new (std::nothrow) OstrelTileDlgProc(this));
}

// Works on a copy because the radii depend on the sample: a softenRad of 0.1 under a map value of
// 0.5 becomes 0.05 for this point and stays 0.1 in the cache. The copy points into this map, so it
// must not outlive the map or be used across a rebuild of the pattern.
TileParam OstrelTile::GetTileParam(ShadeContext& sc) const {
    TileParam tp = tileParam;
    tp.pattern = &tilePattern;
    if (useParamMaps) {
        if (Enabled(tile_sub_soften)) tp.softenRad *= subMaps[tile_sub_soften]->EvalMono(sc);
        if (Enabled(tile_sub_round)) tp.roundRad *= subMaps[tile_sub_round]->EvalMono(sc);
    }
    return tp;
}

// Uses the distortion map's bump vector as an offset. The strength map is optional and multiplies
// the number: 0.1 under a map value of 0.5 moves the point by 0.05 times the vector.
Point3 OstrelTile::GetDistortion(ShadeContext& sc) const {
    Texmap* distortion = subMaps[tile_sub_distortion];
    if (!distortion) return Point3(0.0f, 0.0f, 0.0f);
    const Point3 v = distortion->EvalNormalPerturb(sc);
    if (Texmap* strength = subMaps[tile_sub_strength]) return (v * distortionStr) * strength->EvalMono(sc);
    return v * distortionStr;
}

const Color& OstrelTile::SlotColor(int i) const { return i == 0 ? color1 : i == 1 ? color2 : color3; }

// An active map replaces the slot's colour outright rather than tinting it; a map that is set but
// switched off leaves the plain colour, with alpha 1.
AColor OstrelTile::GetSlotColor(int i, ShadeContext& sc) const {
    return Enabled(i) ? subMaps[i]->EvalColor(sc) : AColor(SlotColor(i), 1.0f);
}

float OstrelTile::GetSlotMono(int i, ShadeContext& sc) const {
    return Enabled(i) ? subMaps[i]->EvalMono(sc) : Mean(SlotColor(i));
}

// A plain colour has no relief, so a slot without an active map adds nothing.
Point3 OstrelTile::GetSlotPerturb(int i, ShadeContext& sc) const {
    return Enabled(i) ? subMaps[i]->EvalNormalPerturb(sc) : Point3(0.0f, 0.0f, 0.0f);
}

// The offset is added before the division, so it counts for less as the size grows: an offset of
// 0.5 at size 25 moves the pattern by 0.02.
Point3 OstrelTile::ToPatternSpace(ShadeContext& sc, Point3 p) const {
    if (useDistortion) p += GetDistortion(sc);
    // With a size of 0 this is not a usable point. It can still be passed on, because Find tests
    // the size before it looks at the point.
    return p * (1.0f / size);
}

TilePoint OstrelTile::Find(const Point3& p, const TileParam& tp) const {
    // A size of 0 (its range allows it) has no pattern space: all mortar.
    return size == 0.0f ? TilePoint{} : FindTile(p, tp);
}

// The three parts are independent, so a context can carry a centre without a UVW. Reading the
// cached switches is enough, because GetTileParam changes only the pattern pointer and the two
// radii.
void OstrelTile::FillTileContext(OstrelSC& tsc, const TilePoint& t) const {
    if (tileParam.mapUV) {
        tsc.point = t.uvw;
        tsc.channel = uvChannel;
    }
    if (tileParam.center) {
        tsc.point2 = t.center;
        tsc.channel2 = pb_center_channel;
    }
    if (tileParam.randZ) {
        tsc.tileId = static_cast<float>(t.tileId);
        tsc.useTileId = true;
    }
}

bool OstrelTile::ComputeColor(ShadeContext& sc, AColor& c) {
    const TileParam tp = GetTileParam(sc);
    Point3 p(0.0f, 0.0f, 0.0f);
    xyz.GetPoint(sc, p);  // a rejected point is still tiled, as the helper wrote it
    const TilePoint t = Find(ToPatternSpace(sc, p), tp);
    // Mortar is -1 and a tile starts at 0, so the limit lies between them. A weight of exactly 0
    // is still a tile and takes the full edge colour.
    if (t.tileWeight < -0.5f) {
        c = GetSlotColor(tile_sub_mortar, sc);
        return true;
    }
    // The tile and edge maps see the tile's own UVW, centre and id where asked for.
    std::optional<OstrelSC> tileContext;
    if (NeedsTileContext()) FillTileContext(tileContext.emplace(sc), t);
    ShadeContext& tsc = tileContext ? static_cast<ShadeContext&>(*tileContext) : sc;
    const AColor tile = GetSlotColor(tile_sub_tile, tsc);
    // With the edge locked this is the mortar slot, evaluated here in the tile's context, so a
    // mortar map that depends on UVW can look different in the band than in the joint.
    const AColor edge = GetSlotColor(EdgeSlot(), tsc);
    const float w = t.tileWeight;
    // Alpha is mixed along with the colour: a w of 0.25 gives three quarters edge and one quarter
    // tile.
    c = edge * (1.0f - w) + tile * w;
    return true;
}

// Measures the slope of the tile weight by forward differences, one sample at the point and one a
// small step along each axis, and adds the slots' own bumps. Settings and distortion are taken
// once and reused for the steps, so the differences follow the tile's edge profile and not changes
// in those maps.
Point3 OstrelTile::EvalNormalPerturb(ShadeContext& sc) {
    const Point3 zero(0.0f, 0.0f, 0.0f);
    if (!sc.doMaps) return zero;
    if (gbufID) sc.SetGBufferID(gbufID);
    const TileParam tp = GetTileParam(sc);
    Point3 p = zero;
    Point3 basis[3] = {zero, zero, zero};
    xyz.GetPointAndBasis(sc, p, basis);
    p = ToPatternSpace(sc, p);

    // Mortar, and a tile whose stepped samples reach mortar, take the mortar map's bump as it is.
    const TilePoint t0 = Find(p, tp);
    // A size of 0 leaves here as well, since Find gives it a weight of -1; that is why the stepped
    // samples can call FindTile directly.
    if (t0.tileWeight < 0.0f) return GetSlotPerturb(tile_sub_mortar, sc);
    const float w0 = t0.tileWeight;
    Point3 n;
    if (xyz.mappingType == MappingType::Channel2D || xyz.mappingType == MappingType::ChannelRealWorld) {
        // Steps along the pattern axes, expressed with the surface basis.
        const float wA = FindTile(p + Point3(kBumpStep, 0.0f, 0.0f), tp).tileWeight;
        const float wB = FindTile(p + Point3(0.0f, kBumpStep, 0.0f), tp).tileWeight;
        // The -1 of mortar is a marker, not a height. Used as one, a step from 0.5 into a joint
        // would give (-1 - 0.5) * 1000, a spike of about -1500.
        if (wA < 0.0f || wB < 0.0f) return GetSlotPerturb(tile_sub_mortar, sc);
        // Weights of 0.40 and 0.41 one step apart make a slope of about 10 along that axis.
        n = basis[0] * ((wA - w0) * kBumpScale) + basis[1] * ((wB - w0) * kBumpScale);
    } else {
        Point3 d;
        for (int i = 0; i < 3; ++i) {
            const float w = FindTile(p + basis[i] * kBumpStep, tp).tileWeight;
            if (w < 0.0f) return GetSlotPerturb(tile_sub_mortar, sc);
            d[i] = (w - w0) * kBumpScale;
        }
        // The three slopes form an object space vector, which is converted to the space of the
        // shading normal without the object's scale.
        n = -sc.VectorFromNoScale(d, REF_OBJECT);
    }

    std::optional<OstrelSC> tileContext;
    if (NeedsTileContext()) FillTileContext(tileContext.emplace(sc), t0);
    ShadeContext& tsc = tileContext ? static_cast<ShadeContext&>(*tileContext) : sc;
    const int edgeSlot = EdgeSlot();
    // The two levels set how strongly the edge profile shows: the slope is multiplied by edge
    // minus tile, so equal values cancel it, and a white tile with a black edge gives a factor of
    // -1.
    const float tileMono = GetSlotMono(tile_sub_tile, tsc);
    const float edgeMono = GetSlotMono(edgeSlot, tsc);
    const Point3 tileP = GetSlotPerturb(tile_sub_tile, tsc);
    const Point3 edgeP = GetSlotPerturb(edgeSlot, tsc);
    // Weighted the other way round from the colour: in a tile's interior the bump is the edge
    // slot's.
    return texout->Filter(edgeP * w0 + n * (edgeMono - tileMono) + tileP * (1.0f - w0));
}

}  // namespace ostrel
