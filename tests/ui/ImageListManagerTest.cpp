/*
 * Checks the shared images and theme support against fixed expectations. Image lists are fetched
 * by number from one manager, and a request that finds nothing yields a null result and a note to
 * an optional recorder. Further tests compare the pictures themselves, the choice of bitmap by
 * colour depth and theme, and the rules by which a system profile allows themes. The last one
 * samples the colour behind controls on a tab page.
 */
#include "ui/ImageListManager.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <vector>

#include "core/services/PlatformProfile.h"
#include "ui/UiHelpers.h"
#include "ui/UxTheme.h"

// A caller asking for an image that no list holds draws nothing; the recorder is how the gallery's
// checks see it.
TEST(ImageListManager, RecordsEveryImageAskedForThatNoListHolds)
{
    std::vector<std::pair<int, int>> misses;
    SetImageListMissRecorder([&misses](const SImageListMiss &miss) { misses.emplace_back(miss.list, miss.index); });
    const CImageListManager &manager = GetImageListManager();
    const CImageList *flags = manager.GetImageList(2);
    ASSERT_NE(flags, nullptr);
    // List 2 holds four images, so 3 is the last valid index and 4 the first miss.
    EXPECT_FALSE(flags->GetImage(3).isNull());
    EXPECT_TRUE(flags->GetImage(4).isNull());
    QPixmap canvas(40, 20);
    QPainter painter(&canvas);
    // Index 0 exists and leaves no record; the -1 on the next line does.
    flags->Draw(painter, 0, QPoint());
    flags->Draw(painter, -1, QPoint());
    EXPECT_EQ(manager.GetImageList(IMAGE_LIST_COUNT), nullptr);
    // The recorder refers to the local vector, so it must be removed before the test ends. The
    // request for image 5 after it shows that nothing is noted any more.
    SetImageListMissRecorder({});
    flags->GetImage(5);
    // Misses appear in the order of asking, and a list that does not exist is noted with the index
    // -1.
    const std::vector<std::pair<int, int>> expected = {{2, 4}, {2, -1}, {IMAGE_LIST_COUNT, -1}};
    EXPECT_EQ(misses, expected);
}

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
        {11, 20, 16, 9},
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
        // Adds the list number to a failure message, as the checks are the same for all rows.
        SCOPED_TRACE(e.list);
        const CImageList *list = manager.GetImageList(e.list);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetImageSize(), QSize(e.width, e.height));
        EXPECT_EQ(list->GetImageCount(), e.count);
    }
    // Valid numbers run from 0 to 24, so these are the nearest ones outside on either side.
    EXPECT_EQ(manager.GetImageList(25), nullptr);
    EXPECT_EQ(manager.GetImageList(-1), nullptr);
}

TEST(ImageListManager, ItemListHasFourSetsAndTheOverlay)
{
    const CImageList *items = GetImageListManager().GetImageList(0);
    ASSERT_NE(items, nullptr);
    // The table above gives 68 images for this list, so a set has 68 / 4 = 17. The last valid
    // index is 67, which is why 68 is null below.
    EXPECT_EQ(items->GetImageCount(), 4 * ITEM_IMAGES_PER_SET);
    // Overlay 1 of this list is its image 9; a list without that overlay answers -1.
    EXPECT_EQ(items->GetOverlayImage(1), 9);
    EXPECT_EQ(GetImageListManager().GetImageList(2)->GetOverlayImage(1), -1);
    // Images carry alpha: the corners of the user image are transparent.
    EXPECT_EQ(qAlpha(items->GetImage(0).toImage().pixel(0, 0)), 0);
    EXPECT_TRUE(items->GetImage(68).isNull());
}

// Rows tell the sub-process types and the hazard category apart by shape, not by colour alone, so
// that a user who tells few colours apart still sees which is which.
TEST(ImageListManager, SubProcessTypesAndCategoryDifferInShape)
{
    const CImageList *items = GetImageListManager().GetImageList(0);
    ASSERT_NE(items, nullptr);
    // Reduces an image to its outline: pixels with an alpha above 128 become opaque black, the
    // others fully transparent. Two images that differ only in colour then compare equal, which
    // fails the test.
    auto shape = [items](int index) {
        QImage mask = items->GetImage(index).toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x)
                mask.setPixel(x, y, qAlpha(mask.pixel(x, y)) > 128 ? 0xFF000000 : 0);
        }
        return mask;
    };
    constexpr int FIRST_SUB_PROCESS = 6, CATEGORY = 13;
    for (int a = FIRST_SUB_PROCESS; a <= CATEGORY; ++a) {
        // Starting at a + 1 compares each pair once and no image with itself: 28 pairs for the
        // eight images 6 to 13.
        for (int b = a + 1; b <= CATEGORY; ++b) {
            SCOPED_TRACE(testing::Message() << a << " against " << b);
            EXPECT_NE(shape(a), shape(b));
        }
    }
}

TEST(ImageListManager, ChoosesTheBitmapByDepthAndTheme)
{
    const auto &entries = GetImageListEntries();
    // The last argument is the colour depth and the one before it says whether themes are in use.
    // The same entry gives 299 at 8 bits and 298 at 32.
    EXPECT_EQ(ChooseImageListBitmap(entries[0], false, 8), 299);
    EXPECT_EQ(ChooseImageListBitmap(entries[0], false, 32), 298);
    EXPECT_EQ(ChooseImageListBitmap(entries[2], true, 32), 308);
    EXPECT_EQ(ChooseImageListBitmap(entries[2], true, 8), 306); // no themed low-colour bitmap
    EXPECT_EQ(ChooseImageListBitmap(entries[2], false, 32), 305);
    EXPECT_EQ(ChooseImageListBitmap(entries[16], false, 4), 25830);
}

TEST(ImageListManager, HelpImagesAndTheProgramIconExist)
{
    EXPECT_FALSE(LoadBitmapResource(183).isNull());
    EXPECT_EQ(LoadBitmapResource(292).width(), 15);
    EXPECT_FALSE(LoadIconResource(128).isNull());
    // A number with no bitmap gives a null pixmap, not a failure.
    EXPECT_TRUE(LoadBitmapResource(1).isNull());
}

TEST(UxTheme, ThemesFollowTheSystemVersionAndItsVisualStyles)
{
    struct Case
    {
        SPlatformProfile profile;
        bool xp, themed;
    };
    // Version 5.0 is too early and 5.1 is the first to pass. In the fifth row the fourth value is
    // false, which keeps the version check true but turns themes off. In the last row the first
    // value is false, and that rules out both, even with 5.1.
    const Case cases[] = {
        {{true, 5, 0, true, 32}, false, false},
        {{true, 5, 1, true, 32}, true, true},
        {{true, 5, 2, true, 32}, true, true},
        {{true, 6, 0, true, 32}, true, true},
        {{true, 6, 1, false, 32}, true, false},
        {{false, 5, 1, true, 32}, false, false},
    };
    for (const Case &c : cases) {
        // Shows the version as one number in a failure message, for example 51 for 5.1.
        SCOPED_TRACE(c.profile.majorVersion * 10 + c.profile.minorVersion);
        EXPECT_EQ(IsWindowsXPOrLater(c.profile), c.xp);
        const CUxTheme theme(c.profile);
        // Either answer alone is not enough; themes count as usable when both hold, and only then
        // does a class open.
        EXPECT_EQ(theme.ThemeIsThemeActive() && theme.ThemeIsAppThemed(), c.themed);
        EXPECT_EQ(theme.OpenThemeData(nullptr, QStringLiteral("BUTTON")) != nullptr, c.themed);
    }
}

TEST(UxTheme, ThemesAreInUseAndServeTheirClasses)
{
    EXPECT_TRUE(ThemesInUse());
    EXPECT_NE(GetUxTheme().OpenThemeData(nullptr, QStringLiteral("BUTTON")), nullptr);
    // A class list may name several classes separated by semicolons; a theme is found here, while
    // a class that is not served gives null.
    EXPECT_NE(GetUxTheme().OpenThemeData(nullptr, QStringLiteral("Window;Tab")), nullptr);
    EXPECT_EQ(GetUxTheme().OpenThemeData(nullptr, QStringLiteral("SCROLLBAR")), nullptr);
}

TEST(UiHelpers, SamplesTheTabPaneUnderControls)
{
    QWidget dialog;
    auto *tab = new QTabWidget(&dialog);
    tab->setProperty("id", 1200);
    tab->setGeometry(0, 0, 300, 200);
    auto *page = new QWidget;
    tab->addTab(page, QStringLiteral("General"));
    auto *label = new QLabel(QStringLiteral("Name"), page);
    label->setProperty("id", 1201);
    label->move(20, 20);
    dialog.resize(300, 200);
    dialog.show();
    // The keys name the controls to sample and the values receive the colours. Red is put in first
    // so that an entry which was written can be told from one left alone.
    std::map<int, QColor> colours{{1201, QColor(Qt::red)}, {4242, QColor(Qt::red)}};
    const QColor pane = GetDlgItemThemeBackgroundColor(&dialog, 1200, 0, colours);
    EXPECT_NE(colours[1201], QColor(Qt::red)); // sampled from the drawn pane
    EXPECT_EQ(colours[4242], QColor(Qt::red)); // no such control: left as it was
    // With a control number instead of 0, the call returns that control's colour, the same one
    // that is stored in the map.
    EXPECT_EQ(GetDlgItemThemeBackgroundColor(&dialog, 1200, 1201, colours), colours[1201]);
    EXPECT_TRUE(pane.isValid());
    // Without a dialog there is nothing to sample, so the palette's base colour is returned.
    EXPECT_EQ(
        GetDlgItemThemeBackgroundColor(nullptr, 1200, 1201, colours), QApplication::palette().color(QPalette::Base));
}
