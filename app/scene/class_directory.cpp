/*
 * Keeps a table of classes, filed by super class id and class id, and turns a name, an id pair or
 * a live object into its entry, from which a new object can be made. The host's own classes are
 * entered on construction; plug-in classes join through Add. Beside it stands a table of texts for
 * integer parameters, matched by block and parameter name and, where given, by class id. Lookups
 * return pointers into these two vectors, so an Add or AddListTexts that makes a vector grow
 * leaves earlier pointers dangling: fill the directory first, then look things up.
 */
#include "app/scene/class_directory.h"

#include <charconv>

#include "app/scene/utf8.h"

#include "host/core.h"
#include "host/curve.h"
#include "host/texture_output.h"

namespace ostrel::scene {

// Blanks are cut from both ends, then the whole rest must be digits of the chosen base: "0x1F" and
// "31" both give 31, while "1F", "-1", an empty text and a bare "0x" give nothing.
std::optional<ULONG> ParseClassIdPart(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  unsigned long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // Where unsigned long has 64 bits it can hold more than an id part, so 0x100000000 has to be
  // turned away here; where it has 32 bits, from_chars reports the overflow itself.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value > 0xFFFFFFFFul)
    return std::nullopt;
  return static_cast<ULONG>(value);
}

ClassDirectory::ClassDirectory() {
  // These entries leave desc null; their kind leads Create to a path that does not need it.
  classes_ = {
      {L"TextureOutput", TEXOUTPUT_CLASS_ID, DEFAULT_TEXOUTPUT_CLASS_ID, ObjectKind::TextureOutput},
      {L"CurveControl", CURVE_CONTROL_SCLASS_ID, CURVE_CONTROL_CLASS_ID, ObjectKind::CurveControl},
      {L"Node", BASENODE_CLASS_ID, Class_ID(0x1, 0x0), ObjectKind::Node},
  };
}

// The entry stores the pointer without owning it, so desc must stay valid for as long as the
// directory may create from it. A null desc is ignored, and a missing internal name becomes an
// empty one.
void ClassDirectory::Add(ClassDesc* desc) {
  if (!desc) return;
  SceneClass c{desc->InternalName() ? desc->InternalName() : L"", desc->SuperClassID(), desc->ClassID(),
               ObjectKind::Blocks, desc};
  for (SceneClass& known : classes_) {
    if (known.superClassID == c.superClassID && known.classID == c.classID) {
      // Replacing in place keeps the entry's position and gives no id pair a second entry, so a
      // search by both ids has one answer.
      known = std::move(c);
      return;
    }
  }
  classes_.push_back(std::move(c));
}

const SceneClass* ClassDirectory::Find(SClass_ID superClassID, const Class_ID& classID) const {
  for (const SceneClass& c : classes_)
    if (c.superClassID == superClassID && c.classID == classID) return &c;
  return nullptr;
}

// The match is exact, case included; if two classes share a name, the earlier entry wins.
const SceneClass* ClassDirectory::Find(std::wstring_view internalName) const {
  for (const SceneClass& c : classes_)
    if (c.name == internalName) return &c;
  return nullptr;
}

const SceneClass* ClassDirectory::Of(ReferenceTarget& object) const {
  return Find(object.SuperClassID(), object.ClassID());
}

const SceneClass* ClassDirectory::Lookup(std::string_view text) const {
  // The name is tried first, so a class whose name looks like an id pair can still be found by it.
  if (const std::optional<std::wstring> name = Wide(text))
    if (const SceneClass* c = Find(*name)) return c;
  // Both brackets must be present to be cut: "(0xA, 0xB)" becomes "0xA, 0xB", and ParseClassIdPart
  // drops the blank after the comma. A lone bracket stays and makes its part unreadable.
  if (text.size() > 1 && text.front() == '(' && text.back() == ')') text = text.substr(1, text.size() - 2);
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return nullptr;
  const std::optional<ULONG> a = ParseClassIdPart(text.substr(0, comma));
  // The split is at the first comma, so for "1,2,3" this part is "2,3", which is no number, and
  // the lookup fails.
  const std::optional<ULONG> b = ParseClassIdPart(text.substr(comma + 1));
  if (!a || !b) return nullptr;
  const SceneClass* found = nullptr;
  for (const SceneClass& c : classes_) {
    if (c.classID == Class_ID(*a, *b)) {
      if (found) return nullptr;  // the same id under two super classes: the name must say which
      found = &c;
    }
  }
  return found;
}

ReferenceTarget* ClassDirectory::Create(const SceneClass& c) const {
  switch (c.kind) {
  case ObjectKind::Blocks: return c.desc ? c.desc->Create(TRUE) : nullptr;
  case ObjectKind::Node: return GetCOREInterface()->CreateObjectNode(nullptr);
  // Texture outputs and curve controls are made from their two ids alone.
  default: return CreateInstance(c.superClassID, c.classID);
  }
}

// An entry refers to its class by id and not by pointer, so texts may be added before or after the
// class itself.
void ClassDirectory::AddListTexts(std::optional<Class_ID> classID, std::wstring block, std::wstring param,
                                  std::vector<std::wstring> texts) {
  lists_.push_back({classID, std::move(block), std::move(param), std::move(texts)});
}

// Entries are tried in the order they were added and the first match wins, so an entry without a
// class hides a later one for a particular class with the same block and parameter. Null means
// that no texts are known.
const std::vector<std::wstring>* ClassDirectory::ListTexts(const SceneClass& c, const ParamBlockDesc2& block,
                                                           const ParamDef& param) const {
  for (const ListEntry& e : lists_) {
    if ((!e.classID || *e.classID == c.classID) && e.block == block.internalName && e.param == param.internalName)
      return &e.texts;
  }
  return nullptr;
}

// A text's position in its list is the integer value it stands for, so inserting or reordering
// texts changes what a given number means. ListTexts finds an entry only while its id, block name
// and parameter name equal the plug-in's exactly.
void AddModuleListTexts(ClassDirectory& directory) {
  const std::vector<std::wstring> tiling = {L"Continue", L"Stretch", L"Tile", L"Mirror", L"None"};
  directory.AddListTexts(std::nullopt, L"Mapping", L"xyz_map",
                         {L"Explicit Map Channel 2D", L"Explicit Map Channel Real world", L"Object XYZ",
                          L"World XYZ", L"Screen"});
  for (const wchar_t* axis : {L"xyz_tile_x", L"xyz_tile_y", L"xyz_tile_z"})
    directory.AddListTexts(std::nullopt, L"Mapping", axis, tiling);

  const Class_ID noise(0x2a5e5975, 0x7bb5823e);
  directory.AddListTexts(noise, L"params", L"noise_function",
                         {L"Perlin 2D", L"Perlin 3D", L"Perlin 4D", L"Simplex 2D", L"Simplex 3D", L"Simplex 4D",
                          L"Worley (Voronoi)"});
  directory.AddListTexts(noise, L"params", L"worleyDistance",
                         {L"Linear", L"Square", L"Manhattan", L"Chebychev", L"Minkovsky 0.5", L"Minkovsky 4"});
  directory.AddListTexts(noise, L"params", L"fractalType",
                         {L"None", L"Fractal", L"Turbulence", L"fBm", L"fBm Turbulence", L"Hetero Terrain",
                          L"Hybrid Multi Fractal", L"Ridged Multi Fractal"});
  directory.AddListTexts(noise, L"params", L"UVWdistortion", {L"Normal", L"Radial", L"Spherical"});

  const Class_ID wood(0x2bf7396b, 0x783d8f00);
  directory.AddListTexts(wood, L"params", L"woodType", {L"Radial wood", L"Perlin wood", L"Simplex wood", L"Linear wood"});
  const Class_ID tile(0x7cb81794, 0x2c029e21);
  directory.AddListTexts(tile, L"params", L"style",
                         {L"Custom (See the text field below)", L"Herringbone", L"Stack Bond", L"Stretcher Bond",
                          L"Flemish Stretcher Bond", L"Common Bond", L"Flemish Bond", L"Monk Bond",
                          L"Flemish Garden Wall Bond", L"English Bond", L"English Cross Bond",
                          L"Double English Cross Bond"});
  directory.AddListTexts(tile, L"params", L"soften", {L"None", L"Linear", L"Round", L"Smooth"});
  // The positions do not follow the size of the angle: 1 is 180 degrees and 2 is 90.
  directory.AddListTexts(tile, L"params", L"rotUV", {L"None", L"180 Degrees", L"90 Degrees", L"Random\u00b0"});
  directory.AddListTexts(tile, L"params", L"pb_auto",
                         {L"No auto scale", L"UV", L"UV Fit", L"UV Fit Keep aspect", L"UV Normalized",
                          L"UV Normalized Keep aspect"});
  const Class_ID gradient(0x330ebc1e, 0x50cf90f7);
  directory.AddListTexts(gradient, L"params", L"type",
                         {L"UVW / XYZ", L"Normal", L"Distance", L"Lighting (shadow/light)", L"Map", L"Random",
                          L"Particle Age", L"Particle Speed", L"Particle Size"});
  directory.AddListTexts(gradient, L"params", L"interpolation",
                         {L"Linear", L"Smooth", L"Solid - Nearest", L"Solid - Left", L"Solid - Right"});
  directory.AddListTexts(gradient, L"params", L"gradientUVW",
                         {L"Linear", L"Radial", L"Rectangle", L"Diagonal", L"Pong", L"Spiral", L"Sweep", L"Tartan",
                          L"Spherical", L"Box"});
  directory.AddListTexts(gradient, L"params", L"normalType",
                         {L"View", L"Local X", L"Local Y", L"Local Z", L"World X", L"World Y", L"World Z", L"Camera X",
                          L"Camera Y", L"Camera Z", L"To Object", L"Object Z"});
  directory.AddListTexts(gradient, L"params", L"normalFunction",
                         {L"Perpendicular / Parallel", L"Towards / Away", L"Fresnel"});
  directory.AddListTexts(gradient, L"params", L"rangeLoop", {L"Stretch", L"Tile", L"Mirror", L"None"});
}

}  // namespace ostrel::scene
