// The About page the material's and the map's panels end with: the emblem (bitmap 103) and the
// product and version line, on the width of the material editor's pages.
#include "host/ui/dialog_resource.h"
#include "resources/about_dialog_ids.h"

namespace {

constexpr DialogSpec PANEL_ABOUT{
    WS_CHILD | WS_VISIBLE | DS_SETFONT, {0, 0, 217, 38}, "MS Sans Serif", 8, ""};
constexpr DialogItemSpec PANEL_ABOUT_ITEMS[] = {
    BitmapControl("#103", IDC_STATIC, {5, 5, 33, 27}),
    LeftText("Velorin v1.2f", IDC_STATIC, {52, 7, 63, 8}),
};
VELORIN_DIALOG(IDD_PANEL_ABOUT, PANEL_ABOUT, PANEL_ABOUT_ITEMS);

} // namespace
