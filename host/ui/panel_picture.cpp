#include "host/ui/panel_picture.h"

#include "host/ui/control_state.h"
#include "host/ui/custom_controls.h"
#include "host/ui/dialog.h"
#include "host/ui/picture_font.h"
#include "host/ui/rollup_panel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

constexpr int S = PICTURE_PIXELS_PER_DIALOG_UNIT;
// Text as high as it stands on a screen of 96 dots an inch, scaled as the dialog units are:
// an 8-point dialog font sets text 12 pixels high, which fits the wider face into rectangles
// laid out for the dialog font.
constexpr double FONT_PIXELS_PER_POINT = 1.5;
constexpr int DEFAULT_POINT_SIZE = 8;

// The host's three-dimensional look around the colour manager's colours.
constexpr COLORREF BEVEL_LIGHT = RGB(255, 255, 255);
constexpr COLORREF BEVEL_SHADOW = RGB(128, 128, 128);
constexpr COLORREF BEVEL_DARK = RGB(64, 64, 64);
constexpr COLORREF TITLE_BAR = RGB(176, 176, 176);
constexpr COLORREF SCROLL_TROUGH = RGB(224, 224, 224);

// Sizes in picture pixels.
constexpr double CHECK_BOX_SIDE = 13;
constexpr double CHECK_TEXT_GAP = 4;
constexpr double RADIO_RADIUS = 6;
constexpr double TEXT_INSET = 3;
/// A closed drop-down list shows this much of its rectangle, which includes the list.
constexpr double COMBO_CLOSED_HEIGHT = 12 * S;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    Box Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

COLORREF Mix(COLORREF a, COLORREF b) {
    return RGB(static_cast<BYTE>((GetRValue(a) + GetRValue(b)) / 2),
               static_cast<BYTE>((GetGValue(a) + GetGValue(b)) / 2),
               static_cast<BYTE>((GetBValue(a) + GetBValue(b)) / 2));
}

class Painter {
public:
    explicit Painter(cairo_t* cr) : cr_(cr) {
        IColorManager* colours = GetColorManager();
        background = colours->GetColor(COLOR_BACKGROUND_ID);
        text = colours->GetColor(COLOR_TEXT_ID);
        disabledText = colours->GetColor(COLOR_DISABLED_TEXT_ID);
        window = colours->GetColor(COLOR_WINDOW_ID);
        UsePictureFont(cr_);
        cairo_set_line_width(cr_, 1.0);
    }

    void SetPointSize(int points) {
        cairo_set_font_size(cr_,
                            (points > 0 ? points : DEFAULT_POINT_SIZE) * FONT_PIXELS_PER_POINT);
    }

    void Fill(const Box& b, COLORREF c) {
        Colour(c);
        cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
        cairo_fill(cr_);
    }

    /// A one-pixel outline just inside `b`.
    void Frame(const Box& b, COLORREF c) {
        Colour(c);
        cairo_rectangle(cr_, b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1);
        cairo_stroke(cr_);
    }

    /// Light top and left edges and dark bottom and right ones for a raised box, the other way
    /// round for a sunken one.
    void Bevel(const Box& b, bool raised) {
        COLORREF topLeft = raised ? BEVEL_LIGHT : BEVEL_SHADOW;
        COLORREF bottomRight = raised ? BEVEL_DARK : BEVEL_LIGHT;
        Colour(topLeft);
        cairo_move_to(cr_, b.x + 0.5, b.y + b.h - 1);
        cairo_line_to(cr_, b.x + 0.5, b.y + 0.5);
        cairo_line_to(cr_, b.x + b.w - 1, b.y + 0.5);
        cairo_stroke(cr_);
        Colour(bottomRight);
        cairo_move_to(cr_, b.x + b.w - 0.5, b.y);
        cairo_line_to(cr_, b.x + b.w - 0.5, b.y + b.h - 0.5);
        cairo_line_to(cr_, b.x, b.y + b.h - 0.5);
        cairo_stroke(cr_);
    }

    /// A groove: a shadow outline with a light one a pixel below and right of it.
    void Etched(const Box& b) {
        Frame({b.x + 1, b.y + 1, b.w - 1, b.h - 1}, BEVEL_LIGHT);
        Frame({b.x, b.y, b.w - 1, b.h - 1}, BEVEL_SHADOW);
    }

    double TextWidth(const std::string& s) {
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        return e.x_advance;
    }

    double TextHeight() {
        cairo_font_extents_t e;
        cairo_font_extents(cr_, &e);
        return e.ascent + e.descent;
    }

    /// `s` in `b`, cut off at its edges: at the top or centred upright, placed across by
    /// `align`.
    void Text(const std::string& s, const Box& b, TextAlign align, bool centreUpright, COLORREF c) {
        if (s.empty()) return;
        cairo_font_extents_t font;
        cairo_font_extents(cr_, &font);
        double width = TextWidth(s);
        double x = align == TextAlign::Left     ? b.x
                   : align == TextAlign::Centre ? b.x + (b.w - width) / 2
                                                : b.x + b.w - width;
        double top = centreUpright ? b.y + (b.h - (font.ascent + font.descent)) / 2 : b.y;
        cairo_save(cr_);
        cairo_rectangle(cr_, b.x, b.y, b.w, b.h);
        cairo_clip(cr_);
        Colour(c);
        cairo_move_to(cr_, x, top + font.ascent);
        cairo_show_text(cr_, s.c_str());
        cairo_restore(cr_);
    }

    /// A solid triangle pointing up or down, centred in `b`.
    void Arrow(const Box& b, bool up, COLORREF c) {
        double half = std::max(1.5, std::min(b.w, b.h) / 3);
        double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
        double tip = up ? cy - half / 2 : cy + half / 2;
        double base = up ? cy + half / 2 : cy - half / 2;
        Colour(c);
        cairo_move_to(cr_, cx - half, base);
        cairo_line_to(cr_, cx + half, base);
        cairo_line_to(cr_, cx, tip);
        cairo_close_path(cr_);
        cairo_fill(cr_);
    }

    void Circle(double cx, double cy, double radius, COLORREF fill, COLORREF outline) {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, cx, cy, radius, 0, 6.283185307179586);
        Colour(fill);
        cairo_fill_preserve(cr_);
        Colour(outline);
        cairo_stroke(cr_);
    }

    void Dot(double cx, double cy, double radius, COLORREF c) {
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, cx, cy, radius, 0, 6.283185307179586);
        Colour(c);
        cairo_fill(cr_);
    }

    void Tick(const Box& box, COLORREF c) {
        Colour(c);
        cairo_save(cr_);
        cairo_set_line_width(cr_, 2.0);
        cairo_move_to(cr_, box.x + 3, box.y + box.h / 2);
        cairo_line_to(cr_, box.x + box.w * 0.42, box.y + box.h - 3.5);
        cairo_line_to(cr_, box.x + box.w - 3, box.y + 3);
        cairo_stroke(cr_);
        cairo_restore(cr_);
    }

    /// A one-pixel line from (x0, y0) to (x1, y1).
    void Stroke(double x0, double y0, double x1, double y1, COLORREF c) {
        Colour(c);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_stroke(cr_);
    }

    void Picture(const Bitmap& bitmap, double x, double y) {
        cairo_surface_t* image =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, bitmap.width, bitmap.height);
        cairo_surface_flush(image);
        unsigned char* data = cairo_image_surface_get_data(image);
        int stride = cairo_image_surface_get_stride(image);
        for (int row = 0; row < bitmap.height; ++row) {
            auto* pixels = reinterpret_cast<std::uint32_t*>(data + row * stride);
            for (int col = 0; col < bitmap.width; ++col) {
                COLORREF c = bitmap.Pixel(col, row);
                pixels[col] = static_cast<std::uint32_t>(GetRValue(c)) << 16 |
                              static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
            }
        }
        cairo_surface_mark_dirty(image);
        cairo_set_source_surface(cr_, image, x, y);
        cairo_paint(cr_);
        cairo_surface_destroy(image);
    }

    COLORREF background = 0, text = 0, disabledText = 0, window = 0;

private:
    void Colour(COLORREF c) {
        cairo_set_source_rgb(cr_, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
    }

    cairo_t* cr_;
};

/// Draws one control; `b` is its rectangle in picture pixels.
class ControlPainter {
public:
    ControlPainter(Painter& p, const ControlState& c, const Box& b)
        : p_(p), c_(c), b_(b), ink_(c.enabled ? p.text : p.disabledText),
          field_(c.enabled ? p.window : p.background) {}

    void Draw() {
        switch (c_.kind) {
        case ControlKind::Static:
            return Static();
        case ControlKind::Button:
            return Push();
        case ControlKind::Check:
            return Check();
        case ControlKind::Radio:
            return Radio();
        case ControlKind::Group:
            return Group();
        case ControlKind::Combo:
            return Combo();
        case ControlKind::ScrollBar:
            return ScrollBar();
        case ControlKind::Bitmap:
            if (const Bitmap* bitmap = GetControlBitmap(c_.hwnd)) p_.Picture(*bitmap, b_.x, b_.y);
            return;
        case ControlKind::Edit:
            return Edit();
        case ControlKind::CustButton:
            return CustButton();
        case ControlKind::Spinner:
            return Spinner();
        case ControlKind::Swatch:
            return Swatch();
        case ControlKind::Other:
            return;
        }
    }

private:
    void Static() {
        Box inside = b_;
        if (c_.sunken) {
            p_.Bevel(b_, false);
            inside = b_.Inset(TEXT_INSET);
        }
        p_.Text(c_.text, inside, c_.align, c_.sunken, ink_);
    }

    void Push() {
        Box face = b_;
        if (c_.isDefault) {
            p_.Frame(b_, BEVEL_DARK);
            face = b_.Inset(1);
        }
        p_.Fill(face, p_.background);
        p_.Bevel(face, true);
        p_.Text(c_.text, face.Inset(2), TextAlign::Centre, true, ink_);
    }

    /// The text to the right of a check box or radio button.
    void Label(double markWidth) {
        double x = b_.x + markWidth + CHECK_TEXT_GAP;
        p_.Text(c_.text, {x, b_.y, b_.x + b_.w - x, b_.h}, TextAlign::Left, true, ink_);
    }

    void Check() {
        Box box{b_.x, b_.y + (b_.h - CHECK_BOX_SIDE) / 2, CHECK_BOX_SIDE, CHECK_BOX_SIDE};
        p_.Fill(box, field_);
        p_.Bevel(box, false);
        if (c_.checked) p_.Tick(box, ink_);
        Label(CHECK_BOX_SIDE);
    }

    void Radio() {
        double cx = b_.x + RADIO_RADIUS + 0.5, cy = b_.y + b_.h / 2;
        p_.Circle(cx, cy, RADIO_RADIUS, field_, BEVEL_SHADOW);
        if (c_.checked) p_.Dot(cx, cy, RADIO_RADIUS / 2, ink_);
        Label(2 * RADIO_RADIUS + 1);
    }

    void Group() {
        double textHeight = p_.TextHeight();
        double line = std::floor(textHeight / 2);
        p_.Etched({b_.x, b_.y + line, b_.w, b_.h - line});
        if (c_.text.empty()) return;
        double width = std::min(p_.TextWidth(c_.text), b_.w - 16);
        p_.Fill({b_.x + 6, b_.y, width + 4, textHeight}, p_.background);
        p_.Text(c_.text, {b_.x + 8, b_.y, width, textHeight}, TextAlign::Left, false, ink_);
    }

    void Combo() {
        Box field{b_.x, b_.y, b_.w, std::min(b_.h, COMBO_CLOSED_HEIGHT)};
        p_.Fill(field, field_);
        p_.Bevel(field, false);
        double side = field.h - 4;
        Box button{field.x + field.w - 2 - side, field.y + 2, side, side};
        p_.Fill(button, p_.background);
        p_.Bevel(button, true);
        p_.Arrow(button, false, ink_);
        if (c_.selected >= 0 && c_.selected < static_cast<int>(c_.lines.size()))
            p_.Text(c_.lines[static_cast<std::size_t>(c_.selected)],
                    {field.x + TEXT_INSET, field.y, button.x - field.x - 2 * TEXT_INSET, field.h},
                    TextAlign::Left, true, ink_);
    }

    void ScrollBar() {
        double side = std::min(b_.w, b_.h / 2);
        Box up{b_.x, b_.y, b_.w, side};
        Box down{b_.x, b_.y + b_.h - side, b_.w, side};
        Box trough{b_.x, up.y + side, b_.w, b_.h - 2 * side};
        p_.Fill(trough, SCROLL_TROUGH);
        bool moves = c_.enabled && c_.rangeMax > c_.rangeMin;
        for (auto [box, isUp] : {std::pair{up, true}, std::pair{down, false}}) {
            p_.Fill(box, p_.background);
            p_.Bevel(box, true);
            p_.Arrow(box, isUp, moves ? p_.text : p_.disabledText);
        }
        if (!moves || trough.h < side) return;
        double k = static_cast<double>(c_.pos - c_.rangeMin) / (c_.rangeMax - c_.rangeMin);
        Box thumb{b_.x, trough.y + k * (trough.h - side), b_.w, side};
        p_.Fill(thumb, p_.background);
        p_.Bevel(thumb, true);
    }

    void Edit() {
        p_.Fill(b_, field_);
        p_.Bevel(b_, false);
        p_.Text(c_.text, {b_.x + TEXT_INSET, b_.y, b_.w - 2 * TEXT_INSET, b_.h}, TextAlign::Left,
                true, ink_);
    }

    void CustButton() {
        bool pressed = c_.checked;
        p_.Fill(b_, pressed ? c_.highlight : p_.background);
        p_.Bevel(b_, !pressed);
        p_.Text(c_.text, b_.Inset(2), TextAlign::Centre, true, ink_);
    }

    void Spinner() {
        double half = std::floor(b_.h / 2);
        Box up{b_.x, b_.y, b_.w, half};
        Box down{b_.x, b_.y + half, b_.w, b_.h - half};
        for (auto [box, isUp] : {std::pair{up, true}, std::pair{down, false}}) {
            p_.Fill(box, p_.background);
            p_.Bevel(box, true);
            p_.Arrow(box, isUp, ink_);
        }
    }

    void Swatch() {
        p_.Bevel(b_, false);
        p_.Fill(b_.Inset(1), c_.enabled ? c_.color : Mix(c_.color, p_.background));
    }

    Painter& p_;
    const ControlState& c_;
    Box b_;
    COLORREF ink_;
    COLORREF field_;
};

Box PixelBox(int x, int y, int w, int h) {
    return {static_cast<double>(PICTURE_MARGIN + S * x),
            static_cast<double>(PICTURE_MARGIN + S * y), static_cast<double>(S * w),
            static_cast<double>(S * h)};
}

void DrawTitleBar(Painter& p, const RollupPage& page, const Box& bar) {
    p.SetPointSize(DEFAULT_POINT_SIZE);
    p.Fill(bar, TITLE_BAR);
    p.Bevel(bar, true);
    // A plus on a rolled-up page's bar, a minus on an open one's.
    double cx = bar.x + 10, cy = std::floor(bar.y + bar.h / 2) + 0.5;
    p.Stroke(cx - 3.5, cy, cx + 3.5, cy, p.text);
    if (page.closed) p.Stroke(cx, cy - 3.5, cx, cy + 3.5, p.text);
    p.Text(page.title.str(), bar.Inset(2), TextAlign::Centre, true, p.text);
}

void DrawPage(Painter& p, const RollupPage& page, const Box& body) {
    std::string font;
    int points = DEFAULT_POINT_SIZE;
    GetDialogFont(page.hwnd, font, points);
    p.SetPointSize(points);
    p.Etched(body);
    RECT r;
    GetWindowRect(page.hwnd, &r);
    for (const ControlState& c : GetDialogControlStates(page.hwnd)) {
        if (!c.visible) continue;
        Box b = PixelBox(r.left + c.rect.x, r.top + c.rect.y, c.rect.cx, c.rect.cy);
        ControlPainter(p, c, b).Draw();
    }
}

/// The picture's pixels as RGB bytes.
ViewportImage ToImage(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    ViewportImage image;
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* out = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            *out++ = static_cast<unsigned char>(row[x] >> 16);
            *out++ = static_cast<unsigned char>(row[x] >> 8);
            *out++ = static_cast<unsigned char>(row[x]);
        }
    }
    return image;
}

} // namespace

std::string PanelPictureProblem() {
    return PictureFontProblem();
}

ViewportImage DrawPanelPicture(const RollupHost& panel) {
    int width = 0, height = 0;
    for (int i = 0; i < panel.NumRollupPages(); ++i) {
        RECT r;
        const RollupPage* page = panel.GetRollupPage(i);
        if (!GetWindowRect(page->hwnd, &r)) continue;
        width = std::max(width, static_cast<int>(r.right));
        height = std::max(height, static_cast<int>(page->closed ? r.top : r.bottom));
    }
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, 2 * PICTURE_MARGIN + S * width, 2 * PICTURE_MARGIN + S * height);
    cairo_t* cr = cairo_create(surface);
    Painter p(cr);
    p.Fill({0, 0, static_cast<double>(cairo_image_surface_get_width(surface)),
            static_cast<double>(cairo_image_surface_get_height(surface))},
           p.background);
    for (int i = 0; i < panel.NumRollupPages(); ++i) {
        const RollupPage* page = panel.GetRollupPage(i);
        RECT r;
        if (!GetWindowRect(page->hwnd, &r)) continue;
        int bar = RollupPanel::TITLE_BAR_HEIGHT;
        DrawTitleBar(p, *page, PixelBox(r.left, r.top - bar, r.right - r.left, bar));
        if (!page->closed)
            DrawPage(p, *page, PixelBox(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    cairo_destroy(cr);
    ViewportImage image = ToImage(surface);
    cairo_surface_destroy(surface);
    return image;
}
