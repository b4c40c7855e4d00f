// The assessment grid from the keyboard: scoring and editing, typed characters and the sheet's pages.
#include <cstdlib>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "assessment/AssessColumnRegistry.h"
#include "base/Codec.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/services/StringTable.h"
#include "platform/grid/GridCellRules.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/assessment/AssessmentPageFixture.h"
#include "tests/support/BalloonWatch.h"
#include "tests/support/FindControl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TimedTyping.h"
#include "workspace/QuillestraPropertySheet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST_F(AssessmentPage, ScoresAndEditsFromTheKeyboard)
{
    ShowPage();
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    const CRiskModelBase *model = doc.GetRiskModel();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    const int factorCol = page.Core().FindColumn(AssessColumn::INITIAL_FACTOR_1);
    ASSERT_GT(factorCol, 0);
    ASSERT_TRUE(grid.SetCurrentCell(1, factorCol));
    view.setFocus();

    // Alt+Down opens the list; a choice in it writes the hazard at once, Enter stores the cell.
    QTest::keyClick(&view, Qt::Key_Down, Qt::AltModifier);
    auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
    const int choice = combo->currentIndex() == 0 ? 1 : 0;
    combo->view()->setCurrentIndex(combo->model()->index(choice, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(hazard->m_initialLevels[0], model->GetLevelIndex(1, 1, choice));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(grid.IsInUserEdit());
    EXPECT_EQ(grid.GetValue(1, factorCol), QString::number(choice));

    // Right moves on to the next column (Tab leaves the grid for the pane under it).
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Right);
    int row = 0;
    int col = 0;
    grid.GetCurrentCell(&row, &col);
    EXPECT_EQ(row, 1);
    EXPECT_GT(col, factorCol);

    // Typing replaces a text cell's text and reaches the hazard; Escape takes it all back.
    const int commentsCol = page.Core().FindColumn(AssessColumn::COMMENTS);
    const QString comments = hazard->m_comments;
    ASSERT_TRUE(grid.SetCurrentCell(1, commentsCol));
    view.setFocus();
    QTest::keyClicks(&view, u"x"_s);
    auto *edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, u"y"_s);
    EXPECT_EQ(edit->text(), u"xy"_s);
    EXPECT_EQ(hazard->m_comments, u"xy"_s);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(hazard->m_comments, comments);
    EXPECT_EQ(grid.GetValue(1, commentsCol), comments);

    // F2 opens it with its text; Enter stores the change.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), comments);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, u"!"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(hazard->m_comments, comments + u"!"_s);
    EXPECT_EQ(grid.GetValue(1, commentsCol), comments + u"!"_s);
}

// A typed character starts the edit of the current cell with it: a text cell takes it, a list cell
// chooses its first entry that starts with it, and any other cell ignores it. It never moves the
// current cell, as a search through the column would.
TEST_F(AssessmentPage, ATypedCharacterStartsTheEditOfTheCurrentCellAndNeverMovesIt)
{
    ShowPage();
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    const auto shown = [&view](int row, int col) {
        return view.Model().data(view.Model().IndexOfCell(row, col)).toString();
    };
    const auto FirstLetter = [](const QString &text) { return text.isEmpty() ? QChar() : text.at(0).toLower(); };
    const auto current = [&grid] {
        int row = 0;
        int col = 0;
        grid.GetCurrentCell(&row, &col);
        return std::pair(row, col);
    };

    // A list cell whose column shows, in another row, an entry that differs from its own.
    const int factorCol = page.Core().FindColumn(AssessColumn::INITIAL_FACTOR_1);
    ASSERT_GT(factorCol, 0);
    int row = 0;
    QChar letter;
    for (int r = 1; r <= grid.GetRowCount() && letter.isNull(); ++r) {
        for (int other = 1; other <= grid.GetRowCount() && page.Core().GetRowRecord(r)->hazard; ++other) {
            const QString text = shown(other, factorCol);
            if (!text.isEmpty() && text.at(0).toLower() != FirstLetter(shown(r, factorCol))) {
                row = r;
                letter = text.at(0).toLower();
                break;
            }
        }
    }
    ASSERT_GT(row, 0) << "the sample scores its hazards with different levels";
    CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;
    ASSERT_TRUE(grid.SetCurrentCell(row, factorCol));
    view.setFocus();
    QTest::keyClick(&view, letter.toLatin1());
    EXPECT_EQ(current(), std::pair(row, factorCol));
    auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(combo, nullptr);
    int first = 0;
    while (first < combo->count() && !combo->itemText(first).startsWith(letter, Qt::CaseInsensitive))
        ++first;
    ASSERT_LT(first, combo->count());
    EXPECT_EQ(combo->currentIndex(), first);
    EXPECT_EQ(hazard->m_initialLevels[0], doc.GetRiskModel()->GetLevelIndex(1, 1, first)) << "scored at once";
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(grid.GetValue(row, factorCol), QString::number(first));
    EXPECT_EQ(current(), std::pair(row, factorCol));

    // A text cell takes the character in place of its text.
    const int commentsCol = page.Core().FindColumn(AssessColumn::COMMENTS);
    ASSERT_TRUE(grid.SetCurrentCell(row, commentsCol));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_C);
    EXPECT_EQ(current(), std::pair(row, commentsCol));
    auto *edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), u"c"_s);
    EXPECT_EQ(hazard->m_comments, u"c"_s);
    QTest::keyClick(edit, Qt::Key_Escape);

    // A read-only cell, typed the first letter of another row's text: nothing opens and nothing moves.
    const int hazardCol = page.Core().FindColumn(AssessColumn::HAZARD);
    ASSERT_TRUE(grid.SetCurrentCell(row, hazardCol));
    ASSERT_FALSE(grid.IsCellEditable(row, hazardCol));
    QChar other;
    for (int r = 1; r <= grid.GetRowCount() && other.isNull(); ++r) {
        const QString text = shown(r, hazardCol);
        if (!text.isEmpty() && text.at(0).toLower() != FirstLetter(shown(row, hazardCol)))
            other = text.at(0).toLower();
    }
    ASSERT_FALSE(other.isNull());
    ASSERT_TRUE(QTest::qWaitFor([&view] { return !view.Delegate().GetActiveEditor(); }, 2000));
    view.setFocus();
    QTest::keyClick(&view, other.toLatin1());
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(current(), std::pair(row, hazardCol));
    EXPECT_EQ(view.Delegate().GetActiveEditor(), nullptr);
    EXPECT_FALSE(grid.IsInUserEdit());
}

namespace {

// Types keys at an ordinary speed, each to whatever has the focus: every one must reach the grid or
// its open editor.
void TypeIntoGrid(CGridView &view, const QString &keys)
{
    for (const QPointer<QWidget> &target : TypeAtSpeed(keys, 20)) {
        EXPECT_TRUE(target && (target == &view || target == view.Delegate().GetActiveEditor()))
            << "a key went past the grid";
    }
}

} // namespace

// Typed at an ordinary speed, a character the file cannot store is told beside the cell and the keys
// after it go on into the cell's editor, which stays open: a refused first key leaves the Person
// Responsible whole and selected for the next keys to replace, and in a Cause opened with F2 the keys
// go on at the cursor. The hazard and the grid get what the editor shows; no message takes the keys.
TEST_F(AssessmentPage, KeysAfterARefusedCharacterGoOnIntoTheCell)
{
    ShowPage();
    CBalloonWatch balloons;
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);

    const int personCol = page.Core().FindColumn(AssessColumn::PERSON);
    ASSERT_TRUE(grid.SetCurrentCell(1, personCol));
    view.setFocus();
    TypeIntoGrid(view, u"Łukasz Wróbel"_s);
    auto *edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr) << "the editor stays open under the notice";
    EXPECT_EQ(edit->text(), u"ukasz Wróbel"_s);
    EXPECT_EQ(balloons.Shown(), 1);
    EXPECT_TRUE(balloons.Text().contains(u"Ł"_s)) << balloons.Text().toStdString();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(hazard->m_personResponsible, u"ukasz Wróbel"_s);
    EXPECT_EQ(grid.GetValue(1, personCol), u"ukasz Wróbel"_s);

    const int causeCol = page.Core().FindColumn(AssessColumn::CAUSE);
    ASSERT_TRUE(grid.SetCurrentCell(1, causeCol));
    const QString cause = hazard->m_cause;
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_End);
    TypeIntoGrid(view, u" cabŁle"_s);
    ASSERT_EQ(view.Delegate().GetActiveEditor(), edit);
    EXPECT_EQ(edit->text(), cause + u" cable"_s);
    EXPECT_EQ(balloons.Shown(), 2);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(hazard->m_cause, cause + u" cable"_s);
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}

// A paste without an open editor and a date the cell cannot read are told beside the cell, never in a
// message box: the grid keeps the focus, and the keys typed after go on into it.
TEST_F(AssessmentPage, APasteOrABadDateIsToldBesideTheCell)
{
    ShowPage();
    CBalloonWatch balloons;
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    // Typed at an ordinary speed right after the notice, ending with Enter: what the cell then holds.
    const auto typeAfterTheNotice = [&](int col, const QString &keys) {
        TypeIntoGrid(view, keys);
        if (QWidget *editor = view.Delegate().GetActiveEditor())
            QTest::keyClick(editor, Qt::Key_Return);
        return grid.GetValue(1, col);
    };
    const auto toldBesideTheGrid = [&](const QString &told) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return balloons.Up() != nullptr; }));
        EXPECT_TRUE(balloons.Up() && balloons.Up()->GetField() == &view);
        EXPECT_TRUE(balloons.Text().contains(told)) << balloons.Text().toStdString();
        if (const CBalloonTip *balloon = balloons.Up()) {
            // It points at the cell: it stands just below it, or just above it where the screen ends.
            const QRect cell = view.visualRect(view.currentIndex());
            const QRect shown(view.viewport()->mapToGlobal(cell.topLeft()), cell.size());
            const QRect tip = balloon->geometry();
            EXPECT_TRUE(std::abs(tip.top() - shown.bottom()) <= 4 || std::abs(tip.bottom() - shown.top()) <= 4)
                << tip.top() << " " << tip.bottom() << " cell " << shown.top() << " " << shown.bottom();
        }
        EXPECT_EQ(QApplication::focusWidget(), &view);
    };

    const int personCol = page.Core().FindColumn(AssessColumn::PERSON);
    ASSERT_TRUE(grid.SetCurrentCell(1, personCol));
    view.setFocus();
    QApplication::clipboard()->setText(u"Łukasz Wróbel"_s);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hazard->m_personResponsible, u"ukasz Wróbel"_s);
    toldBesideTheGrid(u"Ł"_s);
    EXPECT_EQ(typeAfterTheNotice(personCol, u"Jan"_s), u"Jan"_s);

    const int statusCol = page.Core().FindColumn(AssessColumn::STATUS);
    ASSERT_TRUE(grid.SetCurrentCell(1, statusCol));
    QApplication::clipboard()->setText(u"Complete"_s);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    const int dateCol = page.Core().FindColumn(AssessColumn::DATE);
    ASSERT_TRUE(grid.IsCellEditable(1, dateCol));
    ASSERT_TRUE(grid.SetCurrentCell(1, dateCol));
    view.setFocus();
    const QString before = grid.GetValue(1, dateCol);
    EXPECT_EQ(typeAfterTheNotice(dateCol, u"99"_s), before) << "no date: the cell keeps its value";
    toldBesideTheGrid(FormatResString(62621, {DateFormText(), QString()}).section(u',', 0, 0));
    EXPECT_EQ(typeAfterTheNotice(dateCol, u"1"_s), before) << "the keys after the notice opened the cell again";
    EXPECT_TRUE(prompt->GetShown().isEmpty());
}

// A paste cut to the cell's room tells the characters it kept, which the user can count, not the cell's
// limit in bytes; one character or none is said as such, and so is one character left out.
TEST_F(AssessmentPage, APasteCutToTheCellTellsTheCharactersItKept)
{
    ShowPage();
    CBalloonWatch balloons;
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    const int personCol = page.Core().FindColumn(AssessColumn::PERSON);
    const int limit = GetAssessColumnRegistry().GetMaxLength(AssessColumn::PERSON);
    ASSERT_GT(limit, 3);
    const struct
    {
        int codePage;
        QString pasted;
        QString stored;
        QString told;
    } cases[] = {
        {932, QString(limit, u'プ'), QString(limit / 2, u'プ'), FormatResString(62620, {QString::number(limit / 2)})},
        {932,
            u'a' + QString(limit, u'プ'),
            u'a' + QString((limit - 1) / 2, u'プ'),
            FormatResString(62620, {QString::number(1 + (limit - 1) / 2)})},
        {1252,
            QString(limit - 1, u'x') + u"yz"_s,
            QString(limit - 1, u'x') + u'y',
            FormatResString(62620, {QString::number(limit)})},
        {1252, u"Łukasz"_s, u"ukasz"_s, u"The file cannot store the character Ł, so it was left out."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted.left(8).toStdString());
        const CScopedAnsiCodePage codePage(c.codePage);
        if (CBalloonTip *up = balloons.Up())
            up->Dismiss();
        ASSERT_TRUE(grid.SetCurrentCell(1, personCol));
        view.setFocus();
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(grid.GetValue(1, personCol), c.stored);
        ASSERT_TRUE(QTest::qWaitFor([&] { return balloons.Up() != nullptr; }));
        EXPECT_EQ(balloons.Text(), c.told);
    }
    EXPECT_EQ(FormatResString(62620, {u"2"_s}),
        u"Only the first 2 characters of the pasted text were kept: this cell has no room for more."_s);
}

// Ctrl+Tab and Ctrl+Shift+Tab on the grid switch the sheet's pages, as they do anywhere on the sheet;
// the grid's current cell stays, and so does what was typed into an open cell.
TEST_F(AssessmentPage, CtrlTabOnTheGridSwitchesTheSheetsPage)
{
    ShowPage();
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    const int commentsCol = page.Core().FindColumn(AssessColumn::COMMENTS);
    ASSERT_TRUE(grid.SetCurrentCell(1, commentsCol));
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } keys[] = {
        {Qt::Key_Tab, Qt::ControlModifier, 2},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
    };
    for (const auto &k : keys) {
        SCOPED_TRACE(k.page);
        sheet.setCurrentIndex(1);
        view.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&view] { return view.hasFocus(); }));
        QTest::keyClick(&view, Qt::Key(k.key), k.modifiers);
        EXPECT_EQ(sheet.currentIndex(), k.page);
        int row = 0;
        int col = 0;
        grid.GetCurrentCell(&row, &col);
        EXPECT_EQ(row, 1);
        EXPECT_EQ(col, commentsCol);
    }

    // While a cell is edited too: the edit is kept.
    sheet.setCurrentIndex(1);
    view.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&view] { return view.hasFocus(); }));
    QTest::keyClick(&view, Qt::Key_C);
    auto *edit = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(sheet.currentIndex(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&grid] { return !grid.IsInUserEdit(); }, 2000));
    EXPECT_EQ(grid.GetValue(1, commentsCol), u"c"_s);
}

// Tab and Shift+Tab in an open cell store it and leave the grid, as they leave it from a cell that is
// not open: they neither open the next cell nor keep the focus in the grid.
TEST_F(AssessmentPage, TabInAnOpenCellStoresItAndLeavesTheGrid)
{
    ShowPage();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    CGridView &view = page.GridView();
    CGridCore &grid = view.Grid();
    CHazardInfo *hazard = page.Core().GetRowRecord(1)->hazard;
    ASSERT_NE(hazard, nullptr);
    const int commentsCol = page.Core().FindColumn(AssessColumn::COMMENTS);
    const int statusCol = page.Core().FindColumn(AssessColumn::STATUS);
    const int measuresCol = page.Core().FindColumn(AssessColumn::MEASURES);
    const struct
    {
        int col;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {commentsCol, Qt::Key_Tab, Qt::NoModifier},
        {commentsCol, Qt::Key_Backtab, Qt::ShiftModifier},
        {statusCol, Qt::Key_Tab, Qt::NoModifier},
        {measuresCol, Qt::Key_Tab, Qt::NoModifier},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.col * 10 + int(c.key == Qt::Key_Tab));
        // Where the same key takes the focus from the grid when no cell is open.
        ASSERT_TRUE(grid.SetCurrentCell(1, c.col));
        view.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&view] { return view.hasFocus(); }));
        QTest::keyClick(&view, c.key, c.modifiers);
        QWidget *next = QApplication::focusWidget();
        ASSERT_NE(next, &view);

        view.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&view] { return view.hasFocus(); }));
        QTest::keyClick(&view, Qt::Key_F2);
        QWidget *editor = view.Delegate().GetActiveEditor();
        ASSERT_NE(editor, nullptr);
        QString stored;
        // An edit with a button keys its text into the edit inside it.
        auto *edit =
            qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
        if (edit) {
            QTest::keyClick(edit, Qt::Key_End);
            QTest::keyClicks(edit, u"+"_s);
            stored = edit->text();
        } else {
            auto *combo = qobject_cast<QComboBox *>(editor);
            ASSERT_NE(combo, nullptr);
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            stored = QString::number(combo->currentIndex());
        }
        QTest::keyClick(edit ? edit : editor, c.key, c.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&grid] { return !grid.IsInUserEdit(); }, 2000));
        EXPECT_EQ(grid.GetValue(1, c.col), stored);
        int row = 0;
        int col = 0;
        grid.GetCurrentCell(&row, &col);
        EXPECT_EQ(col, c.col) << "the current cell stays";
        EXPECT_TRUE(QTest::qWaitFor([&view] { return !view.Delegate().GetActiveEditor(); }, 2000))
            << "no other cell opens";
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_TRUE(hazard->m_comments.endsWith(u"++"_s));
}
