// The panel dump: every kind of control as the JSON layout lists it, pages in panel order,
// keys in the order written.
#include "app/panel/panel_dump.h"

#include "host/scene/interface.h"
#include "host/scene/pick_mode_callback.h"
#include "host/ui/custom_controls.h"
#include "host/ui/rollup_panel.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The all-controls page as AllControlsProc sets it up.
const char* const ALL_CONTROLS = R"({"title": "All Controls", "dialog": 9001, "closed": false,
  "controls": [
    {"id": 100, "kind": "static", "text": "Left", "visible": true, "enabled": true},
    {"id": 101, "kind": "static", "text": "Right:", "visible": true, "enabled": true},
    {"id": 102, "kind": "static", "text": "1", "visible": true, "enabled": true},
    {"id": 103, "kind": "button", "text": "Push", "visible": true, "enabled": false},
    {"id": 104, "kind": "check", "text": "Check", "visible": true, "enabled": true,
     "checked": true},
    {"id": 105, "kind": "radio", "text": "A1", "visible": true, "enabled": true,
     "checked": false},
    {"id": 106, "kind": "radio", "text": "A2", "visible": true, "enabled": true,
     "checked": true},
    {"id": 107, "kind": "radio", "text": "A3", "visible": true, "enabled": true,
     "checked": false},
    {"id": 108, "kind": "radio", "text": "B1", "visible": true, "enabled": true,
     "checked": false},
    {"id": 109, "kind": "radio", "text": "B2", "visible": true, "enabled": true,
     "checked": false},
    {"id": 110, "kind": "group", "text": "Group", "visible": true, "enabled": true},
    {"id": 111, "kind": "combo", "text": "", "visible": true, "enabled": true,
     "lines": ["One", "Two", "Three"], "selected": 1},
    {"id": 112, "kind": "scrollbar", "text": "", "visible": true, "enabled": true,
     "range": [0, 10], "pos": 3},
    {"id": 113, "kind": "bitmap", "text": "#9002", "visible": false, "enabled": true},
    {"id": 114, "kind": "edit", "text": "text", "visible": true, "enabled": true},
    {"id": 115, "kind": "edit", "text": "0.1", "visible": true, "enabled": true},
    {"id": 116, "kind": "spinner", "text": "", "visible": true, "enabled": true, "value": 0.1},
    {"id": 117, "kind": "custbutton", "text": "Pick", "visible": true, "enabled": true,
     "checked": true},
    {"id": 118, "kind": "swatch", "text": "", "visible": true, "enabled": true,
     "color": [255, 0, 0]}
  ]})";

const char* const ROLLED_UP_NUMBER_PAGE = R"({"title": "Number", "dialog": 9003, "closed": true,
  "controls": [
    {"id": null, "kind": "static", "text": "Number:", "visible": true, "enabled": true},
    {"id": 1110, "kind": "edit", "text": "7", "visible": true, "enabled": true},
    {"id": 1111, "kind": "spinner", "text": "", "visible": true, "enabled": true, "value": 7},
    {"id": 1, "kind": "button", "text": "OK", "visible": true, "enabled": true},
    {"id": 2, "kind": "button", "text": "Cancel", "visible": true, "enabled": true}
  ]})";

class AnyNode : public PickModeCallback {
public:
    BOOL HitTest(IObjParam*, HWND, ViewExp*, IPoint2, int) override { return FALSE; }
    BOOL Pick(IObjParam*, ViewExp*) override { return TRUE; }
};

class PanelDumpTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetCOREInterfaceForTests();
        panel = std::make_unique<RollupPanel>();
    }
    void TearDown() override {
        panel.reset();
        ResetCOREInterfaceForTests();
        WindowTest::TearDown();
    }
    std::unique_ptr<RollupPanel> panel;
};

TEST_F(PanelDumpTest, PagesInPanelOrderControlsInTemplateOrderKeysAsListed) {
    HWND all =
        panel->AddRollupPage(TestInstance(), IDD_ALL_CONTROLS, AllControlsProc, "All Controls");
    HWND number = panel->AddRollupPage(TestInstance(), IDD_NUMBER, NumberDialogProc, "Number", 7,
                                       APPENDROLL_CLOSED);
    ASSERT_NE(number, nullptr);
    EnableWindow(GetDlgItem(all, IDC_PUSH), FALSE);
    ShowWindow(GetDlgItem(all, IDC_BITMAP), SW_HIDE);
    CheckDlgButton(all, IDC_CHECK, BST_CHECKED);
    CheckDlgButton(all, IDC_RADIO_A2, BST_CHECKED);
    // A value a float cannot hold exactly prints as written, not as the double it widens to.
    ISpinnerControl* spin = GetISpinner(GetDlgItem(all, IDC_SPIN));
    spin->SetValue(0.1f, FALSE);
    ReleaseISpinner(spin);

    nlohmann::ordered_json expected = {{"pages",
                                        {nlohmann::ordered_json::parse(ALL_CONTROLS),
                                         nlohmann::ordered_json::parse(ROLLED_UP_NUMBER_PAGE)}},
                                       {"pickMode", false}};
    EXPECT_EQ(DumpPanel(*panel).dump(1), expected.dump(1));

    AnyNode mode;
    GetCOREInterface()->SetPickMode(&mode);
    EXPECT_EQ(DumpPanel(*panel)["pickMode"], true);
    GetCOREInterface()->ClearPickMode();
}

TEST_F(PanelDumpTest, AnEmptyPanelHasNoPages) {
    EXPECT_EQ(DumpPanel(*panel).dump(), R"({"pages":[],"pickMode":false})");
}

} // namespace
