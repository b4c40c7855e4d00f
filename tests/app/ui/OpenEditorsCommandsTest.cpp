#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoTabSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/AssessmentPage.h"
#include "assessment/dialogs/GridFindDlg.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "photos/PhotoManagementDlg.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridView.h"
#include "spelling/CheckSpellingDlg.h"
#include "tests/app/ui/OpenEditorsFrame.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PopupMenuDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpPropertySheet.h"
#include "workspace/QuillestraPropertySheet.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The Risk Reduction Measures cell of "Crushing", opened by its first key: the cell whose button and
// pane offer the methods menu.
const SEditor kMeasuresCell = {"assessment_grid_measures_cell",
    [](OpenEditorsFrame &t, const QString &text) {
        CAssessmentPage &page = t.ShowAssessmentPage();
        CGridView &view = page.GridView();
        ASSERT_TRUE(view.Grid().SetCurrentCell(
            OpenEditorsFrame::CrushingRow(page), page.Core().FindColumn(AssessColumn::MEASURES)));
        view.setFocus();
        TypeIntoFocus(text);
        EXPECT_NE(view.Delegate().GetActiveEditor(), nullptr);
    },
    [](CQuillestraDoc &d) { return Crushing(d) ? Crushing(d)->m_measures : u"(no hazard)"_s; },
    u"Two-hand control"_s};

const SEditor &EditorNamed(const std::string &label)
{
    if (label == kMeasuresCell.label)
        return kMeasuresCell;
    const auto editors = OpenEditorsFrame::Editors();
    return *std::find_if(editors.begin(), editors.end(), [&label](const SEditor &e) { return label == e.label; });
}

// Keys pressed as the user presses them: to whatever has the focus.
void PressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A command of the main window, reached as the user reaches it while an editor is open: run returns
// what the edited field holds once the user has done what they came for, which is what they typed last
// (in the editor, or in the command's dialog afterwards). A menu of the menu bar that drops ends the
// hazards pane's cause editor and a pane's label editor before any of its commands is chosen: those
// editors are listed only with commands that have keys, or that read the analysis as they start.
struct SCommand
{
    const char *label;
    // The editors open where the command is offered; with the others it cannot run.
    std::vector<std::string> editors;
    std::function<QString(OpenEditorsFrame &, const SEditor &)> run;
};

const SCommand kCommands[] = {
    // The dialog reads the analysis as it opens: the editor's text is in it.
    {"tools_photos",
        {"tree_label", "step_pane_label", "assessment_grid_cell"},
        [](OpenEditorsFrame &t, const SEditor &editor) {
            QString seen = u"(no dialog)"_s;
            OnNextModal<CPhotoManagementDlg>([&](CPhotoManagementDlg *dialog) {
                seen = editor.field(*t.Document());
                FindControl<QPushButton>(dialog, CPhotoManagementDlg::IDC_CLOSE)->click();
            });
            t.RunMenuCommand(FrameCommands::PHOTOS);
            EXPECT_EQ(seen, editor.typed);
            return editor.typed;
        }},
    {"edit_find_ctrl_f",
        {"assessment_grid_cell"},
        [](OpenEditorsFrame &t, const SEditor &editor) {
            QString seen = u"(no dialog)"_s;
            OnNextModal<CGridFindDlg>([&](CGridFindDlg *dialog) {
                seen = editor.field(*t.Document());
                dialog->reject();
            });
            PressKeys(Qt::Key_F, Qt::ControlModifier);
            EXPECT_EQ(seen, editor.typed);
            return editor.typed;
        }},
    // Replace All changes the text the editor held: the replacement is the last word.
    {"edit_replace",
        {"assessment_grid_cell"},
        [](OpenEditorsFrame &t, const SEditor &editor) {
            const QString word = editor.typed.section(u' ', -1);
            OnNextModal<CGridFindDlg>([&](CGridFindDlg *dialog) {
                QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_FIND_WHAT), word);
                QTest::keyClicks(FindControl<QLineEdit>(dialog, CGridFindDlg::IDC_REPLACE_WITH), u"gate"_s);
                FindControl<QPushButton>(dialog, CGridFindDlg::IDC_REPLACE_ALL)->click();
                dialog->reject();
            });
            t.RunMenuCommand(FrameCommands::REPLACE);
            return editor.typed.section(u' ', 0, -2) + u" gate"_s;
        }},
    // The check asks about the editor's first word, which the user writes in capitals; every other
    // word it does not know is ignored.
    {"tools_spelling",
        {"tree_label", "assessment_grid_cell"},
        [](OpenEditorsFrame &t, const SEditor &editor) {
            const QString first = editor.typed.section(u' ', 0, 0);
            QStringList asked;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                auto *dialog = qobject_cast<CCheckSpellingDlg *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto *problem = FindControl<QLineEdit>(dialog, IDC_SPELL_PROBLEM);
                asked << problem->text();
                if (problem->text() != first) {
                    FindControl<QPushButton>(dialog, IDC_SPELL_IGNORE_ALL)->click();
                    return;
                }
                problem->setText(first.toUpper());
                FindControl<QPushButton>(dialog, IDC_SPELL_CHANGE)->click();
            });
            answer.start(0);
            t.m_prompt->ClearShown();
            t.RunMenuCommand(FrameCommands::SPELLING);
            // The check ends with its closing message, or on a grid without text with the grid's notice.
            EXPECT_TRUE(QTest::qWaitFor(
                [&t] {
                    for (const CScriptedPrompt::Shown &message : t.m_prompt->GetShown()) {
                        if (message.text == u"The spelling check is complete."_s
                            || message.text == u"There are no editable text cells to be checked."_s)
                            return true;
                    }
                    return false;
                },
                20000));
            answer.stop();
            EXPECT_TRUE(asked.contains(first)) << asked.join(u", "_s).toStdString();
            return first.toUpper() + editor.typed.mid(first.size());
        }},
    // The sheet shows the analysis's name as the tree's editor left it; the user adds to it there.
    {"file_properties",
        {"tree_label", "assessment_grid_cell"},
        [](OpenEditorsFrame &t, const SEditor &editor) {
            bool shown = false;
            OnNextModal<CHelpPropertySheet>([&shown](CHelpPropertySheet *sheet) {
                shown = true;
                auto *name = FindControl<QLineEdit>(sheet, CInfoTabGeneral::IDC_NAME);
                name->setFocus();
                QTest::keyClick(name, Qt::Key_End);
                QTest::keyClicks(name, u" rev 2"_s);
                FindControl<QPushButton>(sheet, IDC_SHEET_OK)->click();
            });
            t.RunMenuCommand(FrameCommands::PROPERTIES);
            EXPECT_TRUE(shown);
            return editor.label == std::string("tree_label") ? editor.typed + u" rev 2"_s : editor.typed;
        }},
    {"edit_locate_ctrl_l",
        {"hazard_cause_cell", "step_pane_label", "assessment_grid_cell"},
        [](OpenEditorsFrame &t, const SEditor &editor) {
            const int page = t.Sheet().currentIndex();
            PressKeys(Qt::Key_L, Qt::ControlModifier);
            EXPECT_NE(t.Sheet().currentIndex(), page) << "the item is shown on the other page";
            return editor.typed;
        }},
    // Alt+M drops the methods menu of the pane under the grid; its first method goes in at the end
    // of what the cell's editor held.
    {"methods_menu_alt_m",
        {"assessment_grid_measures_cell"},
        [](OpenEditorsFrame &t, const SEditor &editor) {
            ChooseFromMenu({Qt::Key_1, Qt::Key_1});
            PressKeys(Qt::Key_M, Qt::AltModifier);
            // The button is pressed visibly first, and the menu drops after.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return editor.field(*t.Document()).contains(u"Fixed guard"_s); }, 10000));
            return editor.typed + u", Fixed guard"_s;
        }},
};

using Case = std::pair<std::string, const SCommand *>;

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const SCommand &command : kCommands) {
        for (const std::string &editor : command.editors)
            cases.emplace_back(editor, &command);
    }
    return cases;
}

class OpenEditorsCommands : public OpenEditorsFrame, public testing::WithParamInterface<Case>
{
};

} // namespace

// Whatever main-window command the user reaches while an editor is open, the record, and the file
// saved afterwards, hold what the user typed last, wherever they typed it.
TEST_P(OpenEditorsCommands, TheFieldHoldsWhatWasTypedLast)
{
    const SEditor &editor = EditorNamed(GetParam().first);
    const SCommand &command = *GetParam().second;
    if (command.label == std::string("tools_spelling")) {
        ASSERT_NO_FATAL_FAILURE(UseTestDictionary());
    }
    editor.typeIn(*this, editor.typed);
    ASSERT_FALSE(HasFailure());

    const std::optional<QString> expected = command.run(*this, editor);
    QCoreApplication::processEvents();
    EXPECT_EQ(std::optional(editor.field(*Document())), expected);

    RunMenuCommand(FrameCommands::SAVE);
    EXPECT_EQ(std::optional(editor.field(*Document())), expected) << "an editor left open wrote over the newer text";
    EXPECT_EQ(StoredField(m_path, editor), expected);
}

INSTANTIATE_TEST_SUITE_P(EditorsAndCommands,
    OpenEditorsCommands,
    testing::ValuesIn(Cases()),
    [](const testing::TestParamInfo<Case> &info) { return info.param.first + "_" + info.param.second->label; });
