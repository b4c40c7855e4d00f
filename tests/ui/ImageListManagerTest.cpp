#include "ui/ImageListManager.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "ui/UxTheme.h"

TEST(ImageListManager, EveryListHasItsImageWidthAndCount)
{
    struct Expected
    {
        int list, width, height, count;
    };
    const Expected expected[] = {
        {0, 20, 16, 68},
        {1, 20, 16, 68},
        {2, 16, 16, 4},
        {3, 20, 16, 8},
        {4, 20, 20, 4},
        {5, 21, 16, 2},
        {6, 20, 20, 1},
        {7, 20, 20, 1},
        {8, 20, 20, 1},
        {9, 20, 20, 1},
        {10, 20, 16, 6},
        {11, 20, 16, 2},
        {12, 20, 16, 2},
        {13, 20, 20, 8},
        {14, 20, 20, 4},
        {15, 20, 16, 10},
        {16, 20, 16, 10},
        {17, 20, 20, 1},
        {18, 20, 20, 4},
        {19, 20, 20, 1},
        {20, 21, 16, 2},
        {21, 20, 20, 1},
        {22, 15, 15, 1},
        {23, 30, 30, 1},
        {24, 35, 35, 20},
    };
    const CImageListManager &manager = GetImageListManager();
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.list);
        const CImageList *list = manager.GetImageList(e.list);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetImageSize(), QSize(e.width, e.height));
        EXPECT_EQ(list->GetImageCount(), e.count);
    }
    EXPECT_EQ(manager.GetImageList(25), nullptr);
    EXPECT_EQ(manager.GetImageList(-1), nullptr);
}

TEST(ImageListManager, ItemListHasFourSetsAndTheOverlay)
{
    const CImageList *items = GetImageListManager().GetImageList(0);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->GetImageCount(), 4 * ITEM_IMAGES_PER_SET);
    EXPECT_EQ(items->GetOverlayImage(1), 9);
    EXPECT_EQ(GetImageListManager().GetImageList(2)->GetOverlayImage(1), -1);
    // Images carry alpha: the corners of the user image are transparent.
    EXPECT_EQ(qAlpha(items->GetImage(0).toImage().pixel(0, 0)), 0);
    EXPECT_TRUE(items->GetImage(68).isNull());
}

TEST(ImageListManager, ChoosesTheBitmapByDepthAndTheme)
{
    const auto &specs = GetImageListSpecs();
    EXPECT_EQ(ChooseImageListBitmap(specs[0], false, 8), 299);
    EXPECT_EQ(ChooseImageListBitmap(specs[0], false, 32), 298);
    EXPECT_EQ(ChooseImageListBitmap(specs[2], true, 32), 308);
    EXPECT_EQ(ChooseImageListBitmap(specs[2], true, 8), 306); // no themed low-colour bitmap
    EXPECT_EQ(ChooseImageListBitmap(specs[2], false, 32), 305);
    EXPECT_EQ(ChooseImageListBitmap(specs[16], false, 4), 25830);
}

TEST(ImageListManager, HelpImagesAndTheProgramIconExist)
{
    EXPECT_FALSE(LoadBitmapResource(183).isNull());
    EXPECT_EQ(LoadBitmapResource(292).width(), 15);
    EXPECT_FALSE(LoadIconResource(128).isNull());
    EXPECT_TRUE(LoadBitmapResource(1).isNull());
}

TEST(UxTheme, ThemesAreInUseAndServeTheirClasses)
{
    EXPECT_TRUE(ThemesInUse());
    EXPECT_NE(GetUxTheme().OpenThemeData(nullptr, QStringLiteral("BUTTON")), nullptr);
    EXPECT_NE(GetUxTheme().OpenThemeData(nullptr, QStringLiteral("Window;Tab")), nullptr);
    EXPECT_EQ(GetUxTheme().OpenThemeData(nullptr, QStringLiteral("SCROLLBAR")), nullptr);
}
