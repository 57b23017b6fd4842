#include "host/ui/control_classes.h"
#include "host/ui/dialog.h"
#include "host/ui/dialog_resource.h"
#include "host/ui/standard_controls.h"
#include "module/dll_main.h"
#include "resources/gizmo_dialog_ids.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

HINSTANCE TestImage() {
    return GetModuleHandleFromAddress(&moduleInstance);
}

class GizmoDialogs : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DllMain(TestImage(), DLL_PROCESS_ATTACH, nullptr), TRUE); }
    void TearDown() override { ResetWindowsForTests(); }

    static DialogTemplate Load(int id) {
        DialogTemplate dialog;
        EXPECT_TRUE(LoadDialogTemplate(TestImage(), id, dialog)) << "dialog " << id;
        return dialog;
    }
    static std::optional<DialogItemTemplate> Find(const DialogTemplate& dialog, int id) {
        for (const DialogItemTemplate& item : dialog.items)
            if (item.id == id) return item;
        return std::nullopt;
    }
};

struct PageCase {
    int id;
    short height;
    /// Edits and spinners in the dialog.
    int fields;
};

std::ostream& operator<<(std::ostream& os, const PageCase& c) {
    return os << "dialog " << c.id;
}

TEST_F(GizmoDialogs, ParameterPagesAreNarrowChildDialogsOfEditSpinnerPairs) {
    for (const PageCase& c : {PageCase{IDD_SPHERE_GIZMO, 322, 9}, PageCase{IDD_BOX_GIZMO, 351, 11},
                              PageCase{IDD_CYL_GIZMO, 337, 10}}) {
        DialogTemplate dialog = Load(c.id);
        EXPECT_TRUE(dialog.style & WS_CHILD) << c;
        EXPECT_EQ(dialog.rect, (DialogRect{0, 0, 108, c.height})) << c;
        EXPECT_EQ(dialog.font, "MS Sans Serif") << c;
        EXPECT_EQ(dialog.pointSize, 8) << c;
        int pairs = 0;
        for (size_t i = 0; i < dialog.items.size(); ++i) {
            const DialogItemTemplate& item = dialog.items[i];
            if (item.className != CUSTEDITWINDOWCLASS) {
                EXPECT_NE(item.className, SPINNERWINDOWCLASS)
                    << c << ": spinner " << item.id << " without an edit before it";
                continue;
            }
            ASSERT_LT(i + 1, dialog.items.size()) << c;
            const DialogItemTemplate& spin = dialog.items[++i];
            EXPECT_EQ(spin.className, SPINNERWINDOWCLASS) << c << ": after edit " << item.id;
            EXPECT_EQ(item.rect.cx, 35) << c << ": edit " << item.id;
            EXPECT_EQ(item.rect.cy, 10) << c << ": edit " << item.id;
            EXPECT_EQ(spin.rect,
                      (DialogRect{static_cast<short>(item.rect.x + 36), item.rect.y, 7, 10}))
                << c << ": spinner " << spin.id << " just right of its edit";
            ++pairs;
        }
        EXPECT_EQ(pairs, c.fields) << c;
    }
}

TEST_F(GizmoDialogs, ControlsSitWhereTheLayoutPutsThem) {
    const struct {
        int dialog;
        int id;
        const char* className;
        const char* text;
        DialogRect rect;
    } cases[] = {
        {IDD_SPHERE_GIZMO, IDC_SPHERE_START_EDIT, CUSTEDITWINDOWCLASS, "", {51, 9, 35, 10}},
        {IDD_SPHERE_GIZMO, IDC_SPHERE_SHELL, WC_BUTTON, "Shell", {30, 69, 31, 10}},
        {IDD_SPHERE_GIZMO, IDC_SPHERE_BIAS_SPIN, SPINNERWINDOWCLASS, "", {81, 82, 7, 10}},
        {IDD_SPHERE_GIZMO, IDC_SPHERE_NOISE_TURBULENCE, WC_BUTTON, "Turbulence", {30, 148, 52, 10}},
        {IDD_SPHERE_GIZMO, IDC_SPHERE_GIZMO_SPACE, WC_BUTTON, "Gizmo Space", {30, 230, 65, 10}},
        {IDD_SPHERE_GIZMO, IDC_SPHERE_LOW_SPIN, SPINNERWINDOWCLASS, "", {81, 303, 7, 10}},
        {IDD_BOX_GIZMO, IDC_BOX_LENGTH_EDIT, CUSTEDITWINDOWCLASS, "", {51, 9, 35, 10}},
        {IDD_BOX_GIZMO, IDC_BOX_FALLOFF_SPIN, SPINNERWINDOWCLASS, "", {87, 51, 7, 10}},
        {IDD_BOX_GIZMO, IDC_BOX_SHELL, WC_BUTTON, "Shell", {29, 97, 31, 10}},
        {IDD_BOX_GIZMO, IDC_BOX_NOISE_NONE, WC_BUTTON, "None", {29, 140, 33, 10}},
        {IDD_BOX_GIZMO, IDC_BOX_CLAMP, WC_BUTTON, "Clamp", {29, 293, 35, 10}},
        {IDD_BOX_GIZMO, IDC_BOX_LOW_EDIT, CUSTEDITWINDOWCLASS, "", {45, 331, 35, 10}},
        {IDD_CYL_GIZMO, IDC_CYL_HEIGHT_EDIT, CUSTEDITWINDOWCLASS, "", {51, 23, 35, 10}},
        {IDD_CYL_GIZMO, IDC_CYL_FALLOFF_SPIN, SPINNERWINDOWCLASS, "", {87, 37, 7, 10}},
        {IDD_CYL_GIZMO, IDC_CYL_BIAS_EDIT, CUSTEDITWINDOWCLASS, "", {45, 95, 35, 10}},
        {IDD_CYL_GIZMO, IDC_CYL_WORLD_SPACE, WC_BUTTON, "World Space", {29, 232, 61, 10}},
        {IDD_CYL_GIZMO, IDC_CYL_SCALE, WC_BUTTON, "Scale", {29, 291, 34, 10}},
        {IDD_CYL_GIZMO, IDC_CYL_HIGH_SPIN, SPINNERWINDOWCLASS, "", {81, 304, 7, 10}},
    };
    for (const auto& c : cases) {
        std::optional<DialogItemTemplate> item = Find(Load(c.dialog), c.id);
        ASSERT_TRUE(item) << "dialog " << c.dialog << " control " << c.id;
        EXPECT_EQ(item->className, c.className) << c.id;
        EXPECT_EQ(item->text, c.text) << c.id;
        EXPECT_EQ(item->rect, c.rect) << c.id;
    }
}

TEST_F(GizmoDialogs, LabelsAndGroupsReadAsTheLayoutWritesThem) {
    DialogTemplate box = Load(IDD_BOX_GIZMO);
    std::vector<std::string> texts;
    for (const DialogItemTemplate& item : box.items)
        if (item.id == IDC_STATIC) texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Length:", "Width:", "Height:", "Falloff Radius:", "Intensity:", "%",
                         "Shell:", "Bias:", "Noise Type:", "Noise Settings:", "Levels:", "Phase:",
                         "Size:", "Noise Threshold:", "High:", "Low:"}));
    for (const DialogItemTemplate& item : box.items) {
        if (item.id != IDC_STATIC || item.text.back() != ':' || item.className != WC_STATIC)
            continue;
        EXPECT_EQ(item.style & SS_TYPEMASK, SS_RIGHT) << item.text << " sits against its edit";
    }
}

TEST_F(GizmoDialogs, EachRadioSetIsAGroupOfItsOwn) {
    HWND page = CreateDialogParam(TestImage(), IDD_SPHERE_GIZMO, nullptr, nullptr, 0);
    ASSERT_NE(page, nullptr);
    const std::vector<std::vector<int>> sets = {
        {IDC_SPHERE_NOISE_NONE, IDC_SPHERE_NOISE_REGULAR, IDC_SPHERE_NOISE_FRACTAL,
         IDC_SPHERE_NOISE_TURBULENCE},
        {IDC_SPHERE_WORLD_SPACE, IDC_SPHERE_GIZMO_SPACE},
        {IDC_SPHERE_CLAMP, IDC_SPHERE_SCALE},
    };
    for (const std::vector<int>& set : sets) {
        std::vector<int> group;
        for (HWND b : GetRadioGroup(GetDlgItem(page, set.back()))) group.push_back(GetDlgCtrlID(b));
        EXPECT_EQ(group, set);
    }
}

TEST_F(GizmoDialogs, TheAboutPageShowsTheVersionAndTheEmblem) {
    DialogTemplate about = Load(IDD_GIZMO_ABOUT);
    EXPECT_EQ(about.rect, (DialogRect{0, 0, 108, 80}));
    ASSERT_EQ(about.items.size(), 2u);
    EXPECT_EQ(about.items[0].text, "Velorin v1.2f");
    EXPECT_EQ(about.items[0].style & SS_TYPEMASK, SS_CENTER);
    EXPECT_EQ(about.items[0].rect, (DialogRect{7, 4, 94, 8}));
    EXPECT_EQ(about.items[1].text, "#103");
    EXPECT_EQ(about.items[1].style & SS_TYPEMASK, SS_BITMAP);
    EXPECT_EQ(about.items[1].rect, (DialogRect{36, 46, 33, 27})) << "66 by 54 pixels at 2 a unit";
}

TEST_F(GizmoDialogs, TheEmblemDrawsThreeGizmosInTheirOwnColours) {
    Bitmap emblem;
    ASSERT_TRUE(LoadBitmapResource(TestImage(), IDB_VELORIN_EMBLEM, emblem));
    EXPECT_EQ(emblem.width, 66);
    EXPECT_EQ(emblem.height, 54);
    const COLORREF ground = emblem.Pixel(33, 1);
    const COLORREF frame = emblem.Pixel(0, 0);
    EXPECT_NE(ground, frame);
    for (int x = 0; x < emblem.width; ++x) {
        EXPECT_EQ(emblem.Pixel(x, 0), frame) << x;
        EXPECT_EQ(emblem.Pixel(x, emblem.height - 1), frame) << x;
    }
    // The box yellow, the cylinder cyan, the sphere white, each a good stretch of outline.
    const struct {
        const char* what;
        COLORREF colour;
    } outlines[] = {{"box", RGB(250, 215, 30)},
                    {"cylinder", RGB(60, 200, 230)},
                    {"sphere", RGB(240, 240, 240)}};
    for (const auto& o : outlines) {
        int count = 0;
        for (COLORREF c : emblem.pixels) count += c == o.colour;
        EXPECT_GT(count, 40) << o.what;
    }
}

} // namespace
