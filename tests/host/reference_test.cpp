/*
 * Checks the host's reference system: who is told of a change, how far a message travels, when a
 * target ends and how a graph is cloned. Thing stands in for a plug-in object; it stores its
 * slots, logs each message and enters its address in the file-wide set alive. Tests link Things
 * through ReplaceReference, trigger one host operation, then compare slots, logs, dependents and
 * liveness. An object that nothing references has to be put in the fixture's roots or ended by the
 * test itself, because TearDown ends the roots and then expects alive to be empty.
 */
#include "host/reference.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace {

// The defaulted comparison lets a test compare a whole log with an expected vector, which checks
// the number, order and content of the messages at once.
struct Heard {
    RefTargetHandle target;
    PartID part;
    RefMessage message;
    bool operator==(const Heard&) const = default;
};

// Every Thing alive, so a test can tell whether the host deleted one (the pointer is only
// compared, never followed, once the object may be gone).
std::set<const void*> alive;
bool Alive(const void* p) { return alive.count(p) != 0; }

// A reference target with a fixed number of slots that records what it is told.
class Thing : public ReferenceTarget {
public:
    explicit Thing(int slots = 2) : refs(static_cast<std::size_t>(slots), nullptr) { alive.insert(this); }
    // Only the address is struck off here; no reference is released. When a test sees children end
    // along with their maker, that is the host's work and not this destructor's.
    ~Thing() override { alive.erase(this); }

    Class_ID ClassID() override { return Class_ID(0x7e57, 0x1); }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    int NumRefs() override { return static_cast<int>(refs.size()); }
    RefTargetHandle GetReference(int i) override { return refs[static_cast<std::size_t>(i)]; }
    // Stores the pointer and nothing else. Tests therefore link through ReplaceReference, which
    // also keeps the target's list of dependents; writing a slot directly would leave the target
    // unaware of its holder.
    void SetReference(int i, RefTargetHandle r) override { refs[static_cast<std::size_t>(i)] = r; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message, BOOL) override {
        // The message is logged before the callback runs, so the log is complete even if the
        // callback ends other objects. The part id is copied as it stood on arrival.
        heard.push_back({hTarget, partID, message});
        // The callback is empty unless a test sets it, and calling an empty std::function throws.
        if (onHeard) onHeard();
        return answer;
    }
    RefTargetHandle Clone(RemapDir& remap) override {
        ++timesCloned;
        Thing* copy = new Thing(NumRefs());
        // Every slot goes through the same remap, so a target reached by two paths yields one
        // copy. ReplaceReference then registers the copy as a dependent of its new targets. Empty
        // slots are handed to CloneRef as null.
        for (int i = 0; i < NumRefs(); ++i) copy->ReplaceReference(i, remap.CloneRef(GetReference(i)));
        BaseClone(this, copy, remap);
        return copy;
    }

    std::vector<RefTargetHandle> refs;
    std::vector<Heard> heard;
    RefResult answer = REF_SUCCEED;
    std::function<void()> onHeard;
    int timesCloned = 0;
};

// A target whose class cannot be copied: it keeps the host's Clone.
class Fixed : public Thing {
public:
    RefTargetHandle Clone(RemapDir& remap) override { return ReferenceTarget::Clone(remap); }
};

// Holds raw pointers to the objects that no reference keeps alive. A test may end a root early, so
// an entry can dangle until TearDown checks it against alive.
class References : public ::testing::Test {
protected:
    // Roots nobody references; the test ends them, and the host must end everything below.
    Thing* Root(int slots = 2) { return roots.emplace_back(new Thing(slots)); }
    void TearDown() override {
        // Looking up the address first avoids following a pointer to an ended object. It also
        // skips a null entry, which a failed clone could leave, since null is never inserted in
        // alive.
        for (Thing* r : roots)
            if (Alive(r)) r->DeleteThis();
        EXPECT_TRUE(alive.empty()) << alive.size() << " objects outlived every reference";
        // The set outlives the fixture, so survivors of a failing test would otherwise be counted
        // against the next one.
        alive.clear();
    }
    std::vector<Thing*> roots;
};

TEST_F(References, ChangeReachesEachDependentOnceWithItsPartId) {
    Thing* a1 = Root();
    Thing* a2 = Root();
    Thing* b = new Thing;
    a1->ReplaceReference(0, b);
    // The same target fills both slots of a1, which gives 2 + 1 = 3 entries for b, yet a1 must log
    // a single message.
    a1->ReplaceReference(1, b);
    a2->ReplaceReference(0, b);
    EXPECT_EQ(b->Dependents().size(), 3u) << "one entry per referencing slot";
    b->NotifyDependents(FOREVER, PART_TEXMAP, REFMSG_CHANGE);
    const std::vector<Heard> once{{b, PART_TEXMAP, REFMSG_CHANGE}};
    EXPECT_EQ(a1->heard, once);
    EXPECT_EQ(a2->heard, once);
}

TEST_F(References, PropagationFollowsTheFlagAndStopsAtRefStop) {
    struct Case {
        BOOL propagate;
        RefResult middleAnswers;
        bool topHears;
    };
    const Case cases[] = {
        {TRUE, REF_SUCCEED, true},
        {FALSE, REF_SUCCEED, false},
        {TRUE, REF_STOP, false},
    };
    // Each row builds a fresh chain, top holding middle holding bottom, so that no log carries
    // over. In the third row middle hears the message and answers REF_STOP, which leaves top's log
    // empty although propagation is on.
    for (const Case& c : cases) {
        Thing* top = Root();
        Thing* middle = new Thing;
        Thing* bottom = new Thing;
        top->ReplaceReference(0, middle);
        middle->ReplaceReference(0, bottom);
        middle->answer = c.middleAnswers;
        bottom->NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE, c.propagate);
        // The direct dependent hears the message in every row; the flag and the answer only decide
        // whether it goes further. An exact match also shows that linking sent middle nothing.
        EXPECT_EQ(middle->heard, (std::vector<Heard>{{bottom, PART_GEOM, REFMSG_CHANGE}}));
        // Passed on, the message names the dependent it comes from.
        const std::vector<Heard> want = c.topHears ? std::vector<Heard>{{middle, PART_GEOM, REFMSG_CHANGE}}
                                                   : std::vector<Heard>{};
        EXPECT_EQ(top->heard, want) << "propagate " << c.propagate << " answer " << c.middleAnswers;
    }
}

TEST_F(References, DependentEndedDuringANotificationIsNotToldAfterwards) {
    Thing* first = Root();
    Thing* second = new Thing;
    Thing* target = new Thing;
    first->ReplaceReference(0, target);
    second->ReplaceReference(0, target);
    // The callback ends second while target is still telling its dependents. A host that walked a
    // stale list would then call into a destroyed object.
    first->onHeard = [second] { second->DeleteThis(); };
    target->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    EXPECT_FALSE(Alive(second));
    EXPECT_EQ(target->Dependents(), (std::vector<ReferenceMaker*>{first}));
}

TEST_F(References, NotificationEndsInACycleAndBreakingTheCycleFreesIt) {
    Thing* a = new Thing;
    Thing* b = new Thing;
    a->ReplaceReference(0, b);
    b->ReplaceReference(0, a);
    b->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    // The message goes from b to a, and from a back to b, where it must stop. A second entry for a
    // would mean that b had passed it round again.
    EXPECT_EQ(a->heard.size(), 1u);
    EXPECT_EQ(b->heard, (std::vector<Heard>{{a, PART_ALL, REFMSG_CHANGE}}));
    // The two only hold each other: the last link going ends both.
    a->DeleteReference(0);
    // Once a lets go, b has no dependents and ends; that releases a, which ends in turn while its
    // own DeleteReference call is still running.
    EXPECT_FALSE(Alive(a));
    EXPECT_FALSE(Alive(b));
}

TEST_F(References, TargetEndsWithItsLastReference) {
    Thing* holder1 = Root();
    Thing* holder2 = Root();
    Thing* shared = new Thing;
    holder1->ReplaceReference(0, shared);
    holder2->ReplaceReference(1, shared);
    holder1->DeleteReference(0);
    EXPECT_TRUE(Alive(shared));
    EXPECT_EQ(shared->Dependents(), (std::vector<ReferenceMaker*>{holder2}));
    holder2->DeleteReference(1);
    EXPECT_FALSE(Alive(shared));
    EXPECT_EQ(holder2->refs[1], nullptr);

    // Without the delete flag the target outlives its last reference.
    Thing* kept = new Thing;
    holder1->ReplaceReference(0, kept);
    holder1->ReplaceReference(0, nullptr, FALSE);
    EXPECT_TRUE(Alive(kept));
    EXPECT_FALSE(kept->HasDependents());
    // With the delete flag off, releasing and ending are separate steps. This call ends the target
    // because nothing depends on it any more; if it did not, TearDown would report kept as a
    // survivor.
    kept->MaybeAutoDelete();
    EXPECT_FALSE(Alive(kept));
}

TEST_F(References, EndingAMakerEndsWhatOnlyItHeld) {
    Thing* other = Root();
    Thing* maker = new Thing;
    Thing* child = new Thing;
    Thing* grandchild = new Thing;
    Thing* shared = new Thing;
    maker->ReplaceReference(0, child);
    child->ReplaceReference(0, grandchild);
    maker->ReplaceReference(1, shared);
    other->ReplaceReference(0, shared);
    // The end must run down the chain from maker to child to grandchild, but stop at shared, which
    // other still holds.
    maker->DeleteThis();
    EXPECT_FALSE(Alive(child));
    EXPECT_FALSE(Alive(grandchild));
    // An assertion that stops the test, because the next line follows the pointer.
    ASSERT_TRUE(Alive(shared));
    EXPECT_EQ(shared->Dependents(), (std::vector<ReferenceMaker*>{other}));
}

TEST_F(References, DeletingAllReferencesFromAMakerEmptiesEverySlot) {
    // Slot 1 stays empty between two filled ones, so the sweep has to pass over a null and still
    // reach slot 2.
    Thing* maker = Root(3);
    Thing* other = Root();
    Thing* owned = new Thing;
    Thing* shared = new Thing;
    maker->ReplaceReference(0, owned);
    maker->ReplaceReference(2, shared);
    other->ReplaceReference(0, shared);
    EXPECT_EQ(maker->DeleteAllRefsFromMe(), REF_SUCCEED);
    EXPECT_EQ(maker->refs, (std::vector<RefTargetHandle>{nullptr, nullptr, nullptr}));
    EXPECT_FALSE(Alive(owned));
    ASSERT_TRUE(Alive(shared));
    EXPECT_EQ(shared->Dependents(), (std::vector<ReferenceMaker*>{other}));
}

TEST_F(References, ReplacingByATargetTheOldOneHeldKeepsIt) {
    Thing* top = Root();
    Thing* old = new Thing;
    Thing* inner = new Thing;
    top->ReplaceReference(0, old);
    old->ReplaceReference(0, inner);
    // The new reference has to count before the old one is released. In the reverse order old
    // would end first, take the last reference to inner with it, and leave top holding a deleted
    // object.
    top->ReplaceReference(0, inner);
    EXPECT_FALSE(Alive(old));
    ASSERT_TRUE(Alive(inner));
    EXPECT_EQ(top->refs[0], inner);
    EXPECT_EQ(inner->Dependents(), (std::vector<ReferenceMaker*>{top}));
}

TEST_F(References, DeletedTargetEmptiesTheSlotsThatHeldIt) {
    Thing* holder = Root(3);
    Thing* target = new Thing;
    holder->ReplaceReference(0, target);
    holder->ReplaceReference(2, target);
    target->DeleteThis();
    // Two slots held the target, but the holder is told once, and both slots must be emptied by
    // that single deletion.
    EXPECT_EQ(holder->heard, (std::vector<Heard>{{target, PART_ALL, REFMSG_TARGET_DELETED}}));
    EXPECT_EQ(holder->refs, (std::vector<RefTargetHandle>{nullptr, nullptr, nullptr}));
    // The holder's end must not reach for the deleted target (the sanitizer build checks).
}

TEST_F(References, RefusesBadSlotsAndSelfReference) {
    Thing* maker = Root();
    Thing* target = new Thing;
    // Two slots make 0 and 1 valid, so -1 and 2 lie just outside on either side. A refusal must
    // also leave target alive, as it is used again below.
    EXPECT_EQ(maker->ReplaceReference(-1, target), REF_FAIL);
    EXPECT_EQ(maker->ReplaceReference(2, target), REF_FAIL);
    EXPECT_EQ(maker->ReplaceReference(0, maker), REF_FAIL);
    EXPECT_FALSE(maker->HasDependents());
    EXPECT_EQ(maker->ReplaceReference(0, target), REF_SUCCEED);
    EXPECT_EQ(maker->ReplaceReference(0, target), REF_SUCCEED);
    EXPECT_EQ(target->Dependents().size(), 1u) << "making the same reference twice adds nothing";
}

TEST_F(References, CloneCopiesASharedTargetOncePerCloneOperation) {
    // root -> (left, right), both -> shared; root also holds a target that cannot be copied.
    Thing* root = Root(3);
    Thing* left = new Thing;
    Thing* right = new Thing;
    Thing* shared = new Thing;
    Fixed* fixed = new Fixed;
    root->ReplaceReference(0, left);
    root->ReplaceReference(1, right);
    root->ReplaceReference(2, fixed);
    left->ReplaceReference(0, shared);
    right->ReplaceReference(1, shared);

    Thing* copy = static_cast<Thing*>(CloneRefHierarchy(root));
    // Nothing references the copy, so the fixture has to end it. It is added before the assertion
    // so that a later failure still cleans up.
    roots.push_back(copy);
    ASSERT_NE(copy, nullptr);
    auto* leftCopy = static_cast<Thing*>(copy->refs[0]);
    auto* rightCopy = static_cast<Thing*>(copy->refs[1]);
    ASSERT_TRUE(leftCopy && rightCopy);
    EXPECT_NE(leftCopy, left);
    EXPECT_NE(rightCopy, right);
    // Fixed falls back on the host's Clone, which yields no copy, so the slot stays empty while
    // the rest of the graph is copied.
    EXPECT_EQ(copy->refs[2], nullptr);
    EXPECT_NE(leftCopy->refs[0], shared);
    EXPECT_EQ(leftCopy->refs[0], rightCopy->refs[1]) << "shared in the original, shared in the copy";
    EXPECT_EQ(shared->timesCloned, 1);
    EXPECT_EQ(shared->Dependents().size(), 2u) << "the original keeps its references";

    // A new clone operation makes new copies.
    RemapDir* remap = NewDefaultRemapDir();
    Thing* second = static_cast<Thing*>(remap->CloneRef(root));
    EXPECT_EQ(remap->CloneRef(root), second) << "within one operation a target is copied once";
    remap->DeleteThis();
    roots.push_back(second);
    // One copy came from CloneRefHierarchy and one from this remap; the repeated CloneRef(root)
    // added none.
    EXPECT_EQ(shared->timesCloned, 2);
    EXPECT_NE(static_cast<Thing*>(second->refs[0])->refs[0], leftCopy->refs[0]);
}

// Written once for every release: the flag exists from release 24000 on.
class Named : public Thing {
public:
    // No comma precedes the macro, so it has to bring its own when it adds a parameter. The
    // override keyword turns a signature that does not match the release into a compile error.
    void GetClassName(MSTR& s OSTREL_LOCALIZED_FLAG) const override { s = L"Named"; }
    MSTR SubAnimName(int i OSTREL_LOCALIZED_FLAG) override {
        return i == 0 ? MSTR(L"first") : Thing::SubAnimName(i OSTREL_LOCALIZED_PASS(localized));
    }
};

TEST_F(References, NameQueriesReachTheOverridesInEveryRelease) {
    // Lives on the stack and is not a root: its destructor strikes it from alive at the end of the
    // test body, before TearDown looks.
    Named named;
    Animatable& a = named;
    MSTR name;
    a.GetClassName(name);
    EXPECT_EQ(name, L"Named");
    EXPECT_EQ(a.SubAnimName(0), L"first");
    EXPECT_EQ(a.SubAnimName(1), L"") << "the host's answer for a sub-animatable without a name";
}

TEST(Interfaces, BaseInterfaceAnswersForItsOwnIdOnly) {
    class Named : public BaseInterface {
    public:
        Interface_ID GetID() override { return Interface_ID(0x10, 0x20); }
    } named;
    EXPECT_EQ(named.GetInterface(Interface_ID(0x10, 0x20)), &named);
    // Only the second half of the id differs, so comparing the first half alone would give a wrong
    // match.
    EXPECT_EQ(named.GetInterface(Interface_ID(0x10, 0x21)), nullptr);
}

}  // namespace
