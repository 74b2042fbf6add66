/*
 * Keeps the two-way links between makers and the targets they refer to, sends change messages up
 * those links and copies networks of targets. A link is one entry in the maker's held list and one
 * in the target's dependents, and both are added and removed together. ReplaceReference is the way
 * in for making and breaking links, and a target that loses its last dependent may delete itself.
 * When cloning, a RemapDir remembers which copy belongs to which original.
 */
#include "host/reference.h"

#include <algorithm>
#include <map>

namespace {

// Removes a single entry, not all equal ones: a maker with the same target in two slots is listed
// twice, and dropping one slot must leave the other listed. A value that is not in the list is
// ignored.
void EraseOne(auto& entries, auto* value) {
    const auto it = std::find(entries.begin(), entries.end(), value);
    if (it != entries.end()) entries.erase(it);
}

}  // namespace

BaseInterface* InterfaceServer::GetInterface(Interface_ID) { return nullptr; }

BaseInterface* BaseInterface::GetInterface(Interface_ID id) { return id == GetID() ? this : nullptr; }

#if OSTREL_HOST_LOCALIZED_NAMES
void Animatable::GetClassName(MSTR& s, bool) const { s = L""; }
MSTR Animatable::SubAnimName(int, bool) { return MSTR(); }
#else
void Animatable::GetClassName(MSTR& s) const { s = L""; }
MSTR Animatable::SubAnimName(int) { return MSTR(); }
#endif
Animatable* Animatable::SubAnim(int) { return nullptr; }
IParamBlock2* Animatable::GetParamBlock(int) { return nullptr; }
IParamBlock2* Animatable::GetParamBlockByID(BlockID) { return nullptr; }
void* Animatable::GetInterface(ULONG) { return nullptr; }

// ---- ReferenceMaker ------------------------------------------------------------------------

ReferenceMaker::~ReferenceMaker() {
    // The slots' fields are gone with the derived object; the bookkeeping says what was held.
    while (!held.empty()) {
        ReferenceTarget* target = held.back();
        held.pop_back();
        // The link must be gone on both sides before the target checks whether it is still held.
        // With a target held twice, the first round leaves one dependent, so it survives until its
        // second entry is popped.
        EraseOne(target->dependents, this);
        target->MaybeAutoDelete();
    }
}

RefTargetHandle ReferenceMaker::GetReference(int) { return nullptr; }
void ReferenceMaker::SetReference(int, RefTargetHandle) {}

void ReferenceMaker::Release(ReferenceTarget* target) {
    EraseOne(held, target);
    EraseOne(target->dependents, this);
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle newtarg, BOOL delOld) {
    if (which < 0 || which >= NumRefs()) return REF_FAIL;
    if (newtarg == this) return REF_FAIL;
    ReferenceTarget* old = GetReference(which);
    if (old == newtarg) return REF_SUCCEED;
    // The new link comes first, so that deleting the old target cannot take the new one along
    // when the old one was its only other holder.
    if (newtarg) {
        newtarg->dependents.push_back(this);
        held.push_back(newtarg);
    }
    // The slot is overwritten before the old target is let go, so it does not point at an object
    // that has just been deleted.
    SetReference(which, newtarg);
    if (old) {
        Release(old);
        if (delOld) old->MaybeAutoDelete();
    }
    return REF_SUCCEED;
}

RefResult ReferenceMaker::DeleteReference(int which) { return ReplaceReference(which, nullptr); }

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
    for (int i = 0; i < NumRefs(); ++i) DeleteReference(i);
    return REF_SUCCEED;
}

// ---- ReferenceTarget -----------------------------------------------------------------------

ReferenceTarget::~ReferenceTarget() {
    // Makers told of the deletion may drop their references in answer, which can lead to
    // MaybeAutoDelete; the flag keeps that from deleting this object a second time.
    dying = true;
    const std::vector<ReferenceMaker*> makers = DistinctDependents();
    for (ReferenceMaker* m : makers) {
        PartID part = PART_ALL;
        m->NotifyRefChanged(FOREVER, this, part, REFMSG_TARGET_DELETED, FALSE);
    }
    for (ReferenceMaker* m : makers) {
        for (int i = 0; i < m->NumRefs(); ++i)
            if (m->GetReference(i) == this) m->SetReference(i, nullptr);
        while (std::find(dependents.begin(), dependents.end(), m) != dependents.end()) m->Release(this);
    }
}

RefResult ReferenceTarget::NotifyDependents(const Interval& changeInt, PartID partID,
                                            RefMessage message, BOOL propagate) {
    // Stops endless rounds when references form a loop. The flag is set only while this target is
    // telling others, so a maker reached by two paths can still hear a message twice.
    if (notifying) return REF_SUCCEED;
    notifying = true;
    // Dependents may make and drop references while they are told: the makers present at the
    // start are told, each once, unless one let go of this target before its turn.
    for (ReferenceMaker* m : DistinctDependents()) {
        if (std::find(dependents.begin(), dependents.end(), m) == dependents.end()) continue;
        PartID part = partID;
        const RefResult answer = m->NotifyRefChanged(changeInt, this, part, message, propagate);
        // REF_STOP ends the message on this maker's path only; the others are still told.
        if (propagate && answer != REF_STOP && m->IsRefTarget())
            static_cast<ReferenceTarget*>(m)->NotifyDependents(changeInt, part, message, TRUE);
    }
    notifying = false;
    return REF_SUCCEED;
}

// A maker holding this target in several slots is one entry per slot, but is told once. The copy
// stays sound while makers change their references in answer.
std::vector<ReferenceMaker*> ReferenceTarget::DistinctDependents() const {
    std::vector<ReferenceMaker*> makers;
    for (ReferenceMaker* m : dependents)
        if (std::find(makers.begin(), makers.end(), m) == makers.end()) makers.push_back(m);
    return makers;
}

RefTargetHandle ReferenceTarget::Clone(RemapDir&) { return nullptr; }

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    if (from && to && !remap.FindMapping(from)) remap.AddEntry(from, to);
}

// May destroy the object, so callers do not touch the target afterwards.
void ReferenceTarget::MaybeAutoDelete() {
    if (!dying && dependents.empty()) DeleteThis();
}

// ---- Cloning -------------------------------------------------------------------------------

RefTargetHandle RemapDir::CloneRef(RefTargetHandle oldTarg) {
    if (!oldTarg) return nullptr;
    // A target met twice is copied once, so two slots that shared a target share its copy.
    if (RefTargetHandle copy = FindMapping(oldTarg)) return copy;
    RefTargetHandle copy = oldTarg->Clone(*this);
    // Clone may already have recorded the copy through BaseClone; that entry is kept.
    if (copy && !FindMapping(oldTarg)) AddEntry(oldTarg, copy);
    return copy;
}

namespace {

class DefaultRemapDir : public RemapDir {
public:
    RefTargetHandle FindMapping(RefTargetHandle from) override {
        const auto it = copies.find(from);
        return it == copies.end() ? nullptr : it->second;
    }
    void AddEntry(RefTargetHandle from, RefTargetHandle to) override { copies[from] = to; }
    // Needs an object made with new, as NewDefaultRemapDir does. The copies are not owned and live
    // on.
    void DeleteThis() override { delete this; }

private:
    std::map<RefTargetHandle, RefTargetHandle> copies;
};

}  // namespace

RemapDir* NewDefaultRemapDir() { return new DefaultRemapDir; }

RefTargetHandle CloneRefHierarchy(RefTargetHandle rt) {
    RemapDir* remap = NewDefaultRemapDir();
    RefTargetHandle copy = remap->CloneRef(rt);
    remap->DeleteThis();
    return copy;
}
