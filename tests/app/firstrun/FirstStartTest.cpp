#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "analysisinfo/InfoTabGeneral.h"
#include "analysisinfo/InfoWizard.h"
#include "analysisinfo/InfoWizardSheet.h"
#include "analysisinfo/WizardPages.h"
#include "app/ProgramParts.h"
#include "app/ProgramWindows.h"
#include "app/QuillestraApp.h"
#include "app/dialogs/WelcomeDlg.h"
#include "app/help/HelpResources.h"
#include "app/ui/MainFrame.h"
#include "app/ui/QtStartupUi.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/RiskModelBase.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTransfer.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportListRules.h"
#include "reports/ui/ReportsDlg.h"
#include "tests/support/FindControl.h"
#include "tests/support/MenuCommand.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/GdiPlusPreviewDlg.h"
#include "ui/HelpPropertySheet.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RISK_SCORING_WINDOW = 33220;
constexpr int REPORTS = 32773;
constexpr int FILE_NEW = 57600;
// The Reports dialog's view that lists the favourites.
constexpr int VIEW_FAVOURITES = 1;

// A home with nothing prepared: no settings, no library, nothing installed machine-wide.
class FirstStart : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        for (const char *folder : {"config", "data", "cache", "runtime", "etc"})
            ASSERT_TRUE(QDir(m_home.path()).mkpath(QString::fromLatin1(folder)));
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(u"config"_s)));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_home.filePath(u"etc"_s)));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(u"data"_s)));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(u"cache"_s)));
        qputenv("QUILLESTRA_RUNTIME_DIR", QFile::encodeName(m_home.filePath(u"runtime"_s)));
        qputenv("QUILLESTRA_HOME", QUILL_PROGRAM_FOLDER);
        m_sample = m_home.filePath(u"sample.qlx"_s);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_PROGRAM_FOLDER "/Samples/sample.qlx"), m_sample));
        QFile::setPermissions(m_sample, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Presses Enter in whatever window waits for an answer, as a user who takes every default does;
    // the titles of those windows go to answered. In the welcome dialog the user first picks the first
    // analysis it offers. A start that keeps asking is given up: its windows are closed, so that the
    // test fails instead of waiting for ever.
    void PressEnterOnEveryQuestion()
    {
        m_enter.setInterval(50);
        QObject::connect(&m_enter, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (++m_presses > 400) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->done(QDialog::Rejected);
                return;
            }
            if (m_answered.isEmpty() || m_answered.last() != modal->windowTitle())
                m_answered.append(modal->windowTitle());
            if (auto *wizard = qobject_cast<CInfoWizard *>(modal); wizard && !m_guideMeTemplate.isEmpty())
                return GuideMe(*wizard);
            // The first File New of a run goes through the welcome dialog: a new analysis.
            if (auto *welcome = qobject_cast<CWelcomeDlg *>(modal); welcome && !m_guideMeTemplate.isEmpty()) {
                FindControl<QRadioButton>(welcome, CWelcomeDlg::IDC_NEW)->setChecked(true);
                return welcome->accept();
            }
            QWidget *focus = modal->focusWidget() ? modal->focusWidget() : modal;
            if (qobject_cast<CWelcomeDlg *>(modal))
                QTest::keyClick(focus, Qt::Key_1);
            QTest::keyClick(focus, Qt::Key_Return);
        });
        m_enter.start();
    }

    // Waits until start-up has ended with an analysis shown and nothing left to answer, the notices
    // that an opened analysis posts included.
    bool WaitUntilStarted(CProgramParts &program)
    {
        const auto started = [&program] {
            const CMainFrame *frame = program.ui.GetMainFrame();
            return !program.app.IsStartupInProgress() && !program.app.IsReducedMenuShown() && frame
                && frame->isVisible() && program.services.GetDocuments().GetDocument()
                && !QApplication::activeModalWidget();
        };
        if (!QTest::qWaitFor(started, 60000))
            return false;
        QCoreApplication::sendPostedEvents();
        return QTest::qWaitFor(started, 60000);
    }

    // The questions answered besides the pages of the set-up wizard.
    QStringList AnsweredBesidesTheSetUp() const
    {
        QStringList others;
        for (const QString &title : m_answered) {
            if (!title.startsWith(u"Setup Wizard"_s))
                others << title;
        }
        return others;
    }

    QString Answered() const { return m_answered.join(u" | "_s); }

    // In the new-analysis wizard: a name, Guide Me, Next, the template m_guideMeTemplate, Finish.
    void GuideMe(CInfoWizard &wizard)
    {
        if (wizard.GetActiveIndex() == WizardPage::GENERAL) {
            FindControl<QLineEdit>(&wizard, CInfoTabGeneral::IDC_NAME)->setText(u"Line 4"_s);
            FindControl<QAbstractButton>(&wizard, CInfoTabGeneral::IDC_GUIDE_ME)->click();
            FindControl<QAbstractButton>(&wizard, IDC_WIZARD_NEXT)->click();
            return;
        }
        if (wizard.GetActiveIndex() != WizardPage::TEMPLATE)
            return;
        auto *list = FindControl<QTreeWidget>(&wizard, CWizardTemplatePage::IDC_LIST);
        const QList<QTreeWidgetItem *> rows = list->findItems(m_guideMeTemplate, Qt::MatchExactly);
        if (rows.isEmpty()) {
            ADD_FAILURE() << "the wizard does not offer " << m_guideMeTemplate.toStdString();
            m_guideMeTemplate.clear();
            return wizard.reject();
        }
        list->setCurrentItem(rows.constFirst());
        m_guideMeTemplate.clear();
        FindControl<QAbstractButton>(&wizard, CInfoWizard::IDC_FINISH_EARLY)->click();
    }

    // The windows answered that ask a question: all but the welcome dialog, the disclaimer every new
    // analysis shows, the pages of the wizard and the notice of the analysis made from a template.
    QStringList Questions() const
    {
        QStringList questions;
        for (const QString &title : m_answered) {
            if (title != u"What you must know..."_s && !title.startsWith(u"Information Wizard"_s)
                && title != u"New Analysis Created"_s && title != u"Welcome to Quillestra"_s)
                questions << title;
        }
        return questions;
    }

    QTemporaryDir m_home;
    QString m_sample;
    QTimer m_enter;
    QString m_guideMeTemplate;
    int m_presses = 0;
    QStringList m_answered;
};

} // namespace

// The program started with the sample on a fresh home runs the first-run set-up; taking its defaults
// with Enter alone fills the library from the program's default library and opens the sample, which
// asks nothing: it names the checklist and the risk scoring system the set-up made active.
TEST_F(FirstStart, EnterThroughTheSetUpOpensTheSampleOverAFilledLibrary)
{
    const CProgramWindows windows;
    {
        CProgramParts program;
        CProgramServices &services = program.services;
        CQtStartupUi &ui = program.ui;
        CQuillestraApp &app = program.app;

        PressEnterOnEveryQuestion();
        ASSERT_TRUE(app.InitInstance({m_sample}));
        EXPECT_TRUE(WaitUntilStarted(program)) << Answered().toStdString();
        EXPECT_TRUE(m_answered.contains(u"Setup Wizard - Welcome"_s)) << Answered().toStdString();
        for (const QString &title : AnsweredBesidesTheSetUp())
            EXPECT_FALSE(title.contains(u"Synchronization"_s)) << Answered().toStdString();

        // The main window shows the sample.
        ASSERT_NE(ui.GetMainFrame(), nullptr);
        EXPECT_TRUE(ui.GetMainFrame()->windowTitle().startsWith(u"sample"_s, Qt::CaseInsensitive))
            << ui.GetMainFrame()->windowTitle().toStdString();
        ASSERT_NE(services.GetDocuments().GetDocument(), nullptr);
        EXPECT_EQ(QFileInfo(services.GetDocuments().GetDocument()->GetPathName()).fileName(), u"sample.qlx"_s);

        // The library holds the proposed checklists and risk scoring systems, the defaults name two of
        // them, and the Resources menu's folder came along.
        const QDir library(GetLibraryFolder());
        EXPECT_TRUE(library.absolutePath().startsWith(m_home.path())) << library.absolutePath().toStdString();
        const QStringList checklists = library.entryList({u"*.qvd"_s}, QDir::Files, QDir::Name);
        const QStringList systems = library.entryList({u"*.rmd"_s}, QDir::Files, QDir::Name);
        EXPECT_TRUE(checklists.contains(u"quillestra short list.qvd"_s)) << checklists.join(u", "_s).toStdString();
        EXPECT_TRUE(checklists.contains(u"Sample.qvd"_s)) << checklists.join(u", "_s).toStdString();
        EXPECT_GE(systems.size(), 2) << systems.join(u", "_s).toStdString();
        EXPECT_TRUE(systems.contains(u"ANSI B11.0 Two Factor.rmd"_s)) << systems.join(u", "_s).toStdString();
        // The set-up made its default checklist active, the one the sample names.
        EXPECT_EQ(GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"quillestra short list.qvd"_s);
        EXPECT_EQ(
            GetSettingsStore().GetText(LibraryTransferSettings::DEFAULT_RISK_MODEL), u"ANSI B11.0 Two Factor.rmd"_s);
        EXPECT_TRUE(library.exists(u"Resources/Resources.ini"_s));

        // View > Risk Scoring System on the assessment shows the picture of the system the sample uses,
        // which the set-up copied into the library beside the system.
        EXPECT_EQ(services.GetDocuments().GetDocument()->GetRiskModel()->GetName(), u"ANSI B11.0 Two Factor"_s);
        const QString picture = library.filePath(u"ANSI B11.0 Two Factor.png"_s);
        ASSERT_TRUE(QFile::exists(picture)) << picture.toStdString();
        CQuillestraPropertySheet &sheet =
            ui.GetMainFrame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
        sheet.setCurrentIndex(1);
        QAction *view = OpenMenuBarCommand(*ui.GetMainFrame()->menuBar(), RISK_SCORING_WINDOW);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isEnabled());
        view->trigger();
        const auto *assessment = dynamic_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
        ASSERT_NE(assessment, nullptr);
        CGdiPlusPreviewDlg *window = assessment->GetRiskScoringWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QImage shown = window->GetImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = QImage(picture).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown == expected) << "shows a picture of " << shown.width() << "x" << shown.height()
                                       << ", the system's is " << expected.width() << "x" << expected.height();

        app.ExitInstance();
    }
}

// Started on a fresh home with nothing named, Enter through the set-up and the disclaimer leads to the
// welcome dialog, which offers the program's sample analyses; the sample picked there opens without a
// question about its checklist or its risk scoring system.
TEST_F(FirstStart, TheSampleOfferedAfterTheSetUpOpensWithoutAQuestion)
{
    const CProgramWindows windows;
    {
        CProgramParts program;
        PressEnterOnEveryQuestion();
        ASSERT_TRUE(program.app.InitInstance({}));
        EXPECT_TRUE(WaitUntilStarted(program)) << Answered().toStdString();
        EXPECT_TRUE(m_answered.contains(u"Setup Wizard - Welcome"_s)) << Answered().toStdString();

        const CQuillestraDoc *document = program.services.GetDocuments().GetDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(QFileInfo(document->GetPathName()).canonicalFilePath(),
            QFileInfo(QStringLiteral(QUILL_PROGRAM_FOLDER "/Samples/sample.qlx")).canonicalFilePath());
        for (const QString &title : AnsweredBesidesTheSetUp())
            EXPECT_FALSE(title.contains(u"Synchronization"_s)) << Answered().toStdString();
        EXPECT_EQ(GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"quillestra short list.qvd"_s);

        program.app.ExitInstance();
    }
}

// The first start marks the reports most users start with as favourites, and shows them so at once:
// they lead the Reports menu, and the Reports dialog lists them as favourites.
TEST_F(FirstStart, TheFirstFavouritesShowFromTheFirstStart)
{
    const CProgramWindows windows;
    {
        CProgramParts program;
        PressEnterOnEveryQuestion();
        ASSERT_TRUE(program.app.InitInstance({m_sample}));
        EXPECT_TRUE(WaitUntilStarted(program)) << Answered().toStdString();
        m_enter.stop();
        CMainFrame *frame = program.ui.GetMainFrame();
        ASSERT_NE(frame, nullptr);

        const QList<int> firstFavourites = {0, 21, 23, 24};
        const CReportCatalog &catalog = GetReportCatalog();
        QStringList expected;
        for (int id : firstFavourites) {
            QString name;
            catalog.GetName(id, name);
            expected << u"&%1 %2"_s.arg(expected.size() + 1).arg(name);
        }
        QAction *reports = OpenMenuBarCommand(*frame->menuBar(), REPORTS);
        ASSERT_NE(reports, nullptr);
        const QMenu *menu = nullptr;
        for (const QAction *title : frame->menuBar()->actions()) {
            if (title->menu() && title->menu()->actions().contains(reports))
                menu = title->menu();
        }
        ASSERT_NE(menu, nullptr);
        // After "&Reports..." and its separator come the favourites, up to the next separator.
        QStringList listed;
        for (const QAction *item : menu->actions().mid(2)) {
            if (item->isSeparator() || item->menu())
                break;
            listed << item->text();
        }
        EXPECT_EQ(listed, expected);

        bool shown = false;
        OnNextModal<CReportsDlg>([&](CReportsDlg *dialog) {
            shown = true;
            auto *view = FindControl<QComboBox>(dialog, CReportsDlg::IDC_VIEW);
            auto *list = FindControl<QTableView>(dialog, CReportsDlg::IDC_LIST);
            auto *label = FindControl<QLabel>(dialog, CReportsDlg::IDC_VIEW_LABEL);
            if (!view || !list || !label) {
                ADD_FAILURE() << "the view, the list or its label is missing";
                return dialog->reject();
            }
            view->setCurrentIndex(VIEW_FAVOURITES);
            QList<int> favourites;
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                if (!list->model()->index(row, COLUMN_FAVORITE).data(Qt::DecorationRole).isNull())
                    favourites << dialog->GetReportIdAt(row);
            }
            EXPECT_EQ(favourites, firstFavourites);
            EXPECT_EQ(list->model()->rowCount(), firstFavourites.size());
            EXPECT_EQ(label->text(), u"Vie&w (4 of %1 reports visible):"_s.arg(catalog.GetCount()));
            dialog->reject();
        });
        reports->trigger();
        EXPECT_TRUE(shown);

        program.app.ExitInstance();
    }
}

// After the first start on a fresh home with Enter alone, every template the program ships starts a new
// analysis through File > New > Guide Me without a question; the analysis made, saved and opened again,
// and the template file opened itself, ask nothing either. The set-up also brought the documents that
// the help topics open from the library's Resources.
TEST_F(FirstStart, EveryShippedTemplateStartsAnAnalysisWithoutAQuestion)
{
    const CProgramWindows windows;
    {
        CProgramParts program;
        PressEnterOnEveryQuestion();
        ASSERT_TRUE(program.app.InitInstance({m_sample}));
        ASSERT_TRUE(WaitUntilStarted(program)) << Answered().toStdString();
        EXPECT_TRUE(m_answered.contains(u"Setup Wizard - Welcome"_s)) << Answered().toStdString();
        CMainFrame *frame = program.ui.GetMainFrame();
        ASSERT_NE(frame, nullptr);

        const CHelpResources &help = GetHelpResources();
        for (const SHelpEntry &entry : help.GetEntries()) {
            SResolvedHelpTarget resolved;
            if (entry.kind == HELP_KIND_RESOURCE_DOCUMENT && help.ResolveTopic(entry.id, resolved))
                EXPECT_TRUE(QFileInfo(resolved.target).isFile()) << resolved.target.toStdString();
        }

        const QFileInfoList templates =
            QDir(QStringLiteral(QUILL_PROGRAM_FOLDER "/Templates")).entryInfoList({u"*.qlx"_s}, QDir::Files);
        ASSERT_FALSE(templates.isEmpty());
        for (const QFileInfo &shipped : templates) {
            SCOPED_TRACE(shipped.fileName().toStdString());
            m_answered.clear();
            m_presses = 0;
            m_guideMeTemplate = shipped.completeBaseName();
            QAction *fileNew = OpenMenuBarCommand(*frame->menuBar(), FILE_NEW);
            ASSERT_NE(fileNew, nullptr);
            fileNew->trigger();
            ASSERT_TRUE(WaitUntilStarted(program)) << Answered().toStdString();
            EXPECT_TRUE(m_guideMeTemplate.isEmpty()) << "the wizard was not shown: " << Answered().toStdString();
            EXPECT_EQ(Questions(), QStringList()) << Answered().toStdString();
            CQuillestraDoc *made = program.services.GetDocuments().GetDocument();
            ASSERT_TRUE(made && made->GetAnalysisInfo());
            EXPECT_EQ(made->GetAnalysisInfo()->GetName(), u"Line 4"_s);

            const QString saved = m_home.filePath(shipped.completeBaseName() + u" made.qlx"_s);
            ASSERT_TRUE(made->DoSave(saved));
            m_answered.clear();
            ASSERT_TRUE(program.app.OpenDocumentFile(saved));
            ASSERT_TRUE(WaitUntilStarted(program)) << Answered().toStdString();
            EXPECT_EQ(Questions(), QStringList()) << "made from it, opened again: " << Answered().toStdString();

            const QString copy = m_home.filePath(shipped.fileName());
            ASSERT_TRUE(QFile::copy(shipped.filePath(), copy));
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            m_answered.clear();
            ASSERT_TRUE(program.app.OpenDocumentFile(copy));
            ASSERT_TRUE(WaitUntilStarted(program)) << Answered().toStdString();
            EXPECT_EQ(Questions(), QStringList()) << "the template opened: " << Answered().toStdString();
        }
        m_enter.stop();
        program.app.ExitInstance();
    }
}
