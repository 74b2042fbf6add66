// Parameters as a script user writes them on a command line: found by internal name (any block,
// "Block.name" where two blocks share a name), values read from and written as text.
//
//   float   25 or 0.1            int     3, or a list's position or text ("Worley (Voronoi)")
//   bool    true/false, on/off, yes/no, 1/0
//   color   r,g,b                acolor  r,g,b or r,g,b,a
//   string  the text itself
// Maps, nodes, other references and tables are set through scene files, not as text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/scene/class_directory.h"
#include "host/paramblock.h"

namespace ostrel::scene {

// One parameter of an object: the block of the object that holds it and its row.
struct ParamSlot {
  IParamBlock2* block = nullptr;
  const ParamDef* def = nullptr;
};

// A value that text can give: float, int (int and bool), Color, AColor or string.
using ParamValue = std::variant<float, int, Color, AColor, std::wstring>;

// Type names as scene files and listings write them: "float", "int", "bool", "color",
// "acolor", "string", "texmap", "node", "reference", "float table", "acolor table",
// "texmap table".
std::string TypeName(ParamType2 type);
// A float as the shortest text that reads back as the same float.
std::string FloatText(float v);
// "low .. high" of a ranged number (a list's positions where the parameter shows one), else "".
std::string RangeText(const ParamDef& def, const std::vector<std::wstring>* list);

// A list's positions with their texts: "0 Normal, 1 Radial, 2 Spherical".
std::string ListChoices(const std::vector<std::wstring>& list);

// Every parameter of an object's blocks, block by block.
std::vector<ParamSlot> AllParams(ReferenceTarget& object);
// The name that finds the parameter: bare, or "Block.name" when another block has that name too.
std::string QualifiedName(ReferenceTarget& object, const ParamSlot& slot);
// The parameter `name` or `block.name` (block: its internal name or id) of the object. Fails for
// an unknown name and for a bare name that more than one block has, naming the choices.
std::optional<ParamSlot> FindParam(ReferenceTarget& object, std::string_view name, std::string& error);

// The value that `text` gives the parameter, refused (with a message naming the parameter, its
// type and its range) when it is not of the parameter's type or lies outside its range.
std::optional<ParamValue> ParseParamValue(const ParamDef& def, const std::vector<std::wstring>* list,
                                          std::string_view text, std::string& error);
// The value at t as ParseParamValue reads it; a list value carries its text in brackets,
// references the class name of what they hold, tables their entries.
std::string FormatParamValue(const ParamSlot& slot, TimeValue t, const ClassDirectory& classes,
                             const std::vector<std::wstring>* list);

// Applies "NAME=VALUE" to an object of the class at time t (a keyed value gets a key there).
bool ApplySetting(ReferenceTarget& object, const SceneClass& cls, const ClassDirectory& classes,
                  std::string_view assignment, TimeValue t, std::string& error);

}  // namespace ostrel::scene
