#include "tests/app/ui/OpenEditorsFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AltMethodPropertyPage.h"
#include "app/AnalysisDocuments.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentGrid.h"
#include "assessment/AssessmentPage.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "assessment/panes/RiskReductionPane.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "library/LibraryPaths.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "tests/support/FindControl.h"
#include "tests/support/TimedTyping.h"
#include "ui/CheckListCtrl.h"
#include "ui/ObjectTreeCtrl.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "workspace/UserTasksPane.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_CHECKLIST_SYNC_CHECK = 30;
constexpr int SETTING_ACTIVE_DICTIONARY = 103;

// The editor that has the focus once a key opened it.
template <typename T>
T *FocusedEditor()
{
    T *editor = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (editor = qobject_cast<T *>(QApplication::focusWidget())); }));
    return editor;
}

// Selects the editor's whole text, for the keys typed next to replace it.
void SelectAll(QWidget *editor)
{
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
}

const SEditor kEditors[] = {
    {"hazard_cause_cell",
        [](OpenEditorsFrame &t, const QString &text) {
            t.Select(u"Operator"_s, u"Load parts"_s);
            auto *pane = dynamic_cast<CHazardsPane *>(t.Page().GetDetailsPane());
            ASSERT_NE(pane, nullptr);
            CChecklistPane::SelectRow(
                FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_CATEGORIES), CHazardsPane::ALL_CATEGORIES_ROW);
            auto *list = FindControl<CListCtrlOD>(pane, CHazardsPane::IDC_HAZARDS);
            CChecklistPane::SelectRow(list, CChecklistPane::FindRow(list, u"Crushing"_s));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F2);
            auto *editor = FocusedEditor<QLineEdit>();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->property("id").toInt(), CHazardsPane::IDC_CAUSE_EDIT);
            TypeIntoFocus(text);
        },
        [](CQuillestraDoc &d) { return Crushing(d) ? Crushing(d)->m_cause : u"(no hazard)"_s; },
        u"Valve V-12 stuck open"_s},
    {"tree_label",
        [](OpenEditorsFrame &t, const QString &text) {
            CObjectTreeCtrl &tree = t.Page().GetTree();
            tree.setCurrentIndex(t.Page().GetModel().IndexOf(t.Page().GetRoot()));
            tree.setFocus();
            QTest::keyClick(&tree, Qt::Key_F2);
            SelectAll(FocusedEditor<QLineEdit>());
            TypeIntoFocus(text);
        },
        [](CQuillestraDoc &d) { return d.GetAnalysisInfo()->GetName(); },
        u"Press brake PB-4"_s},
    {"step_pane_label",
        [](OpenEditorsFrame &t, const QString &text) {
            t.Select(u"Operator"_s);
            auto *pane = dynamic_cast<CUserTasksPane *>(t.Page().GetDetailsPane());
            ASSERT_NE(pane, nullptr);
            auto *list = FindControl<CListCtrlOD>(pane, CUserTasksPane::IDC_TASKS);
            CChecklistPane::SelectRow(list, CChecklistPane::FindRow(list, u"Start up"_s));
            list->setFocus();
            QTest::keyClick(list, Qt::Key_F2);
            SelectAll(FocusedEditor<QLineEdit>());
            TypeIntoFocus(text);
        },
        // The name of the task that is no longer "Start up".
        [](CQuillestraDoc &d) {
            QStringList tasks;
            if (const CQVInfo *user = d.GetAnalysisInfo()->FindChildByName(u"Operator"_s)) {
                for (int k = 0; k < user->GetChildren().GetSize(); ++k)
                    tasks << user->GetChildren().GetAt(k)->GetName();
            }
            tasks.removeOne(u"Load parts"_s);
            return tasks.join(u", "_s);
        },
        u"Warm up"_s},
    {"assessment_grid_cell",
        [](OpenEditorsFrame &t, const QString &text) {
            CAssessmentPage &page = t.ShowAssessmentPage();
            CGridView &view = page.GridView();
            ASSERT_TRUE(view.Grid().SetCurrentCell(
                OpenEditorsFrame::CrushingRow(page), page.Core().FindColumn(AssessColumn::CAUSE)));
            view.setFocus();
            // The first key opens the cell's editor, which takes the keys after it.
            TypeIntoFocus(text);
            EXPECT_NE(qobject_cast<QLineEdit *>(view.Delegate().GetActiveEditor()), nullptr);
        },
        [](CQuillestraDoc &d) { return Crushing(d) ? Crushing(d)->m_cause : u"(no hazard)"_s; },
        u"Jammed guard"_s},
    {"details_pane_field",
        [](OpenEditorsFrame &t, const QString &text) {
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
            TypeIntoFocus(text);
        },
        [](CQuillestraDoc &d) { return Crushing(d) ? Crushing(d)->m_measures : u"(no hazard)"_s; },
        u"Two-hand control"_s},
    {"alternative_method_field",
        [](OpenEditorsFrame &t, const QString &text) {
            t.Sheet().setCurrentIndex(3);
            auto *page = static_cast<CAltMethodPropertyPage *>(t.Sheet().GetSheetPage(3));
            page->SelectNode(AM_NODE_FEASIBILITY);
            ASSERT_TRUE(QTest::qWaitFor([page] { return page->GetCurrentPane() != nullptr; }, 2000));
            QTest::mouseClick(FindControl<QCheckBox>(page->GetCurrentPane(), 1947), Qt::LeftButton);
            auto *edit = FindControl<QPlainTextEdit>(page->GetCurrentPane(), 1969);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            TypeIntoFocus(text);
        },
        [](CQuillestraDoc &d) { return d.GetAnalysisInfo()->GetAltMethod().FeasibilityText[0]; },
        u"Jams are cleared while powered"_s},
};

} // namespace

std::span<const SEditor> OpenEditorsFrame::Editors()
{
    return kEditors;
}

void TypeIntoFocus(const QString &text)
{
    for (const QPointer<QWidget> &target : TypeAtSpeed(text, 1))
        EXPECT_NE(target, nullptr) << "a key went nowhere";
}

CHazardInfo *Crushing(CQuillestraDoc &document)
{
    CQVInfo *task = document.GetAnalysisInfo()->FindChildByName(u"Operator"_s)->FindChildByName(u"Load parts"_s);
    return dynamic_cast<CHazardInfo *>(task ? task->FindChildByName(u"Crushing"_s) : nullptr);
}

void OpenEditorsFrame::SetUp()
{
    ProgramTestBase::SetUp();
    const QString library = m_folder.filePath(u"data/quillestra/Library"_s);
    ASSERT_TRUE(QDir().mkpath(library));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/app/library/Machinery.qvd"), library + u"/Machinery.qvd"_s));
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

void OpenEditorsFrame::TearDown()
{
    m_fileDialogs.reset();
    ProgramTestBase::TearDown();
}

void OpenEditorsFrame::WriteAnalysis(const QString &path)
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

CQuillestraDoc *OpenEditorsFrame::Document() const
{
    return m_services->GetDocuments().GetDocument();
}

CQuillestraPropertySheet &OpenEditorsFrame::Sheet() const
{
    return Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
}

CAnalysisPropertyPage &OpenEditorsFrame::Page() const
{
    return Sheet().GetAnalysisPage();
}

void OpenEditorsFrame::Select(const QString &user, const QString &task) const
{
    CQVInfo *item = Page().GetRoot()->FindChildByName(user);
    if (item && !task.isEmpty())
        item = item->FindChildByName(task);
    Page().GetTree().setCurrentIndex(Page().GetModel().IndexOf(item));
}

CAssessmentPage &OpenEditorsFrame::ShowAssessmentPage()
{
    QTabBar *tabs = Sheet().tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    auto *page = qobject_cast<CAssessmentPage *>(Sheet().currentWidget());
    EXPECT_NE(page, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page->GridView()));
    return *page;
}

int OpenEditorsFrame::CrushingRow(CAssessmentPage &page)
{
    for (int row = 1; row <= page.GridView().Grid().GetRowCount(); ++row) {
        const CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;
        if (hazard && hazard->GetName() == u"Crushing"_s)
            return row;
    }
    return -1;
}

void OpenEditorsFrame::RunMenuCommand(int id) const
{
    QAction *command = OpenMenuCommand(*Frame(), id);
    ASSERT_NE(command, nullptr) << id;
    ASSERT_TRUE(command->isEnabled()) << id;
    command->trigger();
}

std::optional<QString> OpenEditorsFrame::StoredField(const QString &path, const SEditor &editor)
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
