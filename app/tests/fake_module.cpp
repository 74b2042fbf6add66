// A module with the six entry points and one class of its own, so that ostrel's class listing
// is checked before the real module's maps exist.
#include "host/paramblock.h"

namespace {

class FakeClassDesc : public ClassDesc {
 public:
  int IsPublic() override { return TRUE; }
  ReferenceTarget* Create(BOOL) override { return nullptr; }
  const MCHAR* ClassName() override { return L"Fake \u00C9tude"; }
#if OSTREL_HOST_LOCALIZED_NAMES
  const MCHAR* NonLocalizedClassName() override { return L"Fake Etude"; }
#endif
  const MCHAR* InternalName() override { return L"FakeEtude"; }
  SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
  Class_ID ClassID() override { return Class_ID(0x12345678, 0x0abcdef0); }
  const MCHAR* Category() override { return TEXMAP_CAT_3D; }
  HINSTANCE HInstance() override { return nullptr; }
};

FakeClassDesc fakeDesc;

}  // namespace

extern "C" {
const MCHAR* LibDescription() { return L"Fake module"; }
int LibNumberClasses() { return 2; }
ClassDesc* LibClassDesc(int i) { return i == 0 ? &fakeDesc : nullptr; }
ULONG LibVersion() { return 0x12345600; }
int LibInitialize() { return TRUE; }
int LibShutdown() { return TRUE; }
}
