#include "host/ui/picture_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace {

// Loaded once and kept: cairo's font caches may hold on to the face.
struct PictureFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
    std::string problem;
};

const PictureFace& Face() {
    static const PictureFace loaded = [] {
        PictureFace f;
        if (FT_Init_FreeType(&f.library) != 0) {
            f.problem = "FreeType cannot start";
        } else if (FT_New_Face(f.library, PICTURE_FONT_FILE, 0, &f.face) != 0 ||
                   !f.face->family_name || std::strcmp(f.face->family_name, PICTURE_FONT) != 0) {
            f.problem = std::string("the font ") + PICTURE_FONT + " is not installed at " +
                        PICTURE_FONT_FILE + " (Debian package fonts-dejavu-core)";
        } else {
            f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.face, 0);
        }
        return f;
    }();
    return loaded;
}

} // namespace

const std::string& PictureFontProblem() {
    return Face().problem;
}

void UsePictureFont(cairo_t* cr) {
    // Outlines, not greys between pixels: the same picture on every machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    if (cairo_font_face_t* face = Face().cairoFace)
        cairo_set_font_face(cr, face);
    else
        cairo_select_font_face(cr, PICTURE_FONT, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}
