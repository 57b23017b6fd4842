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
    {"id": 100, "kind": "static", "text": "Left", "visible": true, "enabled": true,
     "align": "left", "sunken": false, "rect": [2, 2, 30, 8]},
    {"id": 101, "kind": "static", "text": "Right:", "visible": true, "enabled": true,
     "align": "right", "sunken": false, "rect": [34, 2, 30, 8]},
    {"id": 102, "kind": "static", "text": "1", "visible": true, "enabled": true,
     "align": "centre", "sunken": true, "rect": [66, 2, 20, 10]},
    {"id": 103, "kind": "button", "text": "Push", "visible": true, "enabled": false, "rect": [2, 14, 40, 12]},
    {"id": 104, "kind": "check", "text": "Check", "visible": true, "enabled": true,
     "checked": true, "rect": [2, 28, 40, 10]},
    {"id": 105, "kind": "radio", "text": "A1", "visible": true, "enabled": true,
     "checked": false, "rect": [2, 40, 30, 10]},
    {"id": 106, "kind": "radio", "text": "A2", "visible": true, "enabled": true,
     "checked": true, "rect": [2, 52, 30, 10]},
    {"id": 107, "kind": "radio", "text": "A3", "visible": true, "enabled": true,
     "checked": false, "rect": [2, 64, 30, 10]},
    {"id": 108, "kind": "radio", "text": "B1", "visible": true, "enabled": true,
     "checked": false, "rect": [40, 40, 30, 10]},
    {"id": 109, "kind": "radio", "text": "B2", "visible": true, "enabled": true,
     "checked": false, "rect": [40, 52, 30, 10]},
    {"id": 110, "kind": "group", "text": "Group", "visible": true, "enabled": true, "rect": [0, 76, 108, 30]},
    {"id": 111, "kind": "combo", "text": "", "visible": true, "enabled": true,
     "lines": ["One", "Two", "Three"], "selected": 1, "rect": [2, 108, 80, 49]},
    {"id": 112, "kind": "scrollbar", "text": "", "visible": true, "enabled": true,
     "range": [0, 10], "pos": 3, "rect": [96, 108, 10, 40]},
    {"id": 113, "kind": "bitmap", "text": "#9002", "visible": false, "enabled": true, "rect": [2, 124, 3, 2]},
    {"id": 114, "kind": "edit", "text": "text", "visible": true, "enabled": true, "rect": [2, 130, 40, 10]},
    {"id": 115, "kind": "edit", "text": "0.1", "visible": true, "enabled": true, "rect": [2, 142, 35, 10]},
    {"id": 116, "kind": "spinner", "text": "", "visible": true, "enabled": true, "value": 0.1,
     "range": [0.0, 100.0], "integer": false, "edit": 115, "rect": [38, 142, 7, 10]},
    {"id": 117, "kind": "custbutton", "text": "Pick", "visible": true, "enabled": true,
     "checked": true, "rect": [2, 154, 38, 12]},
    {"id": 118, "kind": "swatch", "text": "", "visible": true, "enabled": true,
     "color": [255, 0, 0], "rect": [2, 168, 21, 12]}
  ], "size": [108, 200]})";

const char* const ROLLED_UP_NUMBER_PAGE = R"({"title": "Number", "dialog": 9003, "closed": true,
  "controls": [
    {"id": null, "kind": "static", "text": "Number:", "visible": true, "enabled": true,
     "align": "right", "sunken": false, "rect": [7, 17, 72, 8]},
    {"id": 1110, "kind": "edit", "text": "7", "visible": true, "enabled": true, "rect": [80, 17, 32, 10]},
    {"id": 1111, "kind": "spinner", "text": "", "visible": true, "enabled": true, "value": 7,
     "range": [2, 999], "integer": true, "edit": 1110, "rect": [113, 17, 7, 10]},
    {"id": 1, "kind": "button", "text": "OK", "visible": true, "enabled": true, "rect": [131, 6, 50, 14]},
    {"id": 2, "kind": "button", "text": "Cancel", "visible": true, "enabled": true, "rect": [131, 23, 50, 14]}
  ], "size": [187, 45]})";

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
