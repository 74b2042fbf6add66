/*
 * Checks what the host's Texmap and MtlBase supply around a plug-in map, from default evaluation
 * and gathering of requirements to names, assignment and the viewport bitmap. SlotMap adds sub-map
 * slots whose contents are held as references, so children made with new end with their parent.
 * The viewport tests evaluate maps that return their own coordinates as colours, which lets each
 * pixel be predicted from its position.
 */
#include "host/texmap.h"

#include "host/viewport.h"
#include "shade_doubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Texmap, EvalMonoDefaultsToTheMeanOfTheColour) {
    SmallContext sc;
    ConstantMap map(AColor(0.3f, 0.6f, 1.2f, 0.5f));
    // (0.3 + 0.6 + 1.2) / 3 = 0.7. Including the alpha would give 0.65 and clamping the blue to 1
    // about 0.63, so the value rules out both.
    EXPECT_FLOAT_EQ(map.EvalMono(sc), 0.7f);
    EXPECT_EQ(map.SuperClassID(), 0xC10u);
}

// A map with sub-map slots, as plug-in maps are: Texmap and ISubMap side by side.
class SlotMap : public ConstantMap, public ISubMap {
public:
    std::vector<Texmap*> slots;
    ULONG own = 0;

    explicit SlotMap(int n) : slots(static_cast<size_t>(n), nullptr) {}
    // The slots belong to this class and are gone by the time the base destructors run, so the
    // references are released here.
    ~SlotMap() override { DeleteAllRefsFromMe(); }
    int NumRefs() override { return static_cast<int>(slots.size()); }
    RefTargetHandle GetReference(int i) override { return slots[static_cast<size_t>(i)]; }
    void SetReference(int i, RefTargetHandle r) override {
        slots[static_cast<size_t>(i)] = static_cast<Texmap*>(r);
    }
    int NumSubTexmaps() override { return NumRefs(); }
    Texmap* GetSubTexmap(int i) override { return slots[static_cast<size_t>(i)]; }
    // Goes through the reference system so that the new map learns of its dependent and the old
    // one is released.
    void SetSubTexmap(int i, Texmap* m) override { ReplaceReference(i, m); }
    MSTR GetSubTexmapSlotName(int i OSTREL_LOCALIZED_FLAG) override {
        return MSTR(L"Slot ") + MSTR(std::to_wstring(i + 1));
    }
    ULONG LocalRequirements(int) override { return own; }
    void MappingsRequired(int subMtlNum, BitArray& mapreq, BitArray& bumpreq) override {
        // The channel number is the map's own slot count, which lets a test see which map asked: a
        // map with one slot sets bit 1. The array must be larger than that number.
        if (own & MTLREQ_UV) mapreq.Set(static_cast<int>(slots.size()));
        MtlBase::MappingsRequired(subMtlNum, mapreq, bumpreq);
    }
#if OSTREL_HOST_LOCALIZED_NAMES
    void GetClassName(MSTR& s, bool) const override { s = L"SlotMap"; }
#else
    void GetClassName(MSTR& s) const override { s = L"SlotMap"; }
#endif
};

TEST(Texmap, SubMapPartIsFoundThroughTheInterfaceQuery) {
    SlotMap withSlots(1);
    ConstantMap plain;
    // ISubMap is the second base, so its address differs from that of the whole object; the cast
    // supplies the adjusted pointer.
    EXPECT_EQ(withSlots.GetInterface(I_SUBMAP), static_cast<ISubMap*>(&withSlots));
    EXPECT_EQ(plain.GetInterface(I_SUBMAP), nullptr);
    EXPECT_EQ(plain.GetInterface(I_RESMAKER_INTERFACE), nullptr);
    EXPECT_EQ(plain.GetInterface(Interface_ID(1, 2)), nullptr);
}

TEST(Texmap, RequirementsGatherTheSubMapsNeeds) {
    // The children belong to the top map's references, which end them.
    SlotMap top(2);
    auto* uvChild = new SlotMap(1);
    uvChild->own = MTLREQ_UV;
    top.own = MTLREQ_XYZ;
    top.SetSubTexmap(0, new SlotMap(0));
    top.SetSubTexmap(1, uvChild);
    // XYZ comes from top itself and UV from the second child; the child without slots adds
    // nothing.
    EXPECT_EQ(top.Requirements(0), MTLREQ_XYZ | MTLREQ_UV);
    BitArray mapreq(8), bumpreq(8);
    top.MappingsRequired(0, mapreq, bumpreq);
    EXPECT_EQ(mapreq.NumberSet(), 1);
    EXPECT_TRUE(mapreq[1]) << "the UV child asks for the channel it names";
    EXPECT_EQ(bumpreq.NumberSet(), 0);
}

TEST(Texmap, TrackViewNameIsTheSlotAndWhatFillsIt) {
    SlotMap top(2);
    SlotMap* child = new SlotMap(0);
    // An empty slot shows its name alone, counted from one, without the colon.
    EXPECT_EQ(top.GetSubTexmapTVName(0), MSTR(L"Slot 1"));
    top.SetSubTexmap(1, child);
    EXPECT_EQ(top.GetSubTexmapTVName(1), MSTR(L"Slot 2: SlotMap")) << "unnamed: its class";
    child->SetName(L"Rust");
    EXPECT_EQ(top.GetSubTexmapTVName(1), MSTR(L"Slot 2: Rust"));
}

TEST(Texmap, AssignmentCopiesTheBaseDataButNoReferences) {
    SlotMap from(1), to(1);
    ConstantMap* child = new ConstantMap;
    from.SetSubTexmap(0, child);
    from.SetName(L"Marble");
    from.SetGBufID(5);
    from.SetMtlFlags(0x3);
    // The cast selects MtlBase's assignment. SlotMap's own would also copy the raw slot pointers,
    // leaving to with a child that does not know of it.
    static_cast<MtlBase&>(to) = from;
    EXPECT_EQ(to.GetName(), MSTR(L"Marble"));
    EXPECT_EQ(to.GetGBufID(), 5u);
    EXPECT_EQ(to.GetMtlFlags(), 0x3u);
    EXPECT_EQ(to.GetSubTexmap(0), nullptr);
    EXPECT_EQ(child->Dependents().size(), 1u);
}

TEST(Texmap, HostDefaultsForWhatAMapDoesNotOverride) {
    ConstantMap map;
    BitArray images;
    // ConstantMap overrides none of the functions called on it here, so the answers are the
    // host's.
    EXPECT_EQ(map.RenderBegin(0, 0), 0);
    EXPECT_EQ(map.RenderEnd(0), 0);
    EXPECT_FALSE(map.SupportTexDisplay());
    BitmapTexHandleMaker maker;
    EXPECT_EQ(map.GetActiveTexHandle(0, maker), 0u);
    ISubMap none;
    EXPECT_EQ(none.NumSubTexmaps(), 0);
    EXPECT_EQ(none.SubTexmapOn(0), 1);
    EXPECT_FALSE(none.SetDlgThing(nullptr));
}

// ---- Viewport bitmap ------------------------------------------------------------------------

// Shows the UVW it is evaluated at as red and green, and its validity as what Update narrows.
class UVMap : public ConstantMap {
public:
    AColor EvalColor(ShadeContext& sc) override {
        const Point3 uvw = sc.UVW(1);
        return AColor(uvw.x, uvw.y, 0.0f, 1.0f);
    }
};

// Shows its object-space point, taken across ostrel's plane (100 units around the origin), as
// red and green.
class PlanePointMap : public ConstantMap {
public:
    AColor EvalColor(ShadeContext& sc) override {
        const Point3 p = sc.PObj();
        // Maps -50 to 0, 0 to 0.5 and 50 to 1, so the plane's edges land on the ends of the colour
        // range.
        return AColor(p.x / 100.0f + 0.5f, p.y / 100.0f + 0.5f, 0.0f, 1.0f);
    }
};

// The value at the centre of pixel i of n, rounded to a byte. For i = 0 and n = 4 it is 0.125 *
// 255 = 31.875, which gives 32.
BYTE Expected(int i, int n) { return static_cast<BYTE>((i + 0.5f) / n * 255.0f + 0.5f); }

TEST(Viewport, BitmapShowsTheMapOverTheUnitSquare) {
    UVMap map;
    map.validity = Interval(0, 320);
    BitmapTexHandleMaker maker(16);
    // Starting from an empty interval shows that the result is set afresh, since narrowing this
    // one could not give 0 to 320.
    Interval valid = NEVER;
    BITMAPINFO* bmi = map.GetVPDisplayDIB(160, maker, valid, FALSE, 4, 2);
    ASSERT_NE(bmi, nullptr);
    EXPECT_EQ(valid, Interval(0, 320)) << "the map's own validity";
    EXPECT_EQ(map.updates, 1);
    EXPECT_EQ(bmi->bmiHeader.biWidth, 4);
    EXPECT_EQ(bmi->bmiHeader.biHeight, 2);
    EXPECT_EQ(bmi->bmiHeader.biBitCount, 32);
    // Pixels are four bytes in the order blue, green, red, alpha. Rows follow each other without
    // padding, so one pointer can run through the whole bitmap.
    const BYTE* px = DIBPixels(bmi);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x, px += 4) {
            EXPECT_EQ(px[2], Expected(x, 4)) << x << ", " << y;  // red: u across
            EXPECT_EQ(px[1], Expected(y, 2)) << x << ", " << y;  // green: v up, bottom row first
            EXPECT_EQ(px[0], 0);
            EXPECT_EQ(px[3], 255);
        }
    }
    // The maker takes the bitmap over; its handle is the bitmap.
    TexHandle* handle = maker.MakeHandle(bmi);
    EXPECT_EQ(handle->GetHandle(), reinterpret_cast<DWORD_PTR>(bmi));
    handle->DeleteThis();
}

TEST(Viewport, PointsInSpaceSpanThePlaneThatOstrelRenders) {
    PlanePointMap map;
    BitmapTexHandleMaker maker(16);
    Interval valid;
    BITMAPINFO* bmi = map.GetVPDisplayDIB(160, maker, valid, FALSE, 4, 2);
    ASSERT_NE(bmi, nullptr);
    const BYTE* px = DIBPixels(bmi);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x, px += 4) {
            // One step of tolerance allows for rounding on the way to plane units and back.
            EXPECT_NEAR(px[2], Expected(x, 4), 1) << x << ", " << y;
            EXPECT_NEAR(px[1], Expected(y, 2), 1) << x << ", " << y;
        }
    }
    // No handle was made from this bitmap, so the test has to free it.
    FreeDIB(bmi);
}

TEST(Viewport, MonoBitmapIsGreyAndTheMakerChoosesTheSize) {
    ConstantMap map(AColor(0.0f, 0.3f, 0.9f, 0.2f));
    BitmapTexHandleMaker maker(8);
    Interval valid;
    // No size is passed, so the maker's 8 applies to both sides.
    BITMAPINFO* bmi = map.GetVPDisplayDIB(0, maker, valid, TRUE);
    ASSERT_NE(bmi, nullptr);
    EXPECT_EQ(bmi->bmiHeader.biWidth, 8);
    EXPECT_EQ(bmi->bmiHeader.biHeight, 8);
    const BYTE* px = DIBPixels(bmi);
    // (0 + 0.3 + 0.9) / 3 = 0.4, or 102 as a byte. The map's alpha of 0.2 does not enter, and the
    // bitmap's alpha is still 255.
    const BYTE grey = static_cast<BYTE>(0.4f * 255.0f + 0.5f);  // the mean of the channels
    EXPECT_EQ(px[0], grey);
    EXPECT_EQ(px[1], grey);
    EXPECT_EQ(px[2], grey);
    EXPECT_EQ(px[3], 255);
    FreeDIB(bmi);
    EXPECT_EQ(AllocDIB(0, 5), nullptr);
}

}  // namespace
