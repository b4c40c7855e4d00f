#include "ui/MaskedEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/services/LocaleService.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int IDC_TIME = 1001;
constexpr int IDC_OTHER = 1002;

// A shown dialog with a masked edit and a plain edit after it, the masked one focused.
class MaskedEditDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&m_dialog);
        auto *edit = new CMaskedEdit(&m_dialog);
        edit->setProperty("id", IDC_TIME);
        layout->addWidget(edit);
        auto *other = new QLineEdit(&m_dialog);
        other->setProperty("id", IDC_OTHER);
        layout->addWidget(other);
        m_dialog.show();
        m_dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    CMaskedEdit *Edit() { return FindControl<CMaskedEdit>(&m_dialog, IDC_TIME); }

    QDialog m_dialog;
};

} // namespace

TEST_F(MaskedEditDialog, TypingOverwritesAndSkipsTheColon)
{
    CMaskedEdit *edit = Edit();
    ASSERT_TRUE(edit);
    edit->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    FindControl<QLineEdit>(&m_dialog, IDC_OTHER)->setFocus();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
    EXPECT_EQ(edit->text(), u"__:__"_s);
    EXPECT_EQ(edit->selectedText(), u"__"_s); // the first field is selected on focus

    QTest::keyClicks(edit, u"1x2"_s);
    EXPECT_EQ(edit->text(), u"12:__"_s);
    EXPECT_EQ(edit->selectionStart(), 3);
    QTest::keyClicks(edit, u"34"_s);
    EXPECT_EQ(edit->text(), u"12:34"_s);
    EXPECT_EQ(edit->GetText(), u"1234"_s);

    // Backspace after the colon empties the digit before it.
    edit->setCursorPosition(3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), u"1_:34"_s);
    EXPECT_EQ(edit->cursorPosition(), 1);

    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), u"1_:34"_s);
    QTest::keyClick(edit, Qt::Key_End);
    EXPECT_EQ(edit->selectionStart(), 3);
    EXPECT_EQ(edit->selectedText(), u"34"_s);
}

namespace {

// The ways text reaches an edit other than typing it key by key.
void PasteWithShiftInsert(CMaskedEdit *edit, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
}

void PasteWithCtrlV(CMaskedEdit *edit, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void PasteFromTheContextMenu(CMaskedEdit *edit, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    const QPoint inside(2, edit->height() / 2);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, edit->mapToGlobal(inside));
    QApplication::sendEvent(edit, &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << "no context menu";
        return;
    }
    QAction *paste = menu->findChild<QAction *>(u"edit-paste"_s);
    if (!paste)
        ADD_FAILURE() << "no Paste in the context menu";
    else
        paste->trigger();
    menu->close();
}

// As the window system delivers a drag from another application: enter, move, drop.
void DropText(CMaskedEdit *edit, const QString &text)
{
    if (!edit->acceptDrops())
        ADD_FAILURE() << "the edit refuses drops";
    QMimeData data;
    data.setText(text);
    const QPointF at(2, edit->height() / 2.0);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
    // A move would take the text away from where it came from, though the mask may have kept none.
    EXPECT_TRUE(!drop.isAccepted() || drop.dropAction() == Qt::CopyAction);
}

// The X11 selection, pasted with the middle button. Without a selection on this platform there is
// nothing to paste, and the field must stay as it was; the test runs on a virtual X server as well
// (CMakeLists.txt), where there is one.
void PasteWithTheMiddleButton(CMaskedEdit *edit, const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        const QString before = edit->text();
        QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(2, edit->height() / 2));
        EXPECT_EQ(edit->text(), before);
        clipboard->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    clipboard->setText(text, QClipboard::Selection);
    QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(2, edit->height() / 2));
}

void CommitFromAnInputMethod(CMaskedEdit *edit, const QString &text)
{
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

struct SPasteRoute
{
    const char *label;
    void (*paste)(CMaskedEdit *, const QString &);
};

const SPasteRoute kPasteRoutes[] = {
    {"shift_insert", &PasteWithShiftInsert},
    {"ctrl_v", &PasteWithCtrlV},
    {"context_menu", &PasteFromTheContextMenu},
    {"drop", &DropText},
    {"input_method", &CommitFromAnInputMethod},
    {"middle_button", &PasteWithTheMiddleButton},
};

} // namespace

// Whichever way text arrives, it goes through the mask as typing does: what the field shows is what
// GetText returns.
TEST_F(MaskedEditDialog, PastedTextGoesThroughTheMask)
{
    const struct
    {
        QString pasted, display, text;
    } cases[] = {
        {u"12:34"_s, u"12:34"_s, u"1234"_s},
        {u"hello"_s, u"__:__"_s, QString()},
        {u"9a8"_s, u"98:__"_s, u"98"_s},
    };
    for (const SPasteRoute &route : kPasteRoutes) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(route.label) + " " + c.pasted.toStdString());
            CMaskedEdit *edit = Edit();
            ASSERT_TRUE(edit);
            edit->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
            edit->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));
            edit->SelectField(0);
            route.paste(edit, c.pasted);
            EXPECT_EQ(edit->text(), c.display);
            EXPECT_EQ(edit->GetText(), c.text);
        }
    }
}

TEST_F(MaskedEditDialog, EnterWalksTheFieldsThenLeaves)
{
    CMaskedEdit *edit = Edit();
    ASSERT_TRUE(edit);
    edit->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 1000));

    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectionStart(), 3);
    QTest::keyClick(edit, Qt::Key_Return);
    auto *other = FindControl<QLineEdit>(&m_dialog, IDC_OTHER);
    EXPECT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 1000));
    EXPECT_TRUE(m_dialog.isVisible()); // Enter never reached the dialog
}

TEST_F(MaskedEditDialog, NumberModeStartsWithZeroAndTakesOneSeparator)
{
    CScopedLocaleService locale; // decimal separator ","
    auto *edit = new CMaskedEdit(&m_dialog);
    edit->SetSeparatorMode(1);
    edit->show();
    edit->setFocus();
    QTest::keyClicks(edit, u",a5,:7"_s);
    EXPECT_EQ(edit->text(), u"0,57"_s);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), u"0,5"_s);
}
