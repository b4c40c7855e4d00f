#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/AnalysisDocuments.h"
#include "app/ProgramServices.h"
#include "app/QuillestraApp.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameDialogs.h"
#include "app/ui/MainFrame.h"
#include "app/ui/QtStartupUi.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/HazardInfo.h"
#include "core/records/RiskModelBase.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridTableModel.h"
#include "platform/grid/GridView.h"
#include "platform/ipc/NamedMutex.h"
#include "reports/ReportContext.h"
#include "tests/support/FindControl.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_COLOR = 14;

// No splash, no welcome: the program starts straight into its main window.
class CQuietDialogs final : public IFrameDialogs
{
public:
    bool ShowSplash(int, std::function<void()>) override { return false; }
    bool RunWelcomeFlow(QWidget *) override { return true; }
    void FileNew(QWidget *) override { }
    AutoSaveAnswer AskAutoSave(QWidget *, const QString &, int) override { return AutoSaveAnswer::Save; }
    void ShowAbout(QWidget *, bool) override { }
};

class CNoOpener final : public IAttachmentOpener
{
public:
    bool Open(const QString &) override { return false; }
};

// The program as main() puts it together, in settings, library and mutex folders of the test's own,
// driven through its main window as a user scores a hazard.
class AssessmentEndToEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(u"data"_s)));
        SetMutexFolder(m_folder.filePath(u"mutex"_s));
        // A user who has started this installation before and wants no first-run set-up.
        for (const auto &[id, value] : {std::pair{2, 7}, {3, 7}, {63, 1}})
            m_settings.Store().SetValue(id, &value, nullptr);
        m_prompt->SetVisibleMainWindow(true);
        m_services = std::make_unique<CProgramServices>();
        m_ui = std::make_unique<CQtStartupUi>(m_services->GetDocuments(), m_dialogs, m_opener);
        m_services->SetStartupUi(m_ui.get());
        m_app = std::make_unique<CQuillestraApp>(m_services->Get());
        m_ui->SetApplication(m_app.get());
        ASSERT_TRUE(m_app->InitInstance({}));
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !m_app->IsStartupInProgress() && !m_app->IsReducedMenuShown(); }, 5000));
        m_ui->GetMainFrame()->resize(1200, 800);
    }
    void TearDown() override
    {
        m_app.reset();
        m_ui.reset();
        m_services.reset();
        DiscardActiveChecklist();
        SetMutexFolder(QString());
        qputenv("XDG_DATA_HOME", m_previousDataHome);
    }

    // Clicks the sheet's second tab and hands back the page it shows.
    CAssessmentPage &ShowAssessmentPage()
    {
        auto *view = m_ui->GetMainFrame()->findChild<CQuillestraView *>(u"AnalysisView"_s);
        EXPECT_NE(view, nullptr);
        QTabBar *tabs = view->GetSheet().tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        EXPECT_EQ(view->GetSheet().currentIndex(), 1);
        auto *page = qobject_cast<CAssessmentPage *>(view->GetSheet().currentWidget());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&page->GridView()));
        return *page;
    }

    CQuillestraDoc *Document() const { return m_services->GetDocuments().GetDocument(); }

    QTemporaryDir m_folder;
    QByteArray m_previousDataHome;
    CScopedSettingsStore m_settings;
    CScopedScriptedPrompt m_prompt;
    CQuietDialogs m_dialogs;
    CNoOpener m_opener;
    std::unique_ptr<CProgramServices> m_services;
    std::unique_ptr<CQtStartupUi> m_ui;
    std::unique_ptr<CQuillestraApp> m_app;
};

// The Risk Level cell as the user sees it: its text and its colour.
void ExpectRiskLevelShown(CAssessmentPage &page, int row, const CHazardInfo &hazard, const CRiskModelBase &model)
{
    const int level = ComputeRisk(&model, 1, hazard.m_initialLevels).level;
    ASSERT_GE(level, 0);
    QString name;
    model.GetInfo(INFO_LEVEL_NAME, 1, 0, level, &name);
    quint32 color = 0;
    model.GetInfo(INFO_COLOR, 1, 0, level, nullptr, &color);
    const QModelIndex cell =
        page.GridView().Model().IndexOfCell(row, page.Core().FindColumn(AssessColumn::INITIAL_RISK_LEVEL));
    EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), name);
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(),
        QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)));
}

} // namespace

TEST_F(AssessmentEndToEnd, ScoreSaveReopen)
{
    const QString path = m_folder.filePath(u"press.qlx"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx"), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(m_app->OpenDocumentFile(path));

    CAssessmentPage &page = ShowAssessmentPage();
    CGridView &view = page.GridView();
    const CRiskModelBase *model = Document()->GetRiskModel();
    ASSERT_NE(model, nullptr);
    int row = 1;
    while (row <= view.Grid().GetRowCount() && !page.Core().GetRowRecord(row)->hazard)
        ++row;
    ASSERT_LE(row, view.Grid().GetRowCount());
    CHazardInfo *hazard = page.Core().GetRowRecord(row)->hazard;

    // Each initial factor: a click activates its list cell, a double click drops the list, a choice
    // in it writes the hazard at once.
    std::array<qint32, 3> chosen = hazard->m_initialLevels;
    int factors = 0;
    for (int factor = 1; factor <= 3; ++factor) {
        const int col = page.Core().FindColumn(AssessColumn::INITIAL_FACTOR_1 + factor - 1);
        if (col <= 0)
            continue;
        ++factors;
        const QModelIndex index = view.Model().IndexOfCell(row, col);
        view.scrollTo(index);
        const QPoint center = view.visualRect(index).center();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, center);
        auto *combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
        ASSERT_NE(combo, nullptr) << factor;
        EXPECT_FALSE(combo->view()->isVisible());
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, center);
        combo = qobject_cast<QComboBox *>(view.Delegate().GetActiveEditor());
        ASSERT_NE(combo, nullptr) << factor;
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); })) << factor;
        const int last = combo->count() - 1;
        const int choice = combo->currentIndex() == last ? 0 : last;
        combo->view()->setCurrentIndex(combo->model()->index(choice, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        chosen[factor - 1] = model->GetLevelIndex(1, factor, choice);
        EXPECT_EQ(hazard->m_initialLevels[factor - 1], chosen[factor - 1]) << factor;
        QTest::keyClick(combo, Qt::Key_Return);
    }
    ASSERT_GT(factors, 0);
    ExpectRiskLevelShown(page, row, *hazard, *model);

    m_ui->GetMainFrame()->UpdateCommands();
    m_ui->GetMainFrame()->GetCommand(FrameCommands::SAVE)->trigger();
    EXPECT_FALSE(Document()->IsModified());
    ASSERT_TRUE(m_app->OnFileClose());
    ASSERT_TRUE(m_app->OpenDocumentFile(path));

    CAssessmentPage &reopened = ShowAssessmentPage();
    CHazardInfo *saved = reopened.Core().GetRowRecord(row)->hazard;
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_initialLevels, chosen);
    ExpectRiskLevelShown(reopened, row, *saved, *Document()->GetRiskModel());
}
