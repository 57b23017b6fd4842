#include "host/ui/tex_dad_mgr.h"

#include "host/core/hold.h"
#include "host/core/reference_holder.h"
#include "host/ui/control_state.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/material_editor.h"
#include "host/ui/user_input.h"
#include "tests/host/shading/flat_map.h"
#include "tests/host/ui/material_editor_fixture.h"
#include "tests/host/ui/test_dialogs.h"
#include "tests/host/ui/two_slot_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A flat map whose two sub-map slots hold a red and a blue flat map, the editor, and a panel of
// two custom buttons standing for the two slots.
class SubTexmapTest : public MaterialEditorFixture {
protected:
    void SetUp() override {
        MaterialEditorFixture::SetUp();
        FlatMap::live = 0;
        owner = Keep(new FlatMap);
        red = new FlatMap(AColor(1, 0, 0));
        blue = new FlatMap(AColor(0, 0, 1));
        owner->SetSubTexmap(0, red);
        owner->SetSubTexmap(1, blue);
        panel.thing = owner;
        panel.Open(mgr);
    }
    void TearDown() override {
        MaterialEditorFixture::TearDown();
        EXPECT_EQ(FlatMap::live, 0) << "maps left alive";
    }
    void Answer(int choice) { AnswerDropChoice("Instance (Copy) Map", choice); }
    void PostTexmapButton(int slot, MtlBase* m) {
        PostMessage(editor->GetHWnd(), WM_TEXMAP_BUTTON, static_cast<WPARAM>(slot),
                    reinterpret_cast<LPARAM>(m));
        PumpMessages();
    }

    FlatMap* owner = nullptr;
    FlatMap* red = nullptr;
    FlatMap* blue = nullptr;
    TwoSlotPanel panel{TwoSlotPanel::SUB_TEXMAPS, FLAT_MAP_CLASS_ID};
    TexDADMgr mgr;
};

TEST_F(SubTexmapTest, ADropCopiesSwapsOrSharesAsTheUserChoosesAsOneUndoStep) {
    Answer(IDC_DROP_COPY);
    ASSERT_TRUE(DragAndDrop(panel.buttons[0], panel.buttons[1]));
    auto* copy = dynamic_cast<FlatMap*>(owner->GetSubTexmap(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, red);
    EXPECT_EQ(copy->color, AColor(1, 0, 0)) << "a copy of the red one";
    EXPECT_EQ(owner->GetSubTexmap(0), red);
    EXPECT_EQ(theHold.UndoLabel(), TEX_DROP_UNDO_LABEL);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(owner->GetSubTexmap(1), blue);

    Answer(IDC_DROP_SWAP);
    ASSERT_TRUE(DragAndDrop(panel.buttons[0], panel.buttons[1]));
    EXPECT_EQ(owner->GetSubTexmap(0), blue);
    EXPECT_EQ(owner->GetSubTexmap(1), red);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(owner->GetSubTexmap(0), red);

    Answer(IDC_DROP_INSTANCE);
    ASSERT_TRUE(DragAndDrop(panel.buttons[1], panel.buttons[0]));
    EXPECT_EQ(owner->GetSubTexmap(0), blue);
    EXPECT_EQ(owner->GetSubTexmap(1), blue);

    Answer(-1);
    ASSERT_TRUE(DragAndDrop(panel.buttons[0], panel.buttons[1]));
    EXPECT_EQ(owner->GetSubTexmap(1), blue) << "a cancelled drop changes nothing";
    EXPECT_EQ(theHold.NumUndo(), 1);
}

TEST_F(SubTexmapTest, OnlyMapsOfSlotsGoAndOnlyToAnotherSlot) {
    EXPECT_FALSE(DragAndDrop(panel.buttons[0], panel.buttons[0]));
    owner->SetSubTexmap(0, nullptr);
    EXPECT_FALSE(DragAndDrop(panel.buttons[0], panel.buttons[1])) << "an empty slot has nothing";
    EXPECT_EQ(mgr.OkToDrop(owner, nullptr, panel.buttons[1], {}, TEXMAP_CLASS_ID), FALSE)
        << "a map cannot go into itself";
    EXPECT_EQ(mgr.OkToDrop(blue, nullptr, panel.pages[0], {}, TEXMAP_CLASS_ID), FALSE);
    EXPECT_EQ(mgr.OkToDrop(blue, nullptr, panel.buttons[0], {}, MATERIAL_CLASS_ID), FALSE);

    auto* outer = Keep(new FlatMap);
    outer->SetSubTexmap(0, owner);
    EXPECT_FALSE(DropSubTexmap(owner, 1, outer, -1, MTL_DROP_INSTANCE))
        << "a map that holds the target would make a cycle";
    EXPECT_EQ(owner->GetSubTexmap(1), blue);
    EXPECT_FALSE(DropSubTexmap(owner, 1, blue, -1, MTL_DROP_SWAP)) << "a swap needs its source";
    EXPECT_FALSE(DropSubTexmap(owner, 2, blue, 0, MTL_DROP_INSTANCE));
    EXPECT_FALSE(theHold.Holding());
    EXPECT_EQ(theHold.NumUndo(), 0);
}

TEST_F(SubTexmapTest, ASubMapButtonOpensThatMapWithTheWayBackUp) {
    editor->Edit(owner);
    PostTexmapButton(1, owner);
    EXPECT_EQ(editor->GetEdited(), blue);
    EXPECT_EQ(editor->Depth(), 1);
    editor->MtlChanged();
    EXPECT_EQ(editor->LastSample().c, Color(0, 0, 1)) << "a map's sample is its colour";

    PostTexmapButton(0, owner);
    EXPECT_EQ(editor->GetEdited(), blue) << "a request from what is no longer shown is ignored";
    ASSERT_TRUE(editor->GoToParent());
    EXPECT_EQ(editor->GetEdited(), owner);

    owner->SetSubTexmap(0, nullptr);
    EXPECT_FALSE(editor->OpenSubTexmap(0)) << "an empty slot: no browser to choose from";
    EXPECT_FALSE(editor->OpenSubTexmap(2));
    EXPECT_EQ(editor->GetEdited(), owner);
    EXPECT_EQ(editor->Depth(), 0);
}

} // namespace
