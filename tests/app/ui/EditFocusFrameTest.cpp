#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "analysisinfo/InfoTabGeneral.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/RiskFactorPane.h"
#include "assessment/panes/RiskGridView.h"
#include "controlsystems/ui/CSADlg.h"
#include "controlsystems/ui/CSAForm.h"
#include "core/records/HazardInfo.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "ui/MaskedEdit.h"
#include "ui/Mnemonics.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/TextEditCommands.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");

// The Alternative Method's Feasibility step: its tick and the explanation the tick enables.
constexpr int IDC_FEASIBILITY_TICK = 1947;
constexpr int IDC_FEASIBILITY_TEXT = 1969;

enum Page
{
    IDENTIFY = 0,
    ASSESS = 1,
    CSA = 2,
    ALT_METHOD = 3
};

QString TextOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    return static_cast<const QPlainTextEdit *>(field)->toPlainText();
}

QString SelectedTextOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->selectedText();
    return static_cast<const QPlainTextEdit *>(field)->textCursor().selectedText();
}

// The program with a writable copy of the bundled sample open, its window active.
class EditFocusFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        const QString sample = m_folder.filePath(u"press.qlx"_s);
        ASSERT_TRUE(QFile::copy(kSample, sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_app->OpenDocumentFile(sample));
        Frame()->resize(1200, 800);
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }

    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }
    CAssessmentPage &Assess() const { return *static_cast<CAssessmentPage *>(Sheet().GetSheetPage(ASSESS)); }
    CGridCore &Grid() const { return Assess().GridView().Grid(); }

    void ShowPage(int index)
    {
        Sheet().setCurrentIndex(index);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Sheet().currentIndex() == index; }));
        QCoreApplication::processEvents();
    }

    static void Focus(QWidget *control)
    {
        control->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }))
            << control->metaObject()->className() << " focus: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none")
            << " active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    }

    // The grid rows of the first two hazards.
    std::pair<int, int> TwoHazardRows() const
    {
        std::vector<int> rows;
        for (int row = 1; row <= Grid().GetRowCount() && rows.size() < 2; ++row) {
            if (Assess().Core().GetRowRecord(row)->hazard)
                rows.push_back(row);
        }
        return rows.size() == 2 ? std::pair{rows[0], rows[1]} : std::pair{-1, -1};
    }

    // Clicks the grid's cell of column id in row.
    void ClickCell(int row, int columnId)
    {
        CGridView &view = Assess().GridView();
        const QModelIndex index = view.Model().IndexOfCell(row, Assess().Core().FindColumn(columnId));
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            int r = 0;
            int c = 0;
            return Grid().GetCurrentCell(&r, &c) && r == row;
        }));
    }

    // The Cause field of the hazard pane: the current cell is in the Cause column of row.
    QPlainTextEdit *PaneCause(int row)
    {
        ClickCell(row, AssessColumn::CAUSE);
        QTest::keyClick(&Assess().GridView(), Qt::Key_Escape);
        auto *cause = FindControl<QPlainTextEdit>(&Assess(), PaneControls::CAUSE);
        if (cause && QTest::qWaitFor([cause] { return cause->isVisible() && cause->isEnabled(); }))
            return cause;
        return nullptr;
    }


    bool SelectsManyRows() const
    {
        const QList<SGridRange> ranges = Grid().GetSelectionOrCurrent();
        return std::any_of(ranges.begin(), ranges.end(), [](const SGridRange &r) { return r.bottom > r.top; });
    }

    // A text field of the page, made to take typing: the hazard pane's Cause on the Assess page, the
    // Description of a current control system, the explanation of the Alternative Method's Feasibility.
    QWidget *FieldOfPage(int index)
    {
        QWidget *page = Sheet().GetSheetPage(index);
        if (index == ASSESS)
            return PaneCause(TwoHazardRows().first);
        if (index == CSA) {
            auto *list = FindControl<QAbstractItemView>(page, CCSAForm::IDC_LIST);
            if (list->model()->rowCount() == 0)
                QTest::mouseClick(FindControl<QPushButton>(page, CCSAForm::IDC_CREATE), Qt::LeftButton);
            const QModelIndex row = list->model()->index(0, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
            return FindControl<QLineEdit>(page, CCSAForm::IDC_DESCRIPTION);
        }
        if (index == ALT_METHOD) {
            static_cast<CAltMethodPropertyPage *>(page)->SelectNode(AM_NODE_FEASIBILITY);
            QTest::qWaitFor([page] { return FindControl<QPlainTextEdit>(page, IDC_FEASIBILITY_TEXT); });
            auto *field = FindControl<QPlainTextEdit>(page, IDC_FEASIBILITY_TEXT);
            if (field && !field->isEnabled())
                QTest::mouseClick(FindControl<QCheckBox>(page, IDC_FEASIBILITY_TICK), Qt::LeftButton);
            return field;
        }
        return nullptr;
    }

    // Runs command as the user would: chosen from the Edit menu (false when it is greyed) or by keys.
    bool Run(int command, QKeyCombination keys, bool byMenu)
    {
        if (!byMenu) {
            QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
            return true;
        }
        QAction *action = Menu(command);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    // The command's action in the menu bar's Edit menu, updated as opening that menu updates it. The
    // menu is not shown: on the offscreen platform a shown menu takes the activation late, after it
    // has closed, which a user's menu never does.
    QAction *Menu(int command) const
    {
        for (QAction *title : Frame()->menuBar()->actions()) {
            QMenu *menu = title->menu();
            for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
                if (action->property("id").toInt() == command) {
                    Q_EMIT menu->aboutToShow();
                    return action;
                }
            }
        }
        return nullptr;
    }
};

// The steps of a Ctrl+Y in the hazard pane: a grid change undone on one hazard, then typing undone in
// the pane's Cause of another. The key redoes the typing; the grid keeps its undone change.
TEST_F(EditFocusFrameTest, CtrlYInTheHazardPaneRedoesItsTypingNotAGridChange)
{
    ASSERT_NO_FATAL_FAILURE(ShowPage(ASSESS));
    const auto [first, second] = TwoHazardRows();
    ASSERT_GT(second, 0);
    CHazardInfo *firstHazard = Assess().Core().GetRowRecord(first)->hazard;
    const QString comments = Grid().GetShownText(first, Assess().Core().FindColumn(AssessColumn::COMMENTS));
    ASSERT_NO_FATAL_FAILURE(ClickCell(first, AssessColumn::COMMENTS));
    QTest::keyClicks(&Assess().GridView(), u"Z"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid().CanUndo(); }));
    QTest::keyClick(&Assess().GridView(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(Grid().CanRedo());
    ASSERT_EQ(Grid().GetShownText(first, Assess().Core().FindColumn(AssessColumn::COMMENTS)), comments);

    QPlainTextEdit *cause = PaneCause(second);
    ASSERT_NE(cause, nullptr);
    QTest::mouseClick(cause->viewport(), Qt::LeftButton, {}, cause->viewport()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([cause] { return cause->hasFocus(); }));
    cause->moveCursor(QTextCursor::End);
    const QString before = cause->toPlainText();
    QTest::keyClicks(cause, u"W"_s);
    QTest::keyClick(cause, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(cause->toPlainText(), before);

    QTest::keyClick(cause, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(cause->toPlainText(), before + u"W"_s);
    EXPECT_EQ(Grid().GetShownText(first, Assess().Core().FindColumn(AssessColumn::COMMENTS)), comments)
        << "the grid's change on another hazard stays undone";
    EXPECT_EQ(Assess().Core().GetRowRecord(first)->hazard, firstHazard);
    EXPECT_TRUE(Grid().CanRedo());
}

// Edit > Undo, Redo and Select All, chosen from the menu while the pane's field has the focus, act on
// the field: a grid edit on another hazard stays, and the menu enables them by what the field can do.
TEST_F(EditFocusFrameTest, TheEditMenuActsOnThePanesFieldNotOnTheGrid)
{
    ASSERT_NO_FATAL_FAILURE(ShowPage(ASSESS));
    const auto [first, second] = TwoHazardRows();
    ASSERT_GT(second, 0);
    const int commentsColumn = Assess().Core().FindColumn(AssessColumn::COMMENTS);
    ASSERT_NO_FATAL_FAILURE(ClickCell(second, AssessColumn::COMMENTS));
    QTest::keyClicks(&Assess().GridView(), u"Z"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Grid().CanUndo(); }));
    const QString edited = Grid().GetShownText(second, commentsColumn);

    QPlainTextEdit *cause = PaneCause(first);
    ASSERT_NE(cause, nullptr);
    ASSERT_NO_FATAL_FAILURE(Focus(cause));
    cause->moveCursor(QTextCursor::End);
    const QString before = cause->toPlainText();
    QAction *undo = Menu(UNDO);
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled()) << "the field has nothing to undo yet";
    QTest::keyClicks(cause, u"W"_s);

    undo = Menu(UNDO);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_FALSE(Menu(REDO)->isEnabled());
    undo->trigger();
    EXPECT_EQ(cause->toPlainText(), before);
    EXPECT_EQ(Grid().GetShownText(second, commentsColumn), edited) << "the grid edit on the other hazard stays";

    QAction *redo = Menu(REDO);
    ASSERT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(cause->toPlainText(), before + u"W"_s);

    Menu(SELECT_ALL)->trigger();
    EXPECT_EQ(cause->textCursor().selectedText(), before + u"W"_s);
    EXPECT_FALSE(SelectsManyRows()) << "no grid row is selected";
    EXPECT_EQ(Grid().GetShownText(second, commentsColumn), edited);
}

// Every Edit command, from the menu and by its keys, acts on the focused text field of every page, on
// the Identify page's rename editor and on the editor of a grid cell; the grid's rows stay as they were.
TEST_F(EditFocusFrameTest, EditCommandsActOnTheFocusedFieldOfEveryPage)
{
    // Delete has no menu command: its key only.
    enum class Command
    {
        Undo,
        Redo,
        Cut,
        Copy,
        Paste,
        Delete,
        SelectAll
    };
    const struct
    {
        Command command;
        int id;
        QKeyCombination keys;
    } commands[] = {
        {Command::Undo, UNDO, Qt::CTRL | Qt::Key_Z},
        {Command::Redo, REDO, Qt::CTRL | Qt::Key_Y},
        {Command::Redo, REDO, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
        {Command::Cut, EDIT_CUT, Qt::CTRL | Qt::Key_X},
        {Command::Copy, EDIT_COPY, Qt::CTRL | Qt::Key_C},
        {Command::Paste, EDIT_PASTE, Qt::CTRL | Qt::Key_V},
        {Command::Delete, 0, QKeyCombination(Qt::Key_Delete)},
        {Command::SelectAll, SELECT_ALL, Qt::CTRL | Qt::Key_A},
    };
    enum class Kind
    {
        Field,
        RenameEditor,
        CellEditor
    };
    const struct
    {
        int page;
        Kind kind;
    } controls[] = {
        {IDENTIFY, Kind::RenameEditor},
        {ASSESS, Kind::Field},
        {ASSESS, Kind::CellEditor},
        {CSA, Kind::Field},
        {ALT_METHOD, Kind::Field},
    };
    // The grid is built once its page has shown: its rows are what no command on a field may change.
    ASSERT_NO_FATAL_FAILURE(ShowPage(ASSESS));
    const int hazardRow = TwoHazardRows().first;
    ASSERT_GT(hazardRow, 0);
    const int commentsColumn = Assess().Core().FindColumn(AssessColumn::COMMENTS);
    QClipboard *clipboard = QGuiApplication::clipboard();
    for (const auto &control : controls) {
        for (const auto &command : commands) {
            for (const bool byMenu : {true, false}) {
                if (byMenu && !command.id)
                    continue;
                const QString name = u"page %1 %2, command %3 %4 by %5"_s.arg(control.page)
                                         .arg(control.kind == Kind::Field          ? u"field"_s
                                                 : control.kind == Kind::RenameEditor ? u"rename editor"_s
                                                                                      : u"cell editor"_s)
                                         .arg(command.id)
                                         .arg(QKeySequence(command.keys).toString())
                                         .arg(byMenu ? u"menu"_s : u"keys"_s);
                SCOPED_TRACE(name.toStdString());
                ASSERT_NO_FATAL_FAILURE(ShowPage(control.page));
                QWidget *field = nullptr;
                if (control.kind == Kind::RenameEditor) {
                    CObjectTreeCtrl &tree = Sheet().GetAnalysisPage().GetTree();
                    tree.setCurrentIndex(tree.model()->index(0, 0));
                    ASSERT_NO_FATAL_FAILURE(Focus(&tree));
                    QTest::keyClick(&tree, Qt::Key_F2);
                    // The editor of an earlier rename may still wait for its deletion.
                    QTest::qWaitFor([&] {
                        for (QLineEdit *editor : tree.findChildren<QLineEdit *>())
                            field = editor->isVisible() ? editor : field;
                        return field != nullptr;
                    });
                } else if (control.kind == Kind::CellEditor) {
                    // A typed letter opens the editor of a Comments cell.
                    ASSERT_NO_FATAL_FAILURE(ClickCell(hazardRow, AssessColumn::COMMENTS));
                    QTest::keyClicks(&Assess().GridView(), u"q"_s);
                    field = Assess().GridView().isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget()
                                                                                          : nullptr;
                } else {
                    field = FieldOfPage(control.page);
                }
                ASSERT_NE(field, nullptr);
                ASSERT_NO_FATAL_FAILURE(Focus(field));
                const int gridRows = Grid().GetRowCount();
                const QString gridText = Grid().GetShownText(hazardRow, commentsColumn);
                const bool gridUndo = Grid().CanUndo();

                // The field holds typed text, its last word typed alone.
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, u"alpha"_s);
                QTest::keyClick(field, Qt::Key_End);
                QTest::keyClicks(field, u" beta"_s);
                const QString typed = TextOf(field);
                ASSERT_TRUE(typed.endsWith(u"alpha beta"_s));
                clipboard->setText(u"pasted"_s);
                QString expected;
                switch (command.command) {
                case Command::Undo:
                    ASSERT_TRUE(Run(command.id, command.keys, byMenu));
                    EXPECT_NE(TextOf(field), typed);
                    break;
                case Command::Redo:
                    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
                    ASSERT_NE(TextOf(field), typed);
                    ASSERT_TRUE(Run(command.id, command.keys, byMenu));
                    EXPECT_EQ(TextOf(field), typed);
                    break;
                case Command::Cut:
                    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
                    ASSERT_TRUE(Run(command.id, command.keys, byMenu));
                    EXPECT_EQ(TextOf(field), typed.chopped(1));
                    EXPECT_EQ(clipboard->text(), u"a"_s);
                    break;
                case Command::Copy:
                    QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
                    ASSERT_TRUE(Run(command.id, command.keys, byMenu));
                    EXPECT_EQ(TextOf(field), typed);
                    EXPECT_EQ(clipboard->text(), u"a"_s);
                    break;
                case Command::Paste:
                    ASSERT_TRUE(Run(command.id, command.keys, byMenu));
                    EXPECT_EQ(TextOf(field), typed + u"pasted"_s);
                    break;
                case Command::Delete:
                    QTest::keyClick(field, Qt::Key_Left);
                    ASSERT_TRUE(Run(command.id, command.keys, byMenu));
                    EXPECT_EQ(TextOf(field), typed.chopped(1));
                    break;
                case Command::SelectAll:
                    ASSERT_TRUE(Run(command.id, command.keys, byMenu));
                    EXPECT_EQ(SelectedTextOf(field), typed);
                    break;
                }
                EXPECT_EQ(QApplication::focusWidget(), field);
                EXPECT_EQ(Grid().GetRowCount(), gridRows);
                EXPECT_EQ(Grid().GetShownText(hazardRow, commentsColumn), gridText);
                EXPECT_EQ(Grid().CanUndo(), gridUndo);
                // Nothing typed here is kept: Escape leaves a rename, Undo empties the stack of a field.
                if (control.kind != Kind::Field) {
                    QTest::keyClick(field, Qt::Key_Escape);
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                else
                    for (int undo = 0; undo < 20 && CanRunTextCommand(field, TextEditCommand::Undo); ++undo)
                        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            }
        }
    }
}

// A dialog has no menu: its text fields take the Edit keys themselves, both redo keys included. The
// Tools dialog of the control systems is one the assessment page opens over its grid.
TEST_F(EditFocusFrameTest, TheEditKeysActOnTheFieldOfADialog)
{
    ASSERT_NO_FATAL_FAILURE(ShowPage(ASSESS));
    QAction *tools = Menu(CONTROL_SYSTEM_ASSESSMENT);
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->isEnabled());
    const int gridRows = Grid().GetRowCount();
    QStringList seen;
    OnNextModal<CCSADlg>([&seen](CCSADlg *dialog) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, CCSAForm::IDC_CREATE), Qt::LeftButton);
        auto *field = FindControl<QLineEdit>(dialog, CCSAForm::IDC_DESCRIPTION);
        field->setFocus();
        if (!QTest::qWaitFor([field] { return field->hasFocus(); }))
            return dialog->reject();
        QTest::keyClicks(field, u"alpha"_s);
        const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::Key_Z,
            Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_V,
            Qt::CTRL | Qt::Key_V, Qt::Key_Home, Qt::Key_Delete, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C};
        for (const QKeyCombination key : keys) {
            QTest::keyClick(field, key.key(), key.keyboardModifiers());
            seen << field->text();
        }
        seen << QGuiApplication::clipboard()->text();
        dialog->reject();
    });
    tools->trigger();
    EXPECT_EQ(seen,
        QStringList({u""_s, u"alpha"_s, u""_s, u"alpha"_s, u"alpha"_s, u""_s, u"alpha"_s, u"alphaalpha"_s,
            u"alphaalpha"_s, u"lphaalpha"_s, u"lphaalpha"_s, u"lphaalpha"_s, u"lphaalpha"_s}));
    EXPECT_EQ(Grid().GetRowCount(), gridRows);
}

namespace {

// A letter that no menu and no control shown in window answers with Alt.
Qt::Key FreeAltLetter(const QWidget &window)
{
    QString taken = MnemonicLetters(&window);
    if (const auto *main = qobject_cast<const QMainWindow *>(&window)) {
        for (const QAction *title : main->menuBar()->actions())
            taken += QKeySequence::mnemonic(title->text()).toString().section(u'+', -1).toLower();
    }
    for (const QChar letter : u"kqzjxgwybnmu"_s) {
        if (!taken.contains(letter))
            return Qt::Key(Qt::Key_A + (letter.unicode() - u'a'));
    }
    return Qt::Key_unknown;
}

// Types "abc" over what field holds and then Alt with a letter nothing in its window answers; returns
// what the field holds then.
QString TypeAndAnUnansweredAltLetter(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, u"abc"_s);
    const Qt::Key letter = FreeAltLetter(*field->window());
    EXPECT_NE(letter, Qt::Key_unknown);
    QTest::keyClick(field, letter, Qt::AltModifier);
    return TextOf(field);
}

} // namespace

// An Alt+letter that no access key answers types nothing into the field that has the focus, and so
// nothing into what it stands for: the hazard pane's Cause, a control system's Description, the
// Feasibility explanation, and the name on Analysis Properties keep what was typed.
TEST_F(EditFocusFrameTest, AnAltLetterNoAccessKeyAnswersTypesNothing)
{
    for (const int index : {ASSESS, CSA, ALT_METHOD}) {
        SCOPED_TRACE(index);
        ASSERT_NO_FATAL_FAILURE(ShowPage(index));
        QWidget *field = FieldOfPage(index);
        ASSERT_NE(field, nullptr);
        ASSERT_NO_FATAL_FAILURE(Focus(field));
        EXPECT_EQ(TypeAndAnUnansweredAltLetter(field), u"abc"_s);
    }

    QAction *properties = Menu(PROPERTIES);
    ASSERT_TRUE(properties && properties->isEnabled());
    QString typed;
    OnNextModal<QDialog>([&typed](QDialog *sheet) {
        auto *name = FindControl<QLineEdit>(sheet, CInfoTabGeneral::IDC_NAME);
        if (!name)
            return sheet->reject();
        name->setFocus();
        if (QTest::qWaitFor([name] { return name->hasFocus(); }))
            typed = TypeAndAnUnansweredAltLetter(name);
        sheet->reject();
    });
    properties->trigger();
    EXPECT_EQ(typed, u"abc"_s);
}

// A password field never gives its text to Edit > Cut or Copy, nor to their keys. A field with an input
// mask takes only typing: every Edit command is off for it, and the keys do nothing.
TEST_F(EditFocusFrameTest, PasswordAndMaskedFieldsKeepTheirTextFromTheEditCommands)
{
    const QKeyCombination clipboardKeys[] = {Qt::CTRL | Qt::Key_X,
        Qt::CTRL | Qt::Key_C,
        Qt::SHIFT | Qt::Key_Delete,
        Qt::CTRL | Qt::Key_Insert,
        Qt::CTRL | Qt::Key_V,
        Qt::SHIFT | Qt::Key_Insert,
        Qt::CTRL | Qt::Key_Z};
    auto *password = new QLineEdit(Frame()->centralWidget());
    password->setEchoMode(QLineEdit::Password);
    password->setText(u"secret"_s);
    password->show();
    ASSERT_NO_FATAL_FAILURE(Focus(password));
    password->selectAll();
    EXPECT_FALSE(Menu(EDIT_CUT)->isEnabled());
    EXPECT_FALSE(Menu(EDIT_COPY)->isEnabled());
    EXPECT_TRUE(Menu(SELECT_ALL)->isEnabled()) << "the field itself takes the commands";
    for (const QKeyCombination keys : {clipboardKeys[0], clipboardKeys[1], clipboardKeys[2], clipboardKeys[3]}) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        QGuiApplication::clipboard()->setText(u"clip"_s);
        password->selectAll();
        QTest::keyClick(password, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(password->text(), u"secret"_s);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u"clip"_s);
    }

    auto *masked = new CMaskedEdit(Frame()->centralWidget());
    masked->SetMask(u"[0-9][0-9]:[0-9][0-9]"_s);
    masked->show();
    ASSERT_NO_FATAL_FAILURE(Focus(masked));
    QTest::keyClicks(masked, u"12"_s);
    QGuiApplication::clipboard()->setText(u"34"_s);
    masked->SelectField(0);
    for (const int command : {UNDO, EDIT_CUT, EDIT_COPY, EDIT_PASTE, SELECT_ALL}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(Menu(command)->isEnabled());
    }
    for (const QKeyCombination keys : clipboardKeys) {
        SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
        masked->SelectField(0);
        QTest::keyClick(masked, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(masked->text(), keys.key() == Qt::Key_Delete ? u"__:__"_s : u"12:__"_s);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), u"34"_s);
        if (keys.key() == Qt::Key_Delete)
            QTest::keyClicks(masked, u"12"_s);
    }
}

// With the focus in the grid, the Edit commands are the grid's, from the menu and by their keys.
TEST_F(EditFocusFrameTest, TheGridKeepsTheEditCommandsWhileItHasTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(ShowPage(ASSESS));
    const auto [first, second] = TwoHazardRows();
    ASSERT_GT(second, 0);
    const int column = Assess().Core().FindColumn(AssessColumn::COMMENTS);
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "menu" : "keys");
        ASSERT_NO_FATAL_FAILURE(ClickCell(first, AssessColumn::COMMENTS));
        const QString before = Grid().GetShownText(first, column);
        QTest::keyClicks(&Assess().GridView(), u"Q"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Grid().GetShownText(first, column) != before; }));
        const QString edited = Grid().GetShownText(first, column);
        ASSERT_NO_FATAL_FAILURE(Focus(&Assess().GridView()));
        ASSERT_TRUE(Run(UNDO, Qt::CTRL | Qt::Key_Z, byMenu));
        EXPECT_EQ(Grid().GetShownText(first, column), before);
        ASSERT_TRUE(Run(REDO, Qt::CTRL | Qt::Key_Y, byMenu));
        EXPECT_EQ(Grid().GetShownText(first, column), edited);
        QGuiApplication::clipboard()->setText(u"none"_s);
        ASSERT_TRUE(Run(EDIT_COPY, Qt::CTRL | Qt::Key_C, byMenu));
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(edited));
        ASSERT_TRUE(Run(SELECT_ALL, Qt::CTRL | Qt::Key_A, byMenu));
        EXPECT_TRUE(SelectsManyRows());
        ASSERT_TRUE(Run(UNDO, Qt::CTRL | Qt::Key_Z, byMenu));
    }
}

// A level chosen in a risk pane leaves the focus in the pane's grid: Undo and Redo, from the menu and by
// their keys, take the choice back and bring it again there.
TEST_F(EditFocusFrameTest, UndoAndRedoReachALevelChosenInARiskPane)
{
    ASSERT_NO_FATAL_FAILURE(ShowPage(ASSESS));
    const int row = TwoHazardRows().first;
    ASSERT_GT(row, 0);
    CHazardInfo *hazard = Assess().Core().GetRowRecord(row)->hazard;
    for (const bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu ? "menu" : "keys");
        ASSERT_NO_FATAL_FAILURE(ClickCell(row, AssessColumn::INITIAL_FACTOR_1));
        QTest::keyClick(&Assess().GridView(), Qt::Key_Escape);
        auto *pane = dynamic_cast<CPreRiskPane *>(Assess().DetailsPanes().GetShownPane());
        ASSERT_NE(pane, nullptr);
        CRiskGridView &view = pane->GetGridView();
        const std::array<qint32, 3> before = hazard->m_initialLevels;
        int target = 0;
        for (int r = 2; r <= view.Grid().GetRowCount() && target == 0; ++r) {
            QTest::mouseClick(
                view.viewport(), Qt::LeftButton, {}, view.visualRect(view.Model().IndexOfCell(r, 1)).center());
            if (hazard->m_initialLevels != before)
                target = r;
        }
        ASSERT_NE(target, 0) << "no level changes the hazard";
        const std::array<qint32, 3> chosen = hazard->m_initialLevels;
        ASSERT_EQ(QApplication::focusWidget(), &view);
        // The clicks before the one that changed the hazard chose what it held: no undo step.
        ASSERT_TRUE(Run(UNDO, Qt::CTRL | Qt::Key_Z, byMenu));
        EXPECT_EQ(hazard->m_initialLevels, before);
        ASSERT_TRUE(Run(REDO, Qt::CTRL | Qt::Key_Y, byMenu));
        EXPECT_EQ(hazard->m_initialLevels, chosen);
        ASSERT_TRUE(Run(UNDO, Qt::CTRL | Qt::Key_Z, byMenu));
        EXPECT_EQ(hazard->m_initialLevels, before);
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab switch the sheet's page from every kind of control of every page: a
// text field, a list, a combo box, a button, a grid, a tree, a tab of a page's own tab widget.
TEST_F(EditFocusFrameTest, CtrlTabSwitchesThePageFromEveryControl)
{
    const auto isKind = [](QWidget *w, const char *kind) {
        if (qstrcmp(kind, "field") == 0)
            return qobject_cast<QLineEdit *>(w) != nullptr || qobject_cast<QPlainTextEdit *>(w) != nullptr;
        if (qstrcmp(kind, "list") == 0)
            return qobject_cast<QAbstractItemView *>(w) != nullptr;
        if (qstrcmp(kind, "combo") == 0)
            return qobject_cast<QComboBox *>(w) != nullptr;
        if (qstrcmp(kind, "button") == 0)
            return qobject_cast<QPushButton *>(w) != nullptr;
        return false;
    };
    const QWidget *pages[] = {
        Sheet().GetSheetPage(IDENTIFY), Sheet().GetSheetPage(ASSESS), Sheet().GetSheetPage(CSA), Sheet().GetSheetPage(ALT_METHOD)};
    for (int page = 0; page < CQuillestraPropertySheet::PAGE_COUNT; ++page) {
        ASSERT_NO_FATAL_FAILURE(ShowPage(page));
        FieldOfPage(page);
        int tried = 0;
        for (const char *kind : {"field", "list", "combo", "button"}) {
            // Every control of that kind on the page that the user can reach; a page may make some
            // of them again when it is shown.
            QList<QPointer<QWidget>> controls;
            for (QWidget *control : pages[page]->findChildren<QWidget *>())
                controls << control;
            for (const QPointer<QWidget> &control : controls) {
                ASSERT_NO_FATAL_FAILURE(ShowPage(page));
                if (!control || !isKind(control, kind) || !control->isVisible() || !control->isEnabled()
                    || control->focusPolicy() == Qt::NoFocus)
                    continue;
                for (const bool back : {false, true}) {
                    SCOPED_TRACE(u"page %1, %2 %3 %4"_s.arg(page)
                                     .arg(QString::fromLatin1(kind), QString::fromLatin1(control->metaObject()->className()),
                                         back ? u"Ctrl+Shift+Tab"_s : u"Ctrl+Tab"_s)
                                     .toStdString());
                    ASSERT_NO_FATAL_FAILURE(ShowPage(page));
                    if (!control || !control->isVisible())
                        break;
                    ASSERT_NO_FATAL_FAILURE(Focus(control));
                    const QTabWidget *inner = nullptr;
                    for (QWidget *up = control->parentWidget(); up && up != pages[page]; up = up->parentWidget())
                        inner = inner ? inner : qobject_cast<QTabWidget *>(up);
                    const int innerTab = inner ? inner->currentIndex() : -1;
                    if (back)
                        QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                    else
                        QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
                    const int expected = (page + (back ? 3 : 1)) % 4;
                    EXPECT_TRUE(QTest::qWaitFor([&] { return Sheet().currentIndex() == expected; }));
                    if (inner)
                        EXPECT_EQ(inner->currentIndex(), innerTab) << "the page's own tabs stay";
                    ++tried;
                }
            }
        }
        EXPECT_GT(tried, 0) << "page " << page;
        RecordProperty("page" + std::to_string(page), tried);
    }
}

} // namespace
