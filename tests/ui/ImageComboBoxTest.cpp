/*
 * Checks a combo box whose entries carry an image number and a pointer to an object. The first
 * tests work on the entries alone: positions, sorting, and the handing over of image lists. The
 * last opens the popup and reads pixels from a picture of it, since the greyed background and the
 * images exist only as drawn.
 */
#include "ui/ImageComboBox.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"
#include "ui/ImageList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Two 16 x 16 images: red and green.
CImageList *TwoImages()
{
    QPixmap strip(32, 16);
    QPainter painter(&strip);
    painter.fillRect(0, 0, 16, 16, Qt::red);
    painter.fillRect(16, 0, 16, 16, Qt::green);
    painter.end();
    // The strip is 32 wide and each image 16, which makes two. The caller owns the list until it
    // is given to a combo box with ownership.
    return new CImageList(strip, 16, qRgb(255, 0, 255));
}

} // namespace

TEST(ImageComboBox, EntriesCarryAnImageAndAnObject)
{
    CImageComboBox combo;
    int first = 1;
    int second = 2;
    EXPECT_EQ(combo.AddItem(u"Hazard"_s, 0, &first), 0);
    EXPECT_EQ(combo.AddItem(u"Measure"_s, -1), 1);
    // Inserting at 0 moves "Hazard" to 1 and "Measure" to 2, and their images and objects must
    // move along.
    EXPECT_EQ(combo.InsertItem(0, u"Zone"_s, 1), 0);
    EXPECT_EQ(combo.GetItemImage(0), 1);
    EXPECT_EQ(combo.GetItemImage(2), -1);
    EXPECT_EQ(combo.GetItemObject(1), &first);
    EXPECT_EQ(combo.GetItemObject(0), nullptr);
    // Positions past the end or below zero give null, just like an entry without an object.
    EXPECT_EQ(combo.GetItemObject(3), nullptr);
    EXPECT_EQ(combo.GetItemObject(-1), nullptr);

    EXPECT_EQ(combo.SetItemObject(2, &second), 0);
    EXPECT_EQ(combo.GetItemObject(2), &second);
    // Setting at a bad position returns -1 and must leave the other entries alone.
    EXPECT_EQ(combo.SetItemObject(-1, &second), -1);
    EXPECT_EQ(combo.SetItemObject(3, &second), -1);
    EXPECT_EQ(combo.GetItemObject(1), &first);
}

TEST(ImageComboBox, TheImageListSetsTheHeightAndTheOneBeforeComesBack)
{
    CImageComboBox combo;
    const int textHeight = combo.GetItemHeight();
    CImageList *kept = TwoImages();
    // False leaves the list with the test, which deletes it at the end, once the combo box has let
    // go of it.
    EXPECT_EQ(combo.SetImageList(kept, false), nullptr);
    EXPECT_EQ(combo.GetItemHeight(), 16);
    // The list attached before comes back; the combo owned neither so far.
    EXPECT_EQ(combo.SetImageList(TwoImages(), true), kept);
    EXPECT_GT(textHeight, 0);
    delete kept;
}

TEST(ImageComboBox, SortedEntriesPutTheFirstAndLastTextsAtTheEnds)
{
    CImageComboBox combo;
    combo.SetSorted(true);
    combo.firstText = u"(none)"_s;
    combo.lastText = u"Other"_s;
    // Added out of order, with the last text first, so the result can come only from sorting.
    for (const QString &text : {u"Other"_s, u"Noise"_s, u"(none)"_s, u"Fire"_s, u"Pressure"_s})
        combo.AddItem(text, -1);
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    EXPECT_EQ(texts, QStringList({u"(none)"_s, u"Fire"_s, u"Noise"_s, u"Pressure"_s, u"Other"_s}));
    // The two ends outrank the alphabet: "b" comes before "a" when it is the first text, and "a"
    // after "b" when it is the last.
    EXPECT_LT(CompareImageComboTexts(u"b"_s, u"a"_s, u"b"_s, {}), 0);
    EXPECT_GT(CompareImageComboTexts(u"a"_s, u"b"_s, {}, u"a"_s), 0);
    EXPECT_EQ(CompareImageComboTexts(u"a"_s, u"a"_s, {}, {}), 0);
}

TEST(ImageComboBox, EntriesUpToTheGreyedBoundSitOnTheButtonFace)
{
    CImageComboBox combo;
    combo.SetImageList(TwoImages());
    for (int i = 0; i < 5; ++i)
        combo.AddItem(u"Entry %1"_s.arg(i), i % 2);
    // The bound is inclusive: entries 0 to 2 are greyed and entry 3 is the first plain one.
    combo.greyedBound = 2;
    combo.setCurrentIndex(4);
    combo.resize(200, 24);
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    combo.showPopup();
    QAbstractItemView *view = combo.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    combo.setCurrentIndex(4);
    // Entry 4 lies beyond the bound and is made current, to show the highlight beside the plain
    // entry 3.
    view->setCurrentIndex(view->model()->index(4, 0));
    const QImage picture = view->viewport()->grab().toImage();
    const auto background = [&](int row) {
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        // Taken two pixels from the right edge, clear of the image and the short text.
        return QColor(picture.pixel(rect.right() - 2, rect.center().y()));
    };
    const QPalette &pal = combo.palette();
    EXPECT_EQ(background(0), pal.color(QPalette::Button));
    EXPECT_EQ(background(2), pal.color(QPalette::Button));
    EXPECT_EQ(background(3), pal.color(QPalette::Base));
    EXPECT_EQ(background(4), pal.color(QPalette::Highlight));
    // The image at the entry's left edge.
    const QRect first = view->visualRect(view->model()->index(0, 0));
    // Entry 0 has image 0, the red one, and four pixels in falls within its 16.
    EXPECT_EQ(QColor(picture.pixel(first.left() + 4, first.center().y())), QColor(Qt::red));
}
