/*
 * Exercises the scene and its reference messages, the particle interface lookup and the class
 * factory. Shape counts its live instances, which shows when a node lets go of its object, and
 * Holder records the messages that reach it from a node it references. Tests built on the Scene
 * fixture share one core interface; after each of them the fixture deletes the leftover nodes and
 * then expects no Shape to be alive, so a test may leave its nodes behind.
 */
#include "host/core.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Raised by the Shape constructor and lowered by its destructor, so it must return to zero before
// a Scene test ends.
int shapesAlive = 0;

class Shape : public Object {
public:
    Shape() { ++shapesAlive; }
    ~Shape() override { --shapesAlive; }
    Class_ID ClassID() override { return Class_ID(0x5a, 0x1); }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle, PartID&, RefMessage, BOOL) override {
        return REF_SUCCEED;
    }
};

// What a block holding a picked node looks like to the node: one slot, a record of messages.
class Holder : public ReferenceMaker {
public:
    struct Heard {
        RefTargetHandle target;
        PartID part;
        RefMessage message;
        // Lets a whole list of expected messages be compared with one EXPECT_EQ.
        bool operator==(const Heard&) const = default;
    };
    Class_ID ClassID() override { return Class_ID(0x5a, 0x2); }
    SClass_ID SuperClassID() override { return REF_MAKER_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return slot; }
    // The one place that writes slot after construction, so a slot found null after a node's
    // deletion was cleared through this call.
    void SetReference(int, RefTargetHandle r) override { slot = r; }
    RefResult NotifyRefChanged(const Interval&, RefTargetHandle h, PartID& p, RefMessage m, BOOL) override {
        heard.push_back({h, p, m});
        return REF_SUCCEED;
    }
    RefTargetHandle slot = nullptr;
    std::vector<Heard> heard;
};

class Scene : public ::testing::Test {
protected:
    Interface* core = GetCOREInterface();
    // Taking node 0 each time avoids stepping an index through a shrinking list. The count is
    // checked last because nodes keep their objects alive.
    void TearDown() override {
        while (core->NumNodes() > 0) core->DeleteNode(core->GetNode(0));
        EXPECT_EQ(shapesAlive, 0);
    }
};

TEST_F(Scene, CurrentTimeIsTheCoreInterfaces) {
    EXPECT_EQ(GetCOREInterface(), core);
    core->SetTime(3 * GetTicksPerFrame());
    // A frame is 160 ticks, so frame 3 is 3 * 160 = 480.
    EXPECT_EQ(GetCOREInterface()->GetTime(), 480);
    // The core interface outlives this test, so the time goes back to zero for the tests that
    // follow.
    core->SetTime(0);
}

TEST_F(Scene, NodesHaveDistinctHandlesAndCanBeFoundByThem) {
    INode* a = core->CreateObjectNode(new Shape);
    INode* b = core->CreateObjectNode(nullptr);
    EXPECT_NE(a->GetHandle(), b->GetHandle());
    EXPECT_NE(a->GetHandle(), 0u);
    EXPECT_EQ(core->GetINodeByHandle(b->GetHandle()), b);
    EXPECT_EQ(core->NumNodes(), 2);
    EXPECT_EQ(core->GetNode(0), a);
    EXPECT_EQ(core->GetNode(2), nullptr);
    const ULONG gone = a->GetHandle();
    core->DeleteNode(a);
    EXPECT_EQ(core->GetINodeByHandle(gone), nullptr);
    EXPECT_EQ(core->NumNodes(), 1);
    EXPECT_EQ(shapesAlive, 0) << "the node's object goes with it";
    EXPECT_NE(core->CreateObjectNode(nullptr)->GetHandle(), gone) << "handles are not reused";
}

TEST_F(Scene, NodeEvaluatesToItsObjectAndKeepsItsTransform) {
    Shape* shape = new Shape;
    INode* node = core->CreateObjectNode(shape);
    node->SetName(L"Box01");
    Matrix3 tm;
    tm.RotateZ(0.5f);
    tm.Translate({1.0f, 2.0f, 3.0f});
    node->SetNodeTM(tm);
    Interval valid = FOREVER;
    EXPECT_EQ(node->GetNodeTM(960, &valid), tm);
    EXPECT_EQ(node->GetObjectTM(-160), tm);
    EXPECT_EQ(node->EvalWorldState(960).obj, shape);
    EXPECT_EQ(WStr(node->GetName()), L"Box01");
    // The node held the last reference to the Shape, so dropping it destroys the Shape while the
    // node lives on.
    node->SetObjectRef(nullptr);
    EXPECT_EQ(shapesAlive, 0);
    EXPECT_EQ(node->EvalWorldState(0).obj, nullptr);
}

TEST_F(Scene, PickedNodeOutlivesItsPickButNotItsDeletion) {
    INode* node = core->CreateObjectNode(new Shape);
    Holder holder;
    holder.ReplaceReference(0, node);
    holder.DeleteReference(0);
    ASSERT_EQ(core->GetNode(0), node) << "the scene still holds the node";

    holder.ReplaceReference(0, node);
    // The holder references the node, not the Shape. The Shape's change therefore reaches it
    // through the node, and the recorded target is the node; the transform change that follows
    // comes from the node itself.
    node->GetObjectRef()->NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    node->SetNodeTM(Matrix3());
    EXPECT_EQ(holder.heard, (std::vector<Holder::Heard>{{node, PART_GEOM, REFMSG_CHANGE},
                                                         {node, PART_TM, REFMSG_CHANGE}}));
    // Emptied so that the next comparison sees just what the deletion sends.
    holder.heard.clear();
    core->DeleteNode(node);
    EXPECT_EQ(holder.slot, nullptr);
    EXPECT_EQ(holder.heard, (std::vector<Holder::Heard>{{node, PART_ALL, REFMSG_TARGET_DELETED}}));
    EXPECT_EQ(core->NumNodes(), 0);
}

class Particles : public Shape, public IParticleObject {
public:
    Particles(BOOL system, BOOL offers) : system(system), offers(offers) {}
    BOOL IsParticleSystem() override { return system; }
    void* GetInterface(ULONG id) override {
        // The cast moves the pointer to the IParticleObject part before the type is lost in void*.
        // Returning plain this would hand the caller the address of a different base.
        return offers && id == I_PARTICLEOBJ ? static_cast<IParticleObject*>(this) : Shape::GetInterface(id);
    }
    using Shape::GetInterface;
    BOOL InUse() override { return TRUE; }
    // Integer division gives each particle twelve faces: 0 to 11 belong to particle 0, and face 25
    // to particle 2.
    int ParticleIndexForFace(int face) override { return face / 12; }
    TimeValue ParticleAge(TimeValue t, int) override { return t; }
    TimeValue ParticleLife(TimeValue, int) override { return 4800; }
    Point3 ParticleVelocity(TimeValue, int i) override { return {static_cast<float>(i), 0.0f, 0.0f}; }
    float ParticleSize(TimeValue, int) override { return 2.0f; }

private:
    BOOL system, offers;
};

TEST(ParticleInterface, OnlyAParticleSystemOfferingItAnswers) {
    struct Case {
        BOOL system, offers;
        bool answers;
    };
    const Case cases[] = {{TRUE, TRUE, true}, {TRUE, FALSE, false}, {FALSE, TRUE, false}};
    for (const Case& c : cases) {
        Particles p(c.system, c.offers);
        // The interface part sits apart from the object's start; the lookup must find it, not
        // reinterpret the object.
        IParticleObject* want = c.answers ? static_cast<IParticleObject*>(&p) : nullptr;
        EXPECT_EQ(GetParticleInterface(&p), want) << c.system << c.offers;
    }
    Particles p(TRUE, TRUE);
    EXPECT_EQ(GetParticleInterface(&p)->ParticleIndexForFace(25), 2);
    EXPECT_EQ(GetParticleInterface(nullptr), nullptr);
    Shape plain;
    EXPECT_EQ(GetParticleInterface(&plain), nullptr);
}

TEST(CreateInstance, MakesRegisteredClassesOnly) {
    const SClass_ID kind = GEOMOBJECT_CLASS_ID;
    const Class_ID id(0x5a, 0x1);
    EXPECT_EQ(CreateInstance(kind, id), nullptr);
    int made = 0;
    RegisterClassFactory(kind, id, [&made] { ++made; return new Shape; });
    ReferenceTarget* obj = CreateInstance(kind, id);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->ClassID(), id);
    EXPECT_EQ(made, 1);
    obj->DeleteThis();
    EXPECT_EQ(CreateInstance(TEXMAP_CLASS_ID, id), nullptr) << "the super class is part of the name";
    // A later registration replaces the earlier one.
    RegisterClassFactory(kind, id, [] { return static_cast<ReferenceTarget*>(nullptr); });
    EXPECT_EQ(CreateInstance(kind, id), nullptr);
    EXPECT_EQ(made, 1);
}

}  // namespace
