// The rollout pages as the built module carries them: each dialog template is read back from
// OstrelNoise.dlt and checked against what its rollout needs. The host binds controls by id and
// window class, so every control a rollout uses must be there with the right class; a person reads
// the labels and group boxes, so their texts, places and order are checked too.
#include <gtest/gtest.h>

#ifndef _WIN32

// Outside Windows this one test stands for the whole suite, so a run reports a skip with its
// reason instead of showing no dialog tests at all.
TEST(DialogTemplates, AreWindowsResources) {
  GTEST_SKIP() << "dialog templates are Windows resources: the Linux module has none and opens no rollout";
}

#else

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "host/paramblock.h"

namespace ostrel {
namespace {

// ---- Reading the templates -------------------------------------------------------------------

// One control of a template, in dialog units. A predefined class given by its ordinal carries its
// name (Button, Edit, Static, ListBox, ScrollBar, ComboBox).
struct Control {
  // The template stores the id as an unsigned 32-bit number and the reader casts it to int, so an
  // id of 0xFFFFFFFF becomes -1. Nothing here requires ids to be unique within a page.
  int id = 0;
  std::wstring windowClass;
  std::wstring text;
  // The low bits hold a type number whose meaning depends on the window class, so test the class
  // before masking them, as IsKind and IsGroupBox do.
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

// Holds copies of all numbers and texts, with no pointer into the resource, so a Dialog does not
// depend on the module staying loaded.
struct Dialog {
  DWORD style = 0;
  int cx = 0, cy = 0;
  int pointSize = 0;
  std::wstring font;
  std::wstring caption;
  std::vector<Control> controls;

  // The first control in template order wins when an id occurs twice. The pointer refers into the
  // controls vector, so it holds only while that vector is neither changed nor destroyed.
  const Control* Find(int id) const {
    for (const Control& c : controls)
      if (c.id == id) return &c;
    return nullptr;
  }
};

std::wstring Lower(std::wstring s) {
  for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
  return s;
}

// An ordinal outside the six known ones becomes its decimal number after a hash sign, so 0x86
// gives "#134". Such a name equals no class name compared in these tests and still shows up
// readably in a failure message.
std::wstring PredefinedClass(WORD ordinal) {
  switch (ordinal) {
    case 0x80: return L"Button";
    case 0x81: return L"Edit";
    case 0x82: return L"Static";
    case 0x83: return L"ListBox";
    case 0x84: return L"ScrollBar";
    case 0x85: return L"ComboBox";
    default: return L"#" + std::to_wstring(ordinal);
  }
}

// Walks an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items); a read past
// the end of the resource marks the template as broken instead of reading on.
class TemplateReader {
 public:
  // The caller keeps the memory alive; the reader only moves p_ from begin_ towards end_. begin_
  // is kept because alignment is counted from the start of the template, not from the memory
  // address.
  TemplateReader(const BYTE* data, DWORD size) : begin_(data), p_(data), end_(data + size) {}

  bool ok() const { return ok_; }
  WORD Word() { return Read<WORD>(); }
  DWORD Dword() { return Read<DWORD>(); }
  // Positions and sizes are signed 16-bit values. The cast to short keeps the sign, so the word
  // 0xFFFF reads as -1 and not as 65535.
  int Short() { return static_cast<short>(Read<WORD>()); }
  BYTE Byte() { return Read<BYTE>(); }
  // A skip longer than the rest of the data clears ok_ and parks p_ at the end. Because ok_ is
  // never set again, each later skip stays at the end too.
  void Skip(DWORD bytes) {
    if (static_cast<DWORD>(end_ - p_) < bytes) ok_ = false;
    p_ = ok_ ? p_ + bytes : end_;
  }
  // At offset 26 the remainder is 2 and two bytes are skipped. At offset 28 the inner term is 4,
  // which the outer modulo turns into 0, so an aligned position does not move.
  void AlignToDword() { Skip(static_cast<DWORD>((4 - (p_ - begin_) % 4) % 4)); }

  // Nothing (a zero word), an ordinal (0xFFFF, then the number) or a zero-terminated text.
  std::wstring NameOrOrdinal(bool isClass) {
    // This first word decides the form. For a text it is already the first character, which is why
    // the loop below starts from it instead of reading again.
    const WORD first = Word();
    if (first == 0xFFFF) {
      const WORD ordinal = Word();
      return isClass ? PredefinedClass(ordinal) : L"#" + std::to_wstring(ordinal);
    }
    std::wstring text;
    // A failed read returns 0, so a text without its terminator ends at the end of the resource,
    // with ok_ false. A first word of zero skips the loop and gives the empty text.
    for (WORD c = first; ok_ && c != 0; c = Word()) text += static_cast<wchar_t>(c);
    return text;
  }

 private:
  template <typename T>
  T Read() {
    // Stays zero when too few bytes are left, so callers can go on through a broken template with
    // harmless values and ask ok() once at the end.
    T value{};
    if (static_cast<size_t>(end_ - p_) < sizeof(T)) {
      ok_ = false;
      // Moving to the end makes every later read fail as well. Otherwise a smaller read could
      // still succeed on the leftover bytes and return data from the wrong field.
      p_ = end_;
      return value;
    }
    // Copied bytewise because p_ need not be aligned for T; a direct cast and dereference would
    // depend on alignment that the template does not promise for each field.
    std::memcpy(&value, p_, sizeof(T));
    p_ += sizeof(T);
    return value;
  }

  const BYTE* begin_;
  const BYTE* p_;
  const BYTE* end_;
  bool ok_ = true;
};

// The template of dialog `id`, or a message that says why there is none.
struct ReadResult {
  // Exactly one of the two members carries the outcome: a dialog with an empty error, or no dialog
  // and the reason. Template turns the reason into a test failure.
  std::optional<Dialog> dialog;
  std::string error;
};

// Every call on the reader moves its position, so the order of the calls is the layout of the
// template. Values that no test needs are still read and dropped; leaving one out would shift all
// the fields after it.
ReadResult ReadDialog(HMODULE module, int id) {
  // The wide form of the type number fits FindResourceW whether or not UNICODE is defined, while
  // the type of the RT_DIALOG macro changes with that setting.
  HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(5));  // RT_DIALOG
  if (!resource) return {std::nullopt, "no dialog resource"};
  const DWORD size = SizeofResource(module, resource);
  HGLOBAL loaded = LoadResource(module, resource);
  // The locked memory belongs to the loaded module and needs no unlock or release of its own, but
  // it must not be read after FreeLibrary.
  const auto* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
  if (!data) return {std::nullopt, "the resource does not load"};

  TemplateReader in(data, size);
  Dialog dialog;
  const WORD version = in.Word();
  const WORD signature = in.Word();
  // A template in the older format begins with its style instead of these two words and has other
  // field sizes, so reading on would give nonsense. A resource too short for both words also ends
  // here, since failed reads return 0.
  if (version != 1 || signature != 0xFFFF) return {std::nullopt, "not an extended dialog template"};
  in.Dword();  // help id
  in.Dword();  // extended style
  dialog.style = in.Dword();
  const WORD count = in.Word();
  in.Short();  // x and y of a rollout page are the host's
  in.Short();
  dialog.cx = in.Short();
  dialog.cy = in.Short();
  in.NameOrOrdinal(false);  // menu
  in.NameOrOrdinal(true);   // window class
  dialog.caption = in.NameOrOrdinal(false);
  // The font fields are present only when this style bit is set. Reading them without it would
  // take the bytes of the first control for a font.
  if (dialog.style & DS_SETFONT) {
    dialog.pointSize = in.Word();
    in.Word();  // weight
    in.Byte();  // italic
    in.Byte();  // character set
    dialog.font = in.NameOrOrdinal(false);
  }
  // Stopping at the first failed read keeps a wrong count, which can be as high as 65535, from
  // filling the vector with empty controls.
  for (WORD i = 0; i < count && in.ok(); ++i) {
    // Each item starts on a four-byte boundary, counted from the start of the template. The texts
    // and creation data before it may end anywhere, so this step is needed before the first item
    // as well.
    in.AlignToDword();
    Control c;
    in.Dword();  // help id
    in.Dword();  // extended style
    c.style = in.Dword();
    c.x = in.Short();
    c.y = in.Short();
    c.cx = in.Short();
    c.cy = in.Short();
    c.id = static_cast<int>(in.Dword());
    c.windowClass = in.NameOrOrdinal(true);
    c.text = in.NameOrOrdinal(false);
    // The inner call reads the byte count and moves past it, then Skip passes that many bytes.
    // With a count of zero the position stays right behind the count.
    in.Skip(in.Word());  // creation data
    dialog.controls.push_back(c);
  }
  // One check after the loop covers all reads above, since ok() stays false after the first
  // failure. A half-read control may already be in the list, so the whole dialog is dropped with
  // it.
  if (!in.ok()) return {std::nullopt, "the template is cut short"};
  return {dialog, ""};
}

// ---- What the rollouts need ------------------------------------------------------------------

enum class Kind { Edit, Spinner, SpinnerPair, ColorSwatch, CustButton, CheckBox, Frame, Ramp };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Edit: return "CustEdit edit";
    case Kind::Spinner: return "SpinnerControl spinner";
    case Kind::SpinnerPair: return "edit and spinner";
    case Kind::ColorSwatch: return "ColorSwatch swatch";
    case Kind::CustButton: return "CustButton button";
    case Kind::CheckBox: return "automatic check box";
    case Kind::Frame: return "static frame";
    case Kind::Ramp: return "CustGradient ramp";
  }
  // Reached only for a value that is none of the enumerators; a new kind needs its own case above,
  // or its failure messages will show just this.
  return "?";
}

// Window class names match regardless of case (the resource compiler writes them in capitals).
bool HasClass(const Control& c, const wchar_t* windowClass) { return Lower(c.windowClass) == Lower(windowClass); }

// Tests one control against one kind. SpinnerPair describes two controls, so it matches nothing
// here; the caller must first split a pair into Edit and Spinner.
bool IsKind(const Control& c, Kind kind) {
  switch (kind) {
    case Kind::Edit: return HasClass(c, L"CustEdit");
    case Kind::Spinner: return HasClass(c, L"SpinnerControl");
    case Kind::ColorSwatch: return HasClass(c, L"ColorSwatch");
    case Kind::CustButton: return HasClass(c, L"CustButton");
    // The button type is a number in the masked bits, not a set of flags, so it is compared whole.
    // A group box has type 7, which contains both bits of the automatic check box, type 3, and a
    // plain bit test would accept it.
    case Kind::CheckBox: return HasClass(c, L"Button") && (c.style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    case Kind::Frame: return HasClass(c, L"Static");
    case Kind::Ramp: return HasClass(c, L"CustGradient");
    case Kind::SpinnerPair: break;
  }
  return false;
}

bool IsGroupBox(const Control& c) { return HasClass(c, L"Button") && (c.style & BS_TYPEMASK) == BS_GROUPBOX; }
// A static control without text is no label, so an empty frame such as the one for the curve
// control can never satisfy a search for a text.
bool IsLabel(const Control& c) { return HasClass(c, L"Static") && !c.text.empty(); }
bool IsComboBox(const Control& c) { return HasClass(c, L"ComboBox"); }

constexpr int kRolloutWidth = 217;

// The rollout pages and their heights.
struct PageHeight {
  int dialog;
  int height;
};
// This table decides which pages are loaded, besides the unused ones, and which are checked for
// overlaps. A page named in any table below must be listed here, or Template reports it as
// unknown.
constexpr PageHeight kPages[] = {{103, 258}, {104, 308}, {105, 148}, {106, 79}, {108, 176},
                           {109, 407}, {113, 27},  {114, 314}, {115, 200}, {116, 166}};
// Pages the module carries that no rollout shows.
constexpr int kUnusedPages[] = {110, 111, 112};

// Every control each rollout names, by kind; spinner pairs list each edit before its spinner.
struct Named {
  int dialog;
  Kind kind;
  // For SpinnerPair the position in the list sets the kind: even positions are edits and odd ones
  // are spinners. Leaving out a single id shifts the expected kind of every id after it.
  std::vector<int> ids;
};
// Ids are unique only to a page, not to the module: 1036 is a spinner's edit in dialogs 103, 106,
// 109 and 114, so an id is always looked up together with its dialog.
const Named kNamed[] = {
    // Noise map: Parameters.
    {103, Kind::SpinnerPair, {1147, 1148, 1155, 1156, 1153, 1154, 1145, 1146, 1278, 1280, 1053, 1054, 1055, 1056,
                              1057, 1058, 1059, 1060, 1143, 1144, 1074, 1075, 1068, 1069, 1072, 1073, 1070, 1071,
                              1036, 1037}},
    {103, Kind::ColorSwatch, {1149, 1150}},
    {103, Kind::CustButton, {1157, 1158, 1039, 1038}},
    {103, Kind::CheckBox, {1117, 1125, 1260}},
    // Gradient map: Parameters.
    {104, Kind::SpinnerPair, {1092, 1093, 1094, 1095, 1203, 1204, 1201, 1202, 1089, 1090, 1219, 1220, 1041, 1042}},
    {104, Kind::ColorSwatch, {1091}},
    {104, Kind::CustButton, {1096, 1142, 1133, 1034}},
    {104, Kind::CheckBox, {1206, 1195, 1197, 1198, 1199, 1035}},
    {104, Kind::Ramp, {1079}},
    // Curve parameters.
    {105, Kind::CheckBox, {1052}},
    {105, Kind::Frame, {1033}},
    // Distortion map: Parameters.
    {106, Kind::CustButton, {1101, 1039, 1040}},
    {106, Kind::SpinnerPair, {1036, 1037}},
    {106, Kind::CheckBox, {1260}},
    // Noise map: Map parameters.
    {108, Kind::CustButton, {1101, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1102, 1103, 1104, 1105, 1106}},
    {108, Kind::CheckBox, {1117, 1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1118, 1119, 1120, 1121, 1122}},
    // Tile map: Parameters.
    {109, Kind::SpinnerPair, {1242, 1243, 1244, 1246, 1238, 1240, 1048, 1050, 1044, 1046, 1245, 1247, 1239, 1241,
                              1049, 1051, 1045, 1047, 1236, 1237, 1031, 1032, 1261, 1264, 1165, 1167, 1169, 1171,
                              1222, 1224, 1226, 1228, 1192, 1193, 1262, 1265, 1036, 1037}},
    {109, Kind::CheckBox, {1030, 1134, 1066, 1067, 1194, 1135, 1260, 1117, 1125, 1126}},
    {109, Kind::CustButton, {1097, 1098, 1039, 1040, 1157, 1158, 1159}},
    {109, Kind::ColorSwatch, {1149, 1150, 1151}},
    {109, Kind::Edit, {1183}},
    // Tile map: Map parameters.
    {113, Kind::CustButton, {1101, 1109}},
    {113, Kind::CheckBox, {1117, 1125}},
    // Wood map: Parameters.
    {114, Kind::SpinnerPair, {1274, 1275, 1233, 1234, 1257, 1258, 1255, 1256, 1188, 1189, 1186, 1187, 1190, 1191,
                              1009, 1010, 1005, 1006, 1007, 1008, 1087, 1088, 1085, 1086, 1272, 1273, 1077, 1078,
                              1253, 1254, 1251, 1252, 1219, 1220, 1036, 1037, 1217, 1218}},
    {114, Kind::CustButton, {1099, 1039, 1040, 1157, 1158, 1159}},
    {114, Kind::CheckBox, {1260, 1117, 1125, 1126}},
    {114, Kind::ColorSwatch, {1149, 1150, 1151}},
    // Wood map: Map parameters.
    {115, Kind::CustButton, {1101, 1109, 1110, 1111, 1112, 1113, 1114, 1115, 1116, 1102, 1103, 1104, 1105, 1106,
                             1107, 1108}},
    {115, Kind::CheckBox, {1117, 1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1118, 1119, 1120, 1121, 1122,
                           1123, 1124}},
    // Mapping.
    {116, Kind::SpinnerPair, {1028, 1029, 1164, 1166, 1168, 1170, 1172, 1174, 1221, 1223, 1225, 1227, 1229, 1231,
                              1011, 1013, 1015, 1017, 1019, 1021, 1219, 1220, 1165, 1167, 1169, 1171, 1173, 1175,
                              1222, 1224, 1226, 1228, 1230, 1232, 1012, 1014, 1016, 1018, 1020, 1022, 1061, 1065}},
    {116, Kind::CheckBox, {1196, 1197, 1198}},
    {116, Kind::CustButton, {1097}},
};

// Every list and the number of items its rollout procedure adds to it.
struct List {
  int dialog;
  int id;
  // Must follow the number of entries the rollout adds, because the least height of the list is
  // worked out from it.
  int items;
};
constexpr List kLists[] = {
    {103, 1043, 3}, {103, 1152, 7}, {103, 1277, 6},  {103, 1076, 8},  {104, 1083, 9},  {104, 1080, 5},  {104, 1084, 10},
    {104, 1081, 12}, {104, 1082, 3}, {104, 1200, 4}, {109, 1259, 12}, {109, 1235, 4}, {109, 1214, 4}, {109, 1025, 6},
    {114, 1276, 4}, {116, 1259, 5}, {116, 1248, 5},  {116, 1249, 5},  {116, 1250, 5},
};

// Where a rollout puts a control: the group box it stands in and the label that names it, left of
// it on its row or above it as a column heading; null where the rollout says nothing.
enum class Place { Left, Above };
struct Placing {
  int dialog;
  // A null group or label leaves out that one check; the control itself must exist in either case.
  const wchar_t* group;
  const wchar_t* label;
  int control;
  Place place = Place::Left;
};
// A control may have several rows. In dialog 109, control 1165 must stand below the heading
// "Random offset" and also to the right of its own row label.
const Placing kPlacings[] = {
    {103, L"General", L"Size:", 1147},
    {103, L"General", L"Low:", 1155},
    {103, L"General", L"High:", 1153},
    {103, L"Noise Function", L"UVW:", 1043},
    {103, L"Noise Function", L"Noise Type:", 1152},
    {103, L"Noise Function", L"Phase:", 1145},
    {103, L"Noise Function", L"Spread:", 1278},
    {103, L"Noise Function", L"F1:", 1053},
    {103, L"Noise Function", L"F2:", 1055},
    {103, L"Noise Function", L"F3:", 1057},
    {103, L"Noise Function", L"F4:", 1059},
    {103, L"Noise Function", L"Distance:", 1277},
    {103, L"Noise Fractal", L"Fractal Type:", 1076},
    {103, L"Noise Fractal", L"Levels:", 1143},
    {103, L"Noise Fractal", L"Offset:", 1074},
    {103, L"Noise Fractal", L"Gain:", 1068},
    {103, L"Noise Fractal", L"Lacunarity:", 1072},
    {103, L"Noise Fractal", L"Exponent:", 1070},
    {103, L"Mix", L"Color #1", 1149},
    {103, L"Mix", L"Color #2", 1150},
    {103, L"Mix", nullptr, 1157},
    {103, L"Mix", nullptr, 1158},
    {103, L"Mix", nullptr, 1117},
    {103, L"Mix", nullptr, 1125},
    {103, L"Distortion", L"Use distortion:", 1260},
    {103, L"Distortion", L"Strength:", 1036},
    {103, L"Distortion", nullptr, 1039},
    {103, L"Distortion", nullptr, 1038},
    {104, L"Key parameters", L"Number:", 1092},
    {104, L"Key parameters", L"Position:", 1094},
    {104, L"Key parameters", L"Map:", 1096},
    {104, L"Key parameters", L"Color:", 1091},
    {104, L"Gradient", L"Type:", 1083},
    {104, L"Gradient", L"UVW Type:", 1084},
    {104, L"Gradient", L"Interpolation:", 1080},
    {104, L"Gradient", L"Reverse:", 1206},
    {104, L"Gradient Range", L"Range:", 1200},
    {104, L"Gradient Range", L"Min:", 1203},
    {104, L"Gradient Range", L"Max:", 1201},
    {104, L"Normal / Distance", L"Object:", 1142},
    {104, L"Normal / Distance", L"Normal:", 1081},
    {104, L"Normal / Distance", L"IOR:", 1089},
    {104, L"Normal / Distance", L"Fall off:", 1082},
    {104, L"Mapped", L"Map:", 1133},
    {104, L"Random", L"Seed:", 1219},
    {104, L"Random", L"MatID:", 1195},
    {104, L"Random", L"Obj.:", 1197},
    {104, L"Random", L"Particle:", 1198},
    {104, L"Random", L"Tile:", 1199},
    {104, L"Distortion", nullptr, 1035},
    {104, L"Distortion", L"Str:", 1041},
    {104, L"Distortion", L"Distortion:", 1034},
    {105, nullptr, L"Use function curve:", 1052},
    {106, L"Distortion", L"Use distortion:", 1260},
    {106, L"Distortion", L"Strength:", 1036},
    {106, L"Distortion", nullptr, 1039},
    {106, L"Distortion", nullptr, 1040},
    {108, nullptr, L"Size", 1101},
    {108, nullptr, L"Threshold low", 1109},
    {108, nullptr, L"Threshold high", 1110},
    {108, nullptr, L"Phase", 1111},
    {108, nullptr, L"Spread", 1112},
    {108, nullptr, L"F1", 1113},
    {108, nullptr, L"F2", 1114},
    {108, nullptr, L"F3", 1115},
    {108, nullptr, L"F4", 1116},
    {108, nullptr, L"Levels", 1102},
    {108, nullptr, L"Offset", 1103},
    {108, nullptr, L"Gain", 1104},
    {108, nullptr, L"Lacunarity", 1105},
    {108, nullptr, L"Exponent", 1106},
    {109, L"Tiling", L"Size:", 1242},
    {109, L"Tiling", L"Pattern:", 1259},
    {109, L"Tiling", L"Tile width:", 1244},
    {109, L"Tiling", L"\u00b1 %:", 1245},
    {109, L"Tiling", L"Tile height:", 1238},
    {109, L"Tiling", L"\u00b1 %:", 1239},
    {109, L"Tiling", L"Edge width:", 1048},
    {109, L"Tiling", L"\u00b1 %:", 1049},
    {109, L"Tiling", L"Edge height:", 1044},
    {109, L"Tiling", L"\u00b1 %:", 1045},
    {109, L"Tiling", L"Soften:", 1235},
    {109, L"Tiling", L"Soften radius:", 1236},
    {109, L"Tiling", L"Round corners:", 1030},
    {109, L"Tiling", L"Round radius:", 1031},
    // "Color #2" holds the third colour and "Edge" the second.
    {109, L"Colors", L"Color #1", 1149},
    {109, L"Colors", L"Color #2", 1151},
    {109, L"Colors", L"Edge", 1150},
    {109, L"Colors", nullptr, 1157},
    {109, L"Colors", nullptr, 1159},
    {109, L"Colors", nullptr, 1158},
    {109, L"Colors", nullptr, 1117},
    {109, L"Colors", nullptr, 1126},
    {109, L"Colors", nullptr, 1125},
    {109, L"Colors", nullptr, 1098},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Enable tile mapping:", 1134},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Channel:", 1261},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Auto scaling:", 1025},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Random offset", 1165, Place::Above},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Random size", 1222, Place::Above},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Random rotation", 1214, Place::Above},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"\u00b1X:", 1165},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"+X:", 1222},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"\u00b1Y:", 1169},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"+Y:", 1226},
    {109, L"Tile UV Mapping (Color #1 and #2)", nullptr, 1192},
    {109, L"Tile UV Mapping (Color #1 and #2)", nullptr, 1097},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Random flip x-axis:", 1066},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Random flip y-axis:", 1067},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Enable center mapping:", 1135},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Channel:", 1262},
    {109, L"Tile UV Mapping (Color #1 and #2)", L"Randomize Varitex and OstrelGradient:", 1194},
    {109, L"Custom Bond Pattern", nullptr, 1183},
    {109, L"Distortion", L"Use distortion:", 1260},
    {109, L"Distortion", L"Strength:", 1036},
    {109, L"Distortion", nullptr, 1039},
    {109, L"Distortion", nullptr, 1040},
    {113, nullptr, L"Soften radius", 1101},
    {113, nullptr, L"Round radius", 1109},
    {115, nullptr, L"Size", 1101},
    {115, nullptr, L"Threshold low", 1109},
    {115, nullptr, L"Threshold high", 1110},
    {115, nullptr, L"Skew", 1111},
    {115, nullptr, L"Width variation", 1112},
    {115, nullptr, L"Gain variation", 1113},
    {115, nullptr, L"Trunk strength", 1114},
    {115, nullptr, L"Trunk frequency", 1115},
    {115, nullptr, L"Radial strength", 1116},
    {115, nullptr, L"Radial frequency", 1102},
    {115, nullptr, L"Radial z strength", 1103},
    {115, nullptr, L"Angular strength", 1104},
    {115, nullptr, L"Angular frequency", 1105},
    {115, nullptr, L"Angular radius", 1106},
    {115, nullptr, L"Grain strength", 1107},
    {115, nullptr, L"Grain frequency", 1108},
    {116, nullptr, L"Type:", 1259},
    {116, nullptr, L"Channel:", 1028},
    {116, nullptr, L"Filtering strength:", 1061},
    {116, L"Transform", L"Offset", 1164, Place::Above},
    {116, L"Transform", L"Size", 1221, Place::Above},
    {116, L"Transform", L"Angle \u00b0", 1011, Place::Above},
    {116, L"Transform", L"Tiling", 1248, Place::Above},
    {116, L"Transform", L"X:", 1164},
    {116, L"Transform", L"Y:", 1168},
    {116, L"Transform", L"Z:", 1172},
    {116, L"Variance", L"\u00b1X:", 1165},
    {116, L"Variance", L"\u00b1Y:", 1169},
    {116, L"Variance", L"\u00b1Z:", 1173},
    {116, L"Variance", L"Seed:", 1219},
    {116, L"Variance", L"Material:", 1196},
    {116, L"Variance", L"Object:", 1197},
    {116, L"Variance", L"Particle:", 1198},
};

// Texts that name no single control.
struct Text {
  int dialog;
  const wchar_t* text;
};
// Each entry must equal the whole text of one label somewhere on the page; where it stands is not
// checked.
const Text kTexts[] = {
    {109, L"Center mapping for solid"},
    {109, L"color for each tile."},
    {109, L"offset, height, width1, width2, ... / offset, height, width1 ..."},
    {109, L"Negative offset will be multiplied by row number try: -.25,1,1"},
    {116, L"OstrelMaps 3.05"},
};

// The group boxes of a page, top to bottom.
struct Groups {
  int dialog;
  std::vector<std::wstring> texts;
};
// The lists are compared whole, so a missing, additional or renamed box fails as well as a changed
// order. A page without a row here is not held to any list.
const Groups kGroups[] = {
    {103, {L"General", L"Noise Function", L"Noise Fractal", L"Mix", L"Distortion"}},
    {104,
     {L"Key parameters", L"Gradient", L"Gradient Range", L"Normal / Distance", L"Mapped", L"Random", L"Distortion"}},
    {106, {L"Distortion"}},
    {109, {L"Tiling", L"Colors", L"Tile UV Mapping (Color #1 and #2)", L"Custom Bond Pattern", L"Distortion"}},
    {116, {L"Transform", L"Variance"}},
};

// Geometry the rollouts fix; -1 where only the size is given.
struct Geometry {
  int dialog;
  int id;
  // A negative x switches off the check of x and y together; the size is compared in every row.
  int x, y, cx, cy;
};
constexpr Geometry kGeometry[] = {
    {105, 1033, -1, -1, 206, 130},  // the curve control draws in it
    {104, 1079, -1, -1, 213, 40},   // the key ramp
    {106, 1101, 9, 8, 196, 12},     {106, 1260, 70, 42, 8, 8},   {106, 1039, 116, 39, 91, 12},
    {106, 1036, 70, 57, 29, 10},    {106, 1037, 100, 57, 7, 10}, {106, 1040, 116, 57, 91, 12},
};

// A drop-down list stands one text line and its frame high on the page (13 units in the
// 8-point font, whose lines are 8 units); the rest of its template height is the dropped list.
constexpr int kComboFieldHeight = 13;
constexpr int kLineHeight = 8;

// The right and bottom edges are the first units outside the area: a control at x 70 with a width
// of 29 has its right edge at 99.
struct Rect {
  int left, top, right, bottom;
};

// What the control covers on the page.
Rect Covered(const Control& c) {
  // A drop-down list at y 20 with a template height of 72 covers only 20 to 33. The minimum keeps
  // a list that is lower than 13 units at its own height.
  return {c.x, c.y, c.x + c.cx, c.y + (IsComboBox(c) ? std::min(c.cy, kComboFieldHeight) : c.cy)};
}

bool Overlap(const Rect& a, const Rect& b) {
  // The strict comparisons let neighbours share an edge: when one ends at 100 and the next starts
  // at 100, 100 < 100 is false and there is no overlap. An area without width or height overlaps
  // nothing.
  return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
bool Contains(const Rect& outer, const Rect& inner) {
  // Edges may coincide, so a control that touches the border of its group box or page from inside
  // still counts as contained.
  return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
         inner.bottom <= outer.bottom;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  // Anything beyond ASCII becomes a question mark, so a plus-minus sign before "X:" prints as
  // "?X:". Use the result for messages only; the comparisons work on the wide texts.
  for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::string Describe(const Control& c) {
  const std::string text = c.text.empty() ? "" : " \"" + Narrow(c.text) + "\"";
  // Gives, for example, "control 1036 (CustEdit at 70,57 29x10)", with the position and size in
  // dialog units and the class name spelled as the template has it.
  return "control " + std::to_string(c.id) + " (" + Narrow(c.windowClass) + text + " at " + std::to_string(c.x) + "," +
         std::to_string(c.y) + " " + std::to_string(c.cx) + "x" + std::to_string(c.cy) + ")";
}

// The most a label stands from the control it names.
constexpr int kLabelGap = 8;

// Decides by position alone whether the label belongs to the control; the caller compares the
// text. Both areas come from Covered, so a drop-down list is measured by its closed field and a
// label beside the dropped part does not count.
bool Names(const Control& label, const Control& control, Place place) {
  const Rect l = Covered(label), c = Covered(control);
  if (place == Place::Left) {
    const int middle = (l.top + l.bottom) / 2;
    // On the distortion page the label at 16,57 of size 48x8 ends at 64 and has its middle at 61.
    // The edit at 70,57 of size 29x10 is 6 units away and spans 57 to 67, so the label names it.
    return l.right <= c.left && c.left - l.right <= kLabelGap && c.top <= middle && middle <= c.bottom;
  }
  const int centre = (l.left + l.right) / 2;
  // The middle of the heading must lie within the width of the control, which ties a heading to
  // its own column when several columns stand side by side.
  return l.bottom <= c.top && c.top - l.bottom <= kLabelGap && c.left <= centre && centre <= c.right;
}

// Returns the first group box with exactly this text, or null. Only group boxes are considered, so
// a label with the same words is passed over.
const Control* GroupBox(const Dialog& dialog, const std::wstring& text) {
  for (const Control& c : dialog.controls)
    if (IsGroupBox(c) && c.text == text) return &c;
  return nullptr;
}

// The module is loaded and all pages are parsed once for the suite, and the tests share the
// results read-only. Each test gets its own fixture object, so the shared state has to be static.
class DialogTemplates : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Loading as a data file maps the resources without running the module's entry point or
    // loading the libraries it imports, so the host's own libraries are not needed for it.
    module_ = LoadLibraryExW(OSTREL_MODULE_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module_) return;
    // A page that cannot be read does not fail here. Its error is stored in the map and reported
    // by the tests that ask for the page.
    for (const PageHeight& page : kPages) Read(page.dialog);
    for (int id : kUnusedPages) Read(id);
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    // Clearing the handle and the map leaves nothing stale behind if the suite is set up a second
    // time in the same process, as with repeated runs.
    module_ = nullptr;
    dialogs_.clear();
  }
  // A fatal failure in SetUp keeps googletest from running the test body, so without the module
  // each test fails with this message instead of with one failure per page.
  void SetUp() override { ASSERT_NE(module_, nullptr) << "cannot load " << Narrow(OSTREL_MODULE_PATH); }

  // The page's template; a failure (and NULL) where the module has none that reads.
  static const Dialog* Template(int id) {
    auto found = dialogs_.find(id);
    if (found == dialogs_.end()) {
      // This failure is not fatal: the caller gets null, skips the entry and goes on, so one run
      // reports the problems of all pages.
      ADD_FAILURE() << "dialog " << id << " is not one of the rollout pages";
      return nullptr;
    }
    if (!found->second.dialog) ADD_FAILURE() << "dialog " << id << ": " << found->second.error;
    // The pointer refers into the static map and stays valid until TearDownTestSuite clears it.
    return found->second.dialog ? &*found->second.dialog : nullptr;
  }

 private:
  static void Read(int id) { dialogs_[id] = ReadDialog(module_, id); }

  static inline HMODULE module_ = nullptr;
  static inline std::map<int, ReadResult> dialogs_;
};

// ---- The checks ------------------------------------------------------------------------------

TEST_F(DialogTemplates, EveryPageIsACaptionlessChildPageInTheRolloutFont) {
  std::vector<std::pair<int, int>> pages;
  for (const PageHeight& page : kPages) pages.emplace_back(page.dialog, page.height);
  // The unused pages must meet the same rules for style, font and width; -1 marks that no height
  // is given for them.
  for (int id : kUnusedPages) pages.emplace_back(id, -1);
  for (auto [id, height] : pages) {
    const Dialog* d = Template(id);
    if (!d) continue;
    // The mask picks out the four styles that matter and ignores the others. WS_CAPTION is made of
    // two bits, the border and the dialog frame, and the comparison fails if either is set.
    EXPECT_EQ(d->style & (WS_CHILD | WS_POPUP | WS_CAPTION | DS_SETFONT), static_cast<DWORD>(WS_CHILD | DS_SETFONT))
        << "dialog " << id << " style " << std::hex << d->style;
    EXPECT_TRUE(d->caption.empty()) << id;
    EXPECT_EQ(d->font, L"MS Sans Serif") << id;
    EXPECT_EQ(d->pointSize, 8) << id;
    EXPECT_EQ(d->cx, kRolloutWidth) << id;
    if (height >= 0) {
      EXPECT_EQ(d->cy, height) << id;
    }
  }
}

TEST_F(DialogTemplates, EveryControlTheRolloutsNameHasItsClass) {
  for (const Named& named : kNamed) {
    const Dialog* d = Template(named.dialog);
    if (!d) continue;
    const bool pairs = named.kind == Kind::SpinnerPair;
    for (size_t i = 0; i < named.ids.size(); ++i) {
      // For the list that begins 1147, 1148, index 0 asks for an edit and index 1 for a spinner.
      // Lists of any other kind ask for the same kind throughout.
      const Kind kind = !pairs ? named.kind : i % 2 == 0 ? Kind::Edit : Kind::Spinner;
      const Control* c = d->Find(named.ids[i]);
      if (!c) {
        ADD_FAILURE() << "dialog " << named.dialog << " has no control " << named.ids[i] << " (" << KindName(kind)
                      << ")";
        continue;
      }
      EXPECT_TRUE(IsKind(*c, kind)) << "dialog " << named.dialog << ": " << Describe(*c) << " is no " << KindName(kind);
      // Spinners have odd indices, so the entry before them, their edit field, always exists in
      // the list.
      if (pairs && kind == Kind::Spinner) {
        // The spinner stands right beside its edit field, on its row.
        const Control* edit = d->Find(named.ids[i - 1]);
        // A missing edit was already reported in the previous pass of the loop.
        if (edit) {
          // The spinner may start up to 2 units after the edit ends but not before it. In dialog
          // 106 the edit at 70 is 29 wide and ends at 99, and the spinner starts at 100, both at y
          // 57.
          EXPECT_TRUE(edit->x + edit->cx <= c->x && c->x - (edit->x + edit->cx) <= 2 && edit->y == c->y)
              << "dialog " << named.dialog << ": " << Describe(*c) << " is not beside " << Describe(*edit);
        }
      }
    }
  }
}

TEST_F(DialogTemplates, ListsAreDropDownListsTallEnoughForEveryItem) {
  for (const List& list : kLists) {
    const Dialog* d = Template(list.dialog);
    const Control* c = d ? d->Find(list.id) : nullptr;
    if (!c) {
      // Reports the missing list only when the page itself was read; otherwise Template has
      // already recorded a failure. The other table checks below follow the same pattern.
      if (d) ADD_FAILURE() << "dialog " << list.dialog << " has no list " << list.id;
      continue;
    }
    EXPECT_TRUE(IsComboBox(*c)) << "dialog " << list.dialog << ": " << Describe(*c);
    // The two lowest bits hold the combo box type: 1 is simple, 2 drop-down and 3 drop-down list.
    // The value 3 rules out a field the user can type in.
    EXPECT_EQ(c->style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST)) << "dialog " << list.dialog << ": " << Describe(*c);
    // Every item a line, and a line each for the field and the list's frame: no scrolling.
    EXPECT_GE(c->cy, kLineHeight * (list.items + 2)) << "dialog " << list.dialog << ": " << Describe(*c) << " for "
                                                    << list.items << " items";
  }
}

TEST_F(DialogTemplates, ControlsStandInTheirGroupsBesideTheirLabels) {
  for (const Placing& placing : kPlacings) {
    const Dialog* d = Template(placing.dialog);
    const Control* control = d ? d->Find(placing.control) : nullptr;
    if (!control) {
      if (d) ADD_FAILURE() << "dialog " << placing.dialog << " has no control " << placing.control;
      continue;
    }
    const std::string where = "dialog " + std::to_string(placing.dialog) + ", " + Describe(*control);
    if (placing.label) {
      // Text and position must match in the same label. A search by text alone would not do,
      // because some texts recur on a page, such as "Channel:" and "Map:", and the first hit could
      // belong to another control.
      const bool named = std::any_of(d->controls.begin(), d->controls.end(), [&](const Control& c) {
        return IsLabel(c) && c.text == placing.label && Names(c, *control, placing.place);
      });
      EXPECT_TRUE(named) << where << ": no label \"" << Narrow(placing.label) << "\" "
                         << (placing.place == Place::Left ? "left of" : "above") << " it";
    }
    if (placing.group) {
      const Control* group = GroupBox(*d, placing.group);
      // The null check comes first, so a missing group box fails the expectation instead of
      // crashing. The closed field of a drop-down list must fit in the box, while its dropped part
      // may reach beyond it.
      EXPECT_TRUE(group && Contains(Covered(*group), Covered(*control)))
          << where << ": not inside group box \"" << Narrow(placing.group) << "\"";
    }
  }
  for (const Text& text : kTexts) {
    const Dialog* d = Template(text.dialog);
    if (!d) continue;
    EXPECT_TRUE(std::any_of(d->controls.begin(), d->controls.end(),
                            [&](const Control& c) { return IsLabel(c) && c.text == text.text; }))
        << "dialog " << text.dialog << " lacks the text \"" << Narrow(text.text) << "\"";
  }
}

TEST_F(DialogTemplates, GroupBoxesStandInTheirOrder) {
  for (const Groups& groups : kGroups) {
    const Dialog* d = Template(groups.dialog);
    if (!d) continue;
    std::vector<const Control*> boxes;
    for (const Control& c : d->controls)
      if (IsGroupBox(c)) boxes.push_back(&c);
    // Controls may stand in the template in any order, so the boxes are sorted by their top edge
    // before the comparison. Boxes with the same top would have no defined order between them.
    std::sort(boxes.begin(), boxes.end(), [](const Control* a, const Control* b) { return a->y < b->y; });
    std::vector<std::wstring> texts;
    for (const Control* box : boxes) texts.push_back(box->text);
    EXPECT_EQ(texts, groups.texts) << "dialog " << groups.dialog;
  }
  // The key ramp stands between the key parameters and the gradient's own.
  const Dialog* gradient = Template(104);
  const Control* ramp = gradient ? gradient->Find(1079) : nullptr;
  const Control* keys = gradient ? GroupBox(*gradient, L"Key parameters") : nullptr;
  const Control* rest = gradient ? GroupBox(*gradient, L"Gradient") : nullptr;
  // All three are needed for the comparisons below, and a page that was not read leaves all of
  // them null, so the test ends here in that case.
  ASSERT_TRUE(ramp && keys && rest);
  // Equality is allowed: the ramp may start on the very unit where the box above it ends.
  EXPECT_LE(keys->y + keys->cy, ramp->y);
  EXPECT_LE(ramp->y + ramp->cy, rest->y);
}

TEST_F(DialogTemplates, ControlsHaveTheGeometryGiven) {
  for (const Geometry& g : kGeometry) {
    const Dialog* d = Template(g.dialog);
    const Control* c = d ? d->Find(g.id) : nullptr;
    if (!c) {
      if (d) ADD_FAILURE() << "dialog " << g.dialog << " has no control " << g.id;
      continue;
    }
    // Zero is a valid position, so only negative values mean that none is given.
    if (g.x >= 0) {
      EXPECT_EQ(std::make_pair(c->x, c->y), std::make_pair(g.x, g.y)) << "dialog " << g.dialog << ": " << Describe(*c);
    }
    EXPECT_EQ(std::make_pair(c->cx, c->cy), std::make_pair(g.cx, g.cy))
        << "dialog " << g.dialog << ": " << Describe(*c);
  }
  // The distortion page's group box and labels, as placed.
  const Dialog* distortion = Template(106);
  // Template has already recorded the failure, so a plain return is enough.
  if (!distortion) return;
  const Control* group = GroupBox(*distortion, L"Distortion");
  ASSERT_NE(group, nullptr);
  // The box reaches from 4,25 to 213,75 and so fits the page of 217 by 79 units, below the button
  // that ends at y 20.
  EXPECT_EQ((std::vector<int>{group->x, group->y, group->cx, group->cy}), (std::vector<int>{4, 25, 209, 50}));
  // The first label stands one unit above its check box, 41 against 42, while the second shares
  // the row of the edit field at 57.
  for (auto [text, y] : {std::pair{L"Use distortion:", 41}, std::pair{L"Strength:", 57}}) {
    const bool placed = std::any_of(distortion->controls.begin(), distortion->controls.end(), [&](const Control& c) {
      // One and the same label must have the text, the alignment and the exact place. The
      // alignment is a type number in the low bits, so it is masked and compared whole like the
      // button types.
      return IsLabel(c) && c.text == text && (c.style & SS_TYPEMASK) == SS_RIGHT &&
             std::vector<int>{c.x, c.y, c.cx, c.cy} == std::vector<int>{16, y, 48, 8};
    });
    EXPECT_TRUE(placed) << "no right-aligned \"" << Narrow(text) << "\" at 16," << y << " 48x8";
  }
}

TEST_F(DialogTemplates, NothingOverlapsOrLeavesItsPage) {
  // Only the pages that a rollout shows are checked for layout; the unused ones are left out.
  for (const PageHeight& page : kPages) {
    const Dialog* d = Template(page.dialog);
    if (!d) continue;
    const Rect bounds{0, 0, d->cx, d->cy};
    // Group boxes are kept apart because they enclose other controls and would otherwise count as
    // overlapping each of them.
    std::vector<const Control*> boxes, others;
    for (const Control& c : d->controls) {
      EXPECT_TRUE(Contains(bounds, Covered(c)))
          << "dialog " << page.dialog << ": " << Describe(c) << " leaves the page";
      (IsGroupBox(c) ? boxes : others).push_back(&c);
    }
    // Starting the inner loop at i + 1 compares each pair once and never a control with itself.
    for (size_t i = 0; i < others.size(); ++i)
      for (size_t j = i + 1; j < others.size(); ++j)
        EXPECT_FALSE(Overlap(Covered(*others[i]), Covered(*others[j])))
            << "dialog " << page.dialog << ": " << Describe(*others[i]) << " overlaps " << Describe(*others[j]);
    // A control stands wholly inside a group box or wholly outside it, and boxes do not meet.
    for (const Control* box : boxes) {
      for (const Control* c : others)
        EXPECT_TRUE(Contains(Covered(*box), Covered(*c)) || !Overlap(Covered(*box), Covered(*c)))
            << "dialog " << page.dialog << ": " << Describe(*c) << " crosses the frame of " << Describe(*box);
      // Both loops run over the same vector, so a box also meets itself, and comparing the
      // pointers lets that case pass. Boxes nested in one another fail, since the inner one
      // overlaps the outer.
      for (const Control* other : boxes)
        EXPECT_TRUE(box == other || !Overlap(Covered(*box), Covered(*other)))
            << "dialog " << page.dialog << ": " << Describe(*box) << " meets " << Describe(*other);
    }
  }
}

// The host binds each control a block description names to its parameter; a page that lacks one,
// or has it with another class, leaves that parameter without a control.
TEST_F(DialogTemplates, EveryControlABlockDescriptionBindsIsInItsPage) {
  for (int index = 0; index < kNumClasses; ++index) {
    // The cast is not checked at run time, so every class in the list must have a ClassDesc2
    // descriptor. A null result stays null through the cast and is caught by the assertion that
    // follows.
    auto* cd = static_cast<ClassDesc2*>(ClassDescAt(index));
    ASSERT_NE(cd, nullptr);
    for (int b = 0; b < cd->NumParamBlockDescs(); ++b) {
      const ParamBlockDesc2* desc = cd->GetParamBlockDesc(b);
      // Only blocks with this flag have their controls bound by the host from the description, so
      // the dialog and control ids of other blocks are not looked at.
      if (!(desc->flags & P_AUTO_UI)) continue;
      const Dialog* d = Template(desc->dialog);
      if (!d) continue;
      for (int i = 0; i < desc->Count(); ++i) {
        const ParamDef* p = desc->GetParamDefByIndex(i);
        // Collects which ids the parameter needs and of which kind, so that one loop below can
        // check them all. A parameter without a control leaves it empty and passes.
        std::vector<std::pair<int, Kind>> needed;
        switch (p->ui.control) {
          case ControlType::None: break;
          case ControlType::Spinner:
            // The order of the ids matters as in the tables above: the first belongs to the edit
            // field and the second to the spinner.
            needed = {{p->ui.ctrlIds[0], Kind::Edit}, {p->ui.ctrlIds[1], Kind::Spinner}};
            break;
          case ControlType::IntComboBox: break;  // checked below
          case ControlType::SingleCheckBox: needed = {{p->ui.ctrlIds[0], Kind::CheckBox}}; break;
          case ControlType::ColorSwatch: needed = {{p->ui.ctrlIds[0], Kind::ColorSwatch}}; break;
          case ControlType::EditBox: needed = {{p->ui.ctrlIds[0], Kind::Edit}}; break;
          case ControlType::CheckButton:
          case ControlType::PickNodeButton:
          // The three button types share one window class, so the page cannot show which of them a
          // button serves; only its class is checked.
          case ControlType::TexmapButton: needed = {{p->ui.ctrlIds[0], Kind::CustButton}}; break;
        }
        const std::string where = Narrow(cd->InternalName()) + " " + Narrow(p->internalName) + " in dialog " +
                                  std::to_string(desc->dialog);
        // Lists have no entry in Kind, so they are tested here with IsComboBox instead of going
        // through the needed list.
        if (p->ui.control == ControlType::IntComboBox) {
          const Control* c = d->Find(p->ui.ctrlIds[0]);
          EXPECT_TRUE(c && IsComboBox(*c)) << where << ": no list " << p->ui.ctrlIds[0];
        }
        for (auto [id, kind] : needed) {
          const Control* c = d->Find(id);
          // Does not stop at the first miss, so a spinner parameter that lacks both its controls
          // gives two messages, each with the class, the parameter and the dialog.
          EXPECT_TRUE(c && IsKind(*c, kind)) << where << ": no " << KindName(kind) << " " << id;
        }
      }
    }
  }
}

}  // namespace
}  // namespace ostrel

#endif
