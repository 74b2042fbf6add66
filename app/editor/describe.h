// The editor's rollouts as data, for `ostrel-editor --describe`: what a person would see in them.
#pragma once

#include <nlohmann/json.hpp>

#include "host/mtl_editor.h"
#include "host/reference.h"

namespace ostrel::editor {

// {"rollouts": [{"title": ..., "open": ..., "controls": [...]}, ...]}, top to bottom. Every
// control with an id, in dialog order: "id", "class" (the window class as the host registers
// it), "enabled"; "text" for edits, buttons, labels and lists (the selected item); "items" and
// "selection" (-1 for none) for lists; "checked" for check boxes and the check buttons of
// `object`'s blocks; "color" (r, g, b in 0..1) for colour swatches.
nlohmann::ordered_json DescribeRollouts(const MtlEditorPanel& panel, ReferenceTarget& object);

}  // namespace ostrel::editor
