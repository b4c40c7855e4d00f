#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "app/AnalysisDocuments.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/AssessmentPage.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/RiskReductionPane.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "library/LibraryPaths.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/CheckListCtrl.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "workspace/UserTasksPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_AUTO_SAVE_PROMPT = 18;
constexpr int SETTING_CHECKLIST_SYNC_CHECK = 30;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

class OpenEditorsFrame;

// An editor of the analysis's windows, opened and typed into as a user does; what the analysis holds
// of the edited field, read from a document.
struct SEditor
{
    const char *label;
    std::function<void(OpenEditorsFrame &)> typeIn;
    std::function<QString(CQuillestraDoc &)> field;
    QString typed;
};

// What ends or stores the analysis while the editor is open, as the user reaches it. A storing
// ending leaves the file at savedTo (empty: the analysis's own file); asks says whether the save
// question comes first.
struct SEnding
{
    const char *label;
    std::function<void(OpenEditorsFrame &)> run;
    bool asks = false;
    bool otherFile = false;
};

CHazardInfo *Crushing(CQuillestraDoc &document)
{
    CQVInfo *task = document.GetAnalysisInfo()->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s);
    return dynamic_cast<CHazardInfo *>(task ? task->FindChildByName(u"Crushing"_s) : nullptr);
}

// The program with a saved product analysis open: "Press brake", whose user "Operator" does "Load
// parts" and "Start up", the first with the hazards "Crushing" (Mechanical) and "Shock" (Electrical).
class OpenEditorsFrame : public ProgramTestBase
{
public:
    using ProgramTestBase::Frame;
    using ProgramTestBase::m_app;
    using ProgramTestBase::m_folder;
    using ProgramTestBase::m_services;
    using ProgramTestBase::m_settings;

    void SetUp() override
    {
        ProgramTestBase::SetUp();
        const QString library = m_folder.filePath(u"data/quillestra/Library"_s);
        ASSERT_TRUE(QDir().mkpath(library));
        ASSERT_TRUE(QFile::copy(
            QStringLiteral(QUILL_FIXTURES_DIR "/app/library/Machinery.qvd"), library + u"/Machinery.qvd"_s));
        const QString active = u"Machinery.qvd"_s;
        ASSERT_TRUE(m_settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library));
        ASSERT_TRUE(m_settings.Store().SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, &active));
        const int off = 0;
        m_settings.Store().SetValue(SETTING_CHECKLIST_SYNC_CHECK, &off, nullptr);
        m_path = m_folder.filePath(u"press.qlx"_s);
        WriteAnalysis(m_path);
        Start({});
        ASSERT_NE(Frame(), nullptr);
        Frame()->resize(1200, 800);
        m_fileDialogs.emplace();
        ASSERT_TRUE(m_app->OpenDocumentFile(m_path));
        Frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    void TearDown() override
    {
        m_fileDialogs.reset();
        ProgramTestBase::TearDown();
    }

    static void WriteAnalysis(const QString &path)
    {
        CQuillestraDoc created;
        ASSERT_TRUE(created.OnNewDocument());
        auto root = std::make_unique<CProductAnalysisInfo>();
        root->SetName(u"Press brake"_s);
        root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
        CQVInfo *user = root->AddChild(std::make_unique<CUserInfo>(u"Operator"_s, 0), false);
        CQVInfo *load = user->AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
        user->AddChild(std::make_unique<CTaskInfo>(u"Start up"_s, 0), false);
        load->AddChild(std::make_unique<CHazardInfo>(u"Crushing"_s, QString(), u"Mechanical"_s, 0), false);
        load->AddChild(std::make_unique<CHazardInfo>(u"Shock"_s, QString(), u"Electrical"_s, 0), false);
        created.SetAnalysisInfo(std::move(root));
        ASSERT_TRUE(created.DoSave(path));
    }

    CQuillestraDoc *Document() const { return m_services->GetDocuments().GetDocument(); }
    CQuillestraPropertySheet &Sheet() const
    {
        return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
    }
    CAnalysisPropertyPage &Page() const { return Sheet().GetAnalysisPage(); }
    void Select(const QString &user, const QString &task = {}) const
    {
        CQVInfo *item = Page().GetRoot()->FindChildByName(user);
        if (item && !task.isEmpty())
            item = item->FindChildByName(task);
        Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(item));
    }
    // The editor that has the focus once a key opened it.
    template <typename T>
    static T *FocusedEditor()
    {
        T *editor = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (editor = qobject_cast<T *>(QApplication::focusWidget())); }));
        return editor;
    }
    static void ReplaceText(QWidget *editor, const QString &text)
    {
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    CAssessmentPage &ShowAssessmentPage()
    {
        QTabBar *tabs = Sheet().tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto *page = qobject_cast<CAssessmentPage *>(Sheet().currentWidget());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page->GridView()));
        return *page;
    }
    static int CrushingRow(CAssessmentPage &page)
    {
        for (int row = 1; row <= page.GridView().Grid().GetRowCount(); ++row) {
            const CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;
            if (hazard && hazard->GetName() == u"Crushing"_s)
                return row;
        }
        return -1;
    }
    void RunMenuCommand(int id) const
    {
        QAction *command = OpenMenuCommand(*Frame(), id);
        ASSERT_NE(command, nullptr) << id;
        ASSERT_TRUE(command->isEnabled()) << id;
        command->trigger();
    }
    // The field as the file at path holds it: read from a copy, as the program may still hold the file.
    static std::optional<QString> StoredField(const QString &path, const SEditor &editor)
    {
        const QString copy = path + u".read"_s;
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            return std::nullopt;
        CQuillestraDoc stored;
        if (!stored.OnOpenDocument(copy))
            return std::nullopt;
        return editor.field(stored);
    }

    QString m_path;
    std::optional<CScopedScriptedDocViewUi> m_fileDialogs;
};

const SEditor kEditors[] = {
    {"hazard_cause_cell",
        [](OpenEditorsFrame &t) {
            t.Select(u"Operator"_s, u"Load parts"_s);
            auto *pane = dynamic_cast<CHazardsPane *>(t.Page().GetDetailsPane());
            ASSERT_NE(pane, nullptr);
            CChecklistPane::SelectRow(
                FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES), CHazardsPane::ALL_CATEGORIES_ROW);
            auto *list = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_HAZARDS);
            CChecklistPane::SelectRow(list, CChecklistPane::FindRow(list, u"Crushing"_s));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F2);
            auto *editor = OpenEditorsFrame::FocusedEditor<QLineEdit>();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->property("id").toInt(), CHazardsPane::IDC_CAUSE_EDIT);
            QTest::keyClicks(editor, u"Valve V-12 stuck open"_s);
        },
        [](CQuillestraDoc &d) { return Crushing(d) ? Crushing(d)->m_cause : u"(no hazard)"_s; },
        u"Valve V-12 stuck open"_s},
    {"tree_label",
        [](OpenEditorsFrame &t) {
            CObjectTreeCtrl &tree = t.Page().GetTree();
            tree.setCurrentIndex(t.Page().GetModel().IndexOf(t.Page().GetRoot()));
            tree.setFocus();
            QTest::keyClick(&tree, Qt::Key_F2);
            OpenEditorsFrame::ReplaceText(OpenEditorsFrame::FocusedEditor<QLineEdit>(), u"Press brake PB-4"_s);
        },
        [](CQuillestraDoc &d) { return d.GetAnalysisInfo()->GetName(); },
        u"Press brake PB-4"_s},
    {"step_pane_label",
        [](OpenEditorsFrame &t) {
            t.Select(u"Operator"_s);
            auto *pane = dynamic_cast<CUserTasksPane *>(t.Page().GetDetailsPane());
            ASSERT_NE(pane, nullptr);
            auto *list = FindControl<CListCtrlOD>(pane, CUserTasksPane::IDC_TASKS);
            CChecklistPane::SelectRow(list, CChecklistPane::FindRow(list, u"Start up"_s));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F2);
            OpenEditorsFrame::ReplaceText(OpenEditorsFrame::FocusedEditor<QLineEdit>(), u"Warm up"_s);
        },
        [](CQuillestraDoc &d) {
            QStringList tasks;
            if (const CQVInfo *user = d.GetAnalysisInfo()->FindChildByName(u"Operator"_s)) {
                for (int k = 0; k < user->GetChildren().GetSize(); ++k)
                    tasks << user->GetChildren().GetAt(k)->GetName();
            }
            tasks.sort();
            return tasks.join(u", "_s);
        },
        u"Load parts, Warm up"_s},
    {"assessment_grid_cell",
        [](OpenEditorsFrame &t) {
            CAssessmentPage &page = t.ShowAssessmentPage();
            CGridView &view = page.GridView();
            ASSERT_TRUE(view.Grid().SetCurrentCell(
                OpenEditorsFrame::CrushingRow(page), page.Core().FindColumn(AssessColumn::CAUSE)));
            view.setFocus();
            QTest::keyClicks(&view, u"J"_s);
            auto *editor = qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor());
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, u"ammed guard"_s);
        },
        [](CQuillestraDoc &d) { return Crushing(d) ? Crushing(d)->m_cause : u"(no hazard)"_s; },
        u"Jammed guard"_s},
    {"details_pane_field",
        [](OpenEditorsFrame &t) {
            CAssessmentPage &page = t.ShowAssessmentPage();
            CGridView &view = page.GridView();
            const QModelIndex index = view.Model().IndexOfCell(
                OpenEditorsFrame::CrushingRow(page), page.Core().FindColumn(AssessColumn::MEASURES));
            view.scrollTo(index);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
            CDetailsPaneDlg *pane = page.DetailsPanes().GetShownPane();
            ASSERT_NE(pane, nullptr);
            auto *edit = FindControl<QPlainTextEdit>(pane, CRiskReductionPane::IDC_MEASURES);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, u"Two-hand control"_s);
        },
        [](CQuillestraDoc &d) { return Crushing(d) ? Crushing(d)->m_measures : u"(no hazard)"_s; },
        u"Two-hand control"_s},
    {"alternative_method_field",
        [](OpenEditorsFrame &t) {
            t.Sheet().setCurrentIndex(3);
            auto *page = static_cast<CAltMethodPropertyPage *>(t.Sheet().GetSheetPage(3));
            page->SelectNode(AM_NODE_FEASIBILITY);
            ASSERT_TRUE(QTest::qWaitFor([page] { return page->GetCurrentPane() != nullptr; }, 2000));
            QTest::mouseClick(FindControl<QCheckBox>(page->GetCurrentPane(), 1947), Qt::LeftButton);
            auto *edit = FindControl<QPlainTextEdit>(page->GetCurrentPane(), 1969);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            QTest::keyClicks(edit, u"Jams are cleared while powered"_s);
        },
        [](CQuillestraDoc &d) { return d.GetAnalysisInfo()->GetAltMethod().FeasibilityText[0]; },
        u"Jams are cleared while powered"_s},
};

const SEnding kStoringEndings[] = {
    {"ctrl_s",
        [](OpenEditorsFrame &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
    {"file_save", [](OpenEditorsFrame &t) { t.RunMenuCommand(FrameCommands::SAVE); }},
    {"file_save_as",
        [](OpenEditorsFrame &t) {
            t.m_fileDialogs->fileNames = {t.m_folder.filePath(u"press copy.qlx"_s)};
            t.RunMenuCommand(FrameCommands::SAVE_AS);
        },
        false,
        true},
    {"window_close", [](OpenEditorsFrame &t) { t.Frame()->close(); }, true},
    {"file_close", [](OpenEditorsFrame &t) { t.RunMenuCommand(FrameCommands::CLOSE); }, true},
    {"file_exit", [](OpenEditorsFrame &t) { t.RunMenuCommand(FrameCommands::EXIT); }, true},
    {"open_recent_file",
        [](OpenEditorsFrame &t) {
            const QString other = t.m_folder.filePath(u"other.qlx"_s);
            OpenEditorsFrame::WriteAnalysis(other);
            t.m_services->GetDocuments().GetDocManager().AddToRecentFileList(other);
            t.RunMenuCommand(FrameCommands::MRU_FIRST);
        },
        true},
    {"auto_save_in_the_background",
        [](OpenEditorsFrame &t) {
            const int off = 0;
            t.m_settings.Store().SetValue(SETTING_AUTO_SAVE_PROMPT, &off, nullptr);
            // The program goes to the background; later, while no window of it is active, the timer fires.
            QApplication::setActiveWindow(nullptr);
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
            QApplication::setActiveWindow(nullptr);
            ASSERT_EQ(QApplication::activeWindow(), nullptr);
            t.Frame()->OnTimer(1);
        }},
};

// A command that reads the whole analysis without storing it, reached while the editor is open; what
// the analysis held of the edited field as the command ran.
struct SReading
{
    const char *label;
    std::function<QString(OpenEditorsFrame &, const SEditor &)> run;
};

const SReading kReadings[] = {
    {"page_switch_ctrl_tab",
        [](OpenEditorsFrame &t, const SEditor &editor) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            return editor.field(*t.Document());
        }},
    {"reports",
        [](OpenEditorsFrame &t, const SEditor &editor) {
            QString seen = u"(no dialog)"_s;
            OnNextModal<QDialog>([&](QDialog *dialog) {
                seen = editor.field(*t.Document());
                dialog->reject();
            });
            t.RunMenuCommand(FrameCommands::REPORTS);
            return seen;
        }},
    {"compare_versions",
        [](OpenEditorsFrame &t, const SEditor &editor) {
            // The file dialog is cancelled: what counts is what the command found on its way there.
            t.RunMenuCommand(FrameCommands::COMPARE_VERSIONS);
            return editor.field(*t.Document());
        }},
};

template <typename T>
std::string Label(const testing::TestParamInfo<T> &info)
{
    return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
}

using StoredCase = std::tuple<SEditor, SEnding>;
using ReadCase = std::tuple<SEditor, SReading>;

class OpenEditorsStored : public OpenEditorsFrame, public testing::WithParamInterface<StoredCase>
{
};

class OpenEditorsRead : public OpenEditorsFrame, public testing::WithParamInterface<ReadCase>
{
};

} // namespace

// Whatever the user ends the analysis with, the file holds exactly what the editor showed. With no
// other change, the open editor's text alone makes the program ask whether to save.
TEST_P(OpenEditorsStored, TheFileHoldsWhatTheEditorShowed)
{
    const auto &[editor, ending] = GetParam();
    editor.typeIn(*this);
    ASSERT_FALSE(HasFailure());
    m_fileDialogs->saveChoices = {IDocViewUi::SaveChoice::Save};
    ending.run(*this);
    EXPECT_EQ(m_fileDialogs->askedToSave, ending.asks ? QStringList{u"press.qlx"_s} : QStringList());
    const QString saved = ending.otherFile ? m_folder.filePath(u"press copy.qlx"_s) : m_path;
    EXPECT_EQ(StoredField(saved, editor), std::optional<QString>(editor.typed));
}

INSTANTIATE_TEST_SUITE_P(EditorsAndEndings,
    OpenEditorsStored,
    testing::Combine(testing::ValuesIn(kEditors), testing::ValuesIn(kStoringEndings)),
    Label<StoredCase>);

// The commands that read the whole analysis (another page, the reports, version compare) find the
// editor's text in it as they start.
TEST_P(OpenEditorsRead, TheCommandFindsWhatTheEditorShowed)
{
    const auto &[editor, reading] = GetParam();
    // The reports wait for the printer's defaults.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        Frame()->UpdateCommands();
        return Frame()->GetCommand(FrameCommands::REPORTS)->isEnabled();
    }));
    editor.typeIn(*this);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(reading.run(*this, editor), editor.typed);
}

INSTANTIATE_TEST_SUITE_P(EditorsAndReaders,
    OpenEditorsRead,
    testing::Combine(testing::ValuesIn(kEditors), testing::ValuesIn(kReadings)),
    Label<ReadCase>);

// An editor left open under a modal dialog (as under the message about a refused character) counts as
// a change: the auto-save of a program in the background takes its text.
TEST_F(OpenEditorsFrame, AutoSaveTakesTheEditorLeftOpenUnderAModalDialog)
{
    const SEditor &cause = kEditors[0];
    cause.typeIn(*this);
    ASSERT_FALSE(HasFailure());
    QPointer<QWidget> editor = QApplication::focusWidget();
    QDialog message(Frame());
    message.setAttribute(Qt::WA_ShowWithoutActivating);
    message.setModal(true);
    message.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &message);
    const int off = 0;
    m_settings.Store().SetValue(SETTING_AUTO_SAVE_PROMPT, &off, nullptr);
    QCoreApplication::processEvents();
    // The timer fires while no window of the program is active.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    ASSERT_TRUE(editor && editor->isVisible()) << "the editor stays open under the dialog";

    Frame()->OnTimer(1);
    EXPECT_FALSE(Document()->IsModified());
    EXPECT_EQ(StoredField(m_path, cause), std::optional<QString>(cause.typed));
}
