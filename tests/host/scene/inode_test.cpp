#include "host/core/animate.h"
#include "host/core/class_directory.h"
#include "host/core/hold.h"
#include "host/scene/inode.h"
#include "host/scene/interface.h"

#include "tests/host/scene/scene_test_objects.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

class NodeTest : public SceneFixture {
protected:
    void TearDown() override {
        for (MessageRecorder* r : recorders) r->DeleteThis();
        SceneFixture::TearDown();
    }
    INode* NewNode() { return ip->CreateObjectNode(new SegmentObject); }
    /// A maker referring to `target` as its reference 0; freed at the end.
    MessageRecorder* HolderOf(ReferenceTarget* target) {
        auto* r = new MessageRecorder;
        EXPECT_EQ(r->MakeRefByID(FOREVER, 0, target), REF_SUCCEED);
        recorders.push_back(r);
        return r;
    }

    std::vector<MessageRecorder*> recorders;
};

TEST_F(NodeTest, NewNodesAreNumberedFromTheObjectsStem) {
    INode* a = NewNode();
    INode* b = NewNode();
    INode* c = NewNode();
    EXPECT_STREQ(a->GetName(), "Segment001");
    EXPECT_STREQ(b->GetName(), "Segment002");
    EXPECT_STREQ(c->GetName(), "Segment003");
    ip->DeleteNode(b);
    EXPECT_STREQ(NewNode()->GetName(), "Segment002") << "the lowest free number";
    EXPECT_STREQ(NewNode()->GetName(), "Segment004");
    EXPECT_EQ(ip->GetINodeByName("Segment003"), c);
    EXPECT_EQ(ip->GetINodeByName("Segment999"), nullptr);
}

TEST_F(NodeTest, RenamingKeepsNamesUniqueAndTellsTheHolders) {
    INode* a = NewNode();
    INode* b = NewNode();
    a->SetName("Probe");
    MessageRecorder* holder = HolderOf(b);
    b->SetName("Probe");
    EXPECT_STREQ(b->GetName(), "Probe001") << "a name taken by another node gets a number";
    EXPECT_EQ(holder->Count(REFMSG_NODE_NAMECHANGE), 1);
    a->SetName("Probe");
    EXPECT_STREQ(a->GetName(), "Probe") << "its own name is no clash";

    INode loose;
    loose.SetName("Probe");
    EXPECT_STREQ(loose.GetName(), "Probe") << "outside the scene nothing clashes";
}

TEST_F(NodeTest, DeletionTellsTheHoldersAndFreesTheObject) {
    INode* node = NewNode();
    MessageRecorder* holder = HolderOf(node);
    ip->DeleteNode(node);
    EXPECT_EQ(holder->Count(REFMSG_TARGET_DELETED), 1);
    EXPECT_EQ(holder->heard.back().from, node);
    EXPECT_EQ(holder->refs[0], nullptr) << "the host empties the holder's reference";
    EXPECT_EQ(ip->NumSceneNodes(), 0);
    EXPECT_EQ(SegmentObject::live, 0);
}

TEST_F(NodeTest, TheSceneKeepsANodeAliveWhenAHolderLetsGo) {
    INode* node = NewNode();
    MessageRecorder* holder = HolderOf(node);
    holder->DeleteReference(0);
    ASSERT_EQ(ip->NumSceneNodes(), 1);
    EXPECT_EQ(ip->GetSceneNode(0), node);
    EXPECT_EQ(SegmentObject::live, 1);
}

TEST_F(NodeTest, ObjectAndTransformChangesReachTheHolders) {
    INode* node = NewNode();
    MessageRecorder* holder = HolderOf(node);
    node->GetObjectRef()->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    ASSERT_EQ(holder->Count(REFMSG_CHANGE), 1);
    EXPECT_EQ(holder->heard[0].from, node);
    node->SetNodeTM(0, TransMatrix(Point3(1, 2, 3)));
    EXPECT_EQ(holder->Count(REFMSG_CHANGE), 2);
}

TEST_F(NodeTest, UndoPutsBackTransformNameAndDeletion) {
    INode* node = NewNode();
    MessageRecorder* holder = HolderOf(node);
    theHold.Begin();
    node->SetNodeTM(0, TransMatrix(Point3(5, 0, 0)));
    node->SetName("Moved");
    theHold.Accept("Edit");
    theHold.Begin();
    ip->DeleteNode(node);
    theHold.Accept("Delete");
    ASSERT_EQ(ip->NumSceneNodes(), 0);

    ASSERT_TRUE(theHold.Undo());
    ASSERT_EQ(ip->NumSceneNodes(), 1) << "the deleted node is back in the scene";
    EXPECT_EQ(ip->GetSceneNode(0), node);
    EXPECT_EQ(holder->refs[0], node) << "and its holder refers to it again";
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(node->GetNodeTM(0).GetTrans(), Point3(0, 0, 0));
    EXPECT_STREQ(node->GetName(), "Segment001");
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(node->GetNodeTM(0).GetTrans(), Point3(5, 0, 0));
    EXPECT_STREQ(node->GetName(), "Moved");
}

TEST_F(NodeTest, HiddenNodesEvaluateUnlessAskedNotTo) {
    INode* node = NewNode();
    node->Hide(TRUE);
    EXPECT_EQ(node->EvalWorldState(0).obj, node->GetObjectRef());
    EXPECT_EQ(node->EvalWorldState(0, FALSE).obj, nullptr);
    INode empty;
    EXPECT_EQ(empty.EvalWorldState(0).obj, nullptr);
}

TEST_F(NodeTest, TheClassRegistryMakesEmptyNodesFromTheStart) {
    // Known before any scene is read, like every class of the host's own.
    ClassDesc* desc = GetClassDirectory().FindClass(BASENODE_CLASS_ID, NODE_CLASS_ID);
    ASSERT_EQ(desc, GetNodeDesc());
    auto* node = dynamic_cast<INode*>(static_cast<ReferenceTarget*>(
        GetClassDirectory().CreateInstance(BASENODE_CLASS_ID, NODE_CLASS_ID, TRUE)));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(desc->ClassID(), NODE_CLASS_ID);
    EXPECT_EQ(desc->SuperClassID(), BASENODE_CLASS_ID);
    EXPECT_EQ(node->ClassID(), NODE_CLASS_ID);
    EXPECT_EQ(node->GetObjectRef(), nullptr);
    EXPECT_STREQ(node->GetName(), "");
    EXPECT_EQ(node->GetNodeTM(0), Matrix3());
    node->DeleteThis();
}

void ExpectSameMatrix(const Matrix3& got, const Matrix3& want, const char* what) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got.GetRow(r)[c], want.GetRow(r)[c], 2e-5f * (1 + std::abs(want[r][c])))
                << what << " row " << r << " column " << c << "\ngot " << got << "\nwant " << want;
}

struct TmCase {
    const char* name;
    Matrix3 tm;
};

Matrix3 Compose(Point3 scale, Point3 angles, Point3 trans) {
    Matrix3 m = ScaleMatrix(scale);
    m.RotateX(angles.x);
    m.RotateY(angles.y);
    m.RotateZ(angles.z);
    m.Translate(trans);
    return m;
}

TEST_F(NodeTest, TransformsComeBackAsTheyWereSet) {
    const TmCase cases[] = {
        {"identity", Matrix3()},
        {"moved", TransMatrix(Point3(3, -4, 5))},
        {"turned about Z", RotateZMatrix(0.7f)},
        {"turned about all axes", Compose({1, 1, 1}, {0.3f, -0.4f, 1.2f}, {1, 2, 3})},
        {"scaled and turned", Compose({2, 3, 4}, {-1.0f, 0.5f, 2.5f}, {0, 0, -7})},
        {"mirrored", Compose({-1, 1, 1}, {0, 0, 0.3f}, {0, 0, 0})},
        {"gimbal lock", Compose({1, 2, 1}, {0.4f, PI / 2, 0.2f}, {1, 1, 1})},
        // Within a few thousandths of a radian of the lock every angle still matters.
        {"just short of gimbal lock", Compose({1, 2, 1}, {0.4f, PI / 2 - 0.002f, 0.2f}, {})},
        {"just past gimbal lock", Compose({3, 1, 2}, {-1.1f, -PI / 2 + 0.003f, 2.0f}, {})},
        {"upside down", Compose({1, 1, 1}, {PI, 0, 0}, {0, 0, 0})},
    };
    for (const TmCase& c : cases) {
        INode* node = NewNode();
        node->SetNodeTM(0, c.tm);
        ExpectSameMatrix(node->GetNodeTM(0), c.tm, c.name);
        EXPECT_EQ(node->GetObjectTM(0), node->GetNodeTM(0)) << c.name;
        EXPECT_EQ(node->GetObjTMAfterWSM(0), node->GetNodeTM(0)) << c.name;
    }
}

TEST_F(NodeTest, AnimatedTransformsInterpolateBetweenKeys) {
    INode* node = NewNode();
    AnimateOn();
    node->SetNodeTM(0, TransMatrix(Point3(0, 0, 0)));
    node->SetNodeTM(100, TransMatrix(Point3(10, 0, 0)));
    AnimateOff();
    Interval valid = FOREVER;
    EXPECT_EQ(node->GetNodeTM(50, &valid).GetTrans(), Point3(5, 0, 0));
    EXPECT_EQ(valid, Interval(50, 50));
    valid = FOREVER;
    EXPECT_EQ(node->GetNodeTM(250, &valid).GetTrans(), Point3(10, 0, 0));
    EXPECT_EQ(valid, Interval(100, TIME_PosInfinity));
    node->SetNodeTM(100, TransMatrix(Point3(20, 0, 0)));
    EXPECT_EQ(node->GetNodeTM(50).GetTrans(), Point3(10, 0, 0))
        << "an animated transform takes keys even with animate mode off";
    EXPECT_TRUE(node->GetTransform().Position().IsAnimated());
}

TEST_F(NodeTest, RotationKeysTurnTheShortWayRound) {
    INode* node = NewNode();
    AnimateOn();
    node->SetNodeTM(0, RotateZMatrix(170.0f * PI / 180.0f));
    node->SetNodeTM(100, RotateZMatrix(-170.0f * PI / 180.0f));
    AnimateOff();
    ExpectSameMatrix(node->GetNodeTM(50), RotateZMatrix(PI), "half way through 20 degrees");
}

TEST_F(NodeTest, TransformTracksAreReplacedOnlyByPointTracks) {
    NodeTransform tm;
    ParamTrack moved(TYPE_POINT3, TRUE);
    moved.SetKeys({{0, Point3(0, 0, 0)}, {10, Point3(10, 0, 0)}});
    EXPECT_TRUE(tm.SetTracks(moved, tm.Rotation(), tm.Scale()));
    Interval valid = FOREVER;
    EXPECT_EQ(tm.Value(5, valid).GetTrans(), Point3(5, 0, 0));
    EXPECT_FALSE(tm.SetTracks(ParamTrack(TYPE_FLOAT, TRUE), tm.Rotation(), tm.Scale()));
    EXPECT_FALSE(tm.SetTracks(tm.Position(), tm.Rotation(), ParamTrack(TYPE_POINT3, FALSE)));
    EXPECT_EQ(tm.Position(), moved) << "refused tracks change nothing";

    INode* node = NewNode();
    MessageRecorder* holder = HolderOf(node);
    node->SetTransform(tm);
    EXPECT_EQ(node->GetTransform(), tm);
    EXPECT_EQ(holder->Count(REFMSG_CHANGE), 0) << "the reader's way in is silent";
}

} // namespace
