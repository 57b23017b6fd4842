// The framebuffer: a new image is black and clear wherever its memory came from, and a copy
// holds the same pixels.
#include "app/image/image.h"

#include <gtest/gtest.h>

namespace {

// Large enough that its memory comes from pages of its own, small enough to test quickly;
// the small one comes from the heap, where a freed image's pixels may lie.
struct SizeCase {
    int width, height;
};
const SizeCase SIZES[] = {{640, 480}, {7, 3}};

TEST(Image, StartsBlackAndClearOnMemoryAnImageUsedBefore) {
    for (const SizeCase& size : SIZES) {
        {
            Image used(size.width, size.height, true);
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    used.SetPixel(x, y, {1.0f, 2.0f, 3.0f});
                    used.SetAlpha(x, y, 0.5f);
                }
        }
        Image fresh(size.width, size.height, true);
        int dirty = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const Color& c = fresh.GetPixel(x, y);
                if (c.r != 0.0f || c.g != 0.0f || c.b != 0.0f || fresh.GetAlpha(x, y) != 0.0f)
                    ++dirty;
            }
        EXPECT_EQ(dirty, 0) << size.width << "x" << size.height;
    }
}

TEST(Image, CopyHoldsTheSamePixels) {
    Image image(5, 4, true);
    image.SetPixel(2, 3, {0.25f, 0.5f, 0.75f});
    image.SetAlpha(2, 3, 0.125f);
    const Image copy = image;
    EXPECT_EQ(copy, image);
    EXPECT_EQ(copy.GetPixel(2, 3).g, 0.5f);
    EXPECT_EQ(copy.GetAlpha(2, 3), 0.125f);
    EXPECT_NE(copy, Image(5, 4, true));
}

} // namespace
