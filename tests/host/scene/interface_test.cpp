#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/scene/interface.h"
#include "host/scene/pick_mode_callback.h"

#include "tests/host/scene/scene_test_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

class InterfaceTest : public SceneFixture {
protected:
    INode* SegmentAt(float y) { return ::SegmentAt(ip, y); }
};

// Logs what the host does with it; picks the node under the mouse through PickNode.
class LoggingPickMode : public PickModeCallback {
public:
    LoggingPickMode(std::string name_, std::vector<std::string>& log_) : name(name_), log(log_) {}
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) override {
        log.push_back(name + " hit test");
        return ip->PickNode(hWnd, m, GetFilter()) != nullptr;
    }
    BOOL Pick(IObjParam*, ViewExp* vpt) override {
        picked = vpt->GetClosestHit() ? vpt->GetClosestHit()->nodeRef : nullptr;
        log.push_back(name + " pick");
        return endOnPick;
    }
    void EnterMode(IObjParam* ip) override {
        EXPECT_EQ(ip, GetCOREInterface());
        log.push_back(name + " enter");
    }
    void ExitMode(IObjParam*) override { log.push_back(name + " exit"); }

    std::string name;
    std::vector<std::string>& log;
    INode* picked = nullptr;
    BOOL endOnPick = TRUE;
};

using Log = std::vector<std::string>;

TEST_F(InterfaceTest, ANewPickModeEndsTheOldOneFirst) {
    Log log;
    LoggingPickMode a("a", log), b("b", log);
    EXPECT_EQ(ip->GetStdCommandMode(), CID_OBJSELECT);
    ip->SetPickMode(&a);
    EXPECT_EQ(ip->GetCurPickMode(), &a);
    EXPECT_EQ(ip->GetStdCommandMode(), 0);
    ip->SetPickMode(&b);
    EXPECT_EQ(log, (Log{"a enter", "a exit", "b enter"}));
    ip->SetStdCommandMode(CID_OBJMOVE);
    EXPECT_EQ(log.back(), "b exit");
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);
    EXPECT_EQ(ip->GetStdCommandMode(), CID_OBJMOVE);
    ip->ClearPickMode();
    EXPECT_EQ(log.size(), 4u) << "no mode, nothing to end";
}

TEST_F(InterfaceTest, AClickPicksWhatTheModeHitsAndEndsItWhenPickSaysSo) {
    INode* node = SegmentAt(0);
    Log log;
    LoggingPickMode mode("m", log);
    mode.endOnPick = FALSE;
    ip->SetPickMode(&mode);
    EXPECT_FALSE(ip->ClickInViewport(IPoint2(320, 200)));
    EXPECT_EQ(log, (Log{"m enter", "m hit test"})) << "a miss is not picked";
    EXPECT_TRUE(ip->ClickInViewport(IPoint2(320, 241)));
    EXPECT_EQ(mode.picked, node);
    EXPECT_EQ(ip->GetCurPickMode(), &mode) << "Pick answered FALSE: still picking";
    mode.endOnPick = TRUE;
    EXPECT_TRUE(ip->ClickInViewport(IPoint2(315, 239)));
    EXPECT_EQ(log.back(), "m exit");
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);
    EXPECT_FALSE(ip->ClickInViewport(IPoint2(315, 239))) << "no pick mode, nothing picked";
}

TEST_F(InterfaceTest, ARightClickEndsPicking) {
    Log log;
    LoggingPickMode mode("m", log);
    ip->SetPickMode(&mode);
    ip->RightClickInViewport();
    EXPECT_EQ(log, (Log{"m enter", "m exit"}));
}

// Accepts only the nodes it was given.
class OnlyThese : public PickNodeCallback {
public:
    explicit OnlyThese(std::vector<INode*> nodes_) : nodes(std::move(nodes_)) {}
    BOOL Filter(INode* node) override {
        return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
    }
    std::vector<INode*> nodes;
};

TEST_F(InterfaceTest, PickNodeFindsTheClosestVisibleAcceptedNode) {
    INode* low = SegmentAt(0);  // row 240
    INode* high = SegmentAt(3); // row 237
    ViewExp* vpt = ip->GetActiveViewport();
    EXPECT_EQ(ip->PickNode(nullptr, IPoint2(320, 238)), high) << "1 pixel against 2";
    ASSERT_NE(vpt->GetClosestHit(), nullptr);
    EXPECT_EQ(vpt->GetClosestHit()->nodeRef, high);
    EXPECT_EQ(vpt->GetClosestHit()->distance, 1u);
    EXPECT_EQ(ip->PickNode(nullptr, IPoint2(320, 239)), low);

    OnlyThese onlyLow({low});
    EXPECT_EQ(ip->PickNode(nullptr, IPoint2(320, 238), &onlyLow), low);
    high->Hide(TRUE);
    EXPECT_EQ(ip->PickNode(nullptr, IPoint2(320, 238)), low) << "hidden nodes cannot be picked";
    EXPECT_EQ(ip->PickNode(nullptr, IPoint2(320, 100)), nullptr);
    EXPECT_EQ(vpt->GetClosestHit(), nullptr) << "a miss clears the closest hit";

    ip->PickNode(nullptr, IPoint2(320, 240));
    ip->DeleteNode(low);
    EXPECT_EQ(vpt->GetClosestHit(), nullptr) << "a deleted node is no hit";
}

// Picks through a filter, as a panel's pick mode does.
class FilteredPickMode : public LoggingPickMode {
public:
    FilteredPickMode(std::vector<std::string>& log_, std::vector<INode*> accepted)
        : LoggingPickMode("f", log_), filter(std::move(accepted)) {}
    PickNodeCallback* GetFilter() override { return &filter; }
    OnlyThese filter;
};

TEST_F(InterfaceTest, ClickingANodeHitsItsDrawnOutlineEvenUnderAnother) {
    INode* low = SegmentAt(0);
    INode* high = SegmentAt(1);
    INode* away = SegmentAt(400); // above the top of the view
    Log log;
    LoggingPickMode mode("m", log);
    EXPECT_FALSE(ip->ClickNodeInViewport(low)) << "no pick mode";
    ip->SetPickMode(&mode);
    EXPECT_TRUE(ip->ClickNodeInViewport(high));
    EXPECT_EQ(mode.picked, high);
    ip->SetPickMode(&mode);
    EXPECT_TRUE(ip->ClickNodeInViewport(low)) << "a pixel apart is apart enough";
    EXPECT_EQ(mode.picked, low);
    ip->SetPickMode(&mode);
    EXPECT_FALSE(ip->ClickNodeInViewport(away));
    low->Hide(TRUE);
    EXPECT_FALSE(ip->ClickNodeInViewport(low));
    EXPECT_EQ(ip->GetCurPickMode(), &mode);
    ip->ClearPickMode();

    IPoint2 pt;
    BOOL inView = TRUE;
    EXPECT_FALSE(ip->FindNodeClickPoint(away, pt, nullptr, &inView));
    EXPECT_FALSE(inView) << "drawn outside the view";
    low->Hide(FALSE);
    OnlyThese notLow({high});
    ASSERT_TRUE(ip->FindNodeClickPoint(high, pt, &notLow));
    EXPECT_EQ(pt.y, 239);
    // A twin drawn where the low one is loses every tie to it: covered wherever it draws.
    INode* twin = SegmentAt(0);
    EXPECT_FALSE(ip->FindNodeClickPoint(twin, pt, nullptr, &inView));
    EXPECT_TRUE(inView) << "in view, but covered";
    OnlyThese onlyTwin({twin});
    EXPECT_TRUE(ip->FindNodeClickPoint(twin, pt, &onlyTwin)) << "the filter leaves the others out";
}

TEST_F(InterfaceTest, PickByNameOffersWhatTheFilterAcceptsAndPicksIt) {
    INode* a = SegmentAt(0);
    INode* b = SegmentAt(10);
    INode* c = SegmentAt(20);
    Log log;
    FilteredPickMode mode(log, {a, c});
    EXPECT_TRUE(ip->GetPickByNameNodes().empty()) << "no pick mode";
    EXPECT_FALSE(ip->PickByName(a));
    ip->SetPickMode(&mode);
    EXPECT_EQ(ip->GetPickByNameNodes(), (std::vector<INode*>{a, c}));
    EXPECT_FALSE(ip->PickByName(b)) << "not offered";
    EXPECT_EQ(mode.picked, nullptr);
    mode.endOnPick = FALSE;
    EXPECT_FALSE(ip->PickByName(c)) << "Pick refused it";
    EXPECT_EQ(mode.picked, c);
    mode.endOnPick = TRUE;
    EXPECT_TRUE(ip->PickByName(a));
    EXPECT_EQ(mode.picked, a);
    EXPECT_EQ(ip->GetCurPickMode(), nullptr);
    EXPECT_EQ(log.back(), "f exit");
}

TEST_F(InterfaceTest, PickNodeUsesTheViewportOfTheWindow) {
    SegmentAt(0);
    ViewExp shifted(ViewCamera::Orthographic(TransMatrix(Point3(0, 100, 0)), 1.0f), 640, 480);
    ip->SetActiveViewport(&shifted);
    EXPECT_NE(ip->PickNode(shifted.GetHWnd(), IPoint2(320, 140)), nullptr);
    EXPECT_NE(shifted.GetClosestHit(), nullptr);
    ip->SetActiveViewport(nullptr);
    EXPECT_NE(ip->PickNode(shifted.GetHWnd(), IPoint2(320, 240)), nullptr)
        << "back in the interface's own top view";
}

struct SnapCase {
    float degrees;
    float stepDegrees;
    bool snapOn;
    BOOL force;
    float expected;
};

std::ostream& operator<<(std::ostream& os, const SnapCase& c) {
    return os << c.degrees << " degrees, step " << c.stepDegrees << (c.snapOn ? " on" : " off")
              << (c.force ? " forced" : "");
}

TEST_F(InterfaceTest, AnglesSnapToTheStepWhileSnapIsOnOrForced) {
    EXPECT_NEAR(ip->GetSnapAngle(), 5.0f * DEG, 1e-7f);
    EXPECT_TRUE(ip->ASnapStatus());
    const SnapCase cases[] = {
        {47, 5, true, FALSE, 45},     {47.6f, 5, true, FALSE, 50}, {-47, 5, true, FALSE, -45},
        {47.4f, 10, true, FALSE, 50}, {47, 5, false, FALSE, 47},   {47, 5, false, TRUE, 45},
        {180, 5, true, FALSE, 180},
    };
    for (const SnapCase& c : cases) {
        ip->SetSnapAngle(c.stepDegrees * DEG);
        ip->SetASnap(c.snapOn);
        EXPECT_NEAR(ip->SnapAngle(c.degrees * DEG, TRUE, c.force), c.expected * DEG, 1e-5f) << c;
    }
    ip->SetSnapAngle(5 * DEG);
    for (float bad : {0.0f, -1.0f, NAN}) {
        ip->SetSnapAngle(bad);
        EXPECT_NEAR(ip->GetSnapAngle(), 5.0f * DEG, 1e-7f) << bad;
    }
}

TEST_F(InterfaceTest, AttachedNodesJoinTheSceneUnderAFreeName) {
    SegmentAt(0);
    auto* loaded = new INode;
    loaded->SetObjectRef(new SegmentObject);
    loaded->SetName("Segment001");
    EXPECT_TRUE(ip->AttachNode(loaded));
    EXPECT_STREQ(loaded->GetName(), "Segment002");
    EXPECT_FALSE(ip->AttachNode(loaded)) << "already in the scene";
    EXPECT_FALSE(ip->AttachNode(nullptr));
    EXPECT_EQ(ip->NumSceneNodes(), 2);
    EXPECT_EQ(ip->GetSceneNode(1), loaded);
    EXPECT_TRUE(ip->IsSceneNode(loaded));
}

TEST_F(InterfaceTest, SelectionFollowsSelectNode) {
    INode* a = SegmentAt(0);
    INode* b = SegmentAt(5);
    ip->SelectNode(a);
    ip->SelectNode(b, FALSE);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
    ip->SelectNode(b);
    EXPECT_FALSE(a->Selected()) << "cleared first";
    ip->ClearNodeSelection();
    EXPECT_FALSE(b->Selected());
}

TEST_F(InterfaceTest, RedrawDrawsTheVisibleNodesIntoTheActiveViewport) {
    SegmentAt(0);
    SegmentAt(10)->Hide(TRUE);
    ip->RedrawViews(0);
    ip->RedrawViews(0);
    GraphicsWindow* gw = ip->GetActiveViewport()->GetGW();
    ASSERT_EQ(gw->Segments().size(), 1u) << "the earlier drawing is cleared";
    EXPECT_EQ(gw->Rasterize().Pixel(320, 240), 0xFFFFFFu);
}

TEST_F(InterfaceTest, ResetGivesAFreshInterface) {
    SegmentAt(0);
    ip->SetTime(480);
    ip->SetAnimateMode(TRUE);
    EXPECT_TRUE(Animating());
    ip->SetASnap(FALSE);
    ip->AddRollupPage(nullptr, 1, nullptr, "page");
    ResetCOREInterfaceForTests();
    IObjParam* fresh = GetCOREInterface();
    EXPECT_EQ(fresh->NumSceneNodes(), 0);
    EXPECT_EQ(SegmentObject::live, 0) << "the old scene's nodes and objects are freed";
    EXPECT_EQ(fresh->GetTime(), 0);
    EXPECT_FALSE(fresh->IsAnimateMode());
    EXPECT_TRUE(fresh->ASnapStatus());
    EXPECT_EQ(fresh->NumRollupPages(), 0);
}

} // namespace
