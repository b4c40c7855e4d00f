#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/HazardInfo.h"
#include "core/settings/SettingsStore.h"
#include "platform/word/WordAutomationDouble.h"
#include "reports/PrinterSetup.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportJobCache.h"
#include "reports/ReportListRules.h"
#include "reports/SaveDate.h"
#include "reports/ui/PrintCopiesDlg.h"
#include "reports/ui/ReportPageSetupDlg.h"
#include "reports/ui/ReportPageView.h"
#include "reports/ui/ReportPreviewDlg.h"
#include "reports/ui/ReportPrinterDialog.h"
#include "reports/ui/ReportsDlg.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/NoIconTheme.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

const QString kSample = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/samples/sample.qlx");
const QString kTemplates = QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/reports");
constexpr int ASSESSMENT_REPORT = 0;
// Preparing the sample's report takes a while on a busy machine: wait up to 30 s for the next window.
constexpr int MODAL_TRIES = 6000;

// The text of a PDF as pdftotext reads it; pages end with a form feed.
// The text of a PDF: laid out as on the page, or in reading order, where a cell's wrapped lines
// follow each other.
QString PdfText(const QString &path, bool layout = true)
{
    QStringList arguments{u"-enc"_s, u"UTF-8"_s, path, u"-"_s};
    if (layout)
        arguments.insert(2, u"-layout"_s);
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, arguments);
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class CFixedExport final : public IReportExportChooser
{
public:
    std::optional<SReportExportChoice> ChooseExport() override { return choice; }
    SReportExportChoice choice;
};

// Prints to the PDF printer's file given, as a user who picked it in the print dialog.
class CPdfPrinterChoice final : public IReportPrinterDialog
{
public:
    bool Choose(QWidget *, CPrinterSetup &setup) override
    {
        setup.name = QString::fromUtf16(PDF_PRINTER_NAME);
        setup.outputFile = file;
        setup.copies = 1;
        return true;
    }
    QString file;
};

// The running program on a copy of the sample, with the report templates of the source tree.
class ReportsFrameTest : public ProgramTestBase
{
protected:
    void SetUp() override
    {
        ProgramTestBase::SetUp();
        QDir(m_folder.path()).mkpath(u"home"_s);
        QFile::link(QDir(kTemplates).absolutePath(), m_folder.filePath(u"home/Reports"_s));
        qputenv("QUILLESTRA_HOME", QFile::encodeName(m_folder.filePath(u"home"_s)));
        DestroyReportCatalog();
        ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));
        m_sample = m_folder.filePath(u"press.qlx"_s);
        ASSERT_TRUE(QFile::copy(kSample, m_sample));
        QFile(m_sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(m_app->OpenDocumentFile(m_sample));
        m_prompt->ClearShown();
        m_previousPrinter = GetPrinterState().printer;
    }
    void TearDown() override
    {
        GetPrinterState().printer = m_previousPrinter;
        InstallReportPrinterDialog(nullptr);
        InstallReportExportChooser(nullptr);
        ProgramTestBase::TearDown();
        qunsetenv("QUILLESTRA_HOME");
    }

    // Reports > Reports..., from its menu; act gets the dialog on the assessment report.
    void OpenReports(const std::function<void(CReportsDlg &)> &act)
    {
        bool shown = false;
        OnNextModal<CReportsDlg>([&](CReportsDlg *dialog) {
            shown = true;
            EXPECT_TRUE(dialog->SelectReport(ASSESSMENT_REPORT));
            act(*dialog);
            dialog->reject();
        });
        QString menu;
        QAction *action = OpenMenuCommand(*Frame(), REPORTS, &menu);
        ASSERT_TRUE(action);
        EXPECT_EQ(menu, u"&Reports"_s);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_TRUE(shown);
    }

    QStringList HazardNames()
    {
        QStringList names;
        ForEachHazard(*m_services->GetDocuments().GetDocument()->GetAnalysisInfo(),
            [&names](CHazardInfo &hazard) { names << hazard.GetName(); });
        names.removeDuplicates();
        return names;
    }

    QString m_sample;
    std::optional<CPrinterSetup> m_previousPrinter;
};

} // namespace

TEST_F(ReportsFrameTest, PreviewShowsThePagesOfTheExportAndPagesFromTheKeyboard)
{
    CFixedExport exported;
    exported.choice = {ReportExportFormat::Pdf, m_folder.filePath(u"export.pdf"_s)};
    InstallReportExportChooser(&exported);
    int previewPages = -1;
    QList<int> visited;
    OpenReports([&](CReportsDlg &dialog) {
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_EXPORT)->click();
        OnNextModal<CReportPreviewDlg>(
            [&](CReportPreviewDlg *preview) {
                previewPages = preview->GetPageCount();
                visited << preview->GetCurrentPage();
                for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home}) {
                    QTest::keyClick(preview->GetPreview(), key);
                    visited << preview->GetCurrentPage();
                }
                FindControl<QPushButton>(preview, CReportPreviewDlg::IDC_CLOSE)->click();
            },
            MODAL_TRIES);
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PREVIEW)->click();
    });
    const QString text = PdfText(exported.choice.path);
    ASSERT_FALSE(text.isEmpty()) << "no export";
    const int pages = int(text.count(u'\f'));
    ASSERT_GE(pages, 1);
    EXPECT_EQ(previewPages, pages);
    EXPECT_EQ(visited, (QList<int>{1, std::min(2, pages), pages, std::max(1, pages - 1), 1}));
}

TEST_F(ReportsFrameTest, PrintToThePdfPrinterWritesEveryHazard)
{
    CPrinterSetup pdf;
    pdf.name = QString::fromUtf16(PDF_PRINTER_NAME);
    QString name;
    GetReportCatalog().GetName(ASSESSMENT_REPORT, name);
    pdf.outputFile = m_folder.filePath(name + u".pdf"_s);
    GetPrinterState().printer = pdf;
    OpenReports([&](CReportsDlg &dialog) {
        // The system's print dialog, accepted as it opens on the printer chosen before.
        OnNextModal<QPrintDialog>([](QPrintDialog *print) { print->accept(); }, MODAL_TRIES);
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT)->click();
    });
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << qPrintable(m_prompt->GetShown().value(0).text);
    const QString text = PdfText(pdf.outputFile, false).simplified();
    ASSERT_FALSE(text.isEmpty()) << "nothing printed";
    const QStringList hazards = HazardNames();
    ASSERT_FALSE(hazards.isEmpty());
    for (const QString &hazard : hazards)
        EXPECT_TRUE(text.contains(hazard.simplified())) << qPrintable(hazard);
}

// File > Print Setup, from its menu: the page setup dialog, whose "Use Report Default" is kept at OK.
TEST_F(ReportsFrameTest, PrintSetupFromTheFileMenuKeepsTheChoiceAtOk)
{
    constexpr int SETTING_USE_DEFAULT_ORIENTATION = 106;
    const int before = GetSettingsStore().GetNumber(SETTING_USE_DEFAULT_ORIENTATION);
    bool shown = false;
    OnNextModal<CReportPageSetupDlg>([&shown](CReportPageSetupDlg *dialog) {
        shown = true;
        FindControl<QCheckBox>(dialog, CReportPageSetupDlg::IDC_USE_DEFAULT)->click();
        dialog->accept();
    });
    QString menu;
    QAction *action = OpenMenuCommand(*Frame(), PRINT_SETUP, &menu);
    ASSERT_TRUE(action);
    EXPECT_EQ(menu, u"&File"_s);
    action->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(GetSettingsStore().GetNumber(SETTING_USE_DEFAULT_ORIENTATION), before != 0 ? 0 : 1);
}

TEST_F(ReportsFrameTest, FailedPrintShowsTheEnginesError)
{
    // A folder that is not there: no file can be written, whoever runs the test.
    CPdfPrinterChoice choice;
    choice.file = m_folder.filePath(u"no such folder/printed.pdf"_s);
    InstallReportPrinterDialog(&choice);
    OpenReports([](CReportsDlg &dialog) { FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PRINT)->click(); });
    EXPECT_FALSE(QFile::exists(choice.file));
    ASSERT_EQ(m_prompt->GetShown().size(), 1);
    const QString shown = m_prompt->GetShown()[0].text;
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(choice.file))) << qPrintable(shown);
}

// An analysis with a cover attachment: printing from the preview offers the Cover Page Report first,
// and accepting prints the cover through the word processor where the report went: a PDF file.
TEST_F(ReportsFrameTest, PrintFromThePreviewOffersTheCoverPageAndPrintsItThroughTheWordProcessor)
{
    constexpr int SETTING_DETAILS_REPORT = 113;
    const int never = 4;
    GetSettingsStore().SetValue(SETTING_DETAILS_REPORT, &never, nullptr);
    const QString coverFile = m_folder.filePath(u"cover.odt"_s);
    {
        QFile file(coverFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("cover");
    }
    CQuillestraDoc *document = m_services->GetDocuments().GetDocument();
    ASSERT_TRUE(document->AddAttachment(coverFile, true, u"Cover"_s, true));
    CWordAutomationDouble word;
    CPdfPrinterChoice choice;
    choice.file = m_folder.filePath(u"printed.pdf"_s);
    InstallReportPrinterDialog(&choice);
    QString offered;
    OpenReports([&](CReportsDlg &dialog) {
        OnNextModal<CReportPreviewDlg>(
            [&](CReportPreviewDlg *preview) {
                OnNextModal<CPrintCopiesDlg>(
                    [&](CPrintCopiesDlg *offer) {
                        for (QLabel *label : offer->findChildren<QLabel *>())
                            offered += label->text();
                        // The preview is the modal window again once the offer has been answered.
                        OnNextModal<CReportPreviewDlg>(
                            [](CReportPreviewDlg *shown) {
                                FindControl<QPushButton>(shown, CReportPreviewDlg::IDC_CLOSE)->click();
                            },
                            MODAL_TRIES);
                        FindControl<QPushButton>(offer, CPrintCopiesDlg::IDC_PRINT)->click();
                    },
                    MODAL_TRIES);
                FindControl<QToolButton>(preview, CReportPreviewDlg::IDC_PRINT)->click();
            },
            MODAL_TRIES);
        FindControl<QPushButton>(&dialog, CReportsDlg::IDC_PREVIEW)->click();
    });
    EXPECT_TRUE(QFile::exists(choice.file)) << "the report was not printed";
    EXPECT_TRUE(offered.contains(u"Cover Page Report"_s)) << qPrintable(offered);
    const QStringList calls = word.GetCalls();
    const qsizetype opened = calls.indexOf(QRegularExpression(u"^OpenFile .*"_s));
    ASSERT_GE(opened, 0) << qPrintable(calls.join(u", "_s));
    QFile printed(calls[opened].mid(qsizetype(strlen("OpenFile "))));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << qPrintable(printed.fileName());
    EXPECT_EQ(printed.readAll(), QByteArray("cover"));
    // Printed to a file, as the report was: to a file of its own beside the report's.
    const QString coverPdf = m_folder.filePath(u"Cover Page Report.pdf"_s);
    EXPECT_TRUE(calls.mid(opened).contains(u"PrintToFile "_s + coverPdf)) << qPrintable(calls.join(u", "_s));
    EXPECT_FALSE(calls.mid(opened).contains(u"SelectPrinter "_s + QString::fromUtf16(PDF_PRINTER_NAME)));
    QFile written(coverPdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the cover page was not printed";
    EXPECT_EQ(written.readAll(), QByteArray("cover"));
    EXPECT_TRUE(m_prompt->GetShown().isEmpty()) << qPrintable(m_prompt->GetShown().value(0).text);
}

TEST_F(ReportsFrameTest, SaveDateButtonSaysWhichDateOfTheFileItInserts)
{
    OpenReports([this](CReportsDlg &dialog) {
        auto *button = FindControl<QToolButton>(&dialog, CReportsDlg::IDC_INSERT_SAVE_DATE);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), SaveDateToolTip(GetSaveDate(m_sample).source));
        EXPECT_NE(button->toolTip(), SaveDateToolTip(SaveDateSource::None));
    });
}

TEST_F(ReportsFrameTest, FavouritesOfTheFirstRunLeadTheReportsMenu)
{
    OpenReports([](CReportsDlg &) {});
    QString menu;
    QAction *first = OpenMenuCommand(*Frame(), 30000, &menu);
    ASSERT_TRUE(first);
    EXPECT_EQ(menu, u"&Reports"_s);
    QString name;
    GetReportCatalog().GetName(ASSESSMENT_REPORT, name);
    EXPECT_EQ(first->text(), u"&1 "_s + name);
    EXPECT_TRUE(first->isEnabled());
}

// Reports the user marks favourites in the Reports dialog lead the Reports menu after it, in catalogue
// order whatever the order of marking, with the favourite mark on a desktop without an icon theme, and
// leave their category's popup; a favourite's item opens the dialog on the Filters tab of its report.
TEST_F(ReportsFrameTest, AFavouriteLeadsTheReportsMenuAndOpensTheDialogOnItsReport)
{
    constexpr int USER_REPORT = 14;
    constexpr int HAZARD_REPORT = 16;
    CScopedNoIconTheme noTheme;
    CReportCatalog &catalog = GetReportCatalog();
    ASSERT_FALSE(catalog.IsFavorite(USER_REPORT));
    ASSERT_FALSE(catalog.IsFavorite(HAZARD_REPORT));
    ASSERT_LT(catalog.FindIndex(USER_REPORT), catalog.FindIndex(HAZARD_REPORT));
    OpenReports([](CReportsDlg &dialog) {
        auto *list = FindControl<QTableView>(&dialog, CReportsDlg::IDC_LIST);
        ASSERT_NE(list, nullptr);
        const QAbstractItemModel &model = *list->model();
        for (int report : {HAZARD_REPORT, USER_REPORT}) {
            for (int row = 0; row < model.rowCount(); ++row) {
                if (model.data(model.index(row, 0), Qt::UserRole).toInt() != report)
                    continue;
                const QModelIndex favourite = model.index(row, COLUMN_FAVORITE);
                list->scrollTo(favourite);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(favourite).center());
            }
        }
    });
    ASSERT_TRUE(catalog.IsFavorite(USER_REPORT));
    ASSERT_TRUE(catalog.IsFavorite(HAZARD_REPORT));

    QString name, userName;
    catalog.GetName(HAZARD_REPORT, name);
    catalog.GetName(USER_REPORT, userName);
    QMenu *menu = nullptr;
    for (QAction *title : Frame()->menuBar()->actions()) {
        if (title->text() == u"&Reports"_s)
            menu = title->menu();
    }
    ASSERT_TRUE(menu);
    // The favourites come first, numbered in catalogue order, then a separator and the popups.
    QStringList favourites;
    QAction *favouriteItem = nullptr;
    const QList<QAction *> items = menu->actions();
    qsizetype k = 2;
    for (; k < items.size() && !items[k]->isSeparator(); ++k) {
        favourites << items[k]->text();
        EXPECT_FALSE(items[k]->icon().pixmap(16, 16).isNull()) << items[k]->text().toStdString();
        if (items[k]->text().endsWith(name))
            favouriteItem = items[k];
    }
    QStringList expected;
    for (int position = 0; position < catalog.GetCount(); ++position) {
        QString each;
        if (catalog.IsFavorite(catalog.GetIdAt(position)) && catalog.GetName(catalog.GetIdAt(position), each))
            expected << u"&%1 "_s.arg(expected.size() + 1) + each;
    }
    EXPECT_EQ(favourites, expected);
    const auto at = [&favourites](const QString &report) {
        return favourites.indexOf(QRegularExpression(u"^&\\d+ "_s + QRegularExpression::escape(report) + u"$"_s));
    };
    EXPECT_GE(at(userName), 0);
    EXPECT_LT(at(userName), at(name)) << qPrintable(favourites.join(u", "_s));
    ASSERT_TRUE(favouriteItem);
    for (; k < items.size(); ++k) {
        if (QMenu *popup = items[k]->menu()) {
            for (QAction *item : popup->actions()) {
                EXPECT_FALSE(item->text().endsWith(name)) << popup->title().toStdString();
                EXPECT_FALSE(item->text().endsWith(userName)) << popup->title().toStdString();
            }
        }
    }

    int opened = -1;
    int tab = -1;
    OnNextModal<CReportsDlg>([&opened, &tab](CReportsDlg *dialog) {
        opened = dialog->GetSelectedReportId();
        tab = FindControl<QTabWidget>(dialog, CReportsDlg::IDC_TABS)->currentIndex();
        dialog->reject();
    });
    ASSERT_TRUE(favouriteItem->isEnabled());
    favouriteItem->trigger();
    EXPECT_EQ(opened, HAZARD_REPORT);
    EXPECT_EQ(tab, CReportsDlg::TAB_FILTERS);
    catalog.ToggleFavorite(USER_REPORT);
    catalog.ToggleFavorite(HAZARD_REPORT);
}
