/*
 * Turns a graph of host objects into JSON text and back. Saving walks depth first from the root
 * through the references that parameter blocks hold, and gives each object it meets a number that
 * other objects then use to point to it. Loading takes the text in two passes: it first creates an
 * object for each entry, then fills them in, so an entry may refer to one further down. Faults are
 * thrown as SceneError with the place already in the message, and the public functions turn them
 * into an error text. Until the new root is handed over, a holder keeps the created objects alive,
 * and scene nodes are also listed so that a failed load can delete them.
 */
#include "app/scene/scene_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <new>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/files/safe_file.h"
#include "app/scene/json_positions.h"
#include "app/scene/param_text.h"
#include "app/scene/utf8.h"
#include "host/core.h"
#include "host/curve.h"
#include "host/texmap.h"
#include "host/texture_output.h"

namespace ostrel::scene {

using nlohmann::json;
// Saved files keep their keys in the order written: ids and names first, as people read them.
using nlohmann::ordered_json;

namespace {

// Written under "ostrelScene" and compared for equality on loading, so raising it makes files that
// carry the old number unreadable unless Load learns to take both.
constexpr int kFormatVersion = 1;

// Thrown at any depth of a save or load with a message ready for the user. SaveScene and LoadScene
// catch it, so callers of those see a text and no exception of this type.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Upper-case digits without padding: 255 gives "0xFF" and 0 gives "0x0". A 32-bit value needs at
// most ten characters and the terminator, which the buffer holds. Files and messages share this
// form, and IdPart reads it back.
std::string Hex(ULONG v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(v));
  return text;
}

// For messages only; files store the two parts as separate strings, and the text for Lookup in
// Create is built without brackets.
std::string ClassIdText(const Class_ID& id) { return "(" + Hex(id.PartA()) + ", " + Hex(id.PartB()) + ")"; }

// A float as a JSON number that reads back as the same float: its shortest decimal form where
// that survives the trip through double, else its exact value.
ordered_json FloatJson(float v) {
  // For 0.1f the plain widening to double would print as 0.10000000149011612. FloatText gives
  // "0.1", which parses to the double 0.1 and narrows back to the same float, so 0.1 is written.
  const double shortest = std::strtod(FloatText(v).c_str(), nullptr);
  return static_cast<float>(shortest) == v ? shortest : static_cast<double>(v);
}

// Reachable objects from `from` through references, `from` included.
bool Reaches(ReferenceMaker* from, ReferenceMaker* to, std::set<ReferenceMaker*>& seen) {
  // Equality is tested before null and before `seen`, so an object reaches itself. Each object is
  // entered once: `seen` ends the walk on loops and keeps an object shared by many others from
  // being searched again and again.
  if (from == to) return true;
  if (!from || !seen.insert(from).second) return false;
  for (int i = 0; i < from->NumRefs(); ++i)
    if (Reaches(from->GetReference(i), to, seen)) return true;
  return false;
}

// Starts each question with an empty `seen`. A set left from an earlier search would hide objects
// that were already visited and give a false "no".
bool Reaches(ReferenceMaker* from, ReferenceMaker* to) {
  std::set<ReferenceMaker*> seen;
  return Reaches(from, to, seen);
}

// Calls f with a value of the C++ type that holds the parameter's numbers (int for int and bool).
template <class F> auto WithNumberType(const ParamDef& def, F f) {
  // The value passed to f serves to carry a type; callers overwrite it or look only at its
  // decltype. The return type is deduced from all four returns, so f must give the same type for
  // each, such as ordered_json or BOOL. Strings and references would fall into the int case, so
  // Value, LoadValue and LoadKeys deal with them before calling this.
  switch (BaseType(def.type)) {
  case TYPE_FLOAT: return f(0.0f);
  case TYPE_RGBA: return f(Color());
  case TYPE_FRGBA: return f(AColor());
  default: return f(0);
  }
}

// ---- Saving ----------------------------------------------------------------------------------

class Saver {
 public:
  // Keeps a reference to the directory, which must outlive the Saver.
  explicit Saver(const ClassDirectory& classes) : classes_(classes) {}

  // The walk has to finish before the list is built, since Visit is what fills objects_. The list
  // is then moved out while ids_ stays, so a Saver is good for one save.
  ordered_json Save(ReferenceTarget& root) {
    const int id = Visit(&root);
    return {{"ostrelScene", kFormatVersion}, {"root", id}, {"objects", std::move(objects_)}};
  }

 private:
  int Visit(ReferenceTarget* object) {
    // An object used in several places is written once, and later uses get the same number. If two
    // parameters hold one map with id 2, both are saved as 2 and share the map again after
    // loading.
    if (const auto it = ids_.find(object); it != ids_.end()) return it->second;
    const SceneClass* c = classes_.Of(*object);
    if (!c)
      throw SceneError("an object of class " + ClassIdText(object->ClassID()) + ", super class " +
                       Hex(object->SuperClassID()) + ", is of no class a scene file can hold");
    // Ids count from 1 in the order objects are met: the root is 1, the first object it refers to
    // is 2. The id is entered in ids_ before the contents are written, so a path that leads back
    // here finds it and does not recurse forever.
    const int id = static_cast<int>(ids_.size()) + 1;
    ids_[object] = id;
    // An index and not a reference, because visiting the contents appends more objects and may
    // move the list's storage.
    const std::size_t slot = objects_.size();
    objects_.push_back(nullptr);  // keeps the objects in the order they are met
    // Both the name and the numeric ids are written. Create accepts either, and checks them
    // against each other when it finds both.
    ordered_json entry = {{"id", id},
                  {"class", Utf8(c->name)},
                  {"classId", {Hex(c->classID.PartA()), Hex(c->classID.PartB())}},
                  {"superClassId", Hex(c->superClassID)}};
    // The kind that the directory gives for the class is what justifies the casts below. Blocks
    // and Settings return one value for one key, while Curves and Node add several keys to the
    // entry themselves.
    switch (c->kind) {
    case ObjectKind::Blocks: entry["blocks"] = Blocks(*object); break;
    case ObjectKind::TextureOutput: entry["settings"] = Settings(static_cast<TextureOutput&>(*object)); break;
    case ObjectKind::CurveControl: Curves(static_cast<ICurveCtl&>(*object), entry); break;
    case ObjectKind::Node: Node(static_cast<INode&>(*object), entry); break;
    }
    // The placeholder is replaced only now, after nested objects have taken the places behind it.
    // Ids and places grow together, so the object with id n stands at index n - 1.
    objects_[slot] = std::move(entry);
    return id;
  }

  ordered_json Blocks(ReferenceTarget& object) {
    ordered_json blocks = ordered_json::array();
    // A block position may be empty, so the index in the file need not match the index on the
    // object; blocks are found again by id and name.
    for (int b = 0; b < object.NumParamBlocks(); ++b) {
      IParamBlock2* pb = object.GetParamBlock(b);
      if (!pb) continue;
      ordered_json params = ordered_json::array();
      for (int i = 0; i < pb->NumParams(); ++i) {
        const ParamDef& def = *pb->GetDesc()->GetParamDefByIndex(i);
        // A transient parameter is left out together with whatever it refers to: a map held by
        // nothing else is not visited and gets no entry.
        if (!(def.flags & P_TRANSIENT)) params.push_back(Param(*pb, def));
      }
      blocks.push_back({{"id", pb->ID()}, {"name", Utf8(pb->GetDesc()->internalName)}, {"params", std::move(params)}});
    }
    return blocks;
  }

  // Writes exactly one of "table", "keys" and "value" beside the id, name and type. LoadParam
  // refuses a parameter with none or with more than one of them.
  ordered_json Param(IParamBlock2& pb, const ParamDef& def) {
    ordered_json p = {{"id", def.id}, {"name", Utf8(def.internalName)}, {"type", TypeName(def.type)}};
    if (IsTabType(def.type)) {
      ordered_json table = ordered_json::array();
      // Each entry is animated or constant on its own, so one table may mix both. An animated
      // entry becomes an object with "keys"; no plain value is written as a JSON object, which is
      // how LoadParam tells them apart.
      for (int k = 0; k < pb.Count(def.id); ++k)
        table.push_back(pb.NumKeys(def.id, k) ? ordered_json{{"keys", Keys(pb, def, k)}} : Value(pb, def, k));
      p["table"] = std::move(table);
    } else if (pb.NumKeys(def.id)) {
      p["keys"] = Keys(pb, def, 0);
    } else {
      p["value"] = Value(pb, def, 0);
    }
    return p;
  }

  template <class T> static ordered_json Typed(const T& v) {
    // Colours become plain lists of three or four numbers, the lengths that Number asks for when
    // it reads a Color or an AColor.
    if constexpr (std::is_same_v<T, float>) return FloatJson(v);
    else if constexpr (std::is_same_v<T, Color>) return {FloatJson(v.r), FloatJson(v.g), FloatJson(v.b)};
    else if constexpr (std::is_same_v<T, AColor>) return {FloatJson(v.r), FloatJson(v.g), FloatJson(v.b), FloatJson(v.a)};
    else return v;
  }

  // Bools share the C++ type int with integers, so the parameter's type has to decide. Any
  // non-zero bool is written as true and comes back as 1; a bare number would be refused on
  // loading.
  static ordered_json IntJson(const ParamDef& def, int v) { return BaseType(def.type) == TYPE_BOOL ? ordered_json(v != 0) : ordered_json(v); }

  // For a table, `index` selects the entry whose keys are read; other parameters use 0. Keys go
  // out in the block's order, and LoadKeys asks for strictly rising times.
  ordered_json Keys(IParamBlock2& pb, const ParamDef& def, int index) {
    ordered_json keys = ordered_json::array();
    for (int k = 0; k < pb.NumKeys(def.id, index); ++k) {
      // The zero that arrives as v only fixes the type; GetKeyValue fills it in place, and the
      // type then selects the JSON form.
      ordered_json value = WithNumberType(def, [&](auto v) {
        pb.GetKeyValue(def.id, k, v, index);
        if constexpr (std::is_same_v<decltype(v), int>) return IntJson(def, v);
        else return Typed(v);
      });
      keys.push_back({{"time", pb.GetKeyTime(def.id, k, index)}, {"value", std::move(value)}});
    }
    return keys;
  }

  // Param calls this only where there are no keys, so reading at time 0 gives the one constant
  // value. The interval is required by GetValue and its result is not used.
  ordered_json Value(IParamBlock2& pb, const ParamDef& def, int index) {
    Interval valid = FOREVER;
    switch (BaseType(def.type)) {
    case TYPE_STRING: {
      const MCHAR* s = nullptr;
      pb.GetValue(def.id, 0, s, valid, index);
      // A null string is written as "", so after loading it can't be told from an empty one.
      return Utf8(s ? s : L"");
    }
    case TYPE_TEXMAP:
    case TYPE_INODE:
    case TYPE_REFTARG: {
      ReferenceTarget* r = nullptr;
      pb.GetValue(def.id, 0, r, valid, index);
      // The step that takes the walk from one object to the next. The referenced object gets its
      // own entry in the object list and only its number is stored here; an empty reference is
      // stored as null.
      return r ? ordered_json(Visit(r)) : ordered_json(nullptr);
    }
    default:
      return WithNumberType(def, [&](auto v) {
        pb.GetValue(def.id, 0, v, valid, index);
        if constexpr (std::is_same_v<decltype(v), int>) return IntJson(def, v);
        else return Typed(v);
      });
    }
  }

  // Keys are the names in the kSettings table, and LoadSettings looks them up in the same table.
  // Renaming a setting there makes files with the old name fail to load. Switches are held as
  // floats, with anything but 0 written as true.
  static ordered_json Settings(TextureOutput& out) {
    ordered_json settings = ordered_json::object();
    for (int s = 0; s < TEXOUT_NUM_SETTINGS; ++s) {
      const TexOutSettingInfo& info = TextureOutput::kSettings[s];
      const float v = out.GetSetting(static_cast<TexOutSetting>(s));
      settings[Utf8(info.name)] = info.isSwitch ? ordered_json(v != 0.0f) : FloatJson(v);
    }
    return settings;
  }

  // The member pointer lets one function read both the normal and the disabled pen. The order
  // [colour, width, style] is the one LoadPen takes apart by position.
  static ordered_json Pen(void (ICurve::*get)(COLORREF&, int&, int&) const, const ICurve& curve) {
    COLORREF color = 0;
    int width = 0, style = 0;
    (curve.*get)(color, width, style);
    return {color, width, style};
  }

  static ordered_json PointJson(const Point2& p) { return {FloatJson(p.x), FloatJson(p.y)}; }

  // Adds its keys straight to the object's entry, beside "id" and "class". Point positions,
  // tangents and flags are read at time 0.
  static void Curves(ICurveCtl& ctl, ordered_json& entry) {
    entry["title"] = Utf8(ctl.GetTitle());
    entry["flags"] = ctl.GetCCFlags();
    entry["xRange"] = PointJson(ctl.GetXRange());
    entry["yRange"] = PointJson(ctl.GetYRange());
    ordered_json mode = ordered_json::array();
    for (int i = 0; i < ctl.GetDisplayMode().GetSize(); ++i) mode.push_back(ctl.GetDisplayMode()[i]);
    entry["displayMode"] = std::move(mode);
    ordered_json curves = ordered_json::array();
    for (int c = 0; c < ctl.GetNumCurves(); ++c) {
      const ICurve& curve = *ctl.GetControlCurve(c);
      ordered_json points = ordered_json::array();
      for (int i = 0; i < curve.GetNumPts(); ++i) {
        const CurvePoint cp = curve.GetPoint(0, i);
        points.push_back({{"p", PointJson(cp.p)}, {"in", PointJson(cp.in)}, {"out", PointJson(cp.out)}, {"flags", cp.flags}});
      }
      curves.push_back({{"pen", Pen(&ICurve::GetPenProperty, curve)},
                        {"disabledPen", Pen(&ICurve::GetDisabledPenProperty, curve)},
                        {"points", std::move(points)}});
    }
    entry["curves"] = std::move(curves);
  }

  // Takes the transform at time 0 as four rows of x, y and z, so twelve numbers, which LoadNode
  // puts back row by row.
  static void Node(INode& node, ordered_json& entry) {
    entry["name"] = Utf8(node.GetName());
    ordered_json tm = ordered_json::array();
    const Matrix3 m = node.GetNodeTM(0);
    for (int r = 0; r < 4; ++r) tm.push_back({FloatJson(m.GetRow(r).x), FloatJson(m.GetRow(r).y), FloatJson(m.GetRow(r).z)});
    entry["tm"] = std::move(tm);
  }

  const ClassDirectory& classes_;
  // Object to id, for objects already met. It also marks those still being written, since they are
  // entered before their contents.
  std::map<ReferenceTarget*, int> ids_;
  // Begins as an array and not as null, and is filled in the order of the ids.
  ordered_json objects_ = ordered_json::array();
};

// ---- Loading ---------------------------------------------------------------------------------

// What a message is about: the object, block and parameter (empty where it is not that deep).
struct Place {
  // Copied and extended on the way down: a function that goes one level deeper fills the next
  // field in its own copy, so the caller's messages keep naming the outer level.
  std::string object, block, param;
};

class Loader {
 public:
  // The text is held as a view, so the caller's characters must stay in place until Load has
  // returned.
  Loader(std::string_view text, const ClassDirectory& classes, const std::string& file)
      : text_(text), classes_(classes), file_(file) {}
  // A copy would hold the same nodes, and both destructors could then delete them from the scene.
  Loader(const Loader&) = delete;
  Loader& operator=(const Loader&) = delete;
  // A failed load takes its nodes out of the scene again; the other objects go with the keeper.
  ~Loader() {
    // This body runs before the members are destroyed, so keeper_ still holds the nodes while they
    // are deleted. After a successful load the nodes belong to the scene and stay.
    if (!done_)
      for (INode* node : nodes_) GetCOREInterface()->DeleteNode(node);
  }

  LoadedScene Load() {
    LoadedScene result;
    // Entries keep pointers into this document, so it must live, unmoved and unchanged, until the
    // last Fill is done. Create and Fill both run inside this function for that reason.
    const json doc = Parse();
    const Place none;
    // Unknown keys at the top level are refused too, before the format number is looked at.
    Allow(doc, {"ostrelScene", "root", "objects"}, "", none);
    const json& format = Get(doc, "ostrelScene", "", none);
    if (!format.is_number_integer() || format.get<long long>() != kFormatVersion)
      Fail("/ostrelScene", none, "this is no scene file of format " + std::to_string(kFormatVersion));
    const json& objects = Get(doc, "objects", "", none);
    if (!objects.is_array() || objects.empty()) Fail("/objects", none, "\"objects\" must be a list of objects");
    // All objects are made before any is filled. Object 1 may therefore name object 7 although
    // that entry stands later in the list.
    for (std::size_t i = 0; i < objects.size(); ++i) Create(objects[i], "/objects/" + std::to_string(i));
    // Runs in the order of the ids, not of the file. That makes no difference to the result of a
    // reference, because each target already exists.
    for (auto& [id, entry] : entries_) Fill(entry);
    const json& root = Get(doc, "root", "", none);
    // A null passes through Reference as "no object", so it needs its own refusal; an id that no
    // entry has already fails inside.
    ReferenceTarget* top = Reference(root, "/root", none);
    if (!top) Fail("/root", none, "the root must be an object of the file");
    for (auto& [id, entry] : entries_) {
      // Asked only after all entries are filled, since the links don't exist before. The root
      // reaches itself and is therefore kept.
      if (Reaches(top, entry.object)) continue;
      Warn(entry.pointer, entry.place, "not referenced from the root object; left out");
      // Other unused objects go when keeper_ lets go of them, but a node is also in the scene and
      // has to be removed there.
      if (entry.cls->kind == ObjectKind::Node) {
        GetCOREInterface()->DeleteNode(static_cast<INode*>(entry.object));
        // Taken off the list so that the destructor does not delete the node a second time if a
        // later step throws.
        std::erase(nodes_, entry.object);
      }
    }
    // The new holder takes the root while keeper_ still has it, so there is no moment at which
    // nothing holds the root and what it uses.
    result.scene = std::make_unique<ObjectHolder>(top);
    result.warnings = std::move(warnings_);
    // Set last: an exception anywhere above, even from making the holder, leaves it false and the
    // destructor clears the nodes.
    done_ = true;
    return result;
  }

 private:
  // Ties a created object to its piece of the document. The object is kept alive by keeper_, the
  // data by the document in Load; an Entry owns neither. `pointer` is the JSON pointer of the data
  // and leads to its line and column.
  struct Entry {
    ReferenceTarget* object;
    const SceneClass* cls;
    const json* data;
    std::string pointer;
    Place place;
  };

  // ---- Messages

  std::string Where(const std::string& pointer, const Place& place) const {
    // Builds the start of a message, such as "a.json:12:7: object 3 (Name), block Params (0): ".
    // Without a recorded position the line and column are left out, and empty parts of the place
    // are skipped.
    std::string out = file_;
    if (const std::optional<TextPosition> pos = positions_.Find(pointer))
      out += ":" + std::to_string(pos->line) + ":" + std::to_string(pos->column);
    std::string about;
    for (const std::string* part : {&place.object, &place.block, &place.param})
      if (!part->empty()) about += (about.empty() ? "" : ", ") + *part;
    return out + ": " + (about.empty() ? "" : about + ": ");
  }
  // Being noreturn, it lets callers go on after a check as if the value were right, without an
  // else branch.
  [[noreturn]] void Fail(const std::string& pointer, const Place& place, const std::string& message) const {
    throw SceneError(Where(pointer, place) + message);
  }
  // For what can be put right or left out while loading goes on. Warnings reach the caller only
  // with a successful load; a failed one returns the error alone.
  void Warn(const std::string& pointer, const Place& place, const std::string& message) {
    warnings_.push_back(Where(pointer, place) + message);
  }

  // ---- JSON shapes

  // The pointer to a member of the object at `pointer`.
  static std::string Member(const std::string& pointer, const std::string& key) {
    // JSON pointers use "/" as separator and "~" as escape, so both are escaped within a key:
    // "a/b" becomes "a~1b" and "a~b" becomes "a~0b". Unescaped, such a key would look like a
    // deeper path and its position would not be found.
    std::string out = pointer + "/";
    for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return out;
  }

  json Parse() {
    std::string error;
    std::size_t offset = 0;
    // The parsed document has no line numbers, so the text is read once for positions and a second
    // time for values. Positions have to come first, because the messages of all later checks use
    // them.
    positions_ = JsonPositions::Record(text_, error, offset);
    if (!error.empty()) {
      const TextPosition pos = positions_.At(offset);
      throw SceneError(file_ + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " + error);
    }
    // The text has been read once without a fault, so only memory can fail here.
    return json::parse(text_);
  }

  // Refusing unknown keys keeps a misspelt one, say "vlaue", from being dropped in silence with
  // the default left in place. It also proves that v is an object, which the lookups after it
  // depend on.
  void Allow(const json& v, const std::vector<const char*>& keys, const std::string& pointer, const Place& place) const {
    if (!v.is_object()) Fail(pointer, place, "expected a JSON object here");
    for (const auto& item : v.items()) {
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; })) {
        std::string known;
        for (const char* k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
        Fail(Member(pointer, item.key()), place, "unknown key \"" + item.key() + "\" (known here: " + known + ")");
      }
    }
  }
  // The reference returned points into v and lives as long as the document. A v that is no object
  // contains no key, so it fails here as well.
  const json& Get(const json& v, const char* key, const std::string& pointer, const Place& place) const {
    if (!v.contains(key)) Fail(pointer, place, std::string("\"") + key + "\" is missing");
    return v.at(key);
  }

  // The result fits an int, so callers may cast it without a further check. A number written with
  // a fraction, such as 3.0, is refused.
  long long Integer(const json& v, const std::string& pointer, const Place& place, const char* what) const {
    if (!v.is_number_integer()) Fail(pointer, place, std::string(what) + " must be an integer");
    // Large unsigned numbers are caught before the conversion: 18446744073709551615 would turn
    // into -1 as a long long and pass the range test below.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
      Fail(pointer, place, std::string(what) + " is too large");
    const long long n = v.get<long long>();
    if (n < INT_MIN || n > INT_MAX) Fail(pointer, place, std::string(what) + " is too large");
    return n;
  }
  float Float(const json& v, const std::string& pointer, const Place& place) const {
    if (!v.is_number()) Fail(pointer, place, "expected a number, found " + std::string(v.type_name()));
    // JSON numbers are read as double, so one may be finite there and too large here: 1e39 becomes
    // infinite as a float and is refused. Whole numbers are accepted as well.
    const float f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) Fail(pointer, place, "the number " + v.dump() + " is too large for a float");
    return f;
  }
  // The count must match exactly; missing numbers are not filled in and extra ones are not
  // ignored. Callers can index the result from 0 to n - 1.
  std::vector<float> Floats(const json& v, std::size_t n, const std::string& pointer, const Place& place, const char* what) const {
    if (!v.is_array() || v.size() != n) Fail(pointer, place, "expected " + std::string(what));
    std::vector<float> out;
    // Each number is checked under its own pointer, so a message names the bad element and not
    // just the start of the list.
    for (std::size_t i = 0; i < n; ++i) out.push_back(Float(v[i], pointer + "/" + std::to_string(i), place));
    return out;
  }
  std::wstring Text(const json& v, const std::string& pointer, const Place& place) const {
    if (!v.is_string()) Fail(pointer, place, "expected a text, found " + std::string(v.type_name()));
    return Wide(v.get<std::string>()).value_or(L"");  // the parser has checked the UTF-8
  }
  // Takes the hexadecimal strings that Saver writes and also plain JSON numbers up to 4294967295.
  // A negative or fractional number matches neither branch and is refused.
  ULONG IdPart(const json& v, const std::string& pointer, const Place& place) const {
    std::optional<ULONG> part;
    if (v.is_string()) part = ParseClassIdPart(v.get<std::string>());
    else if (v.is_number_unsigned() && v.get<unsigned long long>() <= 0xFFFFFFFFull) part = static_cast<ULONG>(v.get<unsigned long long>());
    if (!part) Fail(pointer, place, "a class id part must be a 32-bit number such as \"0x2A5E5975\"");
    return *part;
  }

  // ---- Objects

  void Create(const json& data, const std::string& pointer) {
    // The place gets more exact as facts become known: "object at objects/2", then "object 5",
    // then "object 5 (Name)". Messages use whatever is known at that point.
    Place place{"object at " + pointer.substr(1), {}, {}};
    if (!data.is_object()) Fail(pointer, place, "expected a JSON object here");
    const long long id = Integer(Get(data, "id", pointer, place), pointer + "/id", place, "the object id");
    place.object = "object " + std::to_string(id);
    // Ids only have to differ; they need not be consecutive or follow the list order. With a
    // duplicate, references to that id would have no clear target.
    if (entries_.count(id)) Fail(pointer + "/id", place, "a second object with this id");
    // Two independent ways to the class. Either is enough; when both are given they must lead to
    // the same directory entry.
    const SceneClass* byName = nullptr;
    const SceneClass* byId = nullptr;
    if (data.contains("class")) {
      const std::wstring name = Text(data["class"], pointer + "/class", place);
      byName = classes_.Find(name);
      if (!byName) Fail(pointer + "/class", place, "unknown class \"" + Utf8(name) + "\"");
    }
    if (data.contains("classId")) {
      const json& cid = data["classId"];
      if (!cid.is_array() || cid.size() != 2) Fail(pointer + "/classId", place, "a class id is a list of two numbers");
      const Class_ID classID(IdPart(cid[0], pointer + "/classId/0", place), IdPart(cid[1], pointer + "/classId/1", place));
      const std::string text = ClassIdText(classID);
      // The super class narrows the search when it is given. Without it the two id parts go to
      // Lookup as one text of the form "0x1,0x2".
      if (data.contains("superClassId")) {
        const ULONG super = IdPart(data["superClassId"], pointer + "/superClassId", place);
        byId = classes_.Find(super, classID);
        if (!byId) Fail(pointer + "/classId", place, "unknown class " + text + " of super class " + Hex(super));
      } else {
        byId = classes_.Lookup(Hex(classID.PartA()) + "," + Hex(classID.PartB()));
        if (!byId) Fail(pointer + "/classId", place, "unknown class " + text);
      }
      // Comparing addresses is enough because both results come from the same directory. A
      // mismatch stops the load, since it is unclear which of the two was meant.
      if (byName && byName != byId)
        Fail(pointer + "/class", place, "the class id " + text + " is " + Utf8(byId->name) + ", not " + Utf8(byName->name));
    }
    const SceneClass* cls = byId ? byId : byName;
    if (!cls) Fail(pointer, place, "\"class\" or \"classId\" is missing");
    place.object += " (" + Utf8(cls->name) + ")";
    ReferenceTarget* object = classes_.Create(*cls);
    if (!object) Fail(pointer, place, "the class made no object");
    // Handed to the keeper at once, before the entry is stored, so that a failure in this or a
    // later entry still finds the object held.
    keeper_.Add(object);
    if (cls->kind == ObjectKind::Node) nodes_.push_back(static_cast<INode*>(object));
    // Stores the address of the JSON element, not a copy. Filling waits until the other objects
    // exist.
    entries_[id] = {object, cls, &data, pointer, place};
  }

  void Fill(Entry& e) {
    // Create has already read these four, so they are allowed for each kind. The remaining keys
    // depend on the kind: "blocks" on a node, for instance, is an unknown key.
    const std::initializer_list<const char*> common = {"id", "class", "classId", "superClassId"};
    auto allow = [&](std::initializer_list<const char*> own) {
      std::vector<const char*> keys(common);
      keys.insert(keys.end(), own.begin(), own.end());
      Allow(*e.data, keys, e.pointer, e.place);
    };
    switch (e.cls->kind) {
    case ObjectKind::Blocks:
      allow({"blocks"});
      // A missing key leaves the object as it was created. The test must come first, because [] on
      // a const document does not allow for an absent key.
      if (e.data->contains("blocks")) LoadBlocks(e, (*e.data)["blocks"]);
      break;
    case ObjectKind::TextureOutput:
      allow({"settings"});
      if (e.data->contains("settings")) LoadSettings(e, (*e.data)["settings"]);
      break;
    case ObjectKind::CurveControl:
      allow({"title", "flags", "xRange", "yRange", "displayMode", "curves"});
      LoadCurves(e);
      break;
    case ObjectKind::Node:
      allow({"name", "tm"});
      LoadNode(e);
      break;
    }
  }

  // A null result means only that the file says null; an id without an object fails. Callers can
  // therefore treat null as a deliberate empty reference.
  ReferenceTarget* Reference(const json& v, const std::string& pointer, const Place& place) const {
    if (v.is_null()) return nullptr;
    const long long id = Integer(v, pointer, place, "a reference (an object id or null)");
    const auto it = entries_.find(id);
    if (it == entries_.end()) Fail(pointer, place, "there is no object " + std::to_string(id) + " in the file");
    return it->second.object;
  }

  // ---- Parameter blocks

  void LoadBlocks(Entry& e, const json& blocks) {
    const std::string pointer = e.pointer + "/blocks";
    if (!blocks.is_array()) Fail(pointer, e.place, "\"blocks\" must be a list");
    // Holds blocks and not ids or names, so it also catches a block given once by id and again by
    // name.
    std::set<IParamBlock2*> seen;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const std::string at = pointer + "/" + std::to_string(b);
      const json& data = blocks[b];
      Allow(data, {"id", "name", "params"}, at, e.place);
      IParamBlock2* pb = FindBlock(e, data, at);
      // A fresh copy for each block, so the name of one block does not remain in the messages
      // about the next.
      Place place = e.place;
      place.block = "block " + Utf8(pb->GetDesc()->internalName) + " (" + std::to_string(pb->ID()) + ")";
      if (!seen.insert(pb).second) Fail(at, place, "the block is given twice");
      if (!data.contains("params")) continue;
      const json& params = data["params"];
      if (!params.is_array()) Fail(at + "/params", place, "\"params\" must be a list");
      // Checked by the id of the definition found, whichever of id and name the file used.
      std::set<ParamID> given;
      for (std::size_t i = 0; i < params.size(); ++i) {
        const std::string p = at + "/params/" + std::to_string(i);
        Allow(params[i], {"id", "name", "type", "value", "keys", "table"}, p, place);
        const ParamDef& def = FindParam(*pb, params[i], p, place);
        Place here = place;
        here.param = "parameter " + Utf8(def.internalName) + " (" + std::to_string(def.id) + ")";
        if (!given.insert(def.id).second) Fail(p, here, "the parameter is given twice");
        // A warning and not a failure, so the rest of the scene still loads. The value is not even
        // checked for its type.
        if (def.flags & P_TRANSIENT) {
          Warn(p, here, "the parameter is not kept in scenes; its value is left out");
          continue;
        }
        LoadParam(e, *pb, def, params[i], p, here);
      }
    }
  }

  IParamBlock2* FindBlock(Entry& e, const json& data, const std::string& at) {
    IParamBlock2* byId = nullptr;
    IParamBlock2* byName = nullptr;
    if (data.contains("id")) {
      const long long id = Integer(data["id"], at + "/id", e.place, "a block id");
      byId = e.object->GetParamBlockByID(static_cast<BlockID>(id));
      // The range test guards the narrowing cast above: 65536 cut to 16 bits is 0 and would find
      // block 0. Comparing the id of the block found confirms the match once more.
      if (id < SHRT_MIN || id > SHRT_MAX || !byId || byId->ID() != id)
        Fail(at + "/id", e.place, "unknown block " + std::to_string(id));
    }
    if (data.contains("name")) {
      const std::wstring name = Text(data["name"], at + "/name", e.place);
      // With both id and name given, the name serves as a check that the id still means the same
      // block.
      if (byId && name != byId->GetDesc()->internalName)
        Fail(at + "/name", e.place, "block " + std::to_string(byId->ID()) + " is \"" + Utf8(byId->GetDesc()->internalName) +
                                        "\", not \"" + Utf8(name) + "\"");
      // Counts blocks by name so that an ambiguous name is refused and not settled by position.
      // Two matches matter only without an id, since the id has already chosen the block.
      int matches = 0;
      for (int b = 0; b < e.object->NumParamBlocks(); ++b) {
        IParamBlock2* pb = e.object->GetParamBlock(b);
        if (pb && name == pb->GetDesc()->internalName && pb != byName) {
          byName = pb;
          ++matches;
        }
      }
      if (!matches) Fail(at + "/name", e.place, "unknown block \"" + Utf8(name) + "\"");
      if (!byId && matches > 1) Fail(at + "/name", e.place, "several blocks are named \"" + Utf8(name) + "\"; give the block's \"id\"");
    }
    if (!byId && !byName) Fail(at, e.place, "a block needs its \"id\" or \"name\"");
    // Not null at this point. When both were given the id wins, because byName may be another
    // block of the same name.
    return byId ? byId : byName;
  }

  const ParamDef& FindParam(IParamBlock2& pb, const json& data, const std::string& at, const Place& place) const {
    const ParamBlockDesc2& desc = *pb.GetDesc();
    const ParamDef* def = nullptr;
    if (data.contains("id")) {
      const long long id = Integer(data["id"], at + "/id", place, "a parameter id");
      // The range is tested before the cast, so an id such as 65537 is unknown and not mistaken
      // for parameter 1.
      def = id < SHRT_MIN || id > SHRT_MAX ? nullptr : desc.GetParamDef(static_cast<ParamID>(id));
      if (!def) Fail(at + "/id", place, "unknown parameter " + std::to_string(id));
    }
    if (data.contains("name")) {
      const std::wstring name = Text(data["name"], at + "/name", place);
      // An unknown name is expected to show as a null definition from this pair of calls, which
      // the next line tests.
      const ParamDef* named = desc.GetParamDefByIndex(desc.NameToIndex(name.c_str()));
      if (!named) Fail(at + "/name", place, "unknown parameter \"" + Utf8(name) + "\"");
      // Both definitions come from the same description, so equal addresses mean the same
      // parameter.
      if (def && def != named)
        Fail(at + "/name", place, "parameter " + std::to_string(def->id) + " is \"" + Utf8(def->internalName) + "\", not \"" + Utf8(name) + "\"");
      def = named;
    }
    if (!def) Fail(at, place, "a parameter needs its \"id\" or \"name\"");
    return *def;
  }

  // Expects def to belong to pb. The stated type is checked first, then the form, and only then is
  // anything set on the block.
  void LoadParam(Entry& e, IParamBlock2& pb, const ParamDef& def, const json& data, const std::string& at, const Place& place) {
    const std::string type = TypeName(def.type);
    // The type is optional in the file, but when given it must match exactly. "int" for a float
    // parameter is refused even where the number itself would fit.
    if (data.contains("type")) {
      const std::string given = Utf8(Text(data["type"], at + "/type", place));
      if (given != type) {
        // Table wording is used when either side is a table, such as "float" in the file for a
        // "float table" parameter.
        const bool tables = IsTabType(def.type) || given.ends_with(" table");
        Fail(at + "/type", place, (tables ? "a table of the wrong kind: the parameter is a " : "the wrong type: the parameter is a ") +
                                      type + ", the file says " + given);
      }
    }
    // Adds three bools: 0 means no value was given, 2 or 3 that several compete. Just 1 is
    // accepted.
    const int forms = data.contains("value") + data.contains("keys") + data.contains("table");
    if (IsTabType(def.type)) {
      if (forms != 1 || !data.contains("table")) Fail(at, place, "the parameter is a " + type + ": give its entries as \"table\"");
      const json& table = data["table"];
      if (!table.is_array()) Fail(at + "/table", place, "\"table\" must be a list");
      // The size is set before the entries, because each entry is then set by its index. An empty
      // list is valid and leaves the table with no entries.
      if (!pb.SetCount(def.id, static_cast<int>(table.size()))) Fail(at + "/table", place, "the block refused the table size");
      for (std::size_t k = 0; k < table.size(); ++k) {
        const std::string entry = at + "/table/" + std::to_string(k);
        // No plain value has the form of a JSON object, so an object here can only mean an
        // animated entry.
        if (table[k].is_object()) {
          Allow(table[k], {"keys"}, entry, place);
          LoadKeys(pb, def, Get(table[k], "keys", entry, place), static_cast<int>(k), entry + "/keys", place);
        } else {
          LoadValue(e, pb, def, table[k], static_cast<int>(k), entry, place);
        }
      }
      return;
    }
    // Tested before the count of forms, so that a table for a single value gets a message about
    // the kind of parameter.
    if (data.contains("table")) Fail(at + "/table", place, "a table of the wrong kind: the parameter is a " + type + ", not a table");
    if (forms != 1) Fail(at, place, "give the parameter's \"value\" or its \"keys\"");
    if (data.contains("value")) LoadValue(e, pb, def, data["value"], 0, at + "/value", place);
    else LoadKeys(pb, def, data["keys"], 0, at + "/keys", place);
  }

  float KeptInside(float f, float low, float high, const std::string& at, const Place& place) {
    // The limits themselves belong to the range. With 0 .. 1, a value of 1 passes without a word
    // and 1.5 becomes 1 with a warning; the load goes on in both cases.
    if (f >= low && f <= high) return f;
    const float kept = std::clamp(f, low, high);
    Warn(at, place, FloatText(f) + " is outside the range " + FloatText(low) + " .. " + FloatText(high) + "; kept at " + FloatText(kept));
    return kept;
  }

  // A number of the parameter's type from the file, kept inside the parameter's range.
  template <class T> T Number(const ParamDef& def, const json& v, const std::string& at, const Place& place) {
    if constexpr (std::is_same_v<T, float>) {
      const float f = Float(v, at, place);
      // A parameter without bounds takes any finite float, and its low and high are not looked at.
      return def.range.bounded ? KeptInside(f, static_cast<float>(def.range.low), static_cast<float>(def.range.high), at, place) : f;
    } else if constexpr (std::is_same_v<T, int>) {
      // Only JSON true and false count here; 1 or "on", which a command line accepts for a bool,
      // is refused.
      if (BaseType(def.type) == TYPE_BOOL) {
        if (!v.is_boolean()) Fail(at, place, "the wrong type: expected true or false, found " + std::string(v.type_name()));
        return v.get<bool>() ? 1 : 0;
      }
      const int n = static_cast<int>(Integer(v, at, place, "the value"));
      const int low = static_cast<int>(def.range.low), high = static_cast<int>(def.range.high);
      // The same rule as KeptInside, but in whole numbers, so large integers don't lose digits by
      // passing through float.
      if (def.range.bounded && (n < low || n > high)) {
        const int kept = std::clamp(n, low, high);
        Warn(at, place, std::to_string(n) + " is outside the range " + RangeText(def, nullptr) + "; kept at " + std::to_string(kept));
        return kept;
      }
      return n;
    } else if constexpr (std::is_same_v<T, Color>) {
      // Neither colour form is held to the parameter's range; each component only has to be a
      // finite float.
      const std::vector<float> c = Floats(v, 3, at, place, "a colour [r, g, b]");
      return Color(c[0], c[1], c[2]);
    } else {
      const std::vector<float> c = Floats(v, 4, at, place, "a colour with alpha [r, g, b, a]");
      return AColor(c[0], c[1], c[2], c[3]);
    }
  }

  void LoadValue(Entry& e, IParamBlock2& pb, const ParamDef& def, const json& v, int index, const std::string& at, const Place& place) {
    BOOL set = FALSE;
    switch (BaseType(def.type)) {
    case TYPE_STRING: set = pb.SetValue(def.id, 0, Text(v, at, place).c_str(), index); break;
    case TYPE_TEXMAP:
    case TYPE_INODE:
    // Returns directly, because LoadReference sets the value and reports a refusal in its own
    // words.
    case TYPE_REFTARG: LoadReference(e, pb, def, v, index, at, place); return;
    default:
      // `zero` is there for its type, which picks the Number version and with it the fitting
      // SetValue. The value itself is not used.
      set = WithNumberType(def, [&](auto zero) { return pb.SetValue(def.id, 0, Number<decltype(zero)>(def, v, at, place), index); });
      break;
    }
    if (!set) Fail(at, place, "the block refused the value");
  }

  void LoadKeys(IParamBlock2& pb, const ParamDef& def, const json& keys, int index, const std::string& at, const Place& place) {
    // Strings and references are refused whatever their flags say, as WithNumberType has no case
    // for them and would treat them as int.
    if (!(def.flags & P_ANIMATABLE) || IsRefType(def.type) || BaseType(def.type) == TYPE_STRING)
      Fail(at, place, "the parameter is not animatable, so it has no keys");
    // An empty list would leave the parameter with neither keys nor a value from the file, so it
    // is refused.
    if (!keys.is_array() || keys.empty()) Fail(at, place, "\"keys\" must be a list of {\"time\", \"value\"}");
    // Below any int, so the first key passes at any time, negative ones included.
    long long previous = LLONG_MIN;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string key = at + "/" + std::to_string(k);
      Allow(keys[k], {"time", "value"}, key, place);
      const long long time = Integer(Get(keys[k], "time", key, place), key + "/time", place, "a key time (ticks)");
      // Equal times are refused as well: 0, 100, 100 fails at the third key, since two keys at one
      // time would leave the value there unclear.
      if (time <= previous) Fail(key + "/time", place, "keys must be in increasing time order");
      previous = time;
      const json& value = Get(keys[k], "value", key, place);
      // Key values pass through the same checks as constant ones, so a key outside the range is
      // moved to the limit with a warning.
      const BOOL set = WithNumberType(def, [&](auto zero) {
        return pb.SetKey(def.id, static_cast<TimeValue>(time), Number<decltype(zero)>(def, value, key + "/value", place), index);
      });
      if (!set) Fail(key, place, "the block refused the key");
    }
  }

  void LoadReference(Entry& e, IParamBlock2& pb, const ParamDef& def, const json& v, int index, const std::string& at, const Place& place) {
    ReferenceTarget* target = Reference(v, at, place);
    if (target) {
      // The target was made through this same directory, so its class is taken as known and not
      // tested for null.
      const SceneClass& cls = *classes_.Of(*target);
      const std::string what = "object " + v.dump() + " (" + Utf8(cls.name) + ")";
      // Maps are recognised by super class, so a map of any class fits; nodes are recognised by
      // the directory's kind.
      if (BaseType(def.type) == TYPE_TEXMAP && target->SuperClassID() != TEXMAP_CLASS_ID)
        Fail(at, place, "the parameter holds a map; " + what + " is none");
      if (BaseType(def.type) == TYPE_INODE && cls.kind != ObjectKind::Node)
        Fail(at, place, "the parameter holds a scene node; " + what + " is none");
      // The definition alone does not say which kind a general reference takes, so the object held
      // now serves as the model. Its super class must match; if the parameter is empty, any object
      // is accepted.
      if (BaseType(def.type) == TYPE_REFTARG) {
        ReferenceTarget* current = nullptr;
        Interval valid = FOREVER;
        pb.GetValue(def.id, 0, current, valid, index);
        if (current && current->SuperClassID() != target->SuperClassID()) {
          const SceneClass* held = classes_.Of(*current);
          Fail(at, place, "the parameter holds " + (held ? "a " + Utf8(held->name) : "another kind of object") + "; " + what + " is none");
        }
      }
      // Asked before the link is made: if object 1 already holds object 2, then giving 1 to object
      // 2 is refused because 1 leads to 2. An object given to itself is caught too. Testing each
      // link this way means the entries can be filled in any order.
      if (Reaches(target, e.object)) Fail(at, place, "a reference cycle: " + what + " leads back to this object");
    }
    // Also reached with a null target, which empties the parameter, including what a new object
    // held there from the start.
    if (!pb.SetValue(def.id, 0, target, index)) Fail(at, place, "the block refused the reference");
    // A curve control asks the map that holds it to shape its curves, as a new map's does.
    if (target && classes_.Of(*target)->kind == ObjectKind::CurveControl && e.object->GetInterface(I_RESMAKER_INTERFACE))
      static_cast<ICurveCtl*>(target)->RegisterResourceMaker(e.object);
  }

  // ---- Host objects

  void LoadSettings(Entry& e, const json& settings) {
    const std::string at = e.pointer + "/settings";
    if (!settings.is_object()) Fail(at, e.place, "\"settings\" must be a JSON object");
    TextureOutput& out = static_cast<TextureOutput&>(*e.object);
    // Only the settings that the file names are changed; the others keep the values the object was
    // created with.
    for (const auto& [key, value] : settings.items()) {
      // Searches the table by name. Ending at TEXOUT_NUM_SETTINGS means that no row matched, which
      // must be ruled out before s is used as an index.
      int s = 0;
      while (s < TEXOUT_NUM_SETTINGS && Utf8(TextureOutput::kSettings[s].name) != key) ++s;
      const std::string where = Member(at, key);
      if (s == TEXOUT_NUM_SETTINGS) Fail(where, e.place, "unknown texture output setting \"" + key + "\"");
      const TexOutSettingInfo& info = TextureOutput::kSettings[s];
      if (info.isSwitch && !value.is_boolean()) Fail(where, e.place, "\"" + key + "\" is a switch: true or false");
      // Settings are stored as floats, so a switch becomes 1 or 0. Numbers are held to the low and
      // high of the table row.
      const float v = info.isSwitch ? (value.get<bool>() ? 1.0f : 0.0f) : KeptInside(Float(value, where, e.place), info.low, info.high, where, e.place);
      if (!out.SetSetting(static_cast<TexOutSetting>(s), v)) Fail(where, e.place, "the texture output refused the value");
    }
  }

  Point2 Pair(const json& v, const std::string& at, const Place& place) const {
    const std::vector<float> p = Floats(v, 2, at, place, "a pair of numbers [x, y]");
    return Point2(p[0], p[1]);
  }

  // The counterpart of Pen; `set` selects the normal or the disabled pen.
  void LoadPen(ICurve& curve, void (ICurve::*set)(COLORREF, int, int), const json& v, const std::string& at, const Place& place) const {
    if (!v.is_array() || v.size() != 3) Fail(at, place, "a pen is [colour, width, style]");
    const long long color = Integer(v[0], at + "/0", place, "a pen colour");
    // Integer lets negative numbers through, and one cast to the unsigned COLORREF would become a
    // large and unrelated colour.
    if (color < 0) Fail(at + "/0", place, "a pen colour is an RGB number, not negative");
    (curve.*set)(static_cast<COLORREF>(color), static_cast<int>(Integer(v[1], at + "/1", place, "a pen width")),
                 static_cast<int>(Integer(v[2], at + "/2", place, "a pen style")));
  }

  void LoadCurves(Entry& e) {
    ICurveCtl& ctl = static_cast<ICurveCtl&>(*e.object);
    const json& d = *e.data;
    const std::string& at = e.pointer;
    if (d.contains("title")) ctl.SetTitle(Text(d["title"], at + "/title", e.place).c_str());
    if (d.contains("flags")) ctl.SetCCFlags(static_cast<DWORD>(Integer(d["flags"], at + "/flags", e.place, "the flags")));
    for (const char* axis : {"xRange", "yRange"}) {
      if (!d.contains(axis)) continue;
      const Point2 r = Pair(d[axis], at + "/" + axis, e.place);
      // Written with a negation so that equal ends are refused too: [0, 0] has no width and fails
      // like [1, 0].
      if (!(r.x < r.y)) Fail(at + "/" + axis, e.place, std::string(axis) + " must run from a smaller to a larger number");
      if (axis[0] == 'x') ctl.SetXRange(r.x, r.y, FALSE);
      else ctl.SetYRange(r.x, r.y);
    }
    if (d.contains("displayMode")) {
      const json& mode = d["displayMode"];
      if (!mode.is_array()) Fail(at + "/displayMode", e.place, "\"displayMode\" must be a list of 0 and 1");
      // Takes its length from the file; each bit is then set in turn before the whole array goes
      // to the control.
      BitArray bits(static_cast<int>(mode.size()));
      for (std::size_t i = 0; i < mode.size(); ++i) {
        const long long bit = Integer(mode[i], at + "/displayMode/" + std::to_string(i), e.place, "a display bit");
        if (bit != 0 && bit != 1) Fail(at + "/displayMode/" + std::to_string(i), e.place, "a display bit is 0 or 1");
        bits.Set(static_cast<int>(i), bit ? TRUE : FALSE);
      }
      ctl.SetDisplayMode(bits);
    }
    // Without "curves" the control keeps its present curves. With it, the list sets their number,
    // and each entry has to give its points.
    if (!d.contains("curves")) return;
    const json& curves = d["curves"];
    if (!curves.is_array()) Fail(at + "/curves", e.place, "\"curves\" must be a list");
    // The count comes first, because GetControlCurve below is asked for each index up to it.
    ctl.SetNumCurves(static_cast<int>(curves.size()));
    for (std::size_t c = 0; c < curves.size(); ++c) {
      const std::string ca = at + "/curves/" + std::to_string(c);
      Place place = e.place;
      // Curves have no parameter block, so this field of the place is used to name the curve in
      // messages.
      place.block = "curve " + std::to_string(c);
      Allow(curves[c], {"pen", "disabledPen", "points"}, ca, place);
      ICurve& curve = *ctl.GetControlCurve(static_cast<int>(c));
      if (curves[c].contains("pen")) LoadPen(curve, &ICurve::SetPenProperty, curves[c]["pen"], ca + "/pen", place);
      if (curves[c].contains("disabledPen")) LoadPen(curve, &ICurve::SetDisabledPenProperty, curves[c]["disabledPen"], ca + "/disabledPen", place);
      const json& points = Get(curves[c], "points", ca, place);
      if (!points.is_array() || points.size() < 2) Fail(ca + "/points", place, "a curve needs a list of at least two points");
      // Makes room before the points are set by index. At least two are required above, so a curve
      // always has a start and an end.
      curve.SetNumPts(static_cast<int>(points.size()));
      for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string pa = ca + "/points/" + std::to_string(i);
        Allow(points[i], {"p", "in", "out", "flags"}, pa, place);
        // New for each point: when "in", "out" or "flags" is left out, the point gets CurvePoint's
        // own initial values and not those of the point before it.
        CurvePoint cp;
        cp.p = Pair(Get(points[i], "p", pa, place), pa + "/p", place);
        if (points[i].contains("in")) cp.in = Pair(points[i]["in"], pa + "/in", place);
        if (points[i].contains("out")) cp.out = Pair(points[i]["out"], pa + "/out", place);
        if (points[i].contains("flags")) cp.flags = static_cast<int>(Integer(points[i]["flags"], pa + "/flags", place, "the point flags"));
        // Compares with the point just stored. Equal x is allowed, so 0, 0.5, 0.5, 1 loads, while
        // 0.5 followed by 0.4 fails.
        if (i > 0 && cp.p.x < curve.GetPoint(0, static_cast<int>(i) - 1).p.x)
          Fail(pa + "/p", place, "the points must be in increasing x order");
        curve.SetPoint(0, static_cast<int>(i), &cp, FALSE, FALSE);
      }
    }
  }

  void LoadNode(Entry& e) {
    INode& node = static_cast<INode&>(*e.object);
    const json& d = *e.data;
    if (d.contains("name")) node.SetName(Text(d["name"], e.pointer + "/name", e.place).c_str());
    if (!d.contains("tm")) return;
    const json& tm = d["tm"];
    if (!tm.is_array() || tm.size() != 4) Fail(e.pointer + "/tm", e.place, "a transform is four rows [x, y, z]");
    // All four rows are overwritten in the loop, so its initial content does not matter. The node
    // gets the matrix only when it is complete; a bad row leaves the transform unset.
    Matrix3 m;
    for (int r = 0; r < 4; ++r) {
      const std::vector<float> row = Floats(tm[r], 3, e.pointer + "/tm/" + std::to_string(r), e.place, "a row [x, y, z]");
      m.SetRow(r, Point3(row[0], row[1], row[2]));
    }
    node.SetNodeTM(m);
  }

  std::string_view text_;
  const ClassDirectory& classes_;
  std::string file_;
  // Filled by Parse and read by Where to turn JSON pointers into lines and columns.
  JsonPositions positions_;
  // Keyed by the file's ids, which may have gaps or be negative. It is complete after the first
  // pass, and from then on entries are filled but not added.
  std::map<long long, Entry> entries_;
  // Nodes made by this load that are still in the scene; the destructor goes by this list when the
  // load fails.
  std::vector<INode*> nodes_;
  std::vector<std::string> warnings_;
  ObjectHolder keeper_;  // every object made, until the root holds what it uses
  bool done_ = false;
};

}  // namespace

// The slot must exist first: SetReference ignores an index past the end, so without the push the
// object would not be stored.
void ObjectHolder::Add(ReferenceTarget* object) {
  objects_.push_back(nullptr);
  ReplaceReference(NumRefs() - 1, object);
}

// Gives null for an index out of range and for a slot that has been emptied, so callers must allow
// for both.
RefTargetHandle ObjectHolder::GetReference(int i) {
  return i >= 0 && i < NumRefs() ? objects_[static_cast<std::size_t>(i)] : nullptr;
}

// Only stores the pointer. New objects are to come in through Add, which makes the slot and goes
// through ReplaceReference.
void ObjectHolder::SetReference(int i, RefTargetHandle rtarg) {
  if (i >= 0 && i < NumRefs()) objects_[static_cast<std::size_t>(i)] = rtarg;
}

std::optional<std::string> SaveScene(ReferenceTarget& root, const ClassDirectory& classes, std::string& error) {
  try {
    // Indented by two spaces, with a newline at the end, so the file reads and compares well as
    // text.
    return Saver(classes).Save(root).dump(2) + "\n";
  } catch (const SceneError& e) {
    error = e.what();
    return std::nullopt;
  }
}

bool SaveSceneFile(const std::filesystem::path& file, ReferenceTarget& root, const ClassDirectory& classes,
                   std::string& error) {
  // The whole text is made before the file is touched, so a scene that can't be saved leaves an
  // existing file as it was.
  const std::optional<std::string> text = SaveScene(root, classes, error);
  return text && files::SafeFile::WriteWhole(file, *text, error);
}

LoadedScene LoadScene(std::string_view text, const ClassDirectory& classes, const std::string& fileName) {
  LoadedScene failed;
  try {
    // When Load throws, the temporary Loader is destroyed before a handler runs, so nodes and
    // objects of the failed load are already gone when the error is filled in.
    return Loader(text, classes, fileName).Load();
  } catch (const SceneError& e) {
    failed.error = e.what();
  } catch (const std::bad_alloc&) {
    failed.error = fileName + ": not enough memory to load the scene";
  } catch (const json::exception& e) {
    // The checks above leave the library nothing to refuse; should one slip, it still fails cleanly.
    failed.error = fileName + ": " + e.what();
  }
  return failed;
}

LoadedScene LoadSceneFile(const std::filesystem::path& file, const ClassDirectory& classes) {
  LoadedScene failed;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // Turns away directories, missing files and devices. A pipe, for example, has no size to check
  // and could keep the read waiting.
  if (!std::filesystem::is_regular_file(status)) {
    failed.error = file.string() + (ec ? ": cannot be read (" + ec.message() + ")" : ": not a regular file, so no scene file");
    return failed;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The limit is tested before any memory is asked for. The shift by 20 turns bytes into MB for
  // the message.
  if (!ec && size > kMaxSceneFileBytes) {
    failed.error = file.string() + ": " + std::to_string(size) + " bytes, more than a scene file can hold (" +
                   std::to_string(kMaxSceneFileBytes >> 20) + " MB)";
    return failed;
  }
  std::string text;
  std::ifstream in(file, std::ios::binary);
  try {
    // As large as it was found: a file that grows meanwhile is not read beyond.
    text.resize(ec ? 0 : static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    failed.error = file.string() + ": not enough memory to load the scene";
    return failed;
  }
  // A file that could not be opened, or that has shrunk since its size was taken, fails here, so a
  // partly read scene does not go on to the parser. An empty file passes and is left for the
  // parser to judge.
  if (ec || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    failed.error = file.string() + ": cannot be read";
    return failed;
  }
  return LoadScene(text, classes, file.string());
}

}  // namespace ostrel::scene
