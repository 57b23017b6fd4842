#include "host/core/hold.h"
#include "host/core/param_block.h"

#include "tests/host/core/test_node.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A record that writes what happens to it into a shared log.
class LoggedRestore : public RestoreObj {
public:
    LoggedRestore(std::string& log, char tag) : log_(log), tag_(tag) {}
    ~LoggedRestore() override { log_ += std::string("~") + tag_; }
    void Restore(int isUndo) override { log_ += std::string(isUndo ? "u" : "c") + tag_; }
    void Redo() override { log_ += std::string("r") + tag_; }

private:
    std::string& log_;
    char tag_;
};

const ParamBlockDescID ONE_FLOAT[] = {{TYPE_FLOAT, nullptr, TRUE, 0}};

float ValueAt(IParamBlock* pb, TimeValue t) {
    float v = -1;
    Interval valid = FOREVER;
    pb->GetValue(0, t, v, valid);
    return v;
}

class HoldTest : public ReferenceFixture {
protected:
    void SetUp() override {
        ReferenceFixture::SetUp();
        owner = Root("owner");
        block = CreateParameterBlock(ONE_FLOAT, 1, 0);
        owner->MakeRefByID(FOREVER, 0, block);
        block->SetValue(0, 0, 1.0f);
    }
    TestNode* owner = nullptr;
    IParamBlock* block = nullptr;
    std::string log;
};

TEST_F(HoldTest, CancelRestoresAValueAndAReferenceAndFreesWhatItUndidTheMakingOf) {
    TestNode* oldSub = Node("old sub");
    owner->MakeRefByID(FOREVER, 1, oldSub);

    theHold.Begin();
    block->SetValue(0, 0, 5.0f);
    owner->ReplaceReference(1, Node("new sub"));
    EXPECT_EQ(TestNode::live, 3) << "the replaced target waits in its undo record";
    theHold.Cancel();

    EXPECT_EQ(ValueAt(block, 0), 1.0f);
    EXPECT_EQ(owner->GetReference(1), oldSub);
    EXPECT_EQ(oldSub->NumDependents(), 1);
    EXPECT_EQ(TestNode::live, 2) << "the new target, referred to only by the cancelled change";
    EXPECT_EQ(theHold.NumUndo(), 0);
    EXPECT_FALSE(theHold.Holding());
}

TEST_F(HoldTest, CancelRestoresNewestFirstAndOnlyWhatCameSinceItsBegin) {
    theHold.Begin();
    theHold.Put(new LoggedRestore(log, 'a'));
    theHold.Begin();
    theHold.Put(new LoggedRestore(log, 'b'));
    theHold.Put(new LoggedRestore(log, 'c'));
    theHold.Cancel();
    EXPECT_EQ(log, "cccb~c~b") << "newest first, freed newest first";
    theHold.Accept("outer");
    EXPECT_EQ(theHold.NumUndo(), 1);
    log.clear();
    theHold.Undo();
    EXPECT_EQ(log, "ua");
}

TEST_F(HoldTest, AcceptedStepsUndoAndRedoInOrderWithTheirLabels) {
    theHold.Begin();
    block->SetValue(0, 0, 2.0f);
    theHold.Accept("First");
    theHold.Begin();
    block->SetValue(0, 0, 3.0f);
    block->SetValue(0, 0, 4.0f);
    theHold.Accept("Second");
    EXPECT_EQ(theHold.NumUndo(), 2);
    EXPECT_EQ(theHold.UndoLabel(0), "Second");
    EXPECT_EQ(theHold.UndoLabel(1), "First");
    EXPECT_EQ(theHold.UndoLabel(2), "");

    owner->log.clear();
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(ValueAt(block, 0), 2.0f) << "both changes of the step";
    EXPECT_GE(owner->Count(REFMSG_CHANGE), 1) << "dependents hear about the undo";
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(ValueAt(block, 0), 1.0f);
    EXPECT_FALSE(theHold.Undo());
    EXPECT_EQ(theHold.RedoLabel(0), "First");

    EXPECT_TRUE(theHold.Redo());
    EXPECT_EQ(ValueAt(block, 0), 2.0f);
    EXPECT_TRUE(theHold.Redo());
    EXPECT_EQ(ValueAt(block, 0), 4.0f);
    EXPECT_FALSE(theHold.Redo());

    theHold.Undo();
    theHold.Begin();
    block->SetValue(0, 0, 9.0f);
    theHold.Accept("Third");
    EXPECT_EQ(theHold.NumRedo(), 0) << "a new step ends what could be redone";
    EXPECT_EQ(theHold.UndoLabel(0), "Third");
}

TEST_F(HoldTest, UndoAndRedoOfAReferenceKeepTheUnreferencedTargetAliveUntilDiscarded) {
    TestNode* oldSub = Node("old sub");
    TestNode* newSub = Node("new sub");
    owner->MakeRefByID(FOREVER, 1, oldSub);
    theHold.Begin();
    owner->ReplaceReference(1, newSub);
    theHold.Accept("Assign");
    EXPECT_EQ(TestNode::live, 3);

    theHold.Undo();
    EXPECT_EQ(owner->GetReference(1), oldSub);
    EXPECT_EQ(newSub->NumDependents(), 0);
    theHold.Redo();
    EXPECT_EQ(owner->GetReference(1), newSub);
    EXPECT_EQ(oldSub->NumDependents(), 0);
    EXPECT_EQ(TestNode::live, 3) << "the old target can still come back";

    theHold.ResetForTests();
    EXPECT_EQ(TestNode::live, 2) << "freed with the step that could restore it";
}

TEST_F(HoldTest, UndoOfATargetDeletionGivesEveryMakerItsReferenceBack) {
    TestNode* other = Root("other");
    TestNode* node = Node("node");
    TestNode* gizmo = Node("gizmo");
    node->MakeRefByID(FOREVER, 0, gizmo);
    owner->MakeRefByID(FOREVER, 3, node);
    other->MakeRefByID(FOREVER, 0, node);

    theHold.Begin();
    node->DeleteMe();
    theHold.Accept("Delete");
    EXPECT_EQ(owner->GetReference(3), nullptr);
    EXPECT_EQ(TestNode::live, 4) << "kept for undo";

    theHold.Undo();
    EXPECT_EQ(owner->GetReference(3), node);
    EXPECT_EQ(other->GetReference(0), node);
    EXPECT_EQ(node->GetReference(0), gizmo);

    theHold.Redo();
    EXPECT_EQ(owner->GetReference(3), nullptr);
    theHold.ResetForTests();
    EXPECT_EQ(TestNode::live, 2) << "the deleted node and its gizmo go with the step";
}

TEST_F(HoldTest, NothingIsRecordedOutsideAGroupOrWhileSuspended) {
    theHold.Put(new LoggedRestore(log, 'a'));
    EXPECT_EQ(log, "~a") << "freed at once";
    theHold.Begin();
    theHold.Suspend();
    EXPECT_FALSE(theHold.Holding());
    block->SetValue(0, 0, 7.0f);
    theHold.Resume();
    EXPECT_TRUE(theHold.Holding());
    theHold.Accept("Nothing");
    EXPECT_EQ(theHold.NumUndo(), 0) << "a group without records adds no step";
    EXPECT_EQ(ValueAt(block, 0), 7.0f);
}

TEST_F(HoldTest, UndoWaitsWhileAGroupIsOpen) {
    theHold.Begin();
    block->SetValue(0, 0, 2.0f);
    theHold.Accept("One");
    theHold.Begin();
    EXPECT_FALSE(theHold.Undo());
    theHold.Cancel();
    EXPECT_TRUE(theHold.Undo());
    EXPECT_EQ(ValueAt(block, 0), 1.0f);
}

TEST_F(HoldTest, AnInnerAcceptJoinsTheOuterStep) {
    theHold.Begin();
    block->SetValue(0, 0, 2.0f);
    theHold.Begin();
    block->SetValue(0, 0, 3.0f);
    theHold.Accept("Inner");
    EXPECT_EQ(theHold.NumUndo(), 0);
    theHold.Accept("Outer");
    ASSERT_EQ(theHold.NumUndo(), 1);
    EXPECT_EQ(theHold.UndoLabel(), "Outer");
    theHold.Undo();
    EXPECT_EQ(ValueAt(block, 0), 1.0f);
}

} // namespace
