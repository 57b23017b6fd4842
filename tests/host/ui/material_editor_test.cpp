#include "host/ui/material_editor.h"

#include "host/core/hold.h"
#include "host/core/reference_holder.h"
#include "host/shading/plain_shade_context.h"
#include "host/shading/std_mtl.h"
#include "host/ui/control_state.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/mtl_dad_mgr.h"
#include "host/ui/std_mtl_dlg.h"
#include "host/ui/user_input.h"
#include "tests/host/shading/flat_map.h"
#include "tests/host/shading/plain_test_mtl.h"
#include "tests/host/ui/material_editor_fixture.h"
#include "tests/host/ui/rollup_pages.h"
#include "tests/host/ui/test_dialogs.h"
#include "tests/host/ui/two_slot_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

// A panel that writes down what the editor asks of it and shows one page.
class RecordingDlg final : public ParamDlg {
public:
    RecordingDlg(ReferenceTarget* m, IMtlParams* imp) : thing_(m) {
        page_ = imp->AddRollupPage(TestInstance(), IDD_MAP, PageProc, "Recording");
        calls.push_back("made");
    }
    Class_ID ClassID() override { return thing_->ClassID(); }
    void SetThing(ReferenceTarget* m) override {
        thing_ = m;
        calls.push_back("SetThing");
    }
    ReferenceTarget* GetThing() override { return thing_; }
    void SetTime(TimeValue t) override { calls.push_back("SetTime " + std::to_string(t)); }
    void ReloadDialog() override { calls.push_back("ReloadDialog"); }
    void DeleteThis() override {
        calls.push_back(std::string("DeleteThis, page ") + (IsWindow(page_) ? "alive" : "gone"));
        delete this;
    }
    void ActivateDlg(BOOL onOff) override { calls.push_back(onOff ? "Activate" : "Deactivate"); }

private:
    static INT_PTR PageProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }
    ReferenceTarget* thing_;
    HWND page_ = nullptr;
};

/// A material with two sub-material slots and a recording panel.
class PairMtl : public PlainTestMtl {
public:
    explicit PairMtl(Class_ID id = Class_ID(0x7E57, 1)) : id_(id) {}
    ~PairMtl() override { DeleteAllRefsFromMe(); }
    Class_ID ClassID() override { return id_; }
    void GetClassName(TSTR& s) override { s = "Pair"; }
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return GetSubMtl(i); }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0 || i == 1) subs[i] = dynamic_cast<Mtl*>(target);
    }
    int NumSubMtls() override { return 2; }
    Mtl* GetSubMtl(int i) override { return i == 0 || i == 1 ? subs[i] : nullptr; }
    void SetSubMtl(int i, Mtl* m) override {
        if (i == 0 || i == 1) ReplaceReference(i, m);
    }
    ParamDlg* CreateParamDlg(HWND, IMtlParams* imp) override { return new RecordingDlg(this, imp); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) override {
        if (message == REFMSG_CHANGE) ++changes;
        return REF_SUCCEED;
    }

    void Update(TimeValue t, Interval& valid) override {
        for (Mtl* m : subs)
            if (m) m->Update(t, valid);
    }
    void Shade(ShadeContext& sc) override {
        if (subs[0]) subs[0]->Shade(sc);
    }

    Mtl* subs[2] = {nullptr, nullptr};
    int changes = 0;

private:
    Class_ID id_;
};

class MaterialEditorTest : public MaterialEditorFixture {
protected:
    void SetUp() override {
        MaterialEditorFixture::SetUp();
        calls.clear();
        pair = Keep(new PairMtl);
        red = NewDefaultStdMat();
        red->SetDiffuse(Color(1, 0, 0), 0);
        pair->SetSubMtl(0, red);
    }
    /// Control `id` of the editor's pages.
    HWND Control(int id) { return PageControl(editor->GetPanel(), id); }
    std::vector<std::string> Titles() { return PageTitles(editor->GetPanel()); }
    static Color Diffuse(StdMat* m, TimeValue t = 0) {
        Interval valid = FOREVER;
        m->Update(t, valid);
        return m->GetDiffuse(0, FALSE);
    }
    void PostSubMtlButton(int slot, Mtl* m) {
        PostMessage(editor->GetHWnd(), WM_SUB_MTL_BUTTON, static_cast<WPARAM>(slot),
                    reinterpret_cast<LPARAM>(m));
        PumpMessages();
    }

    PairMtl* pair = nullptr;
    StdMat* red = nullptr;
};

TEST_F(MaterialEditorTest, PanelsAreMadeSwitchedAndDeletedAsTheHostDoes) {
    editor->Edit(pair);
    EXPECT_EQ(calls, (std::vector<std::string>{"made", "Activate"}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Recording"}));

    calls.clear();
    auto* twin = Keep(new PairMtl);
    editor->Edit(twin);
    EXPECT_EQ(calls, (std::vector<std::string>{"SetThing"})) << "a panel of the same class stays";
    EXPECT_EQ(editor->GetParamDlg()->GetThing(), twin);

    calls.clear();
    GetCOREInterface()->SetTime(320);
    editor->ReloadDialog();
    EXPECT_EQ(editor->GetTime(), 320) << "the editor follows the scene's time";
    EXPECT_EQ(calls, (std::vector<std::string>{"SetTime 320", "ReloadDialog"}));

    calls.clear();
    auto* other = Keep(new PairMtl(Class_ID(0x7E57, 2)));
    editor->Edit(other);
    EXPECT_EQ(calls, (std::vector<std::string>{"DeleteThis, page alive", "made", "Activate"}))
        << "a panel of another class is deleted before its pages go";
    EXPECT_EQ(editor->GetPanel().NumRollupPages(), 1) << "the old panel's pages went";

    calls.clear();
    editor->Edit(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"DeleteThis, page alive"}));
    EXPECT_EQ(editor->GetPanel().NumRollupPages(), 0);
}

TEST_F(MaterialEditorTest, TheStandardMaterialsPanelEditsWithUndoAndFollowsChanges) {
    editor->Edit(red);
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Standard Parameters"}));
    EXPECT_EQ(GetControlState(Control(IDC_STDMTL_DIFFUSE)).color, RGB(255, 0, 0));
    EXPECT_EQ(GetControlState(Control(IDC_STDMTL_OPACITY_SPIN)).value, 100.0f);
    EXPECT_EQ(GetControlState(Control(IDC_STDMTL_SELFILLUM_SPIN)).value, 0.0f);

    ASSERT_TRUE(DragColor(Control(IDC_STDMTL_DIFFUSE), RGB(0, 0, 255), true));
    EXPECT_EQ(Diffuse(red), Color(0, 0, 1));
    ASSERT_TRUE(SpinTo(Control(IDC_STDMTL_OPACITY_SPIN), 40.0f));
    EXPECT_FLOAT_EQ(red->GetXParency(0, FALSE), 0.6f);
    ASSERT_TRUE(TypeText(Control(IDC_STDMTL_SELFILLUM_EDIT), "25"));
    EXPECT_FLOAT_EQ(red->GetSelfIllum(), 0.25f);
    EXPECT_EQ(theHold.NumUndo(), 3) << "each edit is one undo step";
    EXPECT_EQ(editor->NumSamplesDrawn(), 4)
        << "the colour's release, the drag's end, the typed value";

    ASSERT_TRUE(DragColor(Control(IDC_STDMTL_DIFFUSE), RGB(0, 255, 0), false));
    EXPECT_EQ(Diffuse(red), Color(0, 0, 1)) << "a cancelled colour leaves the material alone";
    EXPECT_EQ(GetControlState(Control(IDC_STDMTL_DIFFUSE)).color, RGB(0, 0, 255));
    ASSERT_TRUE(SpinAndCancel(Control(IDC_STDMTL_OPACITY_SPIN), 10.0f));
    EXPECT_FLOAT_EQ(red->GetXParency(0, FALSE), 0.6f);
    EXPECT_EQ(theHold.NumUndo(), 3);

    // An undo (or any change made elsewhere) shows at once.
    ASSERT_TRUE(theHold.Undo());
    ASSERT_TRUE(theHold.Undo());
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(GetControlState(Control(IDC_STDMTL_DIFFUSE)).color, RGB(255, 0, 0));
    EXPECT_EQ(GetControlState(Control(IDC_STDMTL_OPACITY_SPIN)).value, 100.0f);
    red->SetSelfIllum(0.5f, 0);
    EXPECT_EQ(GetControlState(Control(IDC_STDMTL_SELFILLUM_SPIN)).value, 50.0f);
    EXPECT_EQ(NumUnreleasedControlInterfaces(), 0);
}

TEST_F(MaterialEditorTest, EditsAreMadeAtTheEditorsTime) {
    editor->Edit(red);
    GetCOREInterface()->SetTime(160);
    GetCOREInterface()->SetAnimateMode(TRUE);
    ASSERT_TRUE(DragColor(Control(IDC_STDMTL_DIFFUSE), RGB(0, 255, 0), true));
    EXPECT_EQ(Diffuse(red, 160), Color(0, 1, 0));
    EXPECT_EQ(Diffuse(red, 0), Color(1, 0, 0)) << "a key at the time shown, not at 0";
}

TEST_F(MaterialEditorTest, TheSampleShowsWhatTheEditorShowsAtItsTime) {
    editor->Edit(red);
    editor->SetSamplePoint(Point3(5, 0, 0));
    editor->MtlChanged();
    PlainShadeContext sc;
    sc.SetPoint(Point3(5, 0, 0));
    LightDesc light;
    light.position = Point3(5, 0, 100);
    sc.AddLight(light);
    red->Shade(sc);
    EXPECT_EQ(editor->LastSample(), sc.out);
    EXPECT_GT(editor->LastSample().c.r, 0.5f) << "the sample is lit";
    EXPECT_EQ(editor->NumSamplesDrawn(), 1);
}

TEST_F(MaterialEditorTest, ASubMaterialButtonOpensTheSubMaterialWithAWayBack) {
    editor->Edit(pair);
    PostSubMtlButton(0, pair);
    EXPECT_EQ(editor->GetEdited(), red);
    EXPECT_EQ(editor->Depth(), 1);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Material Editor", "Standard Parameters"}));
    EXPECT_EQ(GetWindowTextString(Control(IDC_PARENT_NAME)),
              "Parent: " + pair->GetFullName().str());

    ASSERT_TRUE(Click(Control(IDC_GO_TO_PARENT)));
    EXPECT_EQ(editor->GetEdited(), pair);
    EXPECT_EQ(editor->Depth(), 0);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Recording"}));

    // An empty slot gets a new standard material, which the parent hears of.
    int changes = pair->changes;
    PostSubMtlButton(1, pair);
    ASSERT_NE(pair->GetSubMtl(1), nullptr);
    EXPECT_EQ(editor->GetEdited(), pair->GetSubMtl(1));
    EXPECT_GT(pair->changes, changes);
    EXPECT_FALSE(editor->GoToParent() && editor->GoToParent()) << "only one level to go up";
}

TEST_F(MaterialEditorTest, TheStandardPanelsMapButtonOpensItsMapWithAWayBack) {
    editor->Edit(red);
    EXPECT_EQ(GetWindowTextString(Control(IDC_STDMTL_DIFFUSE_MAP)), "None");
    ASSERT_TRUE(Click(Control(IDC_STDMTL_DIFFUSE_MAP)));
    EXPECT_EQ(editor->GetEdited(), red) << "no map to open, and no browser to choose one";

    auto* stripes = Keep(new FlatMap);
    stripes->SetName("Stripes");
    red->SetSubTexmap(0, stripes);
    EXPECT_EQ(GetWindowTextString(Control(IDC_STDMTL_DIFFUSE_MAP)), "Stripes");
    ASSERT_TRUE(Click(Control(IDC_STDMTL_DIFFUSE_MAP)));
    EXPECT_EQ(editor->GetEdited(), stripes);
    EXPECT_EQ(editor->Depth(), 1);
    ASSERT_TRUE(Click(Control(IDC_GO_TO_PARENT)));
    EXPECT_EQ(editor->GetEdited(), red);
}

TEST_F(MaterialEditorTest, SubMaterialRequestsForWhatIsNotShownAreIgnored) {
    editor->Edit(pair);
    auto* other = Keep(new PairMtl);
    PostSubMtlButton(0, other); // left over from a panel that has gone
    PostSubMtlButton(2, pair);
    PostSubMtlButton(-1, pair);
    EXPECT_EQ(editor->GetEdited(), pair);
    EXPECT_EQ(editor->Depth(), 0);
    editor->Edit(red);
    EXPECT_FALSE(editor->OpenSubMtl(0)) << "a standard material has no sub-materials";
}

TEST_F(MaterialEditorTest, ASubMaterialDeletedWhileShownGivesWayToItsParent) {
    editor->Edit(pair);
    ASSERT_TRUE(editor->OpenSubMtl(0));
    red->DeleteMe();
    EXPECT_EQ(editor->GetParamDlg(), nullptr) << "nothing edits an object on its way out";
    PumpMessages();
    EXPECT_EQ(editor->GetEdited(), pair);
    EXPECT_EQ(pair->GetSubMtl(0), nullptr);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Recording"}));
}

// Two custom buttons in two pages stand for the two slots of a pair.
class DropTest : public MaterialEditorTest {
protected:
    void SetUp() override {
        MaterialEditorTest::SetUp();
        blue = NewDefaultStdMat();
        blue->SetDiffuse(Color(0, 0, 1), 0);
        pair->SetSubMtl(1, blue);
        panel.thing = pair;
        panel.Open(mgr);
    }
    void Answer(int choice) { AnswerDropChoice("Instance (Copy) Material", choice); }

    StdMat* blue = nullptr;
    TwoSlotPanel panel{TwoSlotPanel::SUB_MTLS, Class_ID(0x7E57, 1)};
    MtlDADMgr mgr;
};

TEST_F(DropTest, ADropCopiesSwapsOrSharesAsTheUserChoosesAsOneUndoStep) {
    Answer(IDC_DROP_COPY);
    ASSERT_TRUE(DragAndDrop(panel.buttons[0], panel.buttons[1]));
    Mtl* copy = pair->GetSubMtl(1);
    ASSERT_NE(copy, red);
    EXPECT_EQ(Diffuse(static_cast<StdMat*>(copy)), Color(1, 0, 0)) << "a copy of the red one";
    EXPECT_EQ(pair->GetSubMtl(0), red);
    EXPECT_EQ(theHold.UndoLabel(), MTL_DROP_UNDO_LABEL);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(pair->GetSubMtl(1), blue);

    Answer(IDC_DROP_SWAP);
    ASSERT_TRUE(DragAndDrop(panel.buttons[0], panel.buttons[1]));
    EXPECT_EQ(pair->GetSubMtl(0), blue);
    EXPECT_EQ(pair->GetSubMtl(1), red);
    ASSERT_TRUE(theHold.Undo());
    EXPECT_EQ(pair->GetSubMtl(0), red);
    EXPECT_EQ(pair->GetSubMtl(1), blue);

    Answer(IDC_DROP_INSTANCE);
    ASSERT_TRUE(DragAndDrop(panel.buttons[1], panel.buttons[0]));
    EXPECT_EQ(pair->GetSubMtl(0), blue);
    EXPECT_EQ(pair->GetSubMtl(1), blue);

    Answer(-1);
    ASSERT_TRUE(DragAndDrop(panel.buttons[0], panel.buttons[1]));
    EXPECT_EQ(pair->GetSubMtl(0), blue) << "a cancelled drop changes nothing";
    EXPECT_EQ(theHold.NumUndo(), 1);
}

TEST_F(DropTest, OnlyMaterialsOfSlotsGoAndOnlyToAnotherSlot) {
    EXPECT_FALSE(DragAndDrop(panel.buttons[0], panel.buttons[0]));
    pair->SetSubMtl(0, nullptr);
    EXPECT_FALSE(DragAndDrop(panel.buttons[0], panel.buttons[1])) << "an empty slot has nothing";
    EXPECT_EQ(mgr.OkToDrop(pair, nullptr, panel.buttons[1], {}, MATERIAL_CLASS_ID), FALSE)
        << "a material cannot go into itself";
    EXPECT_EQ(mgr.OkToDrop(blue, nullptr, panel.pages[0], {}, MATERIAL_CLASS_ID), FALSE);
}

TEST_F(DropTest, DropSubMtlRefusesWhatTheSlotsCannotTake) {
    auto* outer = Keep(new PairMtl);
    outer->SetSubMtl(0, pair);
    EXPECT_FALSE(DropSubMtl(pair, 1, outer, -1, MTL_DROP_INSTANCE))
        << "a material that holds the target would make a cycle";
    EXPECT_EQ(pair->GetSubMtl(1), blue);
    EXPECT_FALSE(theHold.Holding());
    EXPECT_FALSE(DropSubMtl(pair, 1, red, -1, MTL_DROP_SWAP)) << "a swap needs its source";
    EXPECT_FALSE(DropSubMtl(pair, 2, red, 0, MTL_DROP_INSTANCE));
    EXPECT_EQ(theHold.NumUndo(), 0);
}

} // namespace
