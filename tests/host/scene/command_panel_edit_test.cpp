#include "host/scene/interface.h"
#include "host/scene/object_creation.h"

#include "tests/host/scene/scene_test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

/// A segment of a class of its own, so the panel must take the first class's page down.
class OtherSegment : public SegmentObject {
public:
    Class_ID ClassID() override { return Class_ID(0x5E6, 0x2); }
};

class CommandPanelEditTest : public SceneFixture {
protected:
    template <class T = SegmentObject>
    INode* Node(T*& object) {
        object = new T;
        object->editLog = &log;
        return ip->CreateObjectNode(object);
    }
    /// A segment not in the scene yet, whose creation ends at its second click.
    SegmentObject* NewCreated() {
        auto* object = new SegmentObject;
        object->callBack = &stopAtSecondClick;
        object->editLog = &log;
        return object;
    }
    void SetUp() override {
        SceneFixture::SetUp();
        stopAtSecondClick.answer = [](int msg, int point, Matrix3&) {
            return msg == MOUSE_POINT && point == 1 ? CREATE_STOP : CREATE_CONTINUE;
        };
    }

    std::vector<EditCall> log;
    RecordingCallBack stopAtSecondClick;
};

TEST_F(CommandPanelEditTest, SelectingOneNodeEditsItsObjectAndSwitchingClassRemovesTheUI) {
    SegmentObject *a, *b;
    OtherSegment* c;
    INode* na = Node(a);
    INode* nb = Node(b);
    INode* nc = Node(c);
    ip->SelectNode(na);
    ip->SelectNode(nb);
    ip->SelectNode(nc);
    ip->SelectNode(nc);
    ip->ClearNodeSelection();
    EXPECT_EQ(log, (std::vector<EditCall>{
                       {true, a, 0, nullptr},
                       {false, a, 0, b},
                       {true, b, 0, a},
                       {false, b, END_EDIT_REMOVEUI, c},
                       {true, c, 0, b},
                       {false, c, END_EDIT_REMOVEUI, nullptr},
                   }));
    EXPECT_EQ(ip->GetEditedObject(), nullptr);
}

TEST_F(CommandPanelEditTest, SeveralSelectedNodesLeaveNothingEdited) {
    SegmentObject *a, *b;
    INode* na = Node(a);
    INode* nb = Node(b);
    ip->SelectNode(na);
    ip->SelectNode(nb, FALSE);
    EXPECT_EQ(ip->GetEditedObject(), nullptr);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], (EditCall{false, a, END_EDIT_REMOVEUI, nullptr}));
}

TEST_F(CommandPanelEditTest, DeletingTheEditedNodeEndsItsEditingFirst) {
    SegmentObject* a;
    INode* na = Node(a);
    ip->SelectNode(na);
    ip->DeleteNode(na);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], (EditCall{false, a, END_EDIT_REMOVEUI, nullptr}));
    EXPECT_EQ(ip->GetEditedObject(), nullptr);
}

TEST_F(CommandPanelEditTest, AnObjectFreedWhileEditedIsForgottenNotTold) {
    auto* loose = new SegmentObject;
    loose->editLog = &log;
    ip->EditObjectParams(loose);
    loose->MaybeAutoDelete();
    EXPECT_EQ(SegmentObject::live, 0);
    EXPECT_EQ(ip->GetEditedObject(), nullptr);
    ip->EndObjectParams();
    EXPECT_EQ(log.size(), 1u) << "nothing is said to a freed object";
}

TEST_F(CommandPanelEditTest, CreationEditsTheNewObjectFromTheStartAndAnAbortEndsIt) {
    ViewExp vpt(ViewCamera(), 640, 480);
    auto* made = NewCreated();
    {
        ObjectCreation creation(made, &vpt);
        ASSERT_EQ(log, (std::vector<EditCall>{{true, made, BEGIN_EDIT_CREATE, nullptr}}))
            << "before the first press";
        creation.Point(IPoint2(10, 10));
        creation.Point(IPoint2(20, 10));
        EXPECT_EQ(creation.GetState(), ObjectCreation::DONE);
    }
    EXPECT_EQ(ip->GetEditedObject(), made) << "the created object stays in the panel";
    EXPECT_EQ(log.size(), 1u);

    auto* dropped = NewCreated();
    {
        ObjectCreation creation(dropped, &vpt);
        creation.Point(IPoint2(10, 10));
        creation.Abort();
    }
    EXPECT_EQ(log, (std::vector<EditCall>{{true, made, BEGIN_EDIT_CREATE, nullptr},
                                          {false, made, 0, dropped},
                                          {true, dropped, BEGIN_EDIT_CREATE, made},
                                          {false, dropped, END_EDIT_REMOVEUI, nullptr}}));
    EXPECT_EQ(ip->GetEditedObject(), nullptr);
}

TEST_F(CommandPanelEditTest, UndoingACreationEndsTheEditingOfTheObjectItMade) {
    ViewExp vpt(ViewCamera(), 640, 480);
    auto* made = NewCreated();
    {
        ObjectCreation creation(made, &vpt);
        creation.Point(IPoint2(10, 10));
        creation.Point(IPoint2(20, 10));
    }
    ASSERT_EQ(ip->GetEditedObject(), made);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(ip->NumSceneNodes(), 0);
    EXPECT_EQ(ip->GetEditedObject(), nullptr) << "the panel no longer shows what left the scene";
    EXPECT_EQ(log.back(), (EditCall{false, made, END_EDIT_REMOVEUI, nullptr}));
    log.clear();
    ASSERT_TRUE(theHold.Redo());
    EXPECT_EQ(ip->NumSceneNodes(), 1);
    EXPECT_TRUE(log.empty()) << "a redo does not open the panel by itself";
}

struct TimeLog : TimeChangeCallback {
    void TimeChanged(TimeValue t) override { times.push_back(t); }
    std::vector<TimeValue> times;
};

TEST_F(CommandPanelEditTest, TimeChangesReachRegisteredCallbacksOnce) {
    TimeLog a, b;
    ip->RegisterTimeChangeCallback(&a);
    ip->RegisterTimeChangeCallback(&a);
    ip->RegisterTimeChangeCallback(&b);
    ip->SetTime(160);
    ip->SetTime(160);
    ip->UnRegisterTimeChangeCallback(&b);
    ip->SetTime(320);
    EXPECT_EQ(a.times, (std::vector<TimeValue>{160, 320}));
    EXPECT_EQ(b.times, (std::vector<TimeValue>{160}));
    ip->UnRegisterTimeChangeCallback(&a);
}

} // namespace
