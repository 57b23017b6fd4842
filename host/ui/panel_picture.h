// The picture of a panel as a person sees it in the command panel: its pages stacked under
// their title bars (a rolled-up page as its bar only), every shown control drawn with its text
// and state, greyed when disabled. There is no screen; this is what one would show.
#pragma once

#include "host/scene/rollup_host.h"
#include "host/ui/picture_font.h"
#include "host/viewport/graphics_window.h"

#include <string>

/// The scale of the picture.
inline constexpr int PICTURE_PIXELS_PER_DIALOG_UNIT = 2;
/// Blank pixels around the pages.
inline constexpr int PICTURE_MARGIN = 4;

/// Why pictures cannot be drawn as they should on this machine (the font file is missing, so
/// another face would stand in); "" when they can.
std::string PanelPictureProblem();

/// The picture of `panel`'s pages: as wide as its widest page and as tall as the pages and
/// bars stacked, at PICTURE_PIXELS_PER_DIALOG_UNIT, plus the margin all round.
ViewportImage DrawPanelPicture(const RollupHost& panel);
