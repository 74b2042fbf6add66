// Parameter blocks, class descriptors and the rollout interfaces built on them.
//
// Host behaviours chosen here:
// - SetValue keeps numbers inside the declared range (clamping), refuses not-a-number, and ends
//   with a REFMSG_CHANGE to the block's dependents; LastNotifyParamID then names the parameter.
//   Before the dependents hear of it, the block's open rollout shows the parameter's new value.
// - A texmap, node or reference-target parameter with P_OWNERS_REF is the owner's reference slot
//   refNo: reading it reads that reference, writing it replaces it. Without the flag (tables too)
//   the block holds the reference itself.
// - An animatable value may hold keys. Between keys it is linear (an int or bool rounds to the
//   nearest integer); before the first and after the last key it holds that key's value. A value
//   with two or more keys narrows the validity to the instant between its keys, and to the
//   constant stretch before the first or after the last key. SetValue on a keyed value writes the
//   key at that time, as an animation controller does.
// - Tables grow with zero, black (alpha 1) or no reference; entries beyond Count are refused.
// - Rollouts are windows, so only Windows has them: CreateParamDlgs opens one per auto-UI
//   description in the editor's panel (host/mtl_editor.h) and GetMap answers it while it is
//   open. On Linux, or without an editor (imp NULL), GetMap answers NULL, InvalidateUI and Enable
//   have nothing to refresh, and CreateParamDlgs returns a master dialog that holds only the
//   dialogs added to it and the descriptions' rollout procedures.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "host/color.h"
#include "host/ids.h"
#include "host/paramblock_desc.h"
#include "host/platform.h"
#include "host/reference.h"
#include "host/time.h"

class Texmap;
class INode;
class Interface;
class IParamBlock2;
class IAutoMParamDlg;
class IMtlParams;

// The host's view of one parameter block: typed values at a time, tables and keys, described by
// a ParamBlockDesc2. The block references what it holds itself and is referenced by its owner.
class IParamBlock2 : public ReferenceTarget {
public:
    // A block with the description's defaults; its owner is the maker that installs it as its
    // reference desc->refNo (MakeAutoParamBlocks does).
    explicit IParamBlock2(ParamBlockDesc2* desc);

    ParamBlockDesc2* GetDesc() const { return desc; }
    BlockID ID() const { return desc->id; }
    // The maker holding this block in its reference desc->refNo, NULL before one does.
    ReferenceMaker* GetOwner() const;
    int NumParams() const { return desc->Count(); }
    ParamID IndexToID(int index) const { return desc->IndexToID(index); }
    int IDtoIndex(ParamID pid) const { return desc->IDtoIndex(pid); }
    // The parameter of the last change this block reported, -1 when it was not one parameter.
    ParamID LastNotifyParamID() const { return lastNotifyParamID; }
    // The block's open rollout, NULL when none is open.
    IParamMap2* GetMap(int mapIndex = 0) const;

    // Typed access; FALSE (and nothing changed) for an unknown id, a type that is not the
    // parameter's, or a table index outside the table. GetValue narrows valid.
    BOOL GetValue(ParamID pid, TimeValue t, float& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID pid, TimeValue t, int& v, Interval& valid, int tabIndex = 0);  // int and bool
    BOOL GetValue(ParamID pid, TimeValue t, Color& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID pid, TimeValue t, AColor& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID pid, TimeValue t, const MCHAR*& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID pid, TimeValue t, Texmap*& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID pid, TimeValue t, INode*& v, Interval& valid, int tabIndex = 0);
    BOOL GetValue(ParamID pid, TimeValue t, ReferenceTarget*& v, Interval& valid, int tabIndex = 0);  // any reference

    BOOL SetValue(ParamID pid, TimeValue t, float v, int tabIndex = 0);
    BOOL SetValue(ParamID pid, TimeValue t, int v, int tabIndex = 0);
    BOOL SetValue(ParamID pid, TimeValue t, const Color& v, int tabIndex = 0);
    BOOL SetValue(ParamID pid, TimeValue t, const AColor& v, int tabIndex = 0);
    BOOL SetValue(ParamID pid, TimeValue t, const MCHAR* v, int tabIndex = 0);
    BOOL SetValue(ParamID pid, TimeValue t, Texmap* v, int tabIndex = 0);
    BOOL SetValue(ParamID pid, TimeValue t, INode* v, int tabIndex = 0);
    BOOL SetValue(ParamID pid, TimeValue t, ReferenceTarget* v, int tabIndex = 0);  // any reference, checked

    // Tables. Count is 1 for a plain parameter and -1 for an unknown id. Append (entries taken
    // from values) returns the new count, Delete the number of entries removed; both refuse
    // parameters that are not tables.
    int Count(ParamID pid) const;
    BOOL SetCount(ParamID pid, int n);
    int Append(ParamID pid, int num, const float* values);
    int Append(ParamID pid, int num, const AColor* values);
    int Append(ParamID pid, int num, Texmap* const* values);
    int Delete(ParamID pid, int start, int num);

    // Keys of an animatable float, int, bool, colour or AColor value (T is one of float, int,
    // Color, AColor), in time order. SetKey replaces a key at the same time.
    int NumKeys(ParamID pid, int tabIndex = 0) const;
    TimeValue GetKeyTime(ParamID pid, int key, int tabIndex = 0) const;
    template <class T> BOOL GetKeyValue(ParamID pid, int key, T& v, int tabIndex = 0) const;
    template <class T> BOOL SetKey(ParamID pid, TimeValue t, const T& v, int tabIndex = 0);

    // Reference machinery: the block's own references are its reference parameters without
    // P_OWNERS_REF, every table entry one reference, in declaration order.
    int NumRefs() override;
    RefTargetHandle GetReference(int i) override;
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message,
                               BOOL propagate) override;
    RefTargetHandle Clone(RemapDir& remap) override;
    void SetReference(int i, RefTargetHandle rtarg) override;
    Class_ID ClassID() override;
    SClass_ID SuperClassID() override;

private:
    template <class T> struct Key {
        TimeValue time;
        T value;
    };
    // A value and, once animated, its keys.
    template <class T> struct Animated {
        T value{};
        std::vector<Key<T>> keys;
    };
    using String = std::basic_string<MCHAR>;
    // Entries of one parameter by storage type; a plain parameter has one entry, an owner's
    // reference none (the owner holds it).
    using Entries = std::variant<std::vector<Animated<float>>, std::vector<Animated<int>>, std::vector<Animated<Color>>,
                                 std::vector<Animated<AColor>>, std::vector<String>, std::vector<RefTargetHandle>>;

    template <class T> std::vector<T>* EntriesOf(ParamID pid);
    template <class T> const std::vector<T>* EntriesOf(ParamID pid) const;
    template <class T> Animated<T>* AnimatedEntry(ParamID pid, int tabIndex);
    template <class T> const Animated<T>* AnimatedEntry(ParamID pid, int tabIndex) const;
    template <class T> BOOL GetAnimated(ParamID pid, TimeValue t, T& v, Interval& valid, int tabIndex);
    template <class T> BOOL SetAnimated(ParamID pid, TimeValue t, T v, int tabIndex);
    template <class T> int AppendNumbers(ParamID pid, int num, const T* values);
    template <class T> BOOL GetTypedRef(ParamID pid, ParamType2 base, T*& v, int tabIndex);
    BOOL GetRef(ParamID pid, int tabIndex, RefTargetHandle& v);
    BOOL SetRef(ParamID pid, int tabIndex, RefTargetHandle v);
    // The flat reference number of a held entry, -1 when the block does not hold it (an owner's
    // reference keeps no entries), and the slot of a reference number.
    int RefIndex(int paramIndex, int tabIndex) const;
    RefTargetHandle* RefSlot(int i);
    void NotifyChanged(ParamID pid);

    ParamBlockDesc2* desc;
    std::vector<Entries> entries;  // by parameter index
    ParamID lastNotifyParamID = -1;
};

// The open rollout of one block: its dialog, whose controls the host binds both ways to the
// parameters the block's description names (host/mtl_editor.h tells how).
class IParamMap2 {
public:
    virtual ~IParamMap2() = default;
    // Enables or greys every control of a parameter (a spinner with its edit).
    virtual void Enable(ParamID pid, BOOL onOff, int tabIndex = 0) = 0;
    virtual HWND GetHWnd() = 0;
    virtual IParamBlock2* GetParamBlock() = 0;
    // Shows another block of the same description.
    virtual void SetParamBlock(IParamBlock2* pb) = 0;
    // Refreshes every control (pid -1) or the controls of one parameter from the block.
    virtual void Invalidate(ParamID pid = -1, int tabIndex = -1) = 0;
    // The procedure that also sees the dialog's messages; a new one gets WM_INITDIALOG at once
    // while the dialog is open. The rollout does not own it.
    virtual void SetUserDlgProc(ParamMap2UserDlgProc* proc) = 0;
    virtual ParamMap2UserDlgProc* GetUserDlgProc() = 0;
};

// A rollout for block pb in the editor imp: dialog template dlgTemplate of hInst under title,
// rolled up with flags ROLLUP_CLOSED, with proc as its user procedure. The description's form
// takes dialog, title (a string of the class's module), rollup state and procedure from pbd.
// NULL without an editor, without a dialog, and on Linux, which has no windows.
IParamMap2* CreateParamMap2(IParamBlock2* pb, IMtlParams* imp, HINSTANCE hInst, const MCHAR* dlgTemplate,
                            const MCHAR* title, DWORD flags, ParamMap2UserDlgProc* proc = nullptr);
IParamMap2* CreateParamMap2(ParamBlockDesc2* pbd, IParamBlock2* pb, IMtlParams* imp);
// Closes the rollout (its procedure gets WM_DESTROY) and ends the map.
void DestroyParamMap2(IParamMap2* map);

// A map's own handling of one rollout's messages, besides the host's automatic binding of the
// controls to their parameters. Created by the map, deleted by the host through DeleteThis.
class ParamMap2UserDlgProc {
public:
    virtual ~ParamMap2UserDlgProc() = default;
    virtual INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    virtual void DeleteThis() = 0;
    // The rollout now shows another object of the same class.
    virtual void SetThing(ReferenceTarget* m) { (void)m; }
};

// A rollout (or set of rollouts) of the material editor showing one object.
class ParamDlg {
public:
    virtual ~ParamDlg() = default;
    virtual Class_ID ClassID() = 0;
    virtual void SetThing(ReferenceTarget* m) = 0;
    virtual ReferenceTarget* GetThing() = 0;
    virtual void SetTime(TimeValue t) = 0;
    virtual void ReloadDialog() = 0;
    virtual void ActivateDlg(BOOL onOff) = 0;
    virtual void DeleteThis() = 0;
};

// The master dialog of an object: the rollouts of its blocks plus the dialogs added to it, which
// it owns. Switching it to another object moves each added dialog through the new object's
// SetDlgThing (or the dialog's own SetThing) and each rollout procedure through its SetThing.
class IAutoMParamDlg : public ParamDlg {
public:
    virtual void AddDlg(ParamDlg* dlg) = 0;
    virtual int NumDlgs() = 0;
    virtual ParamDlg* GetDlg(int i) = 0;
};

// The material editor as the dialogs of an object see it (on Windows: MtlEditorPanel,
// host/mtl_editor.h).
class IMtlParams {
public:
    virtual ~IMtlParams() = default;
    virtual TimeValue GetTime() = 0;
    // The edited object changed: the editor redraws its sample.
    virtual void MtlChanged() = 0;
#ifdef _WIN32
    // Adds a rollout at the end of the editor's panel: dialog template dlgTemplate of hInst, run
    // by dlgProc with param as its WM_INITDIALOG argument, under a title bar reading title; rolled
    // up when flags has ROLLUP_CLOSED. Answers the dialog window, NULL when no dialog could be made.
    virtual HWND AddRollupPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC dlgProc, const MCHAR* title,
                               LPARAM param = 0, DWORD flags = 0) = 0;
    // Removes the rollout of dialog hDlg and destroys the dialog.
    virtual void DeleteRollupPage(HWND hDlg) = 0;
#endif
};

// What the host asks of a plug-in class.
class ClassDesc {
public:
    virtual ~ClassDesc() = default;
    virtual int IsPublic() = 0;
    // A new instance, NULL when it cannot be made.
    virtual ReferenceTarget* Create(BOOL loading) = 0;
    virtual BOOL OkToCreate(Interface* ip) {
        (void)ip;
        return TRUE;
    }
    virtual const MCHAR* ClassName() = 0;
#if OSTREL_HOST_LOCALIZED_NAMES
    virtual const MCHAR* NonLocalizedClassName() = 0;
#endif
    // The class name as a fixed text, the same in every language.
    virtual const MCHAR* InternalName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const MCHAR* Category() = 0;
    // The module the class comes from, for its resources.
    virtual HINSTANCE HInstance() = 0;
};

// A class described by parameter-block descriptions, which register themselves here in the order
// they are constructed.
class ClassDesc2 : public ClassDesc {
public:
    ClassDesc2() = default;
    ClassDesc2(const ClassDesc2&) = delete;
    ClassDesc2& operator=(const ClassDesc2&) = delete;

    int NumParamBlockDescs() const { return static_cast<int>(descs.size()); }
    ParamBlockDesc2* GetParamBlockDesc(int i) const;
    ParamBlockDesc2* GetParamBlockDescByID(BlockID id) const;
    void AddParamBlockDesc(ParamBlockDesc2* pbd) { descs.push_back(pbd); }
    void RemoveParamBlockDesc(ParamBlockDesc2* pbd);

    // Builds a block for every auto-construct description and installs it as owner's reference
    // refNo.
    void MakeAutoParamBlocks(ReferenceMaker* owner);
    // The master dialog for obj, with the rollouts of the auto-UI descriptions.
    IAutoMParamDlg* CreateParamDlgs(HWND hwMtlEdit, IMtlParams* imp, ReferenceTarget* obj);
    void SetUserDlgProc(ParamBlockDesc2* pbd, ParamMap2UserDlgProc* proc = nullptr) { pbd->SetUserDlgProc(proc); }
    // Refreshes a parameter's controls in the open rollout of pbd (of every description when
    // pbd is NULL).
    void InvalidateUI(ParamBlockDesc2* pbd = nullptr, ParamID pid = -1, int tabIndex = -1) const;

private:
    std::vector<ParamBlockDesc2*> descs;
};

// The plug-in classes the host knows, which it offers the user (a map button lists the texture
// maps among them). A program registers every class of each module it loads and unregisters
// them before it unloads the module; a class registered again under the ids of a known class
// takes that entry's place.
void RegisterPlugInClass(ClassDesc* cd);
void UnregisterPlugInClass(ClassDesc* cd);
int NumPlugInClasses();
// In registration order; NULL outside 0 .. NumPlugInClasses() - 1.
ClassDesc* GetPlugInClass(int i);
