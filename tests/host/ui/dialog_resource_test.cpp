#include "host/ui/dialog_resource.h"

#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogResourceTest, TemplatesReadBackAsDeclared) {
    DialogTemplate dialog;
    ASSERT_TRUE(LoadDialogTemplate(TestInstance(), IDD_NUMBER, dialog));
    EXPECT_EQ(dialog.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(dialog.rect, (DialogRect{0, 0, 187, 45}));
    EXPECT_EQ(dialog.font, "MS Sans Serif");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.caption, "Set Number");
    ASSERT_EQ(dialog.items.size(), 5u);
    const DialogItemTemplate& label = dialog.items[0];
    EXPECT_EQ(label.className, "Static");
    EXPECT_EQ(label.text, "Number:");
    EXPECT_EQ(label.id, IDC_STATIC);
    EXPECT_EQ(label.style, WS_CHILD | WS_VISIBLE | SS_RIGHT);
    EXPECT_EQ(label.rect, (DialogRect{7, 17, 72, 8}));
    EXPECT_EQ(dialog.items[2].className, "SpinnerControl");
    EXPECT_EQ(dialog.items[2].id, IDC_NUMBER_SPIN);
    EXPECT_EQ(dialog.items[3].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(dialog.items[3].id, IDOK);
}

TEST(DialogResourceTest, MissingTemplatesAreNotFound) {
    DialogTemplate dialog;
    EXPECT_FALSE(LoadDialogTemplate(TestInstance(), 4242, dialog));
    EXPECT_FALSE(LoadDialogTemplate(nullptr, IDD_NUMBER, dialog));
    EXPECT_FALSE(LoadDialogTemplate(TestInstance(), -1, dialog));
}

TEST(DialogResourceTest, BitmapsReadBackPixelByPixel) {
    Bitmap bitmap;
    ASSERT_TRUE(LoadBitmapResource(TestInstance(), IDB_SMALL, bitmap));
    ASSERT_EQ(bitmap.width, 3);
    ASSERT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(bitmap.Pixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(bitmap.Pixel(2, 0), RGB(0, 255, 0));
    EXPECT_EQ(bitmap.Pixel(0, 1), RGB(8, 8, 8));
    EXPECT_EQ(bitmap.Pixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(bitmap.Pixel(2, 1), RGB(3, 3, 3));
}

} // namespace
