// Dialog templates and bitmaps as a module carries them in its resource section: the record
// formats, the builders that make them constant data, and the host's readers.
//
//   constexpr DialogSpec ABOUT{WS_CHILD | WS_VISIBLE, {0, 0, 108, 80}, "MS Sans Serif", 8};
//   constexpr DialogItemSpec ABOUT_ITEMS[] = {
//       CentredText("Velorin v1.2f", IDC_STATIC, {7, 4, 94, 8}),
//       BitmapControl("#103", IDC_STATIC, {36, 46, 33, 27}),
//   };
//   VELORIN_DIALOG(112, ABOUT, ABOUT_ITEMS);
#pragma once

#include "host/library/module_resources.h"
#include "host/ui/control_classes.h"
#include "host/ui/window_messages.h"

#include <array>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A rectangle in dialog units: x, y, width, height.
struct DialogRect {
    short x = 0;
    short y = 0;
    short cx = 0;
    short cy = 0;
    bool operator==(const DialogRect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const DialogRect& r);

/// The dialog itself: style (WS_CHILD for a rollup page, WS_POPUP | WS_CAPTION for a modal
/// pop-up), size, font and caption.
struct DialogSpec {
    DWORD style = 0;
    DialogRect rect;
    std::string_view font;
    WORD pointSize = 0;
    std::string_view caption;
};

/// One control of a dialog. `text` of a bitmap control is the bitmap's id as "#103".
struct DialogItemSpec {
    std::string_view className;
    std::string_view text;
    int id = IDC_STATIC;
    DWORD style = 0;
    DialogRect rect;
};

// Controls as resource scripts write them. Every control is a visible child; `style` adds
// WS_GROUP, WS_DISABLED, SS_SUNKEN and the like.

constexpr DialogItemSpec LeftText(std::string_view text, int id, DialogRect r, DWORD style = 0) {
    return {WC_STATIC, text, id, WS_CHILD | WS_VISIBLE | SS_LEFT | style, r};
}
constexpr DialogItemSpec RightText(std::string_view text, int id, DialogRect r, DWORD style = 0) {
    return {WC_STATIC, text, id, WS_CHILD | WS_VISIBLE | SS_RIGHT | style, r};
}
constexpr DialogItemSpec CentredText(std::string_view text, int id, DialogRect r, DWORD style = 0) {
    return {WC_STATIC, text, id, WS_CHILD | WS_VISIBLE | SS_CENTER | style, r};
}
constexpr DialogItemSpec PushButton(std::string_view text, int id, DialogRect r, DWORD style = 0) {
    return {WC_BUTTON, text, id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | style, r};
}
constexpr DialogItemSpec DefPushButton(std::string_view text, int id, DialogRect r,
                                       DWORD style = 0) {
    return {WC_BUTTON, text, id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON | style, r};
}
constexpr DialogItemSpec AutoCheckBox(std::string_view text, int id, DialogRect r,
                                      DWORD style = 0) {
    return {WC_BUTTON, text, id, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | style, r};
}
/// A radio button; give the first of a set WS_GROUP.
constexpr DialogItemSpec AutoRadioButton(std::string_view text, int id, DialogRect r,
                                         DWORD style = 0) {
    return {WC_BUTTON, text, id, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | style, r};
}
constexpr DialogItemSpec GroupBox(std::string_view text, int id, DialogRect r, DWORD style = 0) {
    return {WC_BUTTON, text, id, WS_CHILD | WS_VISIBLE | BS_GROUPBOX | style, r};
}
/// A drop-down list combo box with a vertical scroll bar; `r` includes the dropped list.
constexpr DialogItemSpec DropDownList(int id, DialogRect r, DWORD style = 0) {
    return {WC_COMBOBOX, "", id,
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | style, r};
}
constexpr DialogItemSpec VerticalScrollBar(int id, DialogRect r, DWORD style = 0) {
    return {WC_SCROLLBAR, "", id, WS_CHILD | WS_VISIBLE | SBS_VERT | style, r};
}
/// A static control showing bitmap resource `bitmapText` ("#103") of the dialog's module.
constexpr DialogItemSpec BitmapControl(std::string_view bitmapText, int id, DialogRect r,
                                       DWORD style = 0) {
    return {WC_STATIC, bitmapText, id, WS_CHILD | WS_VISIBLE | SS_BITMAP | style, r};
}
/// A control of any registered class, the host's custom controls among them.
constexpr DialogItemSpec Control(std::string_view className, std::string_view text, int id,
                                 DialogRect r, DWORD style = 0) {
    return {className, text, id, WS_CHILD | WS_VISIBLE | style, r};
}
constexpr DialogItemSpec CustEdit(int id, DialogRect r, DWORD style = 0) {
    return Control(CUSTEDITWINDOWCLASS, "", id, r, WS_TABSTOP | style);
}
constexpr DialogItemSpec Spinner(int id, DialogRect r, DWORD style = 0) {
    return Control(SPINNERWINDOWCLASS, "", id, r, style);
}
constexpr DialogItemSpec CustButton(std::string_view text, int id, DialogRect r, DWORD style = 0) {
    return Control(CUSTBUTTONWINDOWCLASS, text, id, r, WS_TABSTOP | style);
}
constexpr DialogItemSpec ColorSwatch(int id, DialogRect r, DWORD style = 0) {
    return Control(COLORSWATCHWINDOWCLASS, "", id, r, style);
}

// Record format of a dialog (resource type RT_DIALOG); numbers little-endian, texts ending in
// a zero byte:
//   WORD version (DIALOG_FORMAT_VERSION), DWORD style, 4 x int16 rectangle, WORD point size,
//   font, caption, WORD item count, then per item:
//   DWORD style, 4 x int16 rectangle, int16 id (-1 for none), class name, text.

inline constexpr WORD DIALOG_FORMAT_VERSION = 1;

namespace dialog_format {

constexpr std::size_t TextSize(std::string_view s) {
    return s.size() + 1;
}
inline constexpr std::size_t HEADER_NUMBERS = 2 + 4 + 8 + 2 + 2;
inline constexpr std::size_t ITEM_NUMBERS = 4 + 8 + 2;

template <std::size_t N>
class Writer {
public:
    constexpr void Byte(BYTE b) { bytes[at++] = b; }
    constexpr void Word(WORD w) {
        Byte(static_cast<BYTE>(w & 0xFF));
        Byte(static_cast<BYTE>(w >> 8));
    }
    constexpr void Dword(DWORD d) {
        Word(static_cast<WORD>(d & 0xFFFF));
        Word(static_cast<WORD>(d >> 16));
    }
    constexpr void Rect(const DialogRect& r) {
        for (short v : {r.x, r.y, r.cx, r.cy}) Word(static_cast<WORD>(v));
    }
    constexpr void Text(std::string_view s) {
        for (char c : s) Byte(static_cast<BYTE>(c));
        Byte(0);
    }
    std::array<BYTE, N> bytes{};
    std::size_t at = 0;
};

constexpr std::size_t PayloadSize(const DialogSpec& dialog, std::span<const DialogItemSpec> items) {
    std::size_t size = HEADER_NUMBERS + TextSize(dialog.font) + TextSize(dialog.caption);
    for (const DialogItemSpec& item : items)
        size += ITEM_NUMBERS + TextSize(item.className) + TextSize(item.text);
    return size;
}

template <std::size_t N>
constexpr std::array<BYTE, N> Payload(const DialogSpec& dialog,
                                      std::span<const DialogItemSpec> items) {
    Writer<N> w;
    w.Word(DIALOG_FORMAT_VERSION);
    w.Dword(dialog.style);
    w.Rect(dialog.rect);
    w.Word(dialog.pointSize);
    w.Text(dialog.font);
    w.Text(dialog.caption);
    w.Word(static_cast<WORD>(items.size()));
    for (const DialogItemSpec& item : items) {
        w.Dword(item.style);
        w.Rect(item.rect);
        w.Word(static_cast<WORD>(static_cast<short>(item.id)));
        w.Text(item.className);
        w.Text(item.text);
    }
    return w.bytes;
}

} // namespace dialog_format

template <std::size_t K>
constexpr std::size_t DialogPayloadSize(const DialogSpec& dialog,
                                        const DialogItemSpec (&items)[K]) {
    return dialog_format::PayloadSize(dialog, items);
}

template <std::size_t N, std::size_t K>
constexpr std::array<BYTE, N> MakeDialogPayload(const DialogSpec& dialog,
                                                const DialogItemSpec (&items)[K]) {
    static_assert(K < 0x10000, "a dialog holds at most 65535 controls");
    return dialog_format::Payload<N>(dialog, items);
}

// The same from a std::array, for item lists a constexpr function builds (rows of controls
// repeated down a page, say).

template <std::size_t K>
constexpr std::size_t DialogPayloadSize(const DialogSpec& dialog,
                                        const std::array<DialogItemSpec, K>& items) {
    return dialog_format::PayloadSize(dialog, items);
}

template <std::size_t N, std::size_t K>
constexpr std::array<BYTE, N> MakeDialogPayload(const DialogSpec& dialog,
                                                const std::array<DialogItemSpec, K>& items) {
    static_assert(K < 0x10000, "a dialog holds at most 65535 controls");
    return dialog_format::Payload<N>(dialog, items);
}

/// Places dialog template `id` (a literal number) in the module's resources, from a
/// `DialogSpec` and an array of `DialogItemSpec` in tab order.
#define VELORIN_DIALOG(id, dialog, items)                                                          \
    VELORIN_RESOURCE_RECORD(                                                                       \
        velorinDialog##id,                                                                         \
        MakeResource(RT_DIALOG, id,                                                                \
                     MakeDialogPayload<DialogPayloadSize(dialog, items)>(dialog, items)))

/// A dialog template as the host reads it back.
struct DialogItemTemplate {
    std::string className;
    std::string text;
    int id = IDC_STATIC;
    DWORD style = 0;
    DialogRect rect;
};

struct DialogTemplate {
    DWORD style = 0;
    DialogRect rect;
    int pointSize = 0;
    std::string font;
    std::string caption;
    std::vector<DialogItemTemplate> items;
};

/// Decodes a dialog payload; FALSE, with `dialog` unspecified, when the version is unknown, a
/// number or text runs past the end, or bytes are left over.
BOOL ParseDialogTemplate(const BYTE* data, std::size_t size, DialogTemplate& dialog);
/// Reads dialog template `id` of the module `instance`; FALSE when it has none or it is
/// malformed.
BOOL LoadDialogTemplate(HINSTANCE instance, int id, DialogTemplate& dialog);

// Bitmaps (resource type RT_BITMAP), 16 colours:
//   WORD width, WORD height, WORD bits per pixel (4), WORD colour count (16),
//   16 x DWORD palette (COLORREF), then the rows top to bottom, (width + 1) / 2 bytes each,
//   the left pixel of each pair in the high four bits.

inline constexpr int BITMAP_COLOURS = 16;
inline constexpr int BITMAP_BITS_PER_PIXEL = 4;
inline constexpr int RESOURCE_BITMAP_MAX_SIDE = 4096;

constexpr std::size_t BitmapPayloadSize(int width, int height) {
    return 8 + 4 * BITMAP_COLOURS +
           static_cast<std::size_t>((width + 1) / 2) * static_cast<std::size_t>(height);
}

namespace bitmap_format {

/// Deliberately not constexpr: calling it while building a bitmap stops the compile.
inline void BitmapRowIsMalformed() {}

constexpr int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    BitmapRowIsMalformed();
    return 0;
}

} // namespace bitmap_format

/// Bitmap payload from a palette and rows of hexadecimal digits, one palette index a pixel,
/// every row as long as the first.
template <std::size_t N, std::size_t H>
constexpr std::array<BYTE, N> MakeBitmapPayload(const COLORREF (&palette)[BITMAP_COLOURS],
                                                const std::string_view (&rows)[H]) {
    const int width = static_cast<int>(rows[0].size());
    dialog_format::Writer<N> w;
    w.Word(static_cast<WORD>(width));
    w.Word(static_cast<WORD>(H));
    w.Word(BITMAP_BITS_PER_PIXEL);
    w.Word(BITMAP_COLOURS);
    for (COLORREF c : palette) w.Dword(c);
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != width) bitmap_format::BitmapRowIsMalformed();
        for (int x = 0; x < width; x += 2) {
            int high = bitmap_format::Nibble(row[static_cast<std::size_t>(x)]);
            int low =
                x + 1 < width ? bitmap_format::Nibble(row[static_cast<std::size_t>(x) + 1]) : 0;
            w.Byte(static_cast<BYTE>(high << 4 | low));
        }
    }
    return w.bytes;
}

/// Places bitmap `id` (a literal number) in the module's resources from an array of 16
/// COLORREFs and an array of rows (`std::string_view`s of hexadecimal palette indices).
#define VELORIN_BITMAP(id, palette, rows)                                                          \
    VELORIN_RESOURCE_RECORD(                                                                       \
        velorinBitmap##id,                                                                         \
        MakeResource(RT_BITMAP, id,                                                                \
                     MakeBitmapPayload<BitmapPayloadSize(static_cast<int>(rows[0].size()),         \
                                                         static_cast<int>(std::size(rows)))>(      \
                         palette, rows)))

/// A bitmap as the host reads it back: width x height colours, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

/// Decodes a bitmap payload; FALSE when its numbers are not those above, a side is 0 or above
/// RESOURCE_BITMAP_MAX_SIDE, or its size does not match them.
BOOL ParseBitmapResource(const BYTE* data, std::size_t size, Bitmap& bitmap);
/// Reads bitmap `id` of the module `instance`; FALSE when it has none or it is malformed.
BOOL LoadBitmapResource(HINSTANCE instance, int id, Bitmap& bitmap);
