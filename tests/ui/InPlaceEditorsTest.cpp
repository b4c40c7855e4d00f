/*
 * Drives the in-place text and combo editors with synthetic keys, clicks and focus changes, and
 * checks what they report when they end. The fixture's Edit() opens a text editor over a plain
 * widget that plays the list, and its connection copies the end notice into m_ended and m_data for
 * the tests to read. Editors go away through the event loop, so the tests hold them in a QPointer
 * and wait for it to clear before counting notices. The combo test keeps its own record, and the
 * last test measures both editors inside a real QTreeWidget.
 */
#include "ui/InPlaceEditors.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One end notice as the tests compare it. An empty optional means the edit was cancelled, which
// differs from an edit that ended with an empty string.
struct SEnded
{
    int row = -1;
    int column = -1;
    std::optional<QString> text;
};

// A shown dialog with a 300 x 200 "list" that takes the focus and a plain edit beside it.
class InPlaceEditors : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog.resize(420, 220);
        m_list = new QWidget(&m_dialog);
        m_list->setGeometry(0, 0, 300, 200);
        m_list->setFocusPolicy(Qt::StrongFocus);
        m_other = new QLineEdit(&m_dialog);
        m_other->setGeometry(310, 0, 100, 24);
        m_dialog.show();
        QApplication::setActiveWindow(&m_dialog);
        // Losing the focus ends an edit, so the window has to be active before an editor opens. A
        // fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    // Opens an editor for row 3, column 2 that carries 77 as its data, and returns it once it has
    // the focus. The cell is given in the list's coordinates.
    CInPlaceEdit *Edit(const QString &text, QRect cell = QRect(100, 40, 60, 20))
    {
        auto *edit = new CInPlaceEdit(3, 2, text, 77, m_list, cell);
        // The editor is also the connection's context, so the connection ends with it. Notices are
        // appended, not overwritten, so a second report would show as a size of 2.
        QObject::connect(edit,
            &CInPlaceEdit::editEnded,
            edit,
            [this](int row, int column, const std::optional<QString> &text, const QVariant &data) {
                m_ended.push_back({row, column, text});
                m_data = data;
            });
        // EXPECT rather than ASSERT: the fatal macros return without a value and so do not compile
        // in a function that returns a pointer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
        return edit;
    }

    QDialog m_dialog;
    QWidget *m_list = nullptr;
    QLineEdit *m_other = nullptr;
    std::vector<SEnded> m_ended;
    QVariant m_data;
};

} // namespace

TEST_F(InPlaceEditors, EnterReportsTheTextOnceAndTheEditorGoes)
{
    QPointer<CInPlaceEdit> edit = Edit(u"Guard"_s);
    // Nothing is selected or deleted first, so the expected "Fence" instead of "GuardFence" means
    // that typing replaces the initial text.
    QTest::keyClicks(edit, u"Fence"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    // Deletion also takes the focus away from the editor. Waiting for it before counting means
    // that a second notice from that loss of focus would already be in m_ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.isNull(); }));
    ASSERT_EQ(m_ended.size(), 1u);
    EXPECT_EQ(m_ended[0].row, 3);
    EXPECT_EQ(m_ended[0].column, 2);
    EXPECT_EQ(m_ended[0].text, std::optional<QString>(u"Fence"_s));
    EXPECT_EQ(m_data, QVariant(77));
    EXPECT_TRUE(m_list->hasFocus());
}

TEST_F(InPlaceEditors, EscapeReportsNoText)
{
    QPointer<CInPlaceEdit> edit = Edit(u"Guard"_s);
    QTest::keyClicks(edit, u"X"_s);
    QTest::keyClick(edit, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.isNull(); }));
    ASSERT_EQ(m_ended.size(), 1u);
    // Neither the typed "X" nor the old "Guard" is handed back, so a receiver can tell cancelling
    // from confirming unchanged text.
    EXPECT_EQ(m_ended[0].text, std::nullopt);
}

TEST_F(InPlaceEditors, AClickElsewhereEndsTheEditExactlyOnce)
{
    QPointer<CInPlaceEdit> edit = Edit(u"Guard"_s);
    QTest::mouseClick(m_other, Qt::LeftButton);
    // Sets the focus explicitly, so that the editor loses it whatever the click alone did. The
    // later move to m_list must not add another notice.
    m_other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.isNull(); }));
    m_list->setFocus();
    EXPECT_EQ(m_ended.size(), 1u);
}

TEST_F(InPlaceEditors, TheEditGrowsWithItsTextUpToTheListsEdge)
{
    CInPlaceEdit *edit = Edit(QString());
    QTest::keyClicks(edit, u"A longer text"_s);
    EXPECT_GT(edit->width(), 60);
    // QRect::right() is left + width - 1, so for the 300 wide list the limit is x = 299.
    EXPECT_LE(edit->geometry().right(), m_list->rect().right());
    QTest::keyClicks(edit, u" that goes on and on and on past the right edge of the list"_s);
    EXPECT_EQ(edit->geometry().right(), m_list->rect().right());
    // Ends the edit while the records still exist: m_ended and m_data are declared after m_dialog
    // and so are destroyed before it and its child widgets.
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST_F(InPlaceEditors, TheEditsOwnKeysStayInTheEditorAndCommandKeysReachTheWindow)
{
    // Counts by key text. An action that did not fire has no entry at all, so comparing whole maps
    // also proves that copy, paste, undo and delete stayed in the editor.
    std::map<QString, int> triggered;
    for (const QString &keys : {u"Ctrl+C"_s, u"Ctrl+V"_s, u"Ctrl+Z"_s, u"Del"_s, u"Ctrl+S"_s}) {
        auto *action = new QAction(&m_dialog);
        action->setShortcut(QKeySequence(keys));
        m_dialog.addAction(action);
        QObject::connect(action, &QAction::triggered, [&triggered, keys] { ++triggered[keys]; });
    }
    QPointer<CInPlaceEdit> edit = Edit(u"Guard"_s);
    // Sent to whichever widget has the focus, as a keyboard would, so the keys would go elsewhere
    // if the editor had lost it.
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_V, Qt::Key_Z, Qt::Key_S})
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    // Ctrl+S saves: the window's command takes the editor's text, the editor only passes the key on.
    EXPECT_EQ(triggered, (std::map<QString, int>{{u"Ctrl+S"_s, 1}}));
    EXPECT_FALSE(edit.isNull());
    QTest::keyClick(edit, Qt::Key_Escape);
}

TEST_F(InPlaceEditors, TheComboReportsTheChosenEntryOrNothing)
{
    std::vector<std::optional<QString>> texts;
    // Opens a fresh combo over the same cell. All four editors append to the one texts vector, so
    // the expected sizes below run 1, 2, 2, 3.
    const auto combo = [&] {
        auto *editor = new CInPlaceCombo(1, 4, {u"Low"_s, u"Medium"_s, u"High"_s}, m_list, QRect(100, 40, 100, 20));
        QObject::connect(editor, &CInPlaceCombo::editEnded, [&](int, int, const std::optional<QString> &text, void *) {
            texts.push_back(text);
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->hasFocus(); }));
        return QPointer<CInPlaceCombo>(editor);
    };

    QPointer<CInPlaceCombo> chosen = combo();
    // One step down from "Low" gives "Medium".
    QTest::keyClick(chosen, Qt::Key_Down);
    QTest::keyClick(chosen, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.isNull(); }));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], std::optional<QString>(u"Medium"_s));

    QPointer<CInPlaceCombo> cancelled = combo();
    QTest::keyClick(cancelled, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled.isNull(); }));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], std::nullopt);

    QPointer<CInPlaceCombo> none = combo();
    // With no current entry Enter closes the editor without a notice, so the count stays at 2.
    // Escape, in contrast, does send one, with no text.
    none->setCurrentIndex(-1);
    QTest::keyClick(none, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return none.isNull(); }));
    EXPECT_EQ(texts.size(), 2u);

    // An entry chosen in the open list is the one reported.
    QPointer<CInPlaceCombo> picked = combo();
    picked->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picked->view()->isVisible(); }));
    // While the list is open the keys belong to its view, so both the choice and Enter go there.
    // Row 2 is "High".
    picked->view()->setCurrentIndex(picked->model()->index(2, 0));
    QTest::keyClick(picked->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return picked.isNull(); }));
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], std::optional<QString>(u"High"_s));
}

namespace {

// The room a cell editor's style gives its text, in the editor's coordinates.
QRect TextRoom(QWidget *editor)
{
    // Callers pass a combo or a line edit; whatever is not a combo is handled as a line edit.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // initFrom() copies just the general widget state, so the frame and editable flags, which
        // the style needs to place the text, are set by hand.
        option.frame = combo->hasFrame();
        option.editable = combo->isEditable();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    auto *edit = qobject_cast<QLineEdit *>(editor);
    QStyleOptionFrame option;
    option.initFrom(edit);
    // A frameless edit gets a line width of 0; otherwise the style would take off room for a frame
    // that is not drawn.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    return edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
}

} // namespace

// Over a list's rows as they are, each editor keeps to its cell's row and is tall enough for its text.
TEST(InPlaceEditorsInAList, FitTheirRowAndShowTheirTextWhole)
{
    QTreeWidget list;
    list.setRootIsDecorated(false);
    list.setHeaderLabels({u"Hazard"_s, u"Severity"_s, u"Measure"_s});
    for (const QString &name : {u"Crushing"_s, u"Cutting"_s, u"Noise"_s})
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{name, u"High"_s, u"Guard"_s}));
    list.resize(380, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QWidget *viewport = list.viewport();
    // Row 1 is "Cutting". visualRect() answers in viewport coordinates, which is why the editors
    // are created on the viewport and not on the list itself.
    const QRect editCell = list.visualRect(list.model()->index(1, 2));
    const QRect comboCell = list.visualRect(list.model()->index(1, 1));
    QPointer<CInPlaceEdit> edit = new CInPlaceEdit(1, 2, u"Fixed guard"_s, {}, viewport, editCell);
    for (const auto &[editor, cell] : {std::pair<QWidget *, QRect>{edit, editCell},
             std::pair<QWidget *, QRect>{
                 new CInPlaceCombo(1, 1, {u"Low"_s, u"High"_s}, viewport, comboCell), comboCell}}) {
        SCOPED_TRACE(editor->metaObject()->className());
        // Just the top and bottom are held to the cell; the width is left open because an editor
        // may grow sideways.
        EXPECT_GE(editor->geometry().top(), cell.top());
        EXPECT_LE(editor->geometry().bottom(), cell.bottom());
        EXPECT_GE(TextRoom(editor).height(), editor->fontMetrics().height());
    }
}
