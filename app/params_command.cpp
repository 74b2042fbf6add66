/*
 * Creates a map of the named class and prints its parameters in one table for each run of slots
 * that share a block. The default column is formatted from the slots of this new object at the
 * host's current time. `made` holds the object until the function returns, so the block pointers
 * in the slots stay usable throughout.
 */
#include "app/params_command.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <vector>

#include "app/new_command.h"
#include "app/scene/param_text.h"
#include "app/scene/utf8.h"
#include "host/core.h"

namespace ostrel::app {

namespace {

std::string Hex(ULONG v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(v));
  return text;
}

// Rows of text printed in columns as wide as their widest cell.
void PrintColumns(std::ostream& out, const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Rows may differ in length: the list of widths only grows, and a new column starts at 0.
      widths.resize(std::max(widths.size(), row.size()));
      widths[i] = std::max(widths[i], row[i].size());
    }
  for (const auto& row : rows) {
    // Each cell but the last is padded to its column's width plus two: where "default" (7) is
    // widest, a cell of 3 gets 6 spaces. Trimming removes what an empty last cell leaves behind.
    std::string line = "  ";
    for (std::size_t i = 0; i < row.size(); ++i)
      line += row[i] + (i + 1 < row.size() ? std::string(widths[i] - row[i].size() + 2, ' ') : "");
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << "\n";
  }
}

}  // namespace

int RunParams(const scene::ClassDirectory& classes, const std::string& className, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<NewMap> made = MakeNewMap(classes, className, error);
  if (!made) {
    err << "ostrel: " << error << "\n";
    return 1;
  }
  const scene::SceneClass* c = made->cls;
  ReferenceTarget* object = &made->map();
  const TimeValue t = GetCOREInterface()->GetTime();
  out << scene::Utf8(c->name) << ", class id (" << Hex(c->classID.PartA()) << ", " << Hex(c->classID.PartB())
      << "): the parameters of a new map. Set them with --set NAME=VALUE.\n";
  const std::vector<scene::ParamSlot> slots = scene::AllParams(*object);
  // The inner loop advances `first`. A slot matches its own block, so each pass takes at least one
  // and the loop ends: slots of blocks A, A, B give tables of two rows and one. Slots of one block
  // must be adjacent to share a table.
  for (std::size_t first = 0; first < slots.size();) {
    IParamBlock2* pb = slots[first].block;
    std::vector<scene::ParamSlot> block;
    for (; first < slots.size() && slots[first].block == pb; ++first) block.push_back(slots[first]);
    // Sorts only the copies, so the grouping in `slots` is not disturbed.
    std::sort(block.begin(), block.end(), [](const auto& a, const auto& b) { return a.def->id < b.def->id; });
    out << "\nBlock " << scene::Utf8(pb->GetDesc()->internalName) << " (id " << pb->ID() << ")\n";
    std::vector<std::vector<std::string>> rows = {{"id", "name", "type", "default", "range"}};
    std::vector<std::string> lists;
    for (const scene::ParamSlot& s : block) {
      // Null for a parameter without list texts; otherwise the value, the range and the choices
      // below all use it.
      const std::vector<std::wstring>* list = classes.ListTexts(*c, *pb->GetDesc(), *s.def);
      std::string type = scene::TypeName(s.def->type);
      if (s.def->flags & P_ANIMATABLE) type += ", animatable";
      if (s.def->flags & P_TRANSIENT) type += ", not saved";
      rows.push_back({std::to_string(s.def->id), scene::QualifiedName(*object, s), type,
                      scene::FormatParamValue(s, t, classes, list), scene::RangeText(*s.def, list)});
      // Kept for after the table, where long choices cannot widen its columns.
      if (list) lists.push_back(scene::Utf8(s.def->internalName) + ": " + scene::ListChoices(*list));
    }
    PrintColumns(out, rows);
    if (!lists.empty()) {
      out << "  Lists (a position or its text):\n";
      for (const std::string& l : lists) out << "    " << l << "\n";
    }
  }
  return 0;
}

}  // namespace ostrel::app
