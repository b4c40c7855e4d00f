#include "scenes/DialogFit.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void Show(QWidget &window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
}

QString Found(const QWidget &window)
{
    return DialogLargerThan(window, SMALL_SCREEN_AREA, WINDOW_FRAME).join(u'\n');
}

// A dialog fits while its smallest size with the frame stays within 960 x 704, whatever size it is shown
// at; one pixel more either way is named with the sizes.
TEST(DialogFit, NamesADialogWhoseSmallestSizeWithTheFrameExceedsTheArea)
{
    struct SCase
    {
        QSize fixed;
        bool fits;
    };
    for (const SCase &c : {SCase{{956, 672}, true}, SCase{{957, 672}, false}, SCase{{956, 673}, false}}) {
        QDialog dialog;
        dialog.setWindowTitle(u"Options"_s);
        auto *layout = new QVBoxLayout(&dialog);
        auto *content = new QWidget;
        content->setMinimumSize(c.fixed - QSize(2 * 9, 2 * 9));
        layout->setContentsMargins(9, 9, 9, 9);
        layout->addWidget(content);
        Show(dialog);
        const QString found = Found(dialog);
        EXPECT_EQ(found.isEmpty(), c.fits)
            << c.fixed.width() << " x " << c.fixed.height() << ": " << found.toStdString();
        if (!c.fits) {
            EXPECT_EQ(found,
                u"QDialog \"Options\": smallest %1 x %2, with the frame %3 x %4, larger than 960 x 704"_s
                    .arg(c.fixed.width())
                    .arg(c.fixed.height())
                    .arg(c.fixed.width() + 4)
                    .arg(c.fixed.height() + 32));
        }
    }
}

// Shown larger than the area, a dialog that may shrink fits; a window that is no dialog is not checked
// here.
TEST(DialogFit, ChecksTheSmallestSizeOfDialogsOnly)
{
    QDialog roomy;
    auto *layout = new QVBoxLayout(&roomy);
    layout->addWidget(new QLabel(u"Name"_s));
    roomy.resize(1200, 900);
    Show(roomy);
    EXPECT_EQ(Found(roomy), QString());

    QWidget page;
    page.setMinimumSize(2000, 1000);
    Show(page);
    EXPECT_EQ(Found(page), QString());

    // Controls placed by hand: the window's own minimum counts, not the size it opens at.
    QDialog placed;
    (new QLabel(u"Name"_s, &placed))->setGeometry(10, 10, 1100, 20);
    placed.resize(1200, 900);
    Show(placed);
    EXPECT_EQ(Found(placed), QString());
    placed.setMinimumSize(1000, 600);
    EXPECT_TRUE(Found(placed).startsWith(u"QDialog \"\": smallest 1000 x 600,"_s)) << Found(placed).toStdString();
}

// Wrapped text counts at the widest width the area leaves: a long text that fits there fits, one that is
// taller than the area even there does not.
TEST(DialogFit, MeasuresWrappedTextAtTheWidestWidthTheAreaLeaves)
{
    const QString sentence = u"The quick brown fox jumps over the lazy dog again and again. "_s;
    for (const auto &[repeats, fits] : {std::pair{40, true}, std::pair{2000, false}}) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *label = new QLabel(sentence.repeated(repeats));
        label->setWordWrap(true);
        layout->addWidget(label);
        Show(dialog);
        EXPECT_EQ(Found(dialog).isEmpty(), fits) << repeats << ": " << Found(dialog).toStdString();
    }
}

} // namespace
