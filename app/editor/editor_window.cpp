/*
 * Builds and runs the editor's window: a fixed column with swatch, frame field and save buttons on
 * the left, the map's rollouts on the right. Map changes arrive through callbacks from the panel
 * and the document, and redraw the swatch and the title. A frame change sets the host's time first
 * and then passes it to the panel and the rollouts. Closing may ask about unsaved changes, then
 * tears the parts down in a fixed order, which the destructor shares.
 */
#include "app/editor/editor_window.h"

#include <algorithm>

#include "app/editor/window_class.h"
#include "host/core.h"

namespace ostrel::editor {

namespace {

constexpr wchar_t kWindowClass[] = L"OstrelEditorWindow";
constexpr wchar_t kProgram[] = L"ostrel-editor";
constexpr int kMargin = 8;
constexpr int kSwatchSize = 160;
constexpr int kColumnWidth = kSwatchSize + 4;  // the swatch with its sunken edge
constexpr int kRowHeight = 22;
constexpr int kButtonHeight = 24;
constexpr int kMaxFrame = 1000000;
// 2 * 8 + 164 = 180: the column with a margin on either side.
constexpr int kPanelStart = 2 * kMargin + kColumnWidth;

DWORD WindowStyle(bool batch) { return (batch ? WS_POPUP : WS_OVERLAPPEDWINDOW) | WS_CLIPCHILDREN; }

}  // namespace

EditorWindow::EditorWindow(Document& document, const EditorOptions& options) : document_(document), options_(options) {
  RegisterWindowClass(kWindowClass, WindowProc, GetSysColorBrush(COLOR_BTNFACE));
  // Sized once the rollouts are in, which decide how wide and tall it must be.
  CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, kProgram, WindowStyle(options_.batch), 0, 0, 640, 480, nullptr,
                  nullptr, GetModuleHandleW(nullptr), this);
  // WindowProc sets hwnd_ while CreateWindowExW is still running. If creation fails it stays null
  // and neither panel nor swatch exists, so callers must check hwnd() before using them.
  if (!hwnd_) return;

  const TimeValue t = GetCOREInterface()->GetTime();
  // The swatch gets a function instead of `t`, so that a later frame change needs no more than a
  // redraw.
  swatch_ = std::make_unique<Swatch>(hwnd_, kMargin, kMargin, kSwatchSize, document_.map(),
                                     [] { return GetCOREInterface()->GetTime(); });
  MSTR className;
  document_.map().GetClassName(className);
  // The column runs down from here: the class name at 8 + 164 + 8 = 180, the frame row at 204, the
  // buttons at 234, and columnBottom_ at 234 + 24 + 8 = 266.
  int y = kMargin + kColumnWidth + kMargin;
  AddControl(L"Static", className.data(), SS_CENTER | SS_NOPREFIX, -1, kMargin, y, kColumnWidth, 16);
  y += 16 + kMargin;
  AddControl(L"Static", L"Frame:", SS_RIGHT, -1, kMargin, y + 3, 60, 16);
  HWND frameEdit = AddControl(L"CustEdit", L"", WS_TABSTOP, kFrameEditId, kMargin + 64, y, 60, kRowHeight - 2);
  HWND frameSpinner = AddControl(L"SpinnerControl", L"", 0, kFrameSpinnerId, kMargin + 125, y, 12, kRowHeight - 2);
  if (ISpinnerControl* spin = GetISpinner(frameSpinner)) {
    spin->LinkToEdit(frameEdit, EDITTYPE_INT);
    spin->SetLimits(-kMaxFrame, kMaxFrame, FALSE);
    spin->SetScale(1.0f);
    // FALSE keeps the spinner from announcing this value; the handler would call SetFrame, which
    // needs the panel that is made further down.
    spin->SetValue(t / GetTicksPerFrame(), FALSE);
    ReleaseISpinner(spin);
  }
  y += kRowHeight + kMargin;
  const int buttonWidth = (kColumnWidth - kMargin) / 2;
  AddControl(L"Button", L"Save", BS_PUSHBUTTON | WS_TABSTOP, kSaveId, kMargin, y, buttonWidth, kButtonHeight);
  AddControl(L"Button", L"Save As\u2026", BS_PUSHBUTTON | WS_TABSTOP, kSaveAsId, kMargin + buttonWidth + kMargin, y,
             buttonWidth, kButtonHeight);
  columnBottom_ = y + kButtonHeight + kMargin;

  // A provisional size; FitWindow replaces it once the rollouts are known.
  RECT area = {kPanelStart, 0, kPanelStart + 360, 480};
  panel_ = std::make_unique<MtlEditorPanel>(hwnd_, area);
  panel_->SetTime(t);
  panel_->SetMtlChangedCallback([this] { MapChanged(); });
  document_.SetChangedCallback([this] { MapChanged(); });
  // This fills the panel with rollouts, so opening them all and fitting the window have to come
  // after it. The result may be null, which later uses check.
  master_ = document_.map().CreateParamDlg(hwnd_, panel_.get());
  if (options_.expandAll)
    for (int i = 0; i < panel_->NumRollouts(); ++i) panel_->SetRolloutOpen(i, true);
  // The dialogs took the focus, which activates their window. A person's window keeps it, on the
  // window itself, where no control shows it. A program's gives it up: Wine without a window
  // manager takes an active window that moves for one a window manager handles, and waits for
  // that manager for seconds when it closes.
  if (options_.batch) SetActiveWindow(nullptr);
  else SetFocus(hwnd_);
  FitWindow();
  ShowTitle();
  ShowWindow(hwnd_, options_.batch ? SW_SHOWNOACTIVATE : SW_SHOW);
  UpdateWindow(hwnd_);
}

EditorWindow::~EditorWindow() {
  // The document can outlive this window, and its callback holds a pointer to the window object.
  document_.SetChangedCallback(nullptr);
  Destroy();
}

HWND EditorWindow::AddControl(const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int y, int w, int h) {
  HWND control = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return control;
}

// As wide as the widest rollout and its scroll bar. A program's window is tall enough for every
// rollout as it is now open; a person's takes the screen's height and scrolls.
void EditorWindow::FitWindow() {
  int rolloutWidth = 0;
  for (int i = 0; i < panel_->NumRollouts(); ++i) {
    RECT rc;
    if (GetWindowRect(panel_->GetRollout(i).dialog, &rc)) rolloutWidth = std::max(rolloutWidth, static_cast<int>(rc.right - rc.left));
  }
  // With a widest rollout of 330 and a scroll bar of 17 the panel is 347 wide, and the client area
  // 180 + 347 = 527.
  const int panelWidth = rolloutWidth + GetSystemMetrics(SM_CXVSCROLL);
  const int contentHeight = std::max(columnBottom_, panel_->ContentHeight());
  panel_->Move({kPanelStart, 0, kPanelStart + panelWidth, contentHeight});
  RECT frame = {0, 0, kPanelStart + panelWidth, contentHeight};
  const DWORD style = WindowStyle(options_.batch);
  AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
  int x = 0, y = 0, height = frame.bottom - frame.top;
  if (!options_.batch) {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    x = work.left + kMargin;
    y = work.top;
    height = work.bottom - work.top;
  }
  // For a person's window the resulting WM_SIZE trims the panel from its full content height to
  // the height of the client area.
  SetWindowPos(hwnd_, nullptr, x, y, frame.right - frame.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK EditorWindow::WindowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = CreationObject<EditorWindow>(w, msg, lParam);
  // Stored at the first chance, because Handle passes hwnd_ to DefWindowProcW before
  // CreateWindowExW has returned. Messages that come before there is an object get the default
  // handling.
  if (self && msg == WM_NCCREATE) self->hwnd_ = w;
  return self ? self->Handle(msg, wParam, lParam) : DefWindowProcW(w, msg, wParam, lParam);
}

LRESULT EditorWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      // The window is already sized during its creation, before the panel exists. Later only the
      // panel's height follows the window; its width stays as fitted.
      if (panel_) {
        RECT rc;
        GetWindowRect(panel_->GetHWnd(), &rc);
        panel_->Move({kPanelStart, 0, kPanelStart + (rc.right - rc.left), HIWORD(lParam)});
      }
      return 0;
    case CC_SPINNER_CHANGE:
      if (LOWORD(wParam) == kFrameSpinnerId)
        if (ISpinnerControl* spin = GetISpinner(reinterpret_cast<HWND>(lParam))) {
          SetFrame(spin->GetIVal());
          ReleaseISpinner(spin);
        }
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSaveId) Save();
      if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSaveAsId) SaveAs();
      return 0;
    case WM_CLOSE:
      // Not left to DefWindowProcW, which would destroy the window without asking.
      Close();
      return 0;
    case WM_NCDESTROY: {
      // The last message of the window: the link to this object is cut, and hwnd_ becomes null
      // before closed() runs, so the callback sees a closed window.
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      if (options_.closed) options_.closed();
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

void EditorWindow::SetFrame(int frame) {
  // With 160 ticks per frame, frame 10 is time 1600. The host's time is set first because the
  // swatch reads it when it redraws.
  const TimeValue t = frame * GetTicksPerFrame();
  GetCOREInterface()->SetTime(t);
  panel_->SetTime(t);
  if (master_) master_->SetTime(t);
  swatch_->Invalidate();
}

bool EditorWindow::Save() { return document_.file().empty() ? SaveAs() : SaveTo(document_.file()); }

bool EditorWindow::SaveAs() {
  if (!options_.questions) return false;
  const std::optional<std::filesystem::path> file = options_.questions->AskWhereToSave(hwnd_, document_.SuggestedFile());
  return file && SaveTo(*file);
}

bool EditorWindow::SaveTo(const std::filesystem::path& file) {
  std::string error;
  if (!document_.SaveAs(file, error)) {
    if (options_.questions) options_.questions->Tell(hwnd_, error);
    return false;
  }
  // A save clears the modified flag without calling the changed callback, so the title's star is
  // removed here.
  ShowTitle();
  return true;
}

bool EditorWindow::Close() {
  if (document_.modified() && options_.questions) {
    switch (options_.questions->AskToSave(hwnd_, document_.Title())) {
      case Questions::Answer::Save:
        // A failed save, or a cancelled choice of file, keeps the window open so the changes are
        // not lost.
        if (!Save()) return false;
        break;
      case Questions::Answer::Discard:
        break;
      case Questions::Answer::Cancel:
        return false;
    }
  }
  Destroy();
  return true;
}

// The rollouts go first, while the map and every window they use still exist.
void EditorWindow::Destroy() {
  if (master_) master_->DeleteThis();
  master_ = nullptr;
  panel_.reset();
  swatch_.reset();
  // WM_NCDESTROY sets hwnd_ to null during this call, so a second Destroy, as from the destructor
  // after Close, does nothing.
  if (hwnd_) DestroyWindow(hwnd_);
}

void EditorWindow::MapChanged() {
  // The swatch is gone after Destroy, while the document's callback stays set until the
  // destructor.
  if (swatch_) swatch_->Invalidate();
  ShowTitle();
}

void EditorWindow::ShowTitle() {
  const std::wstring title = document_.Title() + (document_.modified() ? L" *" : L"") + L" - " + kProgram;
  SetWindowTextW(hwnd_, title.c_str());
}

}  // namespace ostrel::editor
