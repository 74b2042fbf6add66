/*
 * Defines a map class whose three parameter blocks, two sub-maps, texture output and curve control
 * are all held as numbered references. The static class descriptor comes first, then the three
 * block descriptors that attach themselves to it, so constructing a map can build its blocks from
 * them. Creation runs in a fixed order: blocks first, then the reset that fills the other
 * references and writes starting values. Reference numbers, block ids and the numbers given in the
 * descriptors have to agree, because the reference accessors use them directly as array positions.
 */
#include "scene_fixture.h"

#include "host/core.h"

namespace scene_test {

namespace {

class TestMapClassDesc : public ClassDesc2 {
 public:
  int IsPublic() override { return TRUE; }
  ReferenceTarget* Create(BOOL) override { return new TestMap; }
  const MCHAR* ClassName() override { return L"Scene Test Map"; }
#if OSTREL_HOST_LOCALIZED_NAMES
  const MCHAR* NonLocalizedClassName() override { return L"Scene Test Map"; }
#endif
  const MCHAR* InternalName() override { return L"SceneTestMap"; }
  SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
  Class_ID ClassID() override { return TestMap::kClassID; }
  const MCHAR* Category() override { return TEXMAP_CAT_3D; }
  HINSTANCE HInstance() override { return nullptr; }
};

// Must stay above the three block descriptors: statics in one file are constructed in order of
// definition, and each block descriptor is handed this object's address.
TestMapClassDesc desc;

constexpr int kBlockFlags = P_AUTO_CONSTRUCT | P_AUTO_UI;

// The 0 after the flags is the reference number the block is built into, matching blocks[0]; main
// uses 1 and curve uses 2.
ParamBlockDesc2 mappingDesc(kMapping, L"Mapping", 0, &desc, kBlockFlags, 0, 116, 480, 0, ROLLUP_CLOSED, {
    IntParam(kMapType, L"xyz_map", P_ANIMATABLE, 2, Range(0, 4), IntComboBox(1259), 480),
    IntParam(kMapSeed, L"seed", P_ANIMATABLE, 12345, Range(1, 99999), IntSpinner(1219, 1220), 387),
    FloatParam(kMapSizeX, L"xyz_size_x", P_ANIMATABLE, 1.0f, Range(0.0001, 1000000), FloatSpinner(1221, 1223), 1221),
});

// OwnersRef ties a parameter to a reference of the map instead of storing its own pointer. map1
// names reference 3 and sub-map 0, map2 reference 4 and sub-map 1, output reference 5, so these
// numbers change together with GetReference and SetReference.
ParamBlockDesc2 mainDesc(kMain, L"params", 0, &desc, kBlockFlags, 1, 103, 361, 0, ROLLUP_OPEN, {
    FloatParam(kSize, L"size", P_ANIMATABLE, 1.0f, Range(0.001, 1000000), FloatSpinner(1147, 1148), 227),
    IntParam(kCount, L"count", 0, 3, Range(0, 10), IntSpinner(1143, 1144), 228),
    BoolParam(kEnabled, L"enabled", P_ANIMATABLE, TRUE, SingleCheckBox(1117), 278),
    ColorParam(kColor, L"color1", P_ANIMATABLE, Color(0.0f, 0.0f, 0.0f), ColorSwatch(1149), 224),
    AColorParam(kTint, L"tint", P_ANIMATABLE, AColor(1.0f, 1.0f, 1.0f, 1.0f), ColorSwatch(1150), 225),
    StringParam(kPattern, L"pattern", 0, L"0,1,1/.5,.5,1", EditBox(1183), 362),
    TexmapParam(kMap1, L"map1", 0, OwnersRef(3, 0), TexmapButton(1157), 277),
    TexmapParam(kMap2, L"map2", 0, OwnersRef(4, 1), TexmapButton(1158), 279),
    NodeParam(kNode, L"node", 0, ParamRef{}, PickNodeButton(1142), 336),
    RefTargParam(kOutput, L"output", 0, OwnersRef(5), NoUI, 359),
    FloatTabParam(kPositions, L"positions", P_ANIMATABLE | P_VARIABLE_SIZE, 393),
    AColorTabParam(kColors, L"colors", P_ANIMATABLE | P_VARIABLE_SIZE, 391),
    TexmapTabParam(kSubmaps, L"submaps", P_SUBANIM | P_VARIABLE_SIZE, 392),
    IntParam(kSeed, L"seed", P_ANIMATABLE, 12345, Range(1, 99999), IntSpinner(1219, 1220), 387),
    FloatParam(kKeyPos, L"keyPos", P_TRANSIENT, 0.0f, Range(0, 1), FloatSpinner(1094, 1095), 285),
});

ParamBlockDesc2 curveDesc(kCurve, L"params", 0, &desc, kBlockFlags, 2, 105, 217, 0, ROLLUP_CLOSED, {
    BoolParam(kEnableCurve, L"enableCurve", 0, FALSE, SingleCheckBox(1052), 360),
    RefTargParam(kCurveControl, L"curveControl", 0, OwnersRef(6), NoUI, 216),
});

}  // namespace

TestMap::TestMap() {
  ++live;
  // Builds the blocks and stores them through SetReference. Reset writes into blocks[0] and
  // blocks[1] without a null check, so it has to come second.
  desc.MakeAutoParamBlocks(this);
  Reset();
}

RefTargetHandle TestMap::GetReference(int i) {
  switch (i) {
  case 0: case 1: case 2: return blocks[i];
  case 3: case 4: return maps[i - 3];
  case 5: return texout;
  case 6: return curve;
  default: return nullptr;
  }
}

// Only stores the pointer; the index alone decides the cast. A new reference needs a case here and
// in GetReference, and a higher NumRefs.
void TestMap::SetReference(int i, RefTargetHandle rtarg) {
  switch (i) {
  case 0: case 1: case 2: blocks[i] = static_cast<IParamBlock2*>(rtarg); break;
  case 3: case 4: maps[i - 3] = static_cast<Texmap*>(rtarg); break;
  case 5: texout = static_cast<TextureOutput*>(rtarg); break;
  case 6: curve = static_cast<ICurveCtl*>(rtarg); break;
  default: break;
  }
}

IParamBlock2* TestMap::GetParamBlock(int i) {
  static constexpr int kOrder[] = {1, 2, 0};  // main first, Mapping last, as maps number them
  // Position and reference number differ: position 0 gives blocks[1] (main), position 2 gives
  // blocks[0] (Mapping), and position 3 or -1 gives null.
  return i >= 0 && i < 3 ? blocks[kOrder[i]] : nullptr;
}

IParamBlock2* TestMap::GetParamBlockByID(BlockID id) {
  for (IParamBlock2* pb : blocks)
    if (pb && pb->ID() == id) return pb;
  return nullptr;
}

void* TestMap::GetInterface(ULONG id) {
  // The casts matter because the result is a void pointer: each base class sits at its own address
  // inside the object, and the caller converts back to exactly that base.
  if (id == I_RESMAKER_INTERFACE) return static_cast<ResourceMakerCallback*>(this);
  if (id == I_SUBMAP) return static_cast<ISubMap*>(this);
  return Texmap::GetInterface(id);
}

// Writes effective defaults that differ from the block defaults, as the module's maps do.
void TestMap::Reset() {
  // An existing output is reset in place, while the curve control below is replaced by a new one
  // on every call.
  if (texout) texout->Reset();
  else ReplaceReference(5, GetNewDefaultTextureOutput());
  // ReplaceReference reaches SetReference(6), which sets curve; the calls below depend on that.
  ReplaceReference(6, CreateInstance(CURVE_CONTROL_SCLASS_ID, CURVE_CONTROL_CLASS_ID));
  curve->RegisterResourceMaker(this);
  curve->SetTitle(L"Function value curve");
  curve->SetNumCurves(1);
  DeleteReference(3);
  DeleteReference(4);
  const TimeValue t = GetCOREInterface()->GetTime();
  // The new map has size 25 where the descriptor says 1, and xyz_map 3 where it says 2. Parameter
  // ids repeat between blocks (kSize and kMapType are both 0), so the block index decides which
  // value is written.
  blocks[1]->SetValue(kSize, t, 25.0f);
  blocks[0]->SetValue(kMapType, t, 3);
}

ClassDesc2* TestMapDesc() { return &desc; }

const ostrel::scene::ClassDirectory& TestClasses() {
  // Built once, on the first call, and shared by every later caller.
  static const ostrel::scene::ClassDirectory classes = [] {
    ostrel::scene::ClassDirectory c;
    c.Add(&desc);
    // Five texts, one for each xyz_map value in its range 0 to 4.
    c.AddListTexts(std::nullopt, L"Mapping", L"xyz_map", {L"Channel 2D", L"Real world", L"Object XYZ", L"World XYZ", L"Screen"});
    return c;
  }();
  return classes;
}

}  // namespace scene_test
