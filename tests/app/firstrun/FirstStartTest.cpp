#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ProgramParts.h"
#include "app/ProgramWindows.h"
#include "app/QuillestraApp.h"
#include "app/ui/MainFrame.h"
#include "app/ui/QtStartupUi.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/RiskModelBase.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTransfer.h"
#include "tests/support/MenuCommand.h"
#include "ui/GdiPlusPreviewDlg.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int RISK_SCORING_WINDOW = 33220;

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
    // the titles of those windows go to answered. A start that keeps asking is given up: its windows
    // are closed, so that the test fails instead of waiting for ever.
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
            QWidget *focus = modal->focusWidget() ? modal->focusWidget() : modal;
            QTest::keyClick(focus, Qt::Key_Return);
        });
        m_enter.start();
    }

    QTemporaryDir m_home;
    QString m_sample;
    QTimer m_enter;
    int m_presses = 0;
    QStringList m_answered;
};

} // namespace

// The program started with the sample on a fresh home runs the first-run set-up; taking its defaults
// with Enter alone fills the library from the program's default library and opens the sample.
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
        const auto started = [&] {
            const CMainFrame *frame = ui.GetMainFrame();
            return !app.IsStartupInProgress() && !app.IsReducedMenuShown() && frame && frame->isVisible()
                && services.GetDocuments().GetDocument() && !QApplication::activeModalWidget();
        };
        EXPECT_TRUE(QTest::qWaitFor(started, 60000)) << m_answered.join(u" | "_s).toStdString();
        EXPECT_TRUE(m_answered.contains(u"Setup Wizard - Welcome"_s)) << m_answered.join(u" | "_s).toStdString();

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
        // The set-up made its default checklist active; the sample, which names its own checklist, then
        // made that one active when it opened.
        EXPECT_EQ(GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY), u"Sample.qvd"_s);
        EXPECT_EQ(
            GetSettingsStore().GetText(LibraryTransferSettings::DEFAULT_RISK_MODEL), u"ANSI B11.0 Two Factor.rmd"_s);
        EXPECT_TRUE(library.exists(u"Resources/Resources.ini"_s));

        // View > Risk Scoring System on the assessment shows the picture of the system the sample uses,
        // which the set-up copied into the library beside the system. The sample's system carries the
        // system's former name; the library keeps it, and its picture, under the current one.
        EXPECT_EQ(services.GetDocuments().GetDocument()->GetRiskModel()->GetName(), u"ANSI B11.0 (TR3) Two Factor"_s);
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
