#include "host/ui/panel_picture.h"

#include "host/ui/control_state.h"
#include "host/ui/custom_controls.h"
#include "host/ui/rollup_panel.h"
#include "tests/host/ui/test_dialogs.h"
#include "tests/support/reference_picture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int S = PICTURE_PIXELS_PER_DIALOG_UNIT;

// IDD_MAP with its spinners set up, the check box ticked and the middle radio button chosen.
INT_PTR MapPageProc(HWND hDlg, UINT msg, WPARAM, LPARAM) {
    if (msg != WM_INITDIALOG) return FALSE;
    ReleaseISpinner(
        SetupFloatSpinner(hDlg, IDC_MAP_FLOAT_SPIN, IDC_MAP_FLOAT_EDIT, 0.0f, 10.0f, 2.5f));
    ReleaseISpinner(SetupIntSpinner(hDlg, IDC_MAP_INT_SPIN, IDC_MAP_INT_EDIT, 1, 9, 3));
    SetCheckBox(hDlg, IDC_MAP_CHECK, TRUE);
    CheckRadioButton(hDlg, IDC_MAP_RADIO0, IDC_MAP_RADIO2, IDC_MAP_RADIO1);
    return TRUE;
}

/// The colours of the pixels of one control in a picture.
struct Region {
    int pixels = 0;
    int dark = 0; // pixels with every channel below 64
    DWORD centre = 0;
    /// Just inside the top-left corner, clear of edges and text.
    DWORD corner = 0;
};

class PanelPictureTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        panel = std::make_unique<RollupPanel>();
    }
    void TearDown() override {
        panel.reset();
        WindowTest::TearDown();
    }

    HWND AddAllControls(DWORD flags = 0) {
        return panel->AddRollupPage(TestInstance(), IDD_ALL_CONTROLS, AllControlsProc,
                                    "All Controls", 0, flags);
    }
    HWND AddMap(const char* title, DWORD flags = 0) {
        return panel->AddRollupPage(TestInstance(), IDD_MAP, MapPageProc, title, 0, flags);
    }

    /// What the picture shows of control `id` of `page`.
    Region Look(const ViewportImage& picture, HWND page, int id) {
        RECT pageRect;
        GetWindowRect(page, &pageRect);
        ControlState c = GetControlState(GetDlgItem(page, id));
        int x0 = PICTURE_MARGIN + S * (pageRect.left + c.rect.x);
        int y0 = PICTURE_MARGIN + S * (pageRect.top + c.rect.y);
        Region r;
        for (int y = y0; y < y0 + S * c.rect.cy; ++y)
            for (int x = x0; x < x0 + S * c.rect.cx; ++x) {
                DWORD p = picture.Pixel(x, y);
                ++r.pixels;
                if ((p >> 16 & 0xFF) < 64 && (p >> 8 & 0xFF) < 64 && (p & 0xFF) < 64) ++r.dark;
            }
        r.centre = picture.Pixel(x0 + S * c.rect.cx / 2, y0 + S * c.rect.cy / 2);
        r.corner = picture.Pixel(x0 + 3, y0 + 3);
        return r;
    }

    std::unique_ptr<RollupPanel> panel;
};

DWORD Packed(COLORREF c) {
    return static_cast<DWORD>(GetRValue(c)) << 16 | static_cast<DWORD>(GetGValue(c)) << 8 |
           GetBValue(c);
}

TEST_F(PanelPictureTest, EveryKindOfControlLooksAsReviewed) {
    ASSERT_EQ(PanelPictureProblem(), "");
    HWND all = AddAllControls();
    AddMap("Rolled Up", APPENDROLL_CLOSED);
    HWND map = AddMap("Parameters");
    for (int id : {IDC_RIGHT, IDC_RADIO_B2, IDC_EDIT}) EnableWindow(GetDlgItem(all, id), FALSE);
    for (int id : {IDC_MAP_INT_EDIT, IDC_MAP_INT_SPIN, IDC_MAP_RADIO2})
        EnableWindow(GetDlgItem(map, id), FALSE);
    CheckDlgButton(all, IDC_CHECK, BST_CHECKED);
    CheckDlgButton(all, IDC_RADIO_A2, BST_CHECKED);
    ExpectLikeReferencePicture(DrawPanelPicture(*panel), "tests/host/ui/pictures",
                               "all_controls.png");
}

TEST_F(PanelPictureTest, PagesStackUnderTheirBarsAtTwoPixelsADialogUnit) {
    ViewportImage empty = DrawPanelPicture(*panel);
    EXPECT_EQ(empty.width, 2 * PICTURE_MARGIN);
    EXPECT_EQ(empty.height, 2 * PICTURE_MARGIN);

    AddMap("Open"); // 108 x 80
    AddMap("Rolled Up", APPENDROLL_CLOSED);
    AddAllControls(); // 108 x 200
    ViewportImage picture = DrawPanelPicture(*panel);
    const int bar = RollupPanel::TITLE_BAR_HEIGHT;
    EXPECT_EQ(picture.width, 2 * PICTURE_MARGIN + S * 108);
    EXPECT_EQ(picture.height, 2 * PICTURE_MARGIN + S * (bar + 80 + bar + bar + 200))
        << "the rolled-up page shows as its bar only";
}

TEST_F(PanelPictureTest, ControlsShowTheirStateAndNothingWhenHidden) {
    HWND page = AddAllControls();
    IColorManager* colours = GetColorManager();
    const DWORD background = Packed(colours->GetColor(COLOR_BACKGROUND_ID));
    const DWORD pressed = Packed(colours->GetColor(COLOR_PRESSED_BUTTON_ID));

    ViewportImage before = DrawPanelPicture(*panel);
    EXPECT_EQ(Look(before, page, IDC_SWATCH).centre, 0xFF0000u) << "the swatch's colour";
    EXPECT_EQ(Look(before, page, IDC_CUSTBUTTON).corner, pressed)
        << "a pressed check button in its highlight colour";
    EXPECT_GT(Look(before, page, IDC_LEFT).dark, 0) << "text in the text colour";
    int uncheckedInk = Look(before, page, IDC_CHECK).dark;

    ICustButton* button = GetICustButton(GetDlgItem(page, IDC_CUSTBUTTON));
    button->SetCheck(FALSE);
    ReleaseICustButton(button);
    CheckDlgButton(page, IDC_CHECK, BST_CHECKED);
    EnableWindow(GetDlgItem(page, IDC_LEFT), FALSE);
    ShowWindow(GetDlgItem(page, IDC_SWATCH), SW_HIDE);
    ViewportImage after = DrawPanelPicture(*panel);
    EXPECT_EQ(Look(after, page, IDC_CUSTBUTTON).corner, background) << "popped out";
    EXPECT_GT(Look(after, page, IDC_CHECK).dark, uncheckedInk + 10) << "a tick";
    EXPECT_EQ(Look(after, page, IDC_LEFT).dark, 0) << "greyed text";
    Region hidden = Look(after, page, IDC_SWATCH);
    EXPECT_EQ(hidden.centre, background) << "a hidden control is not drawn";
    EXPECT_EQ(hidden.dark, 0);
}

} // namespace
