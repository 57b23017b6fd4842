#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/scene/interface.h"
#include "host/scene/object_creation.h"

#include "tests/host/scene/scene_test_objects.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class ObjectCreationTest : public SceneFixture {
protected:
    void TearDown() override {
        creation.reset();
        SceneFixture::TearDown();
    }
    /// Begins creating a new segment whose callback is `cb` (none when `withCallBack` is off).
    void Start(bool withCallBack = true) {
        obj = new SegmentObject;
        obj->callBack = withCallBack ? &cb : nullptr;
        creation = std::make_unique<ObjectCreation>(obj, &vpt);
    }

    RecordingCallBack cb;
    SegmentObject* obj = nullptr;
    ViewExp vpt{ViewCamera(), 640, 480};
    std::unique_ptr<ObjectCreation> creation;
};

using Calls = std::vector<std::pair<int, int>>;

Calls MessagesOf(const RecordingCallBack& cb) {
    Calls calls;
    for (const auto& c : cb.calls) calls.emplace_back(c.msg, c.point);
    return calls;
}

TEST_F(ObjectCreationTest, PressDragReleaseMoveClickNumberThePoints) {
    cb.answer = [](int msg, int point, Matrix3&) {
        return msg == MOUSE_POINT && point == 2 ? CREATE_STOP : CREATE_CONTINUE;
    };
    Start();
    EXPECT_EQ(creation->Move(IPoint2(1, 1)), CREATE_CONTINUE);
    EXPECT_EQ(ip->NumSceneNodes(), 0) << "hovering creates nothing";
    creation->Point(IPoint2(10, 10), MOUSE_CTRL); // press
    EXPECT_EQ(ip->NumSceneNodes(), 1);
    creation->Move(IPoint2(20, 10));                         // drag
    creation->Point(IPoint2(20, 10));                        // release
    creation->Move(IPoint2(20, 5));                          // move
    EXPECT_EQ(creation->Point(IPoint2(20, 5)), CREATE_STOP); // click
    EXPECT_EQ(MessagesOf(cb), (Calls{{MOUSE_POINT, 0},
                                     {MOUSE_MOVE, 1},
                                     {MOUSE_POINT, 1},
                                     {MOUSE_MOVE, 2},
                                     {MOUSE_POINT, 2}}));
    EXPECT_EQ(cb.calls[0].flags, MOUSE_CTRL);
    EXPECT_EQ(cb.calls[1].m, IPoint2(20, 10));
    EXPECT_EQ(creation->GetState(), ObjectCreation::DONE);
    EXPECT_EQ(creation->Point(IPoint2(0, 0)), CREATE_STOP) << "a finished creation stays done";
    EXPECT_EQ(cb.calls.size(), 5u);
    EXPECT_TRUE(creation->GetNode()->Selected());
    ASSERT_EQ(theHold.NumUndo(), 1);
    EXPECT_EQ(theHold.UndoLabel(), "Create");
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(ip->NumSceneNodes(), 0) << "undo takes the creation back";
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(ip->NumSceneNodes(), 1);
}

TEST_F(ObjectCreationTest, TheCallbackPlacesTheNodeRelativeToTheConstructionPlane) {
    vpt.SetConstructionTM(TransMatrix(Point3(0, 0, 5)));
    cb.answer = [](int, int point, Matrix3& mat) {
        mat.SetTrans(Point3(1, 2, 0) * static_cast<float>(point + 1));
        return CREATE_CONTINUE;
    };
    Start();
    creation->Point(IPoint2());
    EXPECT_EQ(cb.calls[0].mat.GetTrans(), Point3(0, 0, -5)) << "the new node, seen from the plane";
    EXPECT_EQ(creation->GetNode()->GetNodeTM(0).GetTrans(), Point3(1, 2, 5));
    creation->Move(IPoint2());
    EXPECT_EQ(cb.calls[1].mat.GetTrans(), Point3(1, 2, 0));
    EXPECT_EQ(creation->GetNode()->GetNodeTM(0).GetTrans(), Point3(2, 4, 5));
}

TEST_F(ObjectCreationTest, CreatingIsNotAnimating) {
    AnimateOn();
    ip->SetTime(100);
    cb.answer = [](int msg, int, Matrix3& mat) {
        EXPECT_FALSE(Animating());
        mat.SetTrans(Point3(3, 0, 0));
        return msg == MOUSE_POINT ? CREATE_STOP : CREATE_CONTINUE;
    };
    Start();
    creation->Point(IPoint2());
    EXPECT_TRUE(Animating()) << "animate mode comes back";
    EXPECT_FALSE(creation->GetNode()->GetTransform().Position().IsAnimated());
    AnimateOff();
}

struct AbortCase {
    const char* name;
    int pointsBefore;
    bool byUser; // a right click rather than the callback's answer
};

std::ostream& operator<<(std::ostream& os, const AbortCase& c) {
    return os << c.name;
}

TEST_F(ObjectCreationTest, AnAbortTakesNodeAndObjectAway) {
    const AbortCase cases[] = {
        {"user before the press", 0, true},
        {"user after the press", 1, true},
        {"callback at the release", 1, false},
        {"callback later", 3, false},
    };
    for (const AbortCase& c : cases) {
        cb = RecordingCallBack();
        cb.answer = [&c](int msg, int point, Matrix3&) {
            return !c.byUser && msg == MOUSE_POINT && point == c.pointsBefore ? CREATE_ABORT
                                                                              : CREATE_CONTINUE;
        };
        Start();
        for (int i = 0; i < c.pointsBefore; ++i) creation->Point(IPoint2(i, i));
        int result = c.byUser ? creation->Abort() : creation->Point(IPoint2(9, 9));
        EXPECT_EQ(result, CREATE_ABORT) << c;
        EXPECT_EQ(creation->GetState(), ObjectCreation::ABORTED) << c;
        EXPECT_EQ(creation->GetNode(), nullptr) << c;
        EXPECT_EQ(ip->NumSceneNodes(), 0) << c;
        EXPECT_EQ(SegmentObject::live, 0) << c;
        EXPECT_EQ(theHold.NumUndo(), 0) << c << ": nothing to undo";
        if (c.byUser && c.pointsBefore > 0) {
            EXPECT_EQ(cb.calls.back().msg, MOUSE_ABORT) << c << ": the callback hears of it";
        }
        creation.reset();
    }
}

TEST_F(ObjectCreationTest, AnAbortWithRecordingSuspendedStillDeletesTheNode) {
    {
        // Nothing is recorded, so rolling back takes nothing back by itself.
        HoldSuspend suspended;
        Start();
        creation->Point(IPoint2());
        ASSERT_EQ(ip->NumSceneNodes(), 1);
        creation->Abort();
    }
    EXPECT_EQ(ip->NumSceneNodes(), 0);
    EXPECT_EQ(SegmentObject::live, 0);
}

TEST_F(ObjectCreationTest, AnUnfinishedCreationIsAbortedWhenItEnds) {
    Start();
    creation->Point(IPoint2());
    creation.reset();
    EXPECT_EQ(ip->NumSceneNodes(), 0);
    EXPECT_EQ(SegmentObject::live, 0);
}

TEST_F(ObjectCreationTest, ANodeDeletedMidwayEndsTheCreation) {
    Start();
    creation->Point(IPoint2());
    ip->DeleteNode(creation->GetNode());
    EXPECT_EQ(creation->GetNode(), nullptr);
    EXPECT_EQ(creation->Move(IPoint2(3, 3)), CREATE_ABORT);
    EXPECT_EQ(creation->GetState(), ObjectCreation::ABORTED);
    EXPECT_EQ(cb.calls.size(), 1u) << "the callback is not called on a deleted node";
    EXPECT_EQ(SegmentObject::live, 0);

    Start();
    creation->Point(IPoint2());
    ResetCOREInterfaceForTests();
    ip = GetCOREInterface();
    EXPECT_EQ(creation->Abort(), CREATE_ABORT) << "the node went with the scene";
}

TEST_F(ObjectCreationTest, AnObjectWithoutCallbackCannotBeCreated) {
    Start(false);
    EXPECT_EQ(creation->GetState(), ObjectCreation::ABORTED);
    EXPECT_EQ(creation->Point(IPoint2()), CREATE_ABORT);
    EXPECT_EQ(SegmentObject::live, 0);
}

} // namespace
