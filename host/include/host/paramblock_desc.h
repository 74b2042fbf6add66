// Parameter-block descriptions: one static, declarative table per block that says what the
// block holds (each parameter's id, internal name, type, flags, display string, default, range,
// control and reference slot). The host builds blocks and rollouts from these tables, and a scene
// file or a command line can walk them to read and write any block generically.
//
// A map's table reads row by row like its documentation:
//
//   static ParamBlockDesc2 mainDesc(1, L"params", 0, &noiseDesc, P_AUTO_CONSTRUCT | P_AUTO_UI,
//       1, 103, 361, 0, 0, {
//       FloatParam(1, L"fractalGain", P_ANIMATABLE, 0.0f, Range(0, 100), FloatSpinner(1068, 1069), 233),
//       TexmapParam(8, L"map3", 0, OwnersRef(4, 2), TexmapButton(1039), 220),
//   });
#pragma once

#include <initializer_list>
#include <vector>

#include "host/color.h"
#include "host/core.h"
#include "host/platform.h"

class ClassDesc2;
class IParamMap2;
class ParamMap2UserDlgProc;

using ParamID = short;
using BlockID = short;
using StringResID = int;  // string-table entry; 0 means none

// The host's type codes; they are stored in scene files, so the numbers are fixed.
enum ParamType2 : int {
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_RGBA = 2,  // Color
    TYPE_BOOL = 4,
    TYPE_STRING = 8,
    TYPE_TEXMAP = 15,
    TYPE_INODE = 17,
    TYPE_REFTARG = 18,
    TYPE_FRGBA = 23,  // AColor
    TYPE_TAB = 0x800,
    TYPE_FLOAT_TAB = TYPE_FLOAT | TYPE_TAB,
    TYPE_TEXMAP_TAB = TYPE_TEXMAP | TYPE_TAB,
    TYPE_FRGBA_TAB = TYPE_FRGBA | TYPE_TAB,
};

constexpr ParamType2 BaseType(ParamType2 t) { return static_cast<ParamType2>(t & ~TYPE_TAB); }
constexpr bool IsTabType(ParamType2 t) { return (t & TYPE_TAB) != 0; }
constexpr bool IsRefType(ParamType2 t) {
    const ParamType2 b = BaseType(t);
    return b == TYPE_TEXMAP || b == TYPE_INODE || b == TYPE_REFTARG;
}

// Parameter flags.
enum : int {
    P_ANIMATABLE = 0x1,
    P_TRANSIENT = 0x2,     // not saved with the scene
    P_INVISIBLE = 0x10,    // hidden from the track view
    P_SUBANIM = 0x40,      // table entries are sub-animatables
    P_OWNERS_REF = 0x200,  // the value is the owner's reference number refNo
    P_VARIABLE_SIZE = 0x1000,
};

// Block flags.
enum : int {
    P_AUTO_CONSTRUCT = 0x2,  // MakeAutoParamBlocks builds the block
    P_AUTO_UI = 0x4,         // CreateParamDlgs builds its rollout
};

// Rollup state of a block's rollout.
enum : int { ROLLUP_OPEN = 0, ROLLUP_CLOSED = 1 };

enum class ControlType { None, Spinner, IntComboBox, SingleCheckBox, ColorSwatch, EditBox, CheckButton, PickNodeButton, TexmapButton };

struct ParamUI {
    ControlType control = ControlType::None;
    EditSpinnerType edit = EDITTYPE_FLOAT;  // spinners only
    int ctrlIds[2] = {0, 0};  // the control; for a spinner its edit field and its spinner
    float scale = SPIN_AUTOSCALE;
};

struct ParamRange {
    bool bounded = false;
    double low = 0.0, high = 0.0;
};

// Owner's reference slot and sub-map number of a reference parameter.
struct ParamRef {
    int refNo = -1;
    int subMap = -1;
};

// One row of a block description.
struct ParamDef {
    ParamID id = -1;
    const MCHAR* internalName = nullptr;
    ParamType2 type = TYPE_FLOAT;
    int flags = 0;
    StringResID displayName = 0;
    double numberDefault = 0.0;  // float, int and bool parameters; exact for every float and int
    AColor colorDefault{0.0f, 0.0f, 0.0f, 1.0f};  // colour parameters (alpha unused for TYPE_RGBA)
    const MCHAR* stringDefault = nullptr;
    ParamRange range;  // float and int parameters
    ParamUI ui;
    int refNo = -1;   // with P_OWNERS_REF
    int subMap = -1;  // sub-map number of a texmap parameter
};

constexpr ParamRange Range(double low, double high) { return {true, low, high}; }
inline constexpr ParamRange NoRange{};
constexpr ParamRef OwnersRef(int refNo, int subMap = -1) { return {refNo, subMap}; }
inline constexpr ParamUI NoUI{};

constexpr ParamUI FloatSpinner(int edit, int spin, float scale = SPIN_AUTOSCALE) {
    return {ControlType::Spinner, EDITTYPE_FLOAT, {edit, spin}, scale};
}
constexpr ParamUI IntSpinner(int edit, int spin) { return {ControlType::Spinner, EDITTYPE_INT, {edit, spin}, SPIN_AUTOSCALE}; }
constexpr ParamUI PosIntSpinner(int edit, int spin) {
    return {ControlType::Spinner, EDITTYPE_POS_INT, {edit, spin}, SPIN_AUTOSCALE};
}
constexpr ParamUI UniverseSpinner(int edit, int spin) {
    return {ControlType::Spinner, EDITTYPE_UNIVERSE, {edit, spin}, SPIN_AUTOSCALE};
}
// The rollout procedure fills the list; the position in it is the value.
constexpr ParamUI IntComboBox(int id) { return {ControlType::IntComboBox, EDITTYPE_INT, {id, 0}, SPIN_AUTOSCALE}; }
constexpr ParamUI SingleCheckBox(int id) { return {ControlType::SingleCheckBox, EDITTYPE_INT, {id, 0}, SPIN_AUTOSCALE}; }
constexpr ParamUI CheckButton(int id) { return {ControlType::CheckButton, EDITTYPE_INT, {id, 0}, SPIN_AUTOSCALE}; }
constexpr ParamUI ColorSwatch(int id) { return {ControlType::ColorSwatch, EDITTYPE_FLOAT, {id, 0}, SPIN_AUTOSCALE}; }
constexpr ParamUI EditBox(int id) { return {ControlType::EditBox, EDITTYPE_FLOAT, {id, 0}, SPIN_AUTOSCALE}; }
constexpr ParamUI PickNodeButton(int id) { return {ControlType::PickNodeButton, EDITTYPE_FLOAT, {id, 0}, SPIN_AUTOSCALE}; }
constexpr ParamUI TexmapButton(int id) { return {ControlType::TexmapButton, EDITTYPE_FLOAT, {id, 0}, SPIN_AUTOSCALE}; }

// Rows by type, in the column order id, internal name, flags, default, range, control, display
// string. A reference parameter given OwnersRef lives in that reference slot of the block's owner.
ParamDef FloatParam(ParamID id, const MCHAR* name, int flags, float def, ParamRange range, ParamUI ui, StringResID display);
ParamDef IntParam(ParamID id, const MCHAR* name, int flags, int def, ParamRange range, ParamUI ui, StringResID display);
ParamDef BoolParam(ParamID id, const MCHAR* name, int flags, BOOL def, ParamUI ui, StringResID display);
ParamDef ColorParam(ParamID id, const MCHAR* name, int flags, const Color& def, ParamUI ui, StringResID display);
ParamDef AColorParam(ParamID id, const MCHAR* name, int flags, const AColor& def, ParamUI ui, StringResID display);
ParamDef StringParam(ParamID id, const MCHAR* name, int flags, const MCHAR* def, ParamUI ui, StringResID display);
ParamDef TexmapParam(ParamID id, const MCHAR* name, int flags, ParamRef ref, ParamUI ui, StringResID display);
ParamDef NodeParam(ParamID id, const MCHAR* name, int flags, ParamRef ref, ParamUI ui, StringResID display);
ParamDef RefTargParam(ParamID id, const MCHAR* name, int flags, ParamRef ref, ParamUI ui, StringResID display);
// Variable-size tables, empty in a new block.
ParamDef FloatTabParam(ParamID id, const MCHAR* name, int flags, StringResID display);
ParamDef AColorTabParam(ParamID id, const MCHAR* name, int flags, StringResID display);
ParamDef TexmapTabParam(ParamID id, const MCHAR* name, int flags, StringResID display);

// The description of one block. Constructing it registers it with its class descriptor, so the
// descriptor lists its blocks in the order their static descriptions are built.
class ParamBlockDesc2 {
public:
    ParamBlockDesc2(BlockID id, const MCHAR* internalName, StringResID localName, ClassDesc2* cd, int flags, int refNo,
                    int dialog, StringResID title, int testFlags, int rollupFlags, std::initializer_list<ParamDef> params);
    virtual ~ParamBlockDesc2();
    ParamBlockDesc2(const ParamBlockDesc2&) = delete;
    ParamBlockDesc2& operator=(const ParamBlockDesc2&) = delete;

    const BlockID id;
    const MCHAR* const internalName;
    const StringResID localName;
    ClassDesc2* const cd;
    const int flags;
    const int refNo;  // the owner's reference slot that holds the block
    const int dialog;
    const StringResID title;
    const int testFlags;
    const int rollupFlags;

    int Count() const { return static_cast<int>(params.size()); }
    // Parameters in declaration order; index -1 or NULL where there is no such parameter.
    const ParamDef* GetParamDefByIndex(int index) const;
    const ParamDef* GetParamDef(ParamID pid) const { return GetParamDefByIndex(IDtoIndex(pid)); }
    int IDtoIndex(ParamID pid) const;
    ParamID IndexToID(int index) const;
    int NameToIndex(const MCHAR* name) const;

    // The open rollout of the block, NULL while none is open (always so without a window system).
    IParamMap2* GetMap() const { return map; }
    void SetMap(IParamMap2* m) { map = m; }

    // The description keeps one rollout procedure; installing another deletes the previous one,
    // and the master dialog that closes the rollouts deletes the last (ReleaseUserDlgProc).
    void SetUserDlgProc(ParamMap2UserDlgProc* proc = nullptr);
    ParamMap2UserDlgProc* GetUserDlgProc() const { return dlgProc; }
    void ReleaseUserDlgProc() { SetUserDlgProc(nullptr); }

    // Refreshes the controls of one parameter (all with id -1) in the open rollout.
    void InvalidateUI(ParamID pid = -1, int tabIndex = -1) const;

private:
    std::vector<ParamDef> params;
    std::vector<int> indexById;  // parameter index by id, -1 for unused ids
    IParamMap2* map = nullptr;
    ParamMap2UserDlgProc* dlgProc = nullptr;
};
