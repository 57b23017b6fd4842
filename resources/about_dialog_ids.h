// The id of the About page of the material's and the map's panels, named once beside its
// template (about_dialogs.cpp).
#pragma once

/// "About Velorin" below a material's or a map's panel: the emblem and the version line.
inline constexpr int IDD_PANEL_ABOUT = 110;
