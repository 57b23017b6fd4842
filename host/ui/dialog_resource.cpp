#include "host/ui/dialog_resource.h"

#include <cstring>

namespace {

// Reads numbers and texts from a payload, remembering the first overrun instead of reading
// past the end.
class Reader {
public:
    Reader(const BYTE* data, std::size_t size) : data_(data), size_(data ? size : 0) {}

    WORD Word() {
        if (size_ - at_ < 2) return Fail();
        WORD w = static_cast<WORD>(data_[at_] | data_[at_ + 1] << 8);
        at_ += 2;
        return w;
    }
    DWORD Dword() {
        DWORD low = Word();
        DWORD high = Word();
        return low | high << 16;
    }
    DialogRect Rect() {
        DialogRect r;
        r.x = static_cast<short>(Word());
        r.y = static_cast<short>(Word());
        r.cx = static_cast<short>(Word());
        r.cy = static_cast<short>(Word());
        return r;
    }
    std::string Text() {
        if (!ok_) return {};
        const void* end = std::memchr(data_ + at_, 0, size_ - at_);
        if (!end) {
            Fail();
            return {};
        }
        auto length = static_cast<std::size_t>(static_cast<const BYTE*>(end) - (data_ + at_));
        std::string text(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length + 1;
        return text;
    }
    BYTE Byte() {
        if (size_ - at_ < 1) return static_cast<BYTE>(Fail());
        return data_[at_++];
    }
    std::size_t Left() const { return size_ - at_; }
    bool Ok() const { return ok_; }

private:
    WORD Fail() {
        ok_ = false;
        at_ = size_;
        return 0;
    }

    const BYTE* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

} // namespace

std::ostream& operator<<(std::ostream& os, const DialogRect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.cx << ", " << r.cy << ")";
}

BOOL ParseDialogTemplate(const BYTE* data, std::size_t size, DialogTemplate& dialog) {
    Reader in(data, size);
    if (in.Word() != DIALOG_FORMAT_VERSION || !in.Ok()) return FALSE;
    dialog = DialogTemplate();
    dialog.style = in.Dword();
    dialog.rect = in.Rect();
    dialog.pointSize = in.Word();
    dialog.font = in.Text();
    dialog.caption = in.Text();
    WORD count = in.Word();
    // Each item takes at least its numbers and two terminators, so a count the payload cannot
    // hold is refused before anything is reserved for it.
    if (!in.Ok() || count > in.Left() / (dialog_format::ITEM_NUMBERS + 2)) return FALSE;
    dialog.items.reserve(count);
    for (WORD i = 0; i < count && in.Ok(); ++i) {
        DialogItemTemplate item;
        item.style = in.Dword();
        item.rect = in.Rect();
        item.id = static_cast<short>(in.Word());
        item.className = in.Text();
        item.text = in.Text();
        dialog.items.push_back(std::move(item));
    }
    return in.Ok() && in.Left() == 0 ? TRUE : FALSE;
}

BOOL LoadDialogTemplate(HINSTANCE instance, int id, DialogTemplate& dialog) {
    if (id < 0) return FALSE;
    ResourceData resource = FindResourceData(instance, RT_DIALOG, static_cast<DWORD>(id));
    return resource && ParseDialogTemplate(resource.data, resource.size, dialog);
}

BOOL ParseBitmapResource(const BYTE* data, std::size_t size, Bitmap& bitmap) {
    Reader in(data, size);
    int width = in.Word();
    int height = in.Word();
    if (in.Word() != BITMAP_BITS_PER_PIXEL || in.Word() != BITMAP_COLOURS || !in.Ok()) return FALSE;
    if (width < 1 || height < 1 || width > RESOURCE_BITMAP_MAX_SIDE ||
        height > RESOURCE_BITMAP_MAX_SIDE)
        return FALSE;
    if (size != BitmapPayloadSize(width, height)) return FALSE;
    COLORREF palette[BITMAP_COLOURS];
    for (COLORREF& c : palette) c = in.Dword();
    Bitmap result;
    result.width = width;
    result.height = height;
    result.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; x += 2) {
            BYTE pair = in.Byte();
            result.pixels.push_back(palette[pair >> 4]);
            if (x + 1 < width) result.pixels.push_back(palette[pair & 0xF]);
        }
    if (!in.Ok()) return FALSE;
    bitmap = std::move(result);
    return TRUE;
}

BOOL LoadBitmapResource(HINSTANCE instance, int id, Bitmap& bitmap) {
    if (id < 0) return FALSE;
    ResourceData resource = FindResourceData(instance, RT_BITMAP, static_cast<DWORD>(id));
    return resource && ParseBitmapResource(resource.data, resource.size, bitmap);
}
