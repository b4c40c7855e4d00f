/*
 * Checks the font holder that keeps a LOGFONT and a text colour together, turns them into a string
 * and back, and derives a QFont from them. The string lists the LOGFONT fields in their order,
 * then the face name and the colour. RunChooseFont() works the modal font dialog from a timer, and
 * the tests compare the holder before and after OK or Cancel.
 */
#include "ui/LogFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/services/Prompt.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "ui/FontDlg.h"

using namespace Qt::Literals::StringLiterals;

TEST(LogFont, DefaultIsTwelvePixelTimesNewRoman)
{
    const CLogFont holder;
    EXPECT_EQ(holder.ToString(), u"-12,0,0,0,400,0,0,0,0,0,0,2,18,Times New Roman,0"_s);
    const QFont &font = holder.GetFont();
    EXPECT_EQ(font.pixelSize(), 12);
    EXPECT_EQ(font.family(), u"Times New Roman"_s);
    EXPECT_EQ(font.weight(), QFont::Normal);
    // The style hint comes from the pitch and family field: 18 is 0x12, whose high digit is the
    // roman family. The 34 used below is 0x22, the swiss family, and gives SansSerif.
    EXPECT_EQ(font.styleHint(), QFont::Serif);
    EXPECT_FALSE(font.italic());
}

TEST(LogFont, FromStringRecreatesTheFontAndKeepsTheColour)
{
    CLogFont holder;
    holder.FromString(u"-20,0,0,0,700,1,1,0,0,0,0,2,34,DejaVu Sans,16711680"_s);
    const QFont &font = holder.GetFont();
    // A negative height is the character height itself, so -20 gives exactly 20 pixels.
    EXPECT_EQ(font.pixelSize(), 20);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    // 16711680 is 0xFF0000, and the high byte is blue in this layout.
    EXPECT_EQ(holder.GetQColor(), QColor(0, 0, 255)); // 0x00BBGGRR

    // A positive height is the cell's: the characters come out smaller.
    holder.FromString(u"20,0,0,0,400,0,0,0,0,0,0,2,34,DejaVu Sans,0"_s);
    EXPECT_GT(holder.GetFont().pixelSize(), 0);
    EXPECT_LE(holder.GetFont().pixelSize(), 20);
    EXPECT_EQ(holder.GetTextColor(), 0u);

    LOGFONT longFace = DefaultLogFont();
    longFace.lfFaceName = QString(40, u'x');
    holder.SetLogFont(longFace);
    // A LOGFONT face name has room for 32 characters including the terminator, so 31 of the 40
    // remain.
    EXPECT_EQ(holder.GetLogFont().lfFaceName, QString(31, u'x'));
}

namespace {

// Runs ChooseFont on holder; act works in the open dialog and closes it.
template <typename Act>
int RunChooseFont(CLogFont &holder, int minPoints, int maxPoints, Act act)
{
    // ChooseFont() blocks until the dialog closes, so the timer is set first and fires inside the
    // dialog's event loop. If act left the dialog open, the call would not return.
    QTimer::singleShot(0, [act] {
        auto *dialog = qobject_cast<CFontDlg *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no font dialog";
            return;
        }
        act(*dialog);
    });
    return holder.ChooseFont(nullptr, nullptr, minPoints, maxPoints);
}

} // namespace

TEST(LogFont, ChooseFontTakesTheChoiceOnOk)
{
    CLogFont holder;
    const int answer = RunChooseFont(holder, 8, 16, [](CFontDlg &dialog) {
        auto *size = FindControl<QSpinBox>(&dialog, CFontDlg::IDC_SIZE);
        auto *style = FindControl<QComboBox>(&dialog, CFontDlg::IDC_STYLE);
        auto *color = FindControl<QComboBox>(&dialog, CFontDlg::IDC_COLOR);
        auto *underline = FindControl<QCheckBox>(&dialog, CFontDlg::IDC_UNDERLINE);
        if (!size || !style || !color || !underline) {
            ADD_FAILURE() << "a control is missing";
            // Still closes the dialog, since ChooseFont() would otherwise keep waiting.
            return dialog.reject();
        }
        EXPECT_EQ(size->minimum(), 8);
        EXPECT_EQ(size->maximum(), 16);
        size->setValue(40); // held to the limit
        // Entry 3 is the bold italic one, as the weight of 700 and the italic flag show below.
        style->setCurrentIndex(3);
        color->setCurrentIndex(color->findText(u"Red"_s));
        QTest::keyClick(underline, Qt::Key_Space);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(answer, PromptButtons::IDOK);
    const LOGFONT &font = holder.GetLogFont();
    EXPECT_EQ(font.lfHeight, PointsToLogFontHeight(16));
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfQuality, 2); // what the dialog does not show is kept
    EXPECT_EQ(holder.GetTextColor(), 0x0000FFu);
}

TEST(LogFont, CancelledDialogChangesNothing)
{
    CLogFont holder;
    const QString before = holder.ToString();
    const int answer = RunChooseFont(holder, -1, -1, [](CFontDlg &dialog) {
        // Changes something before Escape, so that there is a choice to discard.
        if (auto *style = FindControl<QComboBox>(&dialog, CFontDlg::IDC_STYLE))
            style->setCurrentIndex(2);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, PromptButtons::IDCANCEL);
    // The string holds the font fields and the colour, so one comparison covers both.
    EXPECT_EQ(holder.ToString(), before);
}
