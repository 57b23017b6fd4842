// The gizmo rollups as the module carries them: the sphere, box and cylinder parameter pages,
// the About page, and the emblem bitmap every About page shows.
#include "host/ui/dialog_resource.h"
#include "resources/gizmo_dialog_ids.h"

#include <string_view>

namespace {

// Every value field is an edit 35 by 10 with its spinner 7 by 10 just right of it.
constexpr DialogItemSpec Edit(int id, short x, short y) {
    return CustEdit(id, {x, y, 35, 10});
}
constexpr DialogItemSpec Spin(int id, short x, short y) {
    return Spinner(id, {x, y, 7, 10});
}
constexpr DialogItemSpec Label(std::string_view text, DialogRect r) {
    return RightText(text, IDC_STATIC, r);
}
/// The first radio button of a set.
constexpr DialogItemSpec FirstRadio(std::string_view text, int id, DialogRect r) {
    return AutoRadioButton(text, id, r, WS_GROUP);
}
constexpr DialogItemSpec Group(std::string_view text, DialogRect r) {
    return GroupBox(text, IDC_STATIC, r);
}

constexpr DWORD PAGE_STYLE = WS_CHILD | WS_VISIBLE | DS_SETFONT;

constexpr DialogSpec SPHERE{PAGE_STYLE, {0, 0, 108, 322}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec SPHERE_ITEMS[] = {
    Label("Start Radius:", {3, 10, 46, 8}),
    Edit(IDC_SPHERE_START_EDIT, 51, 9),
    Spin(IDC_SPHERE_START_SPIN, 87, 9),
    Label("End Radius:", {3, 24, 45, 8}),
    Edit(IDC_SPHERE_END_EDIT, 51, 23),
    Spin(IDC_SPHERE_END_SPIN, 87, 23),
    Label("Intensity:", {3, 38, 45, 8}),
    Edit(IDC_SPHERE_INTENSITY_EDIT, 51, 37),
    Spin(IDC_SPHERE_INTENSITY_SPIN, 87, 37),
    LeftText("%", IDC_STATIC, {96, 38, 8, 8}),

    Group("Shell:", {4, 58, 100, 39}),
    AutoCheckBox("Shell", IDC_SPHERE_SHELL, {30, 69, 31, 10}),
    Label("Bias:", {9, 82, 33, 8}),
    Edit(IDC_SPHERE_BIAS_EDIT, 45, 82),
    Spin(IDC_SPHERE_BIAS_SPIN, 81, 82),

    Group("Noise Type:", {4, 101, 100, 60}),
    FirstRadio("None", IDC_SPHERE_NOISE_NONE, {30, 112, 33, 10}),
    AutoRadioButton("Regular", IDC_SPHERE_NOISE_REGULAR, {30, 124, 41, 10}),
    AutoRadioButton("Fractal", IDC_SPHERE_NOISE_FRACTAL, {30, 136, 37, 10}),
    AutoRadioButton("Turbulence", IDC_SPHERE_NOISE_TURBULENCE, {30, 148, 52, 10}),

    Group("Noise Settings:", {4, 166, 100, 78}),
    Label("Levels:", {14, 178, 28, 8}),
    Edit(IDC_SPHERE_LEVELS_EDIT, 45, 177),
    Spin(IDC_SPHERE_LEVELS_SPIN, 81, 177),
    Label("Phase:", {14, 191, 28, 8}),
    Edit(IDC_SPHERE_PHASE_EDIT, 45, 191),
    Spin(IDC_SPHERE_PHASE_SPIN, 81, 191),
    Label("Size:", {14, 205, 28, 8}),
    Edit(IDC_SPHERE_SIZE_EDIT, 45, 205),
    Spin(IDC_SPHERE_SIZE_SPIN, 81, 205),
    FirstRadio("World Space", IDC_SPHERE_WORLD_SPACE, {30, 218, 61, 10}),
    AutoRadioButton("Gizmo Space", IDC_SPHERE_GIZMO_SPACE, {30, 230, 65, 10}),

    Group("Noise Threshold:", {4, 252, 100, 66}),
    FirstRadio("Clamp", IDC_SPHERE_CLAMP, {30, 264, 35, 10}),
    AutoRadioButton("Scale", IDC_SPHERE_SCALE, {30, 276, 34, 10}),
    Label("High:", {13, 290, 28, 8}),
    Edit(IDC_SPHERE_HIGH_EDIT, 45, 289),
    Spin(IDC_SPHERE_HIGH_SPIN, 81, 289),
    Label("Low:", {13, 304, 28, 8}),
    Edit(IDC_SPHERE_LOW_EDIT, 45, 303),
    Spin(IDC_SPHERE_LOW_SPIN, 81, 303),
};
VELORIN_DIALOG(IDD_SPHERE_GIZMO, SPHERE, SPHERE_ITEMS);

constexpr DialogSpec BOX{PAGE_STYLE, {0, 0, 108, 351}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec BOX_ITEMS[] = {
    Label("Length:", {23, 10, 25, 8}),
    Edit(IDC_BOX_LENGTH_EDIT, 51, 9),
    Spin(IDC_BOX_LENGTH_SPIN, 87, 9),
    Label("Width:", {3, 24, 45, 8}),
    Edit(IDC_BOX_WIDTH_EDIT, 51, 23),
    Spin(IDC_BOX_WIDTH_SPIN, 87, 23),
    Label("Height:", {3, 38, 45, 8}),
    Edit(IDC_BOX_HEIGHT_EDIT, 51, 37),
    Spin(IDC_BOX_HEIGHT_SPIN, 87, 37),
    Label("Falloff Radius:", {3, 52, 45, 8}),
    Edit(IDC_BOX_FALLOFF_EDIT, 51, 51),
    Spin(IDC_BOX_FALLOFF_SPIN, 87, 51),
    Label("Intensity:", {3, 66, 45, 8}),
    Edit(IDC_BOX_INTENSITY_EDIT, 51, 65),
    Spin(IDC_BOX_INTENSITY_SPIN, 87, 65),
    LeftText("%", IDC_STATIC, {96, 66, 8, 8}),

    Group("Shell:", {3, 86, 100, 39}),
    AutoCheckBox("Shell", IDC_BOX_SHELL, {29, 97, 31, 10}),
    Label("Bias:", {9, 110, 33, 8}),
    Edit(IDC_BOX_BIAS_EDIT, 45, 110),
    Spin(IDC_BOX_BIAS_SPIN, 81, 110),

    Group("Noise Type:", {3, 129, 100, 60}),
    FirstRadio("None", IDC_BOX_NOISE_NONE, {29, 140, 33, 10}),
    AutoRadioButton("Regular", IDC_BOX_NOISE_REGULAR, {29, 152, 41, 10}),
    AutoRadioButton("Fractal", IDC_BOX_NOISE_FRACTAL, {29, 164, 37, 10}),
    AutoRadioButton("Turbulence", IDC_BOX_NOISE_TURBULENCE, {29, 176, 52, 10}),

    Group("Noise Settings:", {3, 194, 100, 78}),
    Label("Levels:", {13, 206, 28, 8}),
    Edit(IDC_BOX_LEVELS_EDIT, 45, 205),
    Spin(IDC_BOX_LEVELS_SPIN, 81, 205),
    Label("Phase:", {13, 219, 28, 8}),
    Edit(IDC_BOX_PHASE_EDIT, 45, 219),
    Spin(IDC_BOX_PHASE_SPIN, 81, 219),
    Label("Size:", {13, 233, 28, 8}),
    Edit(IDC_BOX_SIZE_EDIT, 45, 233),
    Spin(IDC_BOX_SIZE_SPIN, 81, 233),
    FirstRadio("World Space", IDC_BOX_WORLD_SPACE, {29, 246, 61, 10}),
    AutoRadioButton("Gizmo Space", IDC_BOX_GIZMO_SPACE, {29, 258, 65, 10}),

    Group("Noise Threshold:", {3, 281, 100, 66}),
    FirstRadio("Clamp", IDC_BOX_CLAMP, {29, 293, 35, 10}),
    AutoRadioButton("Scale", IDC_BOX_SCALE, {29, 305, 34, 10}),
    Label("High:", {13, 318, 28, 8}),
    Edit(IDC_BOX_HIGH_EDIT, 45, 317),
    Spin(IDC_BOX_HIGH_SPIN, 81, 317),
    Label("Low:", {13, 332, 28, 8}),
    Edit(IDC_BOX_LOW_EDIT, 45, 331),
    Spin(IDC_BOX_LOW_SPIN, 81, 331),
};
VELORIN_DIALOG(IDD_BOX_GIZMO, BOX, BOX_ITEMS);

constexpr DialogSpec CYLINDER{PAGE_STYLE, {0, 0, 108, 337}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec CYLINDER_ITEMS[] = {
    Label("Radius:", {23, 10, 25, 8}),
    Edit(IDC_CYL_RADIUS_EDIT, 51, 9),
    Spin(IDC_CYL_RADIUS_SPIN, 87, 9),
    Label("Height:", {3, 24, 45, 8}),
    Edit(IDC_CYL_HEIGHT_EDIT, 51, 23),
    Spin(IDC_CYL_HEIGHT_SPIN, 87, 23),
    Label("Falloff Radius:", {3, 38, 45, 8}),
    Edit(IDC_CYL_FALLOFF_EDIT, 51, 37),
    Spin(IDC_CYL_FALLOFF_SPIN, 87, 37),
    Label("Intensity:", {3, 52, 45, 8}),
    Edit(IDC_CYL_INTENSITY_EDIT, 51, 51),
    Spin(IDC_CYL_INTENSITY_SPIN, 87, 51),
    LeftText("%", IDC_STATIC, {96, 52, 8, 8}),

    Group("Shell:", {3, 71, 100, 39}),
    AutoCheckBox("Shell", IDC_CYL_SHELL, {29, 82, 31, 10}),
    Label("Bias:", {9, 95, 33, 8}),
    Edit(IDC_CYL_BIAS_EDIT, 45, 95),
    Spin(IDC_CYL_BIAS_SPIN, 81, 95),

    Group("Noise Type:", {3, 115, 100, 60}),
    FirstRadio("None", IDC_CYL_NOISE_NONE, {29, 126, 33, 10}),
    AutoRadioButton("Regular", IDC_CYL_NOISE_REGULAR, {29, 138, 41, 10}),
    AutoRadioButton("Fractal", IDC_CYL_NOISE_FRACTAL, {29, 150, 37, 10}),
    AutoRadioButton("Turbulence", IDC_CYL_NOISE_TURBULENCE, {29, 162, 52, 10}),

    Group("Noise Settings:", {3, 180, 100, 78}),
    Label("Levels:", {13, 192, 28, 8}),
    Edit(IDC_CYL_LEVELS_EDIT, 45, 191),
    Spin(IDC_CYL_LEVELS_SPIN, 81, 191),
    Label("Phase:", {13, 205, 28, 8}),
    Edit(IDC_CYL_PHASE_EDIT, 45, 205),
    Spin(IDC_CYL_PHASE_SPIN, 81, 205),
    Label("Size:", {13, 219, 28, 8}),
    Edit(IDC_CYL_SIZE_EDIT, 45, 219),
    Spin(IDC_CYL_SIZE_SPIN, 81, 219),
    FirstRadio("World Space", IDC_CYL_WORLD_SPACE, {29, 232, 61, 10}),
    AutoRadioButton("Gizmo Space", IDC_CYL_GIZMO_SPACE, {29, 244, 65, 10}),

    Group("Noise Threshold:", {3, 267, 100, 67}),
    FirstRadio("Clamp", IDC_CYL_CLAMP, {29, 279, 35, 10}),
    AutoRadioButton("Scale", IDC_CYL_SCALE, {29, 291, 34, 10}),
    Label("High:", {13, 305, 28, 8}),
    Edit(IDC_CYL_HIGH_EDIT, 45, 304),
    Spin(IDC_CYL_HIGH_SPIN, 81, 304),
    Label("Low:", {13, 319, 28, 8}),
    Edit(IDC_CYL_LOW_EDIT, 45, 318),
    Spin(IDC_CYL_LOW_SPIN, 81, 318),
};
VELORIN_DIALOG(IDD_CYL_GIZMO, CYLINDER, CYLINDER_ITEMS);

static_assert(IDB_VELORIN_EMBLEM == 103, "the About page names the emblem as \"#103\"");
constexpr DialogSpec ABOUT{PAGE_STYLE, {0, 0, 108, 80}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec ABOUT_ITEMS[] = {
    CentredText("Velorin v1.2f", IDC_STATIC, {7, 4, 94, 8}),
    BitmapControl("#103", IDC_STATIC, {36, 46, 33, 27}),
};
VELORIN_DIALOG(IDD_GIZMO_ABOUT, ABOUT, ABOUT_ITEMS);

} // namespace
