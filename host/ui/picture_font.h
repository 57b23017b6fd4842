// The face every picture of the host and the program sets its text in, DejaVu Sans, read with
// FreeType from its file once for the life of the process rather than looked up through
// fontconfig: the same face whatever the machine's font configuration says.
#pragma once

#include <cairo.h>

#include <string>

/// The face, and the file it is read from.
inline constexpr const char* PICTURE_FONT = "DejaVu Sans";
inline constexpr const char* PICTURE_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// Why the face cannot be read (the file is missing, so another face would stand in); "" when
/// it can.
const std::string& PictureFontProblem();

/// Makes the face `cr`'s font, its outlines unhinted so that text comes out the same on every
/// machine; a face of the same name through fontconfig when the file cannot be read.
void UsePictureFont(cairo_t* cr);
