// The classes a scene file or a command line may name: the plug-in classes of the loaded module
// and the host's own classes that maps reference (texture output, curve control, scene node).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/paramblock.h"

namespace ostrel::scene {

// How an object of a class keeps its state, and so how a scene file writes it.
enum class ObjectKind {
  Blocks,         // parameter blocks of a plug-in class (maps)
  TextureOutput,  // the host's texture output: its settings
  CurveControl,   // the host's curve control: ranges and curve points
  Node,           // a scene node: name and transform
};

struct SceneClass {
  std::wstring name;  // internal name
  SClass_ID superClassID = 0;
  Class_ID classID;
  ObjectKind kind = ObjectKind::Blocks;
  ClassDesc* desc = nullptr;  // plug-in classes only
};

class ClassDirectory {
 public:
  // Knows the host's own classes from the start.
  ClassDirectory();

  // A plug-in class; one whose ids are already known replaces the earlier entry.
  void Add(ClassDesc* desc);

  const std::vector<SceneClass>& Classes() const { return classes_; }
  const SceneClass* Find(SClass_ID superClassID, const Class_ID& classID) const;
  const SceneClass* Find(std::wstring_view internalName) const;
  // The class of an existing object; NULL for a class this directory does not know.
  const SceneClass* Of(ReferenceTarget& object) const;
  // A class as a user writes it: its internal name, or its class id as "0xA,0xB" or "(0xA, 0xB)"
  // (decimal parts are accepted too). NULL when nothing matches.
  const SceneClass* Lookup(std::string_view text) const;

  // A new object of the class, NULL when the class makes none. Scene nodes are made in the
  // host's scene, which keeps them.
  ReferenceTarget* Create(const SceneClass& c) const;

  // The texts a rollout's list shows for an int parameter, by list position. A rollout fills its
  // lists itself, so the host learns them here. An entry without a class holds for the block of
  // that name in every class.
  void AddListTexts(std::optional<Class_ID> classID, std::wstring block, std::wstring param,
                    std::vector<std::wstring> texts);
  const std::vector<std::wstring>* ListTexts(const SceneClass& c, const ParamBlockDesc2& block,
                                             const ParamDef& param) const;

 private:
  struct ListEntry {
    std::optional<Class_ID> classID;
    std::wstring block, param;
    std::vector<std::wstring> texts;
  };
  std::vector<SceneClass> classes_;
  std::vector<ListEntry> lists_;
};

// A class-id part as a user writes it: hexadecimal with 0x, else decimal.
std::optional<ULONG> ParseClassIdPart(std::string_view text);

// The list texts of the module's rollouts: the "Mapping" block's and the noise map's lists.
void AddModuleListTexts(ClassDirectory& directory);

}  // namespace ostrel::scene
