#include "host/ui/texout_dlg.h"

#include "host/core/animate.h"
#include "host/core/hold.h"
#include "host/core/reference_holder.h"
#include "host/shading/texture_output.h"
#include "host/ui/control_state.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/material_editor.h"
#include "host/ui/param_map.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/material_editor_fixture.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TexoutDlgTest : public MaterialEditorFixture {
protected:
    void SetUp() override {
        MaterialEditorFixture::SetUp();
        texout = Keep(GetNewDefaultTextureOutput());
    }
    HWND Control(int id) {
        const RollupPage* page = editor->GetPanel().GetRollupPage(0);
        return page ? GetDlgItem(page->hwnd, id) : nullptr;
    }
    float Shown(int spinId) { return GetControlState(Control(spinId)).value; }
    /// What the stage makes of grey 0.25 at `t`.
    float Filtered(TextureOutput* out, TimeValue t = 0) {
        Interval valid = FOREVER;
        out->Update(t, valid);
        return out->Filter(0.25f);
    }

    TextureOutput* texout = nullptr;
};

TEST_F(TexoutDlgTest, ItsPageEditsTheStagesBlockWithUndo) {
    editor->Edit(texout);
    ASSERT_NE(editor->GetParamDlg(), nullptr);
    EXPECT_EQ(editor->GetPanel().GetRollupPage(0)->title.str(), TEXOUT_TITLE);
    EXPECT_EQ(Shown(IDC_TEXOUT_AMOUNT_SPIN), 1.0f);
    EXPECT_EQ(Shown(IDC_TEXOUT_LEVEL_SPIN), 1.0f);
    EXPECT_EQ(Shown(IDC_TEXOUT_OFFSET_SPIN), 0.0f);
    EXPECT_FALSE(GetControlState(Control(IDC_TEXOUT_INVERT)).checked);

    ASSERT_TRUE(TypeText(Control(IDC_TEXOUT_LEVEL_EDIT), "2"));
    EXPECT_FLOAT_EQ(Filtered(texout), 0.5f);
    ASSERT_TRUE(SpinTo(Control(IDC_TEXOUT_OFFSET_SPIN), 0.25f));
    EXPECT_FLOAT_EQ(Filtered(texout), 0.75f);
    ASSERT_TRUE(TypeText(Control(IDC_TEXOUT_AMOUNT_EDIT), "0.5"));
    EXPECT_FLOAT_EQ(Filtered(texout), 0.375f);
    ASSERT_TRUE(Click(Control(IDC_TEXOUT_INVERT)));
    EXPECT_FLOAT_EQ(Filtered(texout), (0.75f * 2.0f + 0.25f) * 0.5f);
    EXPECT_EQ(theHold.NumUndo(), 4) << "each edit is one step";
    EXPECT_GE(editor->NumSamplesDrawn(), 4) << "and redraws the sample";

    ASSERT_TRUE(theHold.Undo());
    PumpMessages();
    EXPECT_FALSE(GetControlState(Control(IDC_TEXOUT_INVERT)).checked) << "the page follows";
    EXPECT_FLOAT_EQ(Filtered(texout), 0.375f);
}

TEST_F(TexoutDlgTest, ItFollowsTheEditorsTimeAndSwitchesToAnotherStage) {
    GetCOREInterface()->SetTime(160);
    editor->Edit(texout);
    AnimateOn();
    ASSERT_TRUE(TypeText(Control(IDC_TEXOUT_LEVEL_EDIT), "3"));
    AnimateOff();
    EXPECT_FLOAT_EQ(Filtered(texout, 160), 0.75f) << "keyed at the editor's time";
    EXPECT_FLOAT_EQ(Filtered(texout, 0), 0.25f);
    GetCOREInterface()->SetTime(0);
    PumpMessages();
    EXPECT_EQ(Shown(IDC_TEXOUT_LEVEL_SPIN), 1.0f) << "shown at the new time";

    TextureOutput* other = Keep(GetNewDefaultTextureOutput());
    other->GetParamBlock()->SetValue(TEXOUT_RGB_OFFSET, 0, 0.5f);
    ParamDlg* dlg = editor->GetParamDlg();
    editor->Edit(other);
    EXPECT_EQ(editor->GetParamDlg(), dlg) << "one panel, switched";
    EXPECT_EQ(dlg->GetThing(), other);
    EXPECT_EQ(Shown(IDC_TEXOUT_OFFSET_SPIN), 0.5f);
    ASSERT_TRUE(TypeText(Control(IDC_TEXOUT_OFFSET_EDIT), "0"));
    EXPECT_FLOAT_EQ(Filtered(other), 0.25f);
    EXPECT_FLOAT_EQ(Filtered(texout, 0), 0.25f) << "the first stage is left alone";

    dlg->SetThing(nullptr);
    EXPECT_EQ(dlg->GetThing(), other) << "only a stage is taken";
}

TEST_F(TexoutDlgTest, ThePanelRemovesItsPageWhenDeleted) {
    editor->Edit(texout);
    ASSERT_EQ(editor->GetPanel().NumRollupPages(), 1);
    editor->GetParamDlg()->ReloadDialog();
    EXPECT_EQ(Shown(IDC_TEXOUT_AMOUNT_SPIN), 1.0f);
    editor->Edit(nullptr);
    EXPECT_EQ(editor->GetPanel().NumRollupPages(), 0);
    EXPECT_EQ(NumParamMaps(), 0);
    EXPECT_EQ(CreateTexoutDlg(nullptr, nullptr, editor.get()), nullptr);
}

} // namespace
