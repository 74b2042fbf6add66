/*
 * Reads the rollouts of a material editor panel from their live windows and returns them as JSON.
 * The walk goes from the panel to each rollout's dialog and on to the dialog's child windows, and
 * what is read from a child depends on its window class. Standard controls answer window messages,
 * while swatches and custom buttons are asked through the host's interfaces. A custom button's
 * window does not tell whether it can be checked, so that comes from the object's parameter
 * blocks.
 */
#include "app/editor/describe.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/scene/utf8.h"
#include "host/core.h"
#include "host/paramblock.h"

namespace ostrel::editor {

namespace {

// Window classes by the names they are registered with; the resource compiler writes a dialog
// template's custom classes in capitals, and Windows compares class names regardless of case.
constexpr const wchar_t* kClassNames[] = {L"CustEdit", L"SpinnerControl", L"CustButton", L"ColorSwatch",
                                          L"CustGradient", L"ComboBox", L"Button", L"Static",
                                          L"Edit", L"ListBox", L"ScrollBar"};

// Returns the spelling used in kClassNames, so the exact comparisons in DescribeControl work:
// COMBOBOX comes back as ComboBox. A class outside the table keeps its own name.
std::wstring ClassOf(HWND w) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  for (const wchar_t* known : kClassNames)
    if (lstrcmpiW(name, known) == 0) return known;
  return name;
}

std::wstring WindowText(HWND w) {
  // One extra character leaves room for the terminator. The reported length may exceed the real
  // one, so the text is then cut to the count actually copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(w)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(w, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ListItem(HWND combo, LRESULT i) {
  // CB_ERR is negative, so a failed length query still leaves a buffer of one character, and a
  // failed read gives an empty string.
  std::wstring text(static_cast<size_t>(std::max<LRESULT>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0), 0)) + 1, L'\0');
  const LRESULT n = SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(std::max<LRESULT>(n, 0)));
  return text;
}

bool IsCheckBox(HWND button) {
  // The button type is one value in the low style bits, not a set of flags, so it is masked out
  // and compared whole.
  switch (GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return true;
    default:
      return false;
  }
}

// The ids of the check buttons in the rollout of one of the object's blocks shown by `dialog`:
// a custom button is a check button only because its block's description makes it one.
std::set<int> CheckButtonIds(ReferenceTarget& object, HWND dialog) {
  std::set<int> ids;
  for (int b = 0; b < object.NumParamBlocks(); ++b) {
    IParamBlock2* pb = object.GetParamBlock(b);
    IParamMap2* map = pb ? pb->GetMap() : nullptr;
    // Control ids are unique only within a dialog, so blocks shown elsewhere must not add theirs.
    if (!map || map->GetHWnd() != dialog) continue;
    const ParamBlockDesc2& desc = *pb->GetDesc();
    for (int i = 0; i < desc.Count(); ++i) {
      const ParamDef& def = *desc.GetParamDefByIndex(i);
      if (def.ui.control == ControlType::CheckButton) ids.insert(def.ui.ctrlIds[0]);
    }
  }
  return ids;
}

nlohmann::ordered_json DescribeControl(HWND w, const std::set<int>& checkButtons) {
  const int id = GetDlgCtrlID(w);
  const std::wstring cls = ClassOf(w);
  nlohmann::ordered_json control = {{"id", id}, {"class", scene::Utf8(cls)}, {"enabled", IsWindowEnabled(w) != FALSE}};
  if (cls == L"ComboBox") {
    const LRESULT selection = SendMessageW(w, CB_GETCURSEL, 0, 0);
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (LRESULT i = 0, n = SendMessageW(w, CB_GETCOUNT, 0, 0); i < n; ++i) items.push_back(scene::Utf8(ListItem(w, i)));
    // With nothing selected CB_GETCURSEL gives CB_ERR, which becomes an empty text and a selection
    // of -1.
    control["text"] = selection >= 0 ? scene::Utf8(ListItem(w, selection)) : "";
    control["items"] = std::move(items);
    control["selection"] = selection >= 0 ? static_cast<int>(selection) : -1;
  } else if (cls == L"ColorSwatch") {
    if (IColorSwatch* swatch = GetIColorSwatch(w)) {
      const AColor c = swatch->GetAColor();
      control["color"] = {c.r, c.g, c.b};
      ReleaseIColorSwatch(swatch);
    }
  } else if (cls == L"CustEdit" || cls == L"Edit" || cls == L"CustButton" || cls == L"Button" || cls == L"Static") {
    control["text"] = scene::Utf8(WindowText(w));
  }
  // A separate test rather than another branch above, so that a check box has both its text and
  // its state. A three-state box in its indeterminate state is reported as not checked.
  if (cls == L"Button" && IsCheckBox(w)) {
    control["checked"] = SendMessageW(w, BM_GETCHECK, 0, 0) == BST_CHECKED;
  } else if (cls == L"CustButton" && checkButtons.count(id)) {
    if (ICustButton* button = GetICustButton(w)) {
      control["checked"] = button->IsChecked() != FALSE;
      ReleaseICustButton(button);
    }
  }
  return control;
}

}  // namespace

nlohmann::ordered_json DescribeRollouts(const MtlEditorPanel& panel, ReferenceTarget& object) {
  nlohmann::ordered_json rollouts = nlohmann::ordered_json::array();
  for (int i = 0; i < panel.NumRollouts(); ++i) {
    const RolloutInfo info = panel.GetRollout(i);
    const std::set<int> checkButtons = CheckButtonIds(object, info.dialog);
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    // Labels and other controls created with the id -1 cannot be told apart by id and are left
    // out.
    for (HWND w = GetWindow(info.dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (GetDlgCtrlID(w) != -1) controls.push_back(DescribeControl(w, checkButtons));
    rollouts.push_back({{"title", scene::Utf8(info.title.str())}, {"open", info.open}, {"controls", std::move(controls)}});
  }
  return {{"rollouts", std::move(rollouts)}};
}

}  // namespace ostrel::editor
