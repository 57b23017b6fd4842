// The gizmo scene with a blend map open in the material editor, acted on through the panel
// driver as a user would, and the map's colour read back at points of the scene.
#pragma once

#include "api/velorin_interfaces.h"
#include "host/core/animate.h"
#include "host/core/assert1.h"
#include "host/core/reference_holder.h"
#include "host/scene/pick_mode_callback.h"
#include "host/shading/plain_shade_context.h"
#include "host/ui/control_state.h"
#include "host/ui/material_editor.h"
#include "host/ui/panel_driver.h"
#include "host/ui/rollup_panel.h"
#include "map/gizmo_map_dlg.h"
#include "resources/map_dialog_ids.h"
#include "tests/host/ui/rollup_pages.h"
#include "tests/map/map_fixture.h"

#include <memory>
#include <string>

/// Inside the fixture's box, cylinder and sphere, and outside every gizmo.
inline const Point3 IN_BOX(0, 0, 0);
inline const Point3 IN_CYLINDER(100, 0, 0);
inline const Point3 IN_SPHERE(0, 100, 0);
inline const Point3 OUTSIDE(300, 300, 0);

inline const AColor BLACK(0, 0, 0, 1);
inline const AColor WHITE(1, 1, 1, 1);

class MapPanelTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The editor lets go of what it showed, which would free a map nothing else holds.
        std::erase(kept, map);
        held->Hold(map);
        editor = std::make_unique<MaterialEditor>();
        OpenPanel();
    }
    void TearDown() override {
        driver.reset();
        editor.reset();
        held.reset();
        SetAssertHandler(nullptr);
        MapFixture::TearDown();
    }
    /// A new map held until the end of the test.
    GizmoBlendMap* NewMap() {
        auto* m = new GizmoBlendMap;
        held->Hold(m);
        return m;
    }

    /// Shows the map in the editor, as a user choosing its sample slot does.
    void OpenPanel() {
        driver.reset();
        editor->Edit(map);
        PumpMessages();
        driver = std::make_unique<PanelDriver>(&editor->GetPanel());
    }

    /// Does one script line as the user; refused lines give the driver's reason.
    PanelOutcome Try(const std::string& line) {
        PanelScriptLine parsed = ParsePanelAction(line);
        if (!parsed.action) return {false, 0, "not an action: " + parsed.error};
        return driver->Do({++lines, *parsed.action});
    }
    /// Does each line, failing the test at a refused one.
    void Do(std::initializer_list<std::string> script) {
        for (const std::string& line : script) {
            PanelOutcome outcome = Try(line);
            ASSERT_TRUE(outcome) << line << ": " << outcome.why;
        }
    }

    GizmoMapDlg* Panel() const { return dynamic_cast<GizmoMapDlg*>(editor->GetParamDlg()); }
    HWND Control(int id) const { return PageControl(editor->GetPanel(), id); }
    ControlState State(int id) const { return GetControlState(Control(id)); }
    std::vector<std::string> Lines() const { return State(IDC_MAP_GIZMO_LIST).lines; }
    std::vector<std::string> Titles() const { return PageTitles(editor->GetPanel()); }
    /// TRUE while the panel is the host's pick mode.
    bool Picking() const { return ip->GetCurPickMode() == Panel(); }

    /// The map's colour at world point `p` at time `t`, after the update a render makes.
    AColor At(const Point3& p, TimeValue t = 0) const {
        Interval valid = FOREVER;
        map->Update(t, valid);
        PlainShadeContext sc;
        sc.SetTime(t);
        sc.SetPoint(p);
        return map->EvalColor(sc);
    }

    /// Counts failed assertions from the panel's source tag.
    static void CountAssertion(int, const char* file) {
        if (std::string(file) == "Tex") ++assertions;
    }
    static inline int assertions = 0;

    std::unique_ptr<ReferenceHolder<>> held = std::make_unique<ReferenceHolder<>>();
    std::unique_ptr<MaterialEditor> editor;
    std::unique_ptr<PanelDriver> driver;
    int lines = 0;
};
