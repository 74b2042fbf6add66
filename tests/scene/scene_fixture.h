// A map class for the scene tests whose blocks hold every kind of parameter: numbers, switches,
// colours, a string, sub-maps, a node, the texture output and curve control, tables, and two
// blocks sharing the internal name "params" and a parameter name ("seed") with "Mapping".
#pragma once

#include "app/scene/class_directory.h"
#include "host/curve.h"
#include "host/paramblock.h"
#include "host/texmap.h"
#include "host/texture_output.h"

namespace scene_test {

// Ids of the fixture's blocks and parameters.
enum : BlockID { kMapping = 0, kMain = 1, kCurve = 2 };
enum : ParamID {
  // Mapping
  kMapType = 0, kMapSeed = 1, kMapSizeX = 2,
  // main
  kSize = 0, kCount = 1, kEnabled = 2, kColor = 3, kTint = 4, kPattern = 5, kMap1 = 6, kMap2 = 7,
  kNode = 8, kOutput = 9, kPositions = 10, kColors = 11, kSubmaps = 12, kSeed = 13, kKeyPos = 14,
  // curve
  kEnableCurve = 0, kCurveControl = 1,
};

class TestMap : public Texmap, public ISubMap, public ResourceMakerCallback {
 public:
  static inline int live = 0;  // instances alive, to see that a failed load leaves none behind
  static inline const Class_ID kClassID{0x5e3e0001, 0x1234abcd};

  TestMap();
  ~TestMap() override { --live; }

  IParamBlock2* Block(BlockID id) { return GetParamBlockByID(id); }
  TextureOutput* Output() { return texout; }
  ICurveCtl* Curve() { return curve; }

  Class_ID ClassID() override { return kClassID; }
  int NumRefs() override { return 7; }
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle rtarg) override;
  RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override { return REF_SUCCEED; }
  int NumParamBlocks() override { return 3; }
  IParamBlock2* GetParamBlock(int i) override;
  IParamBlock2* GetParamBlockByID(BlockID id) override;
  void* GetInterface(ULONG id) override;
  using Texmap::GetInterface;

  void Update(TimeValue, Interval&) override {}
  void Reset() override;
  Interval Validity(TimeValue) override { return FOREVER; }
  ParamDlg* CreateParamDlg(HWND, IMtlParams*) override { return nullptr; }
  AColor EvalColor(ShadeContext&) override { return AColor(0.0f, 0.0f, 0.0f, 0.0f); }
  Point3 EvalNormalPerturb(ShadeContext&) override { return Point3(0.0f, 0.0f, 0.0f); }

 private:
  IParamBlock2* blocks[3] = {nullptr, nullptr, nullptr};  // Mapping, main, curve: references 0 .. 2
  Texmap* maps[2] = {nullptr, nullptr};                   // references 3, 4
  TextureOutput* texout = nullptr;                        // reference 5
  ICurveCtl* curve = nullptr;                             // reference 6
};

ClassDesc2* TestMapDesc();
// The fixture class with the host's classes, and the list texts of its Mapping block's xyz_map.
const ostrel::scene::ClassDirectory& TestClasses();

}  // namespace scene_test
