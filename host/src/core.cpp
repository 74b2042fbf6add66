/*
 * Keeps the scene's nodes, the table of class factories and the set-up of spinner controls. One
 * Interface, made on first use, holds a Scene that references the nodes: creating a node appends a
 * slot, and deleting one goes through the node's own end, which comes back to the scene as an
 * emptied slot. Positions therefore shift after a deletion, while handles stay with their nodes.
 * Factories are stored and found by the pair of super class and class id.
 */
#include "host/core.h"

#include <algorithm>
#include <map>
#include <utility>

IParticleObject* GetParticleInterface(Object* obj) {
    if (!obj || !obj->IsParticleSystem()) return nullptr;
    return static_cast<IParticleObject*>(obj->GetInterface(I_PARTICLEOBJ));
}

// ---- INode ---------------------------------------------------------------------------------

Matrix3 INode::GetNodeTM(TimeValue, Interval*) { return tm; }
Matrix3 INode::GetObjectTM(TimeValue t, Interval* valid) { return GetNodeTM(t, valid); }

void INode::SetNodeTM(const Matrix3& m) {
    tm = m;
    // Sent after the matrix is stored, so that a dependent which reads the node while handling the
    // message gets the new transform.
    NotifyDependents(FOREVER, PART_TM, REFMSG_CHANGE);
}

// The time plays no part: the state is built from the referenced object itself, or from null when
// the node has none.
ObjectState INode::EvalWorldState(TimeValue) { return ObjectState{object}; }

// The host's node class; nothing else shares the id.
Class_ID INode::ClassID() { return Class_ID(0x1, 0x0); }

RefTargetHandle INode::GetReference(int i) { return i == 0 ? object : nullptr; }

void INode::SetReference(int i, RefTargetHandle rtarg) {
    // Only stores the pointer, with an unchecked cast: whatever is put in slot 0 must be an Object
    // or null.
    if (i == 0) object = static_cast<Object*>(rtarg);
}

RefResult INode::NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) {
    return REF_SUCCEED;
}

// ---- Interface -----------------------------------------------------------------------------

// The scene holds its nodes by reference, one slot per node.
class Interface::Scene : public ReferenceMaker {
public:
    std::vector<INode*> nodes;

    Class_ID ClassID() override { return Class_ID(0x2, 0x0); }
    SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }
    int NumRefs() override { return static_cast<int>(nodes.size()); }
    RefTargetHandle GetReference(int i) override { return nodes[static_cast<std::size_t>(i)]; }
    // An emptied slot closes up, so that node numbers stay dense; nothing reads a slot's number
    // after emptying it.
    void SetReference(int i, RefTargetHandle rtarg) override {
        // Deleting slot 1 of nodes A, B, C leaves A, C, so C moves from 2 to 1 and NumRefs falls
        // to 2.
        const auto at = nodes.begin() + i;
        if (rtarg) *at = static_cast<INode*>(rtarg);
        else nodes.erase(at);
    }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
};

Interface::Interface() : scene(new Scene) {}

Interface* GetCOREInterface() {
    // Never destroyed: objects may still end during static destruction and reach for it.
    static Interface* const core = new Interface;
    return core;
}

void Interface::SetTime(TimeValue t, BOOL) { time = t; }

INode* Interface::CreateObjectNode(Object* obj) {
    INode* node = new INode(nextHandle++);
    // The slot must exist before it can be filled. With two nodes present, this makes NumRefs 3
    // and the new node goes into index 2.
    scene->nodes.push_back(nullptr);
    scene->ReplaceReference(scene->NumRefs() - 1, node);
    node->SetObjectRef(obj);
    return node;
}

void Interface::DeleteNode(INode* node) {
    // The pointer is only compared here, not followed, so null or a node that is not in this scene
    // is ignored.
    if (std::find(scene->nodes.begin(), scene->nodes.end(), node) == scene->nodes.end()) return;
    // Deleting the node tells every holder, the scene among them, and empties their slots.
    node->DeleteThis();
}

int Interface::NumNodes() const { return scene->NumRefs(); }

INode* Interface::GetNode(int i) const {
    return i >= 0 && i < NumNodes() ? scene->nodes[static_cast<std::size_t>(i)] : nullptr;
}

INode* Interface::GetINodeByHandle(ULONG handle) const {
    for (INode* node : scene->nodes)
        if (node->GetHandle() == handle) return node;
    return nullptr;
}

// ---- Class registry ------------------------------------------------------------------------

namespace {

using ClassKey = std::pair<SClass_ID, Class_ID>;

// The table is built on the first call, so factories may be registered from static initialisers in
// other source files, whatever order those run in.
std::map<ClassKey, ClassFactory>& Registry() {
    static std::map<ClassKey, ClassFactory> registry;
    return registry;
}

}  // namespace

void RegisterClassFactory(SClass_ID superClassID, const Class_ID& classID, ClassFactory make) {
    // Registering the same pair of ids again replaces the earlier factory.
    Registry()[{superClassID, classID}] = std::move(make);
}

ReferenceTarget* CreateInstance(SClass_ID superClassID, const Class_ID& classID) {
    const auto it = Registry().find({superClassID, classID});
    // An entry holding an empty factory counts as unregistered and gives null instead of being
    // called.
    return it == Registry().end() || !it->second ? nullptr : it->second();
}

// ---- Custom controls -----------------------------------------------------------------------
// The controls themselves are windows (win32/); without windows no handle names one.

#ifndef _WIN32
ICustButton* GetICustButton(HWND) { return nullptr; }
ICustEdit* GetICustEdit(HWND) { return nullptr; }
ISpinnerControl* GetISpinner(HWND) { return nullptr; }
IColorSwatch* GetIColorSwatch(HWND) { return nullptr; }
void ReleaseICustButton(ICustButton*) {}
void ReleaseICustEdit(ICustEdit*) {}
void ReleaseISpinner(ISpinnerControl*) {}
void ReleaseIColorSwatch(IColorSwatch*) {}
#endif

namespace {

HWND DialogItem(HWND dialog, int id) {
#ifdef _WIN32
    return dialog ? GetDlgItem(dialog, id) : nullptr;
#else
    (void)dialog, (void)id;
    return nullptr;
#endif
}

ISpinnerControl* SetupSpinner(HWND hwnd, int idSpin, int idEdit, EditSpinnerType type,
                              float minVal, float maxVal, float val, float scale) {
    ISpinnerControl* spin = GetISpinner(DialogItem(hwnd, idSpin));
    // Null when the dialog has no such spinner, and on platforms without windows, so callers must
    // check the result before using it.
    if (!spin) return nullptr;
    spin->LinkToEdit(DialogItem(hwnd, idEdit), type);
    spin->SetLimits(minVal, maxVal, FALSE);
    spin->SetScale(scale);
    spin->SetValue(val, FALSE);
    return spin;
}

}  // namespace

ISpinnerControl* SetupFloatSpinner(HWND hwnd, int idSpin, int idEdit, float minVal, float maxVal,
                                   float val, float scale) {
    return SetupSpinner(hwnd, idSpin, idEdit, EDITTYPE_FLOAT, minVal, maxVal, val, scale);
}

ISpinnerControl* SetupUniverseSpinner(HWND hwnd, int idSpin, int idEdit, float minVal,
                                      float maxVal, float val, float scale) {
    return SetupSpinner(hwnd, idSpin, idEdit, EDITTYPE_UNIVERSE, minVal, maxVal, val, scale);
}
