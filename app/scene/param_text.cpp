/*
 * Translates between text and typed parameter values, for NAME=VALUE settings, listings and
 * messages. ApplySetting splits the assignment, has FindParam choose one slot, gets the list texts
 * from the class directory and has ParseParamValue check the value; the block is written last, so
 * an earlier failure leaves the object as it was. FormatParamValue goes the other way, from a slot
 * to text. List limits for checking and for messages come from the same function, so a message
 * states the range that was applied. Failures fill the caller's error string.
 */
#include "app/scene/param_text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "app/scene/utf8.h"

namespace ostrel::scene {

namespace {

// ASCII letters alone are changed. The bytes of other UTF-8 characters stay as they are, so those
// must match exactly.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be one number. from_chars takes no leading plus, so that is removed
// first; it does read "inf" and "nan", which the finite check then turns away.
std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<float> ParseFloat(std::string_view text) {
  const std::optional<double> d = ParseNumber(text);
  // The check is repeated after narrowing: 1e39 is finite as a double but not as a float.
  if (!d || !std::isfinite(static_cast<float>(*d))) return std::nullopt;
  return static_cast<float>(*d);
}

// Text left over after the digits, as in "2.0", gives nothing, and so does a number too large for
// long long.
std::optional<long long> ParseInteger(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Gives one part more than there are commas, with 0 in place of an unreadable one: "1,,0.5" yields
// 1, 0 and 0.5 with ok false. The caller must look at ok before using the parts.
std::vector<float> ParseComponents(std::string_view text, bool& ok) {
  std::vector<float> parts;
  ok = true;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::optional<float> f = ParseFloat(text.substr(0, comma));
    if (!f) ok = false;
    parts.push_back(f.value_or(0.0f));
    if (comma == std::string_view::npos) return parts;
    text.remove_prefix(comma + 1);
  }
}

// The positions a list parameter may take: its texts, within its declared range if it has one.
void ListBounds(const ParamDef& def, const std::vector<std::wstring>& list, long long& low, long long& high) {
  // Five texts allow 0 .. 4, and a declared range of 1 .. 9 narrows that to 1 .. 4. An empty list
  // gives 0 .. -1, which no position meets.
  low = 0;
  high = static_cast<long long>(list.size()) - 1;
  if (def.range.bounded) {
    low = std::max(low, static_cast<long long>(def.range.low));
    high = std::min(high, static_cast<long long>(def.range.high));
  }
}

// "size (float, 0.001 .. 1000000)" for messages.
std::string Described(const ParamDef& def, const std::vector<std::wstring>* list) {
  std::string range = RangeText(def, list);
  std::string out = Utf8(def.internalName) + " (" + TypeName(def.type) + (range.empty() ? "" : ", range " + range);
  if (list && BaseType(def.type) == TYPE_INT) out += ": " + ListChoices(*list);
  return out + ")";
}

std::string IntText(int v, const ParamDef& def, const std::vector<std::wstring>* list) {
  if (def.type == TYPE_BOOL) return v ? "true" : "false";
  std::string out = std::to_string(v);
  // A value beyond the list is printed as a bare number. With the texts Continue, Stretch, Tile, 2
  // prints as "2 (Tile)".
  if (list && v >= 0 && v < static_cast<int>(list->size())) out += " (" + Utf8((*list)[v]) + ")";
  return out;
}

std::string ColorText(const AColor& c, bool alpha) {
  return FloatText(c.r) + "," + FloatText(c.g) + "," + FloatText(c.b) + (alpha ? "," + FloatText(c.a) : "");
}

std::string EntryText(const ParamSlot& slot, TimeValue t, int index, const ClassDirectory& classes,
                      const std::vector<std::wstring>* list) {
  IParamBlock2& pb = *slot.block;
  const ParamID id = slot.def->id;
  // GetValue takes a validity interval, but the text is for time t alone, so the interval is
  // dropped.
  Interval valid = FOREVER;
  switch (BaseType(slot.def->type)) {
  case TYPE_FLOAT: {
    float v = 0.0f;
    pb.GetValue(id, t, v, valid, index);
    return FloatText(v);
  }
  case TYPE_INT:
  case TYPE_BOOL: {
    int v = 0;
    pb.GetValue(id, t, v, valid, index);
    return IntText(v, *slot.def, list);
  }
  case TYPE_RGBA: {
    Color c;
    pb.GetValue(id, t, c, valid, index);
    // The alpha just completes the AColor; ColorText leaves it out here.
    return ColorText(AColor(c.r, c.g, c.b, 1.0f), false);
  }
  case TYPE_FRGBA: {
    AColor c;
    pb.GetValue(id, t, c, valid, index);
    return ColorText(c, true);
  }
  case TYPE_STRING: {
    const MCHAR* s = nullptr;
    pb.GetValue(id, t, s, valid, index);
    return "\"" + Utf8(s ? s : L"") + "\"";
  }
  default: {
    ReferenceTarget* r = nullptr;
    pb.GetValue(id, t, r, valid, index);
    // An empty slot prints "none"; an object is shown by the name of its class.
    if (!r) return "none";
    const SceneClass* c = classes.Of(*r);
    return c ? Utf8(c->name) : "an object of an unknown class";
  }
  }
}

}  // namespace

// A table is named after its element type, as in "float table". A type without a name here shows
// its number.
std::string TypeName(ParamType2 type) {
  std::string base;
  switch (BaseType(type)) {
  case TYPE_FLOAT: base = "float"; break;
  case TYPE_INT: base = "int"; break;
  case TYPE_BOOL: base = "bool"; break;
  case TYPE_RGBA: base = "color"; break;
  case TYPE_FRGBA: base = "acolor"; break;
  case TYPE_STRING: base = "string"; break;
  case TYPE_TEXMAP: base = "texmap"; break;
  case TYPE_INODE: base = "node"; break;
  case TYPE_REFTARG: base = "reference"; break;
  default: base = "type " + std::to_string(static_cast<int>(BaseType(type))); break;
  }
  return IsTabType(type) ? base + " table" : base;
}

std::string FloatText(float v) {
  // Plain decimals where they stay short, as people write parameter values.
  const float magnitude = std::fabs(v);
  const bool plain = magnitude == 0.0f || (magnitude >= 1e-5f && magnitude < 1e7f);
  char text[64];
  const auto [end, ec] = plain ? std::to_chars(text, text + sizeof text, v, std::chars_format::fixed)
                               : std::to_chars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : "?";
}

std::string RangeText(const ParamDef& def, const std::vector<std::wstring>* list) {
  if (IsTabType(def.type)) return "";
  switch (def.type) {
  case TYPE_FLOAT:
    return def.range.bounded ? FloatText(static_cast<float>(def.range.low)) + " .. " +
                                   FloatText(static_cast<float>(def.range.high))
                             : "";
  case TYPE_INT: {
    // A list limits the value even where the definition declares no range.
    if (list) {
      long long low = 0, high = 0;
      ListBounds(def, *list, low, high);
      return std::to_string(low) + " .. " + std::to_string(high);
    }
    return def.range.bounded ? std::to_string(static_cast<long long>(def.range.low)) + " .. " +
                                   std::to_string(static_cast<long long>(def.range.high))
                             : "";
  }
  default: return "";
  }
}

std::string ListChoices(const std::vector<std::wstring>& list) {
  std::string out;
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? ", " : "") + std::to_string(i) + " " + Utf8(list[i]);
  return out;
}

// Slots come block by block in index order, and null blocks are passed over. They hold plain
// pointers, so use them while the object and its blocks live.
std::vector<ParamSlot> AllParams(ReferenceTarget& object) {
  std::vector<ParamSlot> slots;
  for (int b = 0; b < object.NumParamBlocks(); ++b) {
    IParamBlock2* pb = object.GetParamBlock(b);
    if (!pb) continue;
    for (int i = 0; i < pb->NumParams(); ++i) slots.push_back({pb, pb->GetDesc()->GetParamDefByIndex(i)});
  }
  return slots;
}

std::string QualifiedName(ReferenceTarget& object, const ParamSlot& slot) {
  const std::wstring_view name = slot.def->internalName;
  int holders = 0;
  // The slot itself is counted too, so a count above 1 means that the bare name would not be
  // enough for FindParam to pick it.
  for (const ParamSlot& s : AllParams(object)) holders += s.def->internalName == name;
  const std::string bare = Utf8(name);
  return holders > 1 ? Utf8(slot.block->GetDesc()->internalName) + "." + bare : bare;
}

std::optional<ParamSlot> FindParam(ReferenceTarget& object, std::string_view name, std::string& error) {
  std::string_view block, param = name;
  // The last dot separates the two, so a block's name may contain dots but a parameter's may not.
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    block = name.substr(0, dot);
    param = name.substr(dot + 1);
  }
  // The block may also be given by its id, as in "0.size". An empty or non-numeric block part
  // gives no id here.
  const std::optional<long long> blockID = ParseInteger(block);
  std::vector<ParamSlot> found;
  for (const ParamSlot& s : AllParams(object)) {
    if (Utf8(s.def->internalName) != param) continue;
    const bool inBlock = block.empty() || Utf8(s.block->GetDesc()->internalName) == block ||
                         (blockID && *blockID == s.block->ID());
    if (inBlock) found.push_back(s);
  }
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    error = "unknown parameter \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  error = "\"" + std::string(name) + "\" is a parameter of " + std::to_string(found.size()) + " blocks; write ";
  for (std::size_t i = 0; i < found.size(); ++i) {
    const ParamBlockDesc2& d = *found[i].block->GetDesc();
    // If two of the blocks share a name, their ids are suggested instead, which the search above
    // accepts as well. Three choices read "a.x, b.x or c.x".
    const bool nameEnough = std::count_if(found.begin(), found.end(), [&](const ParamSlot& s) {
                              return std::wstring_view(s.block->GetDesc()->internalName) == d.internalName;
                            }) == 1;
    error += (i ? (i + 1 == found.size() ? " or " : ", ") : "") +
             (nameEnough ? Utf8(d.internalName) : std::to_string(d.id)) + "." + std::string(param);
  }
  return std::nullopt;
}

std::optional<ParamValue> ParseParamValue(const ParamDef& def, const std::vector<std::wstring>* list,
                                          std::string_view text, std::string& error) {
  // Returns the empty result itself, so that a failing case can fill the error and leave in one
  // statement.
  auto refuse = [&](const std::string& why) -> std::optional<ParamValue> {
    error = Described(def, list) + ": \"" + std::string(text) + "\" " + why;
    return std::nullopt;
  };
  // Tables and references are turned away before the switch, whose cases each make one plain value
  // from the text.
  if (IsTabType(def.type) || IsRefType(def.type)) {
    error = Utf8(def.internalName) + " is a " + TypeName(def.type) + "; set it in a scene file";
    return std::nullopt;
  }
  switch (def.type) {
  case TYPE_FLOAT: {
    const std::optional<float> v = ParseFloat(text);
    if (!v) return refuse("is not a number");
    // Both sides are compared as floats. 0.1 as a float lies slightly above 0.1 as a double, so
    // against a double bound the upper limit of a range could refuse its own value.
    if (def.range.bounded && (*v < static_cast<float>(def.range.low) || *v > static_cast<float>(def.range.high)))
      return refuse("is outside the range");
    return *v;
  }
  case TYPE_INT: {
    // The number is tried before the texts. With the list None, 180 Degrees, 90 Degrees, the text
    // "180 Degrees" is no integer and matches position 1, while "180" is read as a number and
    // falls outside the range.
    std::optional<long long> v = ParseInteger(text);
    if (!v && list) {
      for (std::size_t i = 0; i < list->size() && !v; ++i)
        if (Lower(Utf8((*list)[i])) == Lower(Trim(text))) v = static_cast<long long>(i);
      if (!v) return refuse("is neither a list position nor one of its texts");
    }
    if (!v) return refuse("is not an integer");
    // Without a declared range the limits of int apply, so a larger number is refused and not cut
    // by the cast below.
    long long low = def.range.bounded ? static_cast<long long>(def.range.low) : INT_MIN;
    long long high = def.range.bounded ? static_cast<long long>(def.range.high) : INT_MAX;
    // This overwrites both limits; ListBounds takes the declared range into account itself.
    if (list) ListBounds(def, *list, low, high);
    if (*v < low || *v > high) return refuse("is outside the range");
    return static_cast<int>(*v);
  }
  case TYPE_BOOL: {
    const std::string word = Lower(Trim(text));
    // Switches are held as int, the type EntryText reads them back with.
    if (word == "true" || word == "on" || word == "yes" || word == "1") return 1;
    if (word == "false" || word == "off" || word == "no" || word == "0") return 0;
    return refuse("is not a switch value (true/false, on/off, yes/no, 1/0)");
  }
  case TYPE_RGBA:
  case TYPE_FRGBA: {
    bool ok = false;
    const std::vector<float> c = ParseComponents(text, ok);
    const bool alpha = def.type == TYPE_FRGBA;
    // Three parts suit both colour types, and four only the one with alpha, where a missing fourth
    // becomes 1. Components are not held to 0 .. 1.
    if (!ok || (c.size() != 3 && !(alpha && c.size() == 4)))
      return refuse(alpha ? "is not a colour r,g,b or r,g,b,a" : "is not a colour r,g,b");
    if (!alpha) return Color(c[0], c[1], c[2]);
    return AColor(c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f);
  }
  case TYPE_STRING: {
    // Unlike the other types, a string is not trimmed: blanks after the equals sign belong to the
    // value.
    std::optional<std::wstring> s = Wide(text);
    if (!s) return refuse("is not UTF-8 text");
    return std::move(*s);
  }
  default: return refuse("cannot be given as text");
  }
}

std::string FormatParamValue(const ParamSlot& slot, TimeValue t, const ClassDirectory& classes,
                             const std::vector<std::wstring>* list) {
  // A parameter that is no table is read as entry 0.
  if (!IsTabType(slot.def->type)) return EntryText(slot, t, 0, classes, list);
  const int count = slot.block->Count(slot.def->id);
  std::string out = "[";
  // Semicolons part the entries because a colour has commas of its own: [1,0,0; 0,1,0]. An empty
  // table gives [].
  for (int i = 0; i < count; ++i) out += (i ? "; " : "") + EntryText(slot, t, i, classes, list);
  return out + "]";
}

bool ApplySetting(ReferenceTarget& object, const SceneClass& cls, const ClassDirectory& classes,
                  std::string_view assignment, TimeValue t, std::string& error) {
  // The first equals sign splits, so the value may contain more of them: "label=a=b" gives the
  // value "a=b".
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    error = "\"" + std::string(assignment) + "\" is no NAME=VALUE setting";
    return false;
  }
  const std::optional<ParamSlot> slot = FindParam(object, Trim(assignment.substr(0, equals)), error);
  if (!slot) {
    error = Utf8(cls.name) + ": " + error + " (ostrel params " + Utf8(cls.name) + " lists them)";
    return false;
  }
  // The texts depend on the block as well as the parameter, so the slot must be known first.
  const std::vector<std::wstring>* list = classes.ListTexts(cls, *slot->block->GetDesc(), *slot->def);
  const std::optional<ParamValue> value = ParseParamValue(*slot->def, list, assignment.substr(equals + 1), error);
  if (!value) return false;
  const BOOL set = std::visit(
      [&](const auto& v) {
        // A string goes to SetValue as a character pointer into value, which lives until this
        // function returns.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::wstring>)
          return slot->block->SetValue(slot->def->id, t, v.c_str());
        else
          return slot->block->SetValue(slot->def->id, t, v);
      },
      *value);
  // ParseParamValue has filled error for its own failures; a refusal by the block shows only in
  // this result, so its message is made here.
  if (!set) error = Described(*slot->def, list) + ": the block refused the value";
  return set != FALSE;
}

}  // namespace ostrel::scene
