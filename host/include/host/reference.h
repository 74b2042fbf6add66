// The host's object model: animatables, references between objects and change notification.
//
// A ReferenceMaker holds other objects, ReferenceTargets, in numbered reference slots. The host
// keeps the links both ways: a target knows its dependents (the makers referencing it), so that
// a change can be announced to everyone who depends on it, and a target that loses its last
// reference is deleted. The maker's own fields are the slots' contents (GetReference /
// SetReference); the bookkeeping lives in these base classes, so a maker that is destroyed lets go
// of what it still holds even though its fields are gone by then.
//
// Choices where the host leaves things open:
// - A target is deleted when its last reference is removed with the delete flag on
//   (ReplaceReference's default, DeleteReference, a maker's destruction). A target that was never
//   referenced lives until someone deletes it.
// - Deleting a target that still has dependents first tells each of them REFMSG_TARGET_DELETED and
//   then empties every slot that held it (SetReference with NULL).
// - A maker referencing one target from several slots is one dependent per slot; a notification
//   reaches it once.
// - Change notification runs depth first through the dependents in the order they made their
//   references; a dependent answering REF_STOP is told but passes nothing on. A target whose
//   notification is already running is not notified again, so cycles end.
// - A maker cannot reference itself (REF_FAIL).
#pragma once

#include <vector>

#include "host/containers.h"
#include "host/ids.h"
#include "host/platform.h"
#include "host/time.h"

class BaseInterface;
class IParamBlock2;
class ReferenceMaker;
class ReferenceTarget;
class RemapDir;
typedef ReferenceTarget* RefTargetHandle;
typedef ReferenceMaker* RefMakerHandle;
// A parameter block's id within its owner.
using BlockID = short;

enum RefResult {
    REF_FAIL,
    REF_SUCCEED,
    REF_DONTCARE,
    // From a notified dependent: do not pass this notification on to my own dependents.
    REF_STOP,
    REF_INVALID,
};

typedef unsigned int RefMessage;
// Something the target depends on changed; the part id says what.
inline constexpr RefMessage REFMSG_CHANGE = 0x1;
// The target is being deleted; the slots that hold it are emptied right after.
inline constexpr RefMessage REFMSG_TARGET_DELETED = 0x2;

// Which aspects of an object a change touched, as bits.
typedef DWORD PartID;
inline constexpr PartID PART_TOPO = 1u << 0;
inline constexpr PartID PART_GEOM = 1u << 1;
inline constexpr PartID PART_TEXMAP = 1u << 2;
inline constexpr PartID PART_MTL = 1u << 3;
inline constexpr PartID PART_DISPLAY = 1u << 4;
inline constexpr PartID PART_TM = 1u << 5;
inline constexpr PartID PART_OBJ = PART_TOPO | PART_GEOM;
inline constexpr PartID PART_ALL = 0xffffffffu;

// Anything that can hand out interfaces by interface id. No interface unless a class says so.
class InterfaceServer {
public:
    virtual ~InterfaceServer() = default;
    virtual BaseInterface* GetInterface(Interface_ID id);
};

// An interface with an id of its own; it answers for itself.
class BaseInterface : public InterfaceServer {
public:
    virtual Interface_ID GetID() = 0;
    BaseInterface* GetInterface(Interface_ID id) override;
};

// Base of every scene object: identity, names and the track-view hierarchy of sub-animatables.
// Objects of the host are neither copied nor moved: references point at them.
class Animatable : public InterfaceServer {
public:
    Animatable() = default;
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;
    ~Animatable() override = default;

    // Ends the object; a class allocated otherwise than by new overrides it.
    virtual void DeleteThis() { delete this; }

    virtual Class_ID ClassID() = 0;
    virtual SClass_ID SuperClassID() = 0;
#if OSTREL_HOST_LOCALIZED_NAMES
    virtual void GetClassName(MSTR& s, bool localized = true) const;
#else
    virtual void GetClassName(MSTR& s) const;
#endif

    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int i);
#if OSTREL_HOST_LOCALIZED_NAMES
    virtual MSTR SubAnimName(int i, bool localized = true);
#else
    virtual MSTR SubAnimName(int i);
#endif

    // The object's parameter blocks, reached generically by the host (scene files, track view);
    // none unless a class has some.
    virtual int NumParamBlocks() { return 0; }
    virtual IParamBlock2* GetParamBlock(int i);
    virtual IParamBlock2* GetParamBlockByID(BlockID id);

    // Interfaces by the older numeric ids; none unless a class says so. A class overriding one
    // form of GetInterface brings the other back with a using-declaration.
    virtual void* GetInterface(ULONG id);
    using InterfaceServer::GetInterface;
};

class ReferenceMaker : public Animatable {
public:
    ReferenceMaker() = default;
    // Lets go of every reference still held (deleting targets that then have no dependents).
    ~ReferenceMaker() override;

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int i);
    // Stores rtarg in slot i's field and nothing else: references are made and dropped with
    // ReplaceReference and DeleteReference, which call this.
    virtual void SetReference(int i, RefTargetHandle rtarg);

    // Makes slot `which` (0 <= which < NumRefs) reference newtarg (NULL empties it). The old
    // target loses this dependent and, with delOld, is deleted when nothing else references it.
    RefResult ReplaceReference(int which, RefTargetHandle newtarg, BOOL delOld = TRUE);
    RefResult DeleteReference(int which);
    RefResult DeleteAllRefsFromMe();

    // Called on a dependent when a target it references announces a message. With propagate
    // TRUE the announcement goes on to this maker's own dependents unless the answer is REF_STOP.
    virtual RefResult NotifyRefChanged(const Interval& changeInt, RefTargetHandle hTarget,
                                       PartID& partID, RefMessage message, BOOL propagate) = 0;

    virtual BOOL IsRefTarget() { return FALSE; }

private:
    friend class ReferenceTarget;
    void Release(ReferenceTarget* target);  // drops one bookkeeping entry for target

    // One entry per slot that holds a target, kept beside the maker's own fields.
    std::vector<ReferenceTarget*> held;
};

class ReferenceTarget : public ReferenceMaker {
public:
    ReferenceTarget() = default;
    // Tells the dependents and empties their slots (see the header comment).
    ~ReferenceTarget() override;

    BOOL IsRefTarget() override { return TRUE; }

    // Announces a message to every dependent's NotifyRefChanged, with this target as hTarget,
    // and, when propagate is TRUE, on through their dependents in turn.
    RefResult NotifyDependents(const Interval& changeInt, PartID partID, RefMessage message,
                               BOOL propagate = TRUE);

    BOOL HasDependents() const { return dependents.empty() ? FALSE : TRUE; }
    // The makers referencing this target, one entry per referencing slot, oldest first.
    const std::vector<ReferenceMaker*>& Dependents() const { return dependents; }

    // A copy of this object whose references come through remap, so that objects shared in the
    // original stay shared in the copy. A class that cannot be copied answers NULL.
    virtual RefTargetHandle Clone(RemapDir& remap);
    // The host's part of every clone, called by Clone implementations last: it records the copy
    // in remap.
    virtual void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);

    // Deletes this target when nothing references it.
    void MaybeAutoDelete();

private:
    friend class ReferenceMaker;
    std::vector<ReferenceMaker*> DistinctDependents() const;

    std::vector<ReferenceMaker*> dependents;
    bool notifying = false;
    bool dying = false;
};

// The table of one clone operation: which original became which copy.
class RemapDir {
public:
    virtual ~RemapDir() = default;
    virtual RefTargetHandle FindMapping(RefTargetHandle from) = 0;
    virtual void AddEntry(RefTargetHandle from, RefTargetHandle to) = 0;
    virtual void DeleteThis() = 0;

    // The copy of oldTarg in this clone operation: made on first request, the same one after.
    // NULL for NULL, and for a target that cannot be copied.
    RefTargetHandle CloneRef(RefTargetHandle oldTarg);
};

// A remap directory for one clone operation; the caller ends it with DeleteThis.
RemapDir* NewDefaultRemapDir();
// A copy of rt and everything it references, each shared object copied once.
RefTargetHandle CloneRefHierarchy(RefTargetHandle rt);
