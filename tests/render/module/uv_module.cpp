// A module offering the coordinate and checker test maps, so that ostrel render is run end to
// end whatever maps the real module has yet.
#include "host/paramblock.h"
#include "render/uv_map.h"

namespace {

class UVMapDesc : public ClassDesc {
 public:
  UVMapDesc(const MCHAR* name, UVMap::Pattern pattern) : name_(name), pattern_(pattern) {}

  int IsPublic() override { return TRUE; }
  ReferenceTarget* Create(BOOL) override { return new UVMap(pattern_); }
  const MCHAR* ClassName() override { return name_; }
#if OSTREL_HOST_LOCALIZED_NAMES
  const MCHAR* NonLocalizedClassName() override { return name_; }
#endif
  const MCHAR* InternalName() override { return name_; }
  SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
  Class_ID ClassID() override { return UVMap::IdOf(pattern_); }
  const MCHAR* Category() override { return TEXMAP_CAT_3D; }
  HINSTANCE HInstance() override { return nullptr; }

 private:
  const MCHAR* name_;
  UVMap::Pattern pattern_;
};

UVMapDesc coordinates(L"TestCoordinates", UVMap::Pattern::Coordinates);
UVMapDesc checker(L"TestChecker", UVMap::Pattern::Checker);

}  // namespace

extern "C" {
const MCHAR* LibDescription() { return L"Test maps"; }
int LibNumberClasses() { return 2; }
ClassDesc* LibClassDesc(int i) { return i == 0 ? &coordinates : i == 1 ? &checker : nullptr; }
ULONG LibVersion() { return 0x69784200; }
int LibInitialize() { return TRUE; }
int LibShutdown() { return TRUE; }
}
