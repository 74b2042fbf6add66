// Scene files: a map and everything it references, as JSON.
//
//   {"ostrelScene": 1, "root": 1, "objects": [
//     {"id": 1, "class": "OstrelNoise", "classId": ["0x2A5E5975", "0x7BB5823E"], "superClassId": "0xC10",
//      "blocks": [{"id": 1, "name": "params", "params": [
//        {"id": 26, "name": "size", "type": "float", "keys": [{"time": 0, "value": 25}, {"time": 160, "value": 40}]},
//        {"id": 22, "name": "map1", "type": "texmap", "value": 2},
//        {"id": 28, "name": "output", "type": "reference", "value": 3}]}]},
//     {"id": 2, "class": "OstrelNoise", ...},
//     {"id": 3, "class": "TextureOutput", ..., "settings": {"outputAmount": 1, "invert": false, ...}},
//     {"id": 4, "class": "CurveControl", ..., "xRange": [0, 1], "curves": [{"points": [...]}]}]}
//
// Objects are numbered and referenced by number, so an object referenced twice is written once.
// A plug-in object writes every saved parameter of its blocks (by block and parameter id, with
// the internal names beside them for people): "value", or "keys" for an animated one, or
// "table" with an entry (a value, or {"keys": [...]}) per table row. References are object
// numbers or null. On input, ids or internal names may identify classes, blocks and parameters
// (both must agree where both are given); parameters a file leaves out keep the new object's
// values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene/class_directory.h"
#include "host/reference.h"

namespace ostrel::scene {

// Holds objects by reference, as a document holds its scene: deleting the holder lets go of
// them, and each is deleted with whatever only it referenced.
class ObjectHolder : public ReferenceMaker {
 public:
  ObjectHolder() = default;
  explicit ObjectHolder(ReferenceTarget* object) { Add(object); }
  ~ObjectHolder() override { DeleteAllRefsFromMe(); }

  void Add(ReferenceTarget* object);
  // The first object held: a scene's root.
  ReferenceTarget* Root() { return objects_.empty() ? nullptr : objects_.front(); }

  int NumRefs() override { return static_cast<int>(objects_.size()); }
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle rtarg) override;
  RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override { return REF_SUCCEED; }
  Class_ID ClassID() override { return Class_ID(0x51c3a0e7, 0x2d6b4f18); }
  SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }

 private:
  std::vector<ReferenceTarget*> objects_;
};

struct LoadedScene {
  std::unique_ptr<ObjectHolder> scene;  // holds the root; empty when loading failed
  std::string error;                    // the first problem, with its place, when it failed
  std::vector<std::string> warnings;    // values kept inside their ranges, parts left out
};

// Loads a scene file's text (named `fileName` in messages). Either everything loads or nothing
// does: on any problem the objects made so far are deleted and `error` tells what and where.
LoadedScene LoadScene(std::string_view text, const ClassDirectory& classes, const std::string& fileName);
// Far beyond any real scene, and refused before it is read.
inline constexpr std::uintmax_t kMaxSceneFileBytes = std::uintmax_t{256} << 20;
// Reads regular files only: a device or pipe could be read without end.
LoadedScene LoadSceneFile(const std::filesystem::path& file, const ClassDirectory& classes);

// The scene file of `root` and everything it references; nothing (and `error` set) when an
// object is of a class the directory does not know, which could not be loaded back.
std::optional<std::string> SaveScene(ReferenceTarget& root, const ClassDirectory& classes, std::string& error);
// Writes the file whole or leaves any earlier file as it was (through links, keeping its
// permissions, refusing a target that is no regular file: files::SafeFile).
bool SaveSceneFile(const std::filesystem::path& file, ReferenceTarget& root, const ClassDirectory& classes,
                   std::string& error);

}  // namespace ostrel::scene
