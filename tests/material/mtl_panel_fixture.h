// The blend material's panel opened in the material editor the way the host opens it and worked
// through the panel driver as a user works it, with the material's state and its shading at
// hand after each step.
#pragma once

#include "host/core/reference_holder.h"
#include "host/shading/std_mtl.h"
#include "host/ui/control_state.h"
#include "host/ui/material_editor.h"
#include "host/ui/panel_driver.h"
#include "host/ui/panel_script.h"
#include "material/gizmo_mtl_dlg.h"
#include "resources/material_dialog_ids.h"
#include "tests/host/ui/rollup_pages.h"
#include "tests/material/blend_mtl_fixture.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The material made for each test has three slots: slot 0 ("Base") shades flat grey, slot 1
// flat green, slot 2 flat blue (standard materials lit by their own light), no gizmos yet. The
// sphere gizmo ("VelSphere001", full strength within 10 of (0, 100, 0)) reaches INSIDE_SPHERE.
class MtlPanelFixture : public BlendMtlFixture {
protected:
    static constexpr Color GREY{0.5f, 0.5f, 0.5f};
    static inline const Point3 INSIDE_SPHERE{0, 100, 0};

    void SetUp() override {
        BlendMtlFixture::SetUp();
        ResetWindowsForTests();
        held = std::make_unique<ReferenceHolder<>>();
        held->Hold(mtl);
        mtl->SetNumSubMtls(3);
        const Color colors[] = {GREY, GREEN, BLUE};
        for (int s = 0; s < 3; ++s) mtl->SetSubMtl(s, Flat(colors[s]));
        editor = std::make_unique<MaterialEditor>();
        editor->SetSamplePoint(INSIDE_SPHERE);
    }
    void TearDown() override {
        // The editor lets go first; the material goes with the fixture's objects, and the
        // holder that kept it alive meanwhile last.
        editor.reset();
        ResetWindowsForTests();
        BlendMtlFixture::TearDown();
        held.reset();
    }

    /// A standard material that shades exactly `c` (fully self-illuminated).
    static StdMat* Flat(const Color& c) {
        StdMat* m = NewDefaultStdMat();
        m->SetDiffuse(c, 0);
        m->SetSelfIllum(1.0f, 0);
        return m;
    }
    /// Opens the material's panel in the editor.
    void Open() {
        editor->Edit(mtl);
        PumpMessages();
    }
    GizmoMtlDlg* Panel() const { return dynamic_cast<GizmoMtlDlg*>(editor->GetParamDlg()); }
    /// Runs the script's lines through the panel driver: "" when every action was done, else
    /// the line and why not.
    std::string Run(const std::string& script) {
        std::istringstream in(script);
        PanelDriver driver(&editor->GetPanel());
        PanelOutcome outcome = RunPanelScript(driver, ParsePanelScript(in));
        return outcome ? "" : std::to_string(outcome.line) + ": " + outcome.why;
    }
    /// Control `id` of the editor's pages.
    HWND Item(int id) const { return PageControl(editor->GetPanel(), id); }
    ControlState State(int id) const { return GetControlState(Item(id)); }
    std::string Text(int id) const { return State(id).text; }
    bool Visible(int id) const { return State(id).visible; }
    /// The slot labels of the rows shown ("1:", "2:", ...).
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (int r = 0; r < MTL_PANEL_ROWS; ++r)
            if (Visible(IDC_SLOT_LABEL + r)) labels.push_back(Text(IDC_SLOT_LABEL + r));
        return labels;
    }
    std::vector<std::string> Titles() const { return PageTitles(editor->GetPanel()); }
    BOOL PickModeOn() const { return ip->GetCurPickMode() != nullptr ? TRUE : FALSE; }
    /// The colour the material shades at `p` after an Update at time 0.
    Color ShadedAt(const Point3& p) {
        Update(mtl);
        return ShadeAt(mtl, p).c;
    }
    StdMat* Sub(int slot) { return dynamic_cast<StdMat*>(mtl->GetSubMtl(slot)); }
    static Color DiffuseOf(StdMat* m, TimeValue t = 0) {
        Interval valid = FOREVER;
        m->Update(t, valid);
        return m->GetDiffuse(0, FALSE);
    }

    std::unique_ptr<ReferenceHolder<>> held;
    std::unique_ptr<MaterialEditor> editor;
};
