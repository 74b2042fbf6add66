/*
 * Builds parameter descriptions, ties them to their class description, and runs the dialog that
 * shows an object's blocks. The row functions fill in one ParamDef per parameter, and
 * ParamBlockDesc2 copies them, indexes them by id and registers itself with its class. From that
 * list the class creates the automatic blocks and the master dialog, which opens a rollout for
 * each auto-UI description whose block and window can be had. A separate list keeps the registered
 * plug-in classes.
 */
#include "host/paramblock_desc.h"

#include <algorithm>
#include <cwchar>

#include "host/paramblock.h"
#include "host/texmap.h"

namespace {

// The name is kept as a pointer, so the text must live as long as the description; string literals
// do.
ParamDef Row(ParamID id, const MCHAR* name, ParamType2 type, int flags, StringResID display, ParamUI ui = NoUI) {
    ParamDef d;
    d.id = id;
    d.internalName = name;
    d.type = type;
    d.flags = flags;
    d.displayName = display;
    d.ui = ui;
    return d;
}

ParamDef NumberRow(ParamID id, const MCHAR* name, ParamType2 type, int flags, double def, ParamRange range, ParamUI ui,
                   StringResID display) {
    ParamDef d = Row(id, name, type, flags, display, ui);
    d.numberDefault = def;
    d.range = range;
    return d;
}

ParamDef RefRow(ParamID id, const MCHAR* name, ParamType2 type, int flags, ParamRef ref, ParamUI ui, StringResID display) {
    // A reference number of zero or more means the owner holds the reference, and the flag set
    // here sends the block's GetRef and SetRef to the owner.
    ParamDef d = Row(id, name, type, ref.refNo >= 0 ? flags | P_OWNERS_REF : flags, display, ui);
    d.refNo = ref.refNo;
    d.subMap = ref.subMap;
    return d;
}

// Tables have no default and no control: they start empty and are filled by Append or SetCount.
ParamDef TabRow(ParamID id, const MCHAR* name, ParamType2 type, int flags, StringResID display) {
    return Row(id, name, type, flags | P_VARIABLE_SIZE, display);
}

}  // namespace

ParamDef FloatParam(ParamID id, const MCHAR* name, int flags, float def, ParamRange range, ParamUI ui, StringResID display) {
    return NumberRow(id, name, TYPE_FLOAT, flags, def, range, ui, display);
}

ParamDef IntParam(ParamID id, const MCHAR* name, int flags, int def, ParamRange range, ParamUI ui, StringResID display) {
    return NumberRow(id, name, TYPE_INT, flags, def, range, ui, display);
}

ParamDef BoolParam(ParamID id, const MCHAR* name, int flags, BOOL def, ParamUI ui, StringResID display) {
    // Brings any nonzero BOOL to 1, the form in which the block also stores later values.
    return NumberRow(id, name, TYPE_BOOL, flags, def ? 1 : 0, NoRange, ui, display);
}

ParamDef ColorParam(ParamID id, const MCHAR* name, int flags, const Color& def, ParamUI ui, StringResID display) {
    ParamDef d = Row(id, name, TYPE_RGBA, flags, display, ui);
    // The default is held with an alpha, set to opaque here; the block drops it again for this
    // type.
    d.colorDefault = AColor(def.r, def.g, def.b, 1.0f);
    return d;
}

ParamDef AColorParam(ParamID id, const MCHAR* name, int flags, const AColor& def, ParamUI ui, StringResID display) {
    ParamDef d = Row(id, name, TYPE_FRGBA, flags, display, ui);
    d.colorDefault = def;
    return d;
}

ParamDef StringParam(ParamID id, const MCHAR* name, int flags, const MCHAR* def, ParamUI ui, StringResID display) {
    ParamDef d = Row(id, name, TYPE_STRING, flags, display, ui);
    d.stringDefault = def;
    return d;
}

ParamDef TexmapParam(ParamID id, const MCHAR* name, int flags, ParamRef ref, ParamUI ui, StringResID display) {
    return RefRow(id, name, TYPE_TEXMAP, flags, ref, ui, display);
}

ParamDef NodeParam(ParamID id, const MCHAR* name, int flags, ParamRef ref, ParamUI ui, StringResID display) {
    return RefRow(id, name, TYPE_INODE, flags, ref, ui, display);
}

ParamDef RefTargParam(ParamID id, const MCHAR* name, int flags, ParamRef ref, ParamUI ui, StringResID display) {
    return RefRow(id, name, TYPE_REFTARG, flags, ref, ui, display);
}

ParamDef FloatTabParam(ParamID id, const MCHAR* name, int flags, StringResID display) {
    return TabRow(id, name, TYPE_FLOAT_TAB, flags, display);
}

ParamDef AColorTabParam(ParamID id, const MCHAR* name, int flags, StringResID display) {
    return TabRow(id, name, TYPE_FRGBA_TAB, flags, display);
}

ParamDef TexmapTabParam(ParamID id, const MCHAR* name, int flags, StringResID display) {
    return TabRow(id, name, TYPE_TEXMAP_TAB, flags, display);
}

ParamBlockDesc2::ParamBlockDesc2(BlockID id_, const MCHAR* internalName_, StringResID localName_, ClassDesc2* cd_,
                                 int flags_, int refNo_, int dialog_, StringResID title_, int testFlags_,
                                 int rollupFlags_, std::initializer_list<ParamDef> params_)
    : id(id_), internalName(internalName_), localName(localName_), cd(cd_), flags(flags_), refNo(refNo_),
      dialog(dialog_), title(title_), testFlags(testFlags_), rollupFlags(rollupFlags_), params(params_) {
    // A repeated id keeps its first row: lookups by id must have one answer.
    for (int i = 0; i < Count(); ++i) {
        const ParamID pid = params[i].id;
        // A row with a negative id can be reached by index but not by id.
        if (pid < 0) continue;
        // Gaps between ids hold -1: rows with ids 0 and 3 give the table 0, -1, -1, 1. Its size
        // follows the largest id, so ids are best kept small.
        if (pid >= static_cast<int>(indexById.size())) indexById.resize(pid + 1, -1);
        if (indexById[pid] < 0) indexById[pid] = i;
    }
    // The class keeps this pointer, and the destructor takes it out again, so the class
    // description must live longer than this one.
    if (cd) cd->AddParamBlockDesc(this);
}

ParamBlockDesc2::~ParamBlockDesc2() {
    ReleaseUserDlgProc();
    if (cd) cd->RemoveParamBlockDesc(this);
}

const ParamDef* ParamBlockDesc2::GetParamDefByIndex(int index) const {
    return index >= 0 && index < Count() ? &params[index] : nullptr;
}

int ParamBlockDesc2::IDtoIndex(ParamID pid) const {
    return pid >= 0 && pid < static_cast<int>(indexById.size()) ? indexById[pid] : -1;
}

ParamID ParamBlockDesc2::IndexToID(int index) const {
    const ParamDef* d = GetParamDefByIndex(index);
    return d ? d->id : -1;
}

// Compares exactly, including case; null and unknown names give -1.
int ParamBlockDesc2::NameToIndex(const MCHAR* name) const {
    if (!name) return -1;
    for (int i = 0; i < Count(); ++i)
        if (params[i].internalName && std::wcscmp(params[i].internalName, name) == 0) return i;
    return -1;
}

void ParamBlockDesc2::SetUserDlgProc(ParamMap2UserDlgProc* proc) {
    // The open rollout lets go of the old procedure before it ends.
    ParamMap2UserDlgProc* old = dlgProc;
    dlgProc = proc;
    if (map) map->SetUserDlgProc(proc);
    // The description owns its procedure and ends the one replaced. Setting the same one again
    // must not end it, hence the comparison.
    if (old && old != proc) old->DeleteThis();
}

void ParamBlockDesc2::InvalidateUI(ParamID pid, int tabIndex) const {
    if (map) map->Invalidate(pid, tabIndex);
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDesc(int i) const {
    return i >= 0 && i < NumParamBlockDescs() ? descs[i] : nullptr;
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByID(BlockID id) const {
    for (ParamBlockDesc2* d : descs)
        if (d->id == id) return d;
    return nullptr;
}

void ClassDesc2::RemoveParamBlockDesc(ParamBlockDesc2* pbd) { std::erase(descs, pbd); }

// Hands each new block to the owner under the description's refNo, the same number by which the
// block later recognises its owner.
void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
    for (ParamBlockDesc2* d : descs)
        if (d->flags & P_AUTO_CONSTRUCT) owner->ReplaceReference(d->refNo, new IParamBlock2(d));
}

// Without a description the call goes to all of the class's blocks, where the same id may stand
// for different parameters.
void ClassDesc2::InvalidateUI(ParamBlockDesc2* pbd, ParamID pid, int tabIndex) const {
    if (pbd) {
        pbd->InvalidateUI(pid, tabIndex);
        return;
    }
    for (const ParamBlockDesc2* d : descs) d->InvalidateUI(pid, tabIndex);
}

namespace {

// The master dialog of one object: the rollouts of its auto-UI blocks (none without an editor
// or without windows), the dialogs added to it, which it owns, and through the descriptions the
// rollout procedures.
class AutoMParamDlg final : public IAutoMParamDlg {
public:
    AutoMParamDlg(ClassDesc2* cd_, ReferenceTarget* thing_, IMtlParams* imp) : cd(cd_), thing(thing_) {
        // Without an editor or an object no rollouts are opened, but the dialog still works for
        // the dialogs added to it.
        if (!imp || !thing) return;
        for (ParamBlockDesc2* d : AutoUIDescs())
            if (IParamMap2* map = CreateParamMap2(d, thing->GetParamBlockByID(d->id), imp)) rollouts.push_back(map);
    }

    Class_ID ClassID() override { return cd->ClassID(); }
    ReferenceTarget* GetThing() override { return thing; }

    // Keeps the windows: the rollouts show m's blocks, the added dialogs and the procedures move
    // to m, then every control shows m's values.
    void SetThing(ReferenceTarget* m) override {
        thing = m;
        // If the new object lacks the block, the rollout goes on showing its old one.
        for (IParamMap2* map : rollouts)
            if (IParamBlock2* pb = m ? m->GetParamBlockByID(map->GetParamBlock()->ID()) : nullptr) map->SetParamBlock(pb);
        // An object with sub-maps is asked first to point a dialog at the right sub-map; dialogs
        // it does not claim get the object itself.
        auto* subMaps = m ? static_cast<ISubMap*>(m->GetInterface(I_SUBMAP)) : nullptr;
        for (ParamDlg* dlg : dlgs)
            if (!(subMaps && subMaps->SetDlgThing(dlg))) dlg->SetThing(m);
        for (ParamBlockDesc2* d : AutoUIDescs())
            if (ParamMap2UserDlgProc* proc = d->GetUserDlgProc()) proc->SetThing(m);
        // Comes last, so the controls are refreshed after blocks, dialogs and procedures have all
        // moved to the new object.
        for (IParamMap2* map : rollouts) map->Invalidate();
    }

    // The rollouts read their blocks at the editor's time, which the editor has set.
    void SetTime(TimeValue t) override {
        for (IParamMap2* map : rollouts) map->Invalidate();
        for (ParamDlg* dlg : dlgs) dlg->SetTime(t);
    }
    void ReloadDialog() override {
        for (IParamMap2* map : rollouts) map->Invalidate();
        for (ParamDlg* dlg : dlgs) dlg->ReloadDialog();
    }
    void ActivateDlg(BOOL onOff) override {
        for (ParamDlg* dlg : dlgs) dlg->ActivateDlg(onOff);
    }

    // Closing the rollouts ends their procedures and the added dialogs.
    void DeleteThis() override {
        // Rollouts go first, while the procedures they may still call exist. The procedures are
        // released through the descriptions, so this must happen before the object and its cd
        // pointer are gone.
        for (IParamMap2* map : rollouts) DestroyParamMap2(map);
        for (ParamDlg* dlg : dlgs) dlg->DeleteThis();
        for (ParamBlockDesc2* d : AutoUIDescs()) d->ReleaseUserDlgProc();
        delete this;
    }

    void AddDlg(ParamDlg* dlg) override {
        // From here on DeleteThis ends the dialog, so the caller must not. Null is ignored.
        if (dlg) dlgs.push_back(dlg);
    }
    int NumDlgs() override { return static_cast<int>(dlgs.size()); }
    ParamDlg* GetDlg(int i) override { return i >= 0 && i < NumDlgs() ? dlgs[i] : nullptr; }

private:
    // Gathered anew on each call, so it follows descriptions added to or removed from the class in
    // the meantime.
    std::vector<ParamBlockDesc2*> AutoUIDescs() const {
        std::vector<ParamBlockDesc2*> out;
        for (int i = 0; i < cd->NumParamBlockDescs(); ++i)
            if (ParamBlockDesc2* d = cd->GetParamBlockDesc(i); d->flags & P_AUTO_UI) out.push_back(d);
        return out;
    }

    ClassDesc2* cd;
    ReferenceTarget* thing;
    std::vector<IParamMap2*> rollouts;
    std::vector<ParamDlg*> dlgs;
};

std::vector<ClassDesc*>& PlugInClasses() {
    // Created on first use, so classes can register from the static initializers of other files,
    // whose order is not fixed.
    static std::vector<ClassDesc*> classes;
    return classes;
}

}  // namespace

IAutoMParamDlg* ClassDesc2::CreateParamDlgs(HWND, IMtlParams* imp, ReferenceTarget* obj) {
    // The caller ends the dialog with DeleteThis, which also frees the object.
    return new AutoMParamDlg(this, obj, imp);
}

#ifndef _WIN32
// Rollouts are windows; Linux has none.
IParamMap2* CreateParamMap2(IParamBlock2*, IMtlParams*, HINSTANCE, const MCHAR*, const MCHAR*, DWORD,
                            ParamMap2UserDlgProc*) {
    return nullptr;
}
IParamMap2* CreateParamMap2(ParamBlockDesc2*, IParamBlock2*, IMtlParams*) { return nullptr; }
// The creators above return null, and deleting null does nothing.
void DestroyParamMap2(IParamMap2* map) { delete map; }
#endif

// A class counts as known if it is the same object or has the same superclass and class ids. It
// then takes over the old place, so the list holds no duplicates and the other indices do not
// move.
void RegisterPlugInClass(ClassDesc* cd) {
    if (!cd) return;
    auto& classes = PlugInClasses();
    for (ClassDesc*& known : classes) {
        if (known == cd || (known->SuperClassID() == cd->SuperClassID() && known->ClassID() == cd->ClassID())) {
            known = cd;
            return;
        }
    }
    classes.push_back(cd);
}

// Later classes move down by one, so indices from GetPlugInClass do not survive this call.
void UnregisterPlugInClass(ClassDesc* cd) { std::erase(PlugInClasses(), cd); }

int NumPlugInClasses() { return static_cast<int>(PlugInClasses().size()); }

ClassDesc* GetPlugInClass(int i) { return i >= 0 && i < NumPlugInClasses() ? PlugInClasses()[static_cast<size_t>(i)] : nullptr; }
