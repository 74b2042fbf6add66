// The host's core: the interface to the running host with its scene time and scene nodes, the
// objects nodes show, the particle interface, creation of host classes by id, and the custom
// controls of rollouts.
//
// Choices where the host leaves things open:
// - One core interface per process; its time starts at 0.
// - Nodes belong to the scene, which references them, so a node picked into a parameter and
//   dropped again stays alive; Interface::DeleteNode ends one. Handles count up from 1 and are
//   never reused within a process. Nodes are not animated: a node's transform holds for all time
//   and is both its node and its object transform (no object offset).
// - A node evaluates to the object it references, unmodified, at every time.
// - CreateInstance answers NULL for a pair of ids nobody registered.
#pragma once

#include <functional>
#include <vector>

#include "host/color.h"
#include "host/containers.h"
#include "host/geometry.h"
#include "host/ids.h"
#include "host/platform.h"
#include "host/reference.h"
#include "host/time.h"

class INode;
class Object;

// The interface id under which a particle system hands out IParticleObject: its
// GetInterface(I_PARTICLEOBJ) answers a pointer to its IParticleObject part, converted to void*.
inline constexpr ULONG I_PARTICLEOBJ = 0x1290;

// What a particle system answers about its particles. A particle is named by its index; each
// particle is drawn as one or more faces of the system's mesh.
class IParticleObject {
public:
    virtual ~IParticleObject() = default;
    // Whether the system has particles to answer for at all.
    virtual BOOL InUse() = 0;
    // The particle that face `face` of the system's mesh belongs to; -1 for none.
    virtual int ParticleIndexForFace(int face) = 0;
    // Age and life span in ticks at time t; -1 for a particle that does not exist at t.
    virtual TimeValue ParticleAge(TimeValue t, int i) = 0;
    virtual TimeValue ParticleLife(TimeValue t, int i) = 0;
    virtual Point3 ParticleVelocity(TimeValue t, int i) = 0;  // world units per tick
    virtual float ParticleSize(TimeValue t, int i) = 0;
};

// Something a node shows: geometry of some kind, possibly a particle system.
class Object : public ReferenceTarget {
public:
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    virtual BOOL IsParticleSystem() { return FALSE; }
};

// The particle interface of obj when obj is a particle system offering one, else NULL.
IParticleObject* GetParticleInterface(Object* obj);

// The result of evaluating a node at a time.
struct ObjectState {
    Object* obj = nullptr;
};

class INode : public ReferenceTarget {
public:
    ULONG GetHandle() const { return handle; }
    const MCHAR* GetName() const { return name.data(); }
    void SetName(const MCHAR* s) { name = s; }

    Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr);
    Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr);
    void SetNodeTM(const Matrix3& m);

    Object* GetObjectRef() const { return object; }
    // References obj (NULL for none), releasing the object shown before.
    void SetObjectRef(Object* obj) { ReplaceReference(0, obj); }
    ObjectState EvalWorldState(TimeValue t);

    Class_ID ClassID() override;
    SClass_ID SuperClassID() override { return BASENODE_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override;
    void SetReference(int i, RefTargetHandle rtarg) override;
    // A change of the object is a change of the node: it passes on to the node's dependents.
    RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message, BOOL propagate) override;

private:
    friend class Interface;
    explicit INode(ULONG h) : handle(h) {}

    ULONG handle;
    MSTR name;
    Matrix3 tm;
    Object* object = nullptr;
};

// The running host as the module sees it.
class Interface {
public:
    // The scene time of the user interface.
    TimeValue GetTime() const { return time; }
    void SetTime(TimeValue t, BOOL redraw = TRUE);  // no viewports here to redraw

    // A new scene node showing obj (which may be NULL), named and placed by the caller later.
    INode* CreateObjectNode(Object* obj);
    // Removes node from the scene and deletes it; everything referencing it is told first.
    void DeleteNode(INode* node);
    int NumNodes() const;
    INode* GetNode(int i) const;  // in creation order; NULL outside 0 .. NumNodes() - 1
    INode* GetINodeByHandle(ULONG handle) const;

private:
    friend Interface* GetCOREInterface();
    Interface();  // the one instance lives for the whole process

    class Scene;
    TimeValue time = 0;
    Scene* scene;
    ULONG nextHandle = 1;
};

Interface* GetCOREInterface();

// Creation of host classes by id. Plug-in classes and the host's own classes register a factory;
// a registration under an existing pair of ids replaces it.
using ClassFactory = std::function<ReferenceTarget*()>;
void RegisterClassFactory(SClass_ID superClassID, const Class_ID& classID, ClassFactory make);
// A new object of the class, or NULL when no such class is registered.
ReferenceTarget* CreateInstance(SClass_ID superClassID, const Class_ID& classID);

// ---- Custom controls of the rollouts ----------------------------------------------------------
// The host's button, edit, spinner and colour-swatch controls live in rollout windows: on Windows
// the host registers their window classes ("CustButton", "CustEdit", "SpinnerControl",
// "ColorSwatch") when it loads, and Get... answers the control of such a window (NULL for any
// other window). Linux has no windows, so every getter there answers NULL, and so do the spinner
// set-ups; callers test for NULL as they must for a control missing from a dialog.

// Messages custom controls send to their dialog (wParam: low word the control id; lParam: the
// control's window).
// Spinner: high word of wParam TRUE while the value follows a mouse drag.
inline constexpr UINT CC_SPINNER_CHANGE = WM_USER + 600;
inline constexpr UINT CC_SPINNER_BUTTONDOWN = WM_USER + 601;
// High word of wParam FALSE when the user cancelled the drag (right button), TRUE when accepted.
inline constexpr UINT CC_SPINNER_BUTTONUP = WM_USER + 602;
// High word of wParam TRUE when the user ended the change (the colour dialog closed).
inline constexpr UINT CC_COLOR_CHANGE = WM_USER + 603;
// Enter pressed in an edit, or the edit left after its text changed.
inline constexpr UINT WM_CUSTEDIT_ENTER = WM_USER + 604;

// What a spinner's edit box shows: an integer, a plain float, or a length in scene units.
enum EditSpinnerType {
    EDITTYPE_INT,
    EDITTYPE_FLOAT,
    EDITTYPE_UNIVERSE,
    EDITTYPE_POS_INT,
    EDITTYPE_POS_FLOAT,
    EDITTYPE_POS_UNIVERSE,
};
// A spinner scale asking the spinner to choose its step from the value.
inline constexpr float SPIN_AUTOSCALE = -1.0f;

// The host's scene unit, which universe spinners show after the number: one unit is a centimetre.
#define OSTREL_SCENE_UNIT _M("cm")

enum CustButType { CBT_PUSH, CBT_CHECK };

// What every custom control answers; each is ended by its own Release function (the ramp
// control's IGradient by its owner's delete). The slot order is the host's: plug-ins implement
// this interface for controls of their own.
class ICustomControl : public InterfaceServer {
public:
    virtual HWND GetHwnd() = 0;
    virtual void Enable(BOOL onOff = TRUE) = 0;
    virtual void Disable() = 0;
    virtual BOOL IsEnabled() = 0;
    virtual void SetTooltip(bool onOff, const MCHAR* text) = 0;
    // A control-specific command; 0 when the control has none.
    virtual INT_PTR Execute(int cmd, ULONG_PTR arg1 = 0, ULONG_PTR arg2 = 0, ULONG_PTR arg3 = 0) = 0;
    // Re-reads whether the control's window is enabled.
    virtual void UpdateEnableState() = 0;
};

// A push button, or with CBT_CHECK a button that stays in when clicked; a click sends
// WM_COMMAND with BN_CLICKED to the dialog. The face shows the window text.
class ICustButton : public ICustomControl {
public:
    virtual void SetText(const MCHAR* text) = 0;
    virtual void SetType(CustButType type) = 0;
    virtual void SetCheck(BOOL checked) = 0;
    virtual BOOL IsChecked() = 0;

protected:
    ~ICustButton() = default;
};

class ICustEdit : public ICustomControl {
public:
    virtual void GetText(MCHAR* text, int capacity) = 0;
    virtual void SetText(const MCHAR* text) = 0;
    // The text as a number; valid (when given) says whether the whole text was one.
    virtual float GetFloat(BOOL* valid = nullptr) = 0;
    virtual int GetInt(BOOL* valid = nullptr) = 0;

protected:
    ~ICustEdit() = default;
};

// Up and down arrows that step the value, or drag it while held; the linked edit shows the value
// and takes a typed one on Enter. Every change the user makes is kept inside the limits and sent
// to the dialog as CC_SPINNER_CHANGE.
class ISpinnerControl : public ICustomControl {
public:
    virtual float GetFVal() = 0;
    virtual int GetIVal() = 0;
    // With notify the dialog gets CC_SPINNER_CHANGE as for a change by the user.
    virtual void SetValue(float v, BOOL notify) = 0;
    virtual void SetValue(int v, BOOL notify) = 0;
    virtual void SetLimits(float minVal, float maxVal, BOOL limitCurValue = TRUE) = 0;
    virtual void SetScale(float step) = 0;
    virtual void SetAutoScale(BOOL on = TRUE) = 0;
    virtual void LinkToEdit(HWND edit, EditSpinnerType type) = 0;

protected:
    ~ISpinnerControl() = default;
};

// A colour swatch; a click opens the system's colour dialog, and a change the user makes reaches
// the dialog as CC_COLOR_CHANGE.
class IColorSwatch : public ICustomControl {
public:
    virtual COLORREF GetColor() = 0;
    // Both setters answer the previous colour; with notify the dialog gets CC_COLOR_CHANGE.
    virtual COLORREF SetColor(COLORREF c, BOOL notify = FALSE) = 0;
    // The colour at full precision, which 8-bit colour references would round.
    virtual AColor GetAColor() = 0;
    virtual AColor SetAColor(const AColor& c, BOOL notify = FALSE) = 0;

protected:
    ~IColorSwatch() = default;
};

ICustButton* GetICustButton(HWND hCtrl);
ICustEdit* GetICustEdit(HWND hCtrl);
ISpinnerControl* GetISpinner(HWND hCtrl);
IColorSwatch* GetIColorSwatch(HWND hCtrl);
void ReleaseICustButton(ICustButton* control);
void ReleaseICustEdit(ICustEdit* control);
void ReleaseISpinner(ISpinnerControl* control);
void ReleaseIColorSwatch(IColorSwatch* control);

// Links spinner idSpin of dialog hwnd to edit control idEdit with range, value and step; the
// universe form shows and edits the value as a length in scene units. The caller releases the
// answer with ReleaseISpinner.
ISpinnerControl* SetupFloatSpinner(HWND hwnd, int idSpin, int idEdit, float minVal, float maxVal,
                                   float val, float scale = 0.1f);
ISpinnerControl* SetupUniverseSpinner(HWND hwnd, int idSpin, int idEdit, float minVal,
                                      float maxVal, float val, float scale = 0.1f);
