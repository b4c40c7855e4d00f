/*
 * Runs the program with its real message boxes and checks the window title of the box that each
 * scenario in a table brings up. A table row holds a label, the expected caption and a callable
 * that drives the fixture through menu commands and dialogs or, in one row, calls the conversion
 * code directly. The parameterised test prepares the library and settings, starts the program,
 * puts the box-answering object in place and only then runs the row's callable, because a modal
 * box would otherwise hold up the call that raised it. The fixture's document and hazard pointers
 * are filled in by its helpers, so a row opens the sample before it uses a helper that needs an
 * analysis.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "analysisinfo/InfoTabRM.h"
#include "analysisinfo/InfoTabSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/MainFrame.h"
#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessmentPage.h"
#include "assessment/DetailsPaneTables.h"
#include "assessment/panes/DetailsPaneDlg.h"
#include "assessment/panes/DetailsPaneHost.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/CSAInfo.h"
#include "core/records/CSAList.h"
#include "core/records/CSAMethodType.h"
#include "core/records/CSAMigration.h"
#include "core/records/HazardInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/records/PhotoSetList.h"
#include "library/ui/SharedLibraryConfigDlg.h"
#include "mobile/MobileRiskSystems.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridView.h"
#include "platform/profile/Profile.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/ui/RSSAlertDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "tests/app/ui/ProgramTestBase.h"
#include "tests/platform/docview/ScriptedDocViewUi.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QtPrinters.h"
#include "ui/HelpPropertySheet.h"
#include "ui/ListCtrlOD.h"
#include "ui/MessageBoxPrompt.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int EXPORT_MOBILE = 33253;
constexpr int RISK_SCORING_SYSTEMS = 32879;
constexpr int CONFIGURE_SHARED_LIBRARY = 33024;
constexpr int SETTING_RISK_MODEL_WARNING = 13;
// The built-in "Risk Only" system, which the mobile product supports as it is.
constexpr unsigned RISK_ONLY_RESOURCE = 421;

// While it lives, the program's messages are the real message boxes; each is answered with No when it
// asks and OK otherwise, and its window title and text are kept.
class CRealMessageBoxes
{
public:
    // Installing the service returns the one it replaces, which is kept for the destructor to put
    // back.
    CRealMessageBoxes()
        : m_previous(InstallPromptService(&m_boxes))
    {
        m_poll.setInterval(10);
        // A modal box runs its own event loop inside the call that shows it, so the code that
        // raised it cannot answer it. The timer still fires in that nested loop and does so. The
        // connection ends with m_poll, a member, so the captured this stays valid.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The cast gives null both when nothing modal is up and when the modal window is
            // another kind of dialog; those dialogs are left to the scenario's own handlers.
            if (!box || !box->isVisible())
                return;
            // Title and text are read before the click, since the click ends the box.
            titles << box->windowTitle();
            texts << box->text();
            // button() returns null for a standard button that the box does not have, which is how
            // a question is told from a plain notice.
            QAbstractButton *answer = box->button(QMessageBox::No);
            if (!answer)
                answer = box->button(QMessageBox::Ok);
            if (answer)
                answer->click();
        });
        m_poll.start();
    }
    // The body runs before the members are destroyed, so the installed service never points at a
    // dead m_boxes.
    ~CRealMessageBoxes() { InstallPromptService(m_previous); }
    CRealMessageBoxes(const CRealMessageBoxes &) = delete;
    CRealMessageBoxes &operator=(const CRealMessageBoxes &) = delete;

    QStringList titles;
    QStringList texts;

private:
    // Has to stay declared before m_previous: members are initialised in declaration order, and
    // the initialiser of m_previous passes the address of this one.
    CMessageBoxPrompt m_boxes;
    IPromptService *m_previous;
    QTimer m_poll;
};

// Declared ahead because the case's callable takes the fixture by reference, while the fixture in
// turn needs the complete case type as its parameter.
class MessageCaptionsFrameTest;

struct SCaptionCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char *label;
    QString caption;
    std::function<void(MessageCaptionsFrameTest &)> reach;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a case
// would be printed as raw bytes.
void PrintTo(const SCaptionCase &c, std::ostream *os)
{
    *os << c.label;
}

// The helpers are public because the callables in the table are not members of the class. They
// return void where they use ASSERT macros, which leave only the function they stand in.
class MessageCaptionsFrameTest : public ProgramTestBase, public testing::WithParamInterface<SCaptionCase>
{
public:
    // The command states are refreshed first, so that the enabled check reflects the present
    // document. A handler for a dialog that the command opens has to be registered before this
    // call, as the dialog appears while the action is being triggered.
    void Run(int command)
    {
        Frame()->UpdateCommands();
        QAction *action = OpenMenuCommand(*Frame(), command);
        ASSERT_TRUE(action && action->isEnabled()) << command;
        action->trigger();
    }

    void OpenSample()
    {
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(u"press.qlx"_s));
        m_document = m_services->GetDocuments().GetDocument();
        ASSERT_TRUE(m_document && m_document->GetAnalysisInfo());
    }

    // The open analysis takes a built-in system under the name given.
    void UseRiskSystem(unsigned resource, const QString &name)
    {
        // The built-in system is loaded into the object that the analysis already holds, so the
        // analysis keeps its model object and only the contents change. The cast also gives null
        // when there is no system at all, which fails the test here.
        auto *system = dynamic_cast<CRiskModel *>(m_document->GetRiskModel());
        ASSERT_NE(system, nullptr);
        ASSERT_TRUE(LoadRiskModelResource(*system, resource, name));
    }

    // The first built-in system that the mobile product cannot take at all.
    void UseIncompatibleRiskSystem()
    {
        // Each candidate is loaded into a throwaway model, so the analysis changes only once a
        // match is found. A resource that does not load is passed over like one that is
        // compatible. If 277 is passed over and 280 is incompatible, 280 goes into the analysis
        // and 283 and the rest are not tried.
        for (unsigned resource : {277u, 280u, 283u, 279u, 1870u, 1875u, 414u}) {
            CRiskModel candidate;
            if (LoadRiskModelResource(candidate, resource, u"Candidate"_s)
                && MatchMobileRiskSystem(candidate) == MobileSystemMatch::Incompatible)
                return UseRiskSystem(resource, u"Candidate"_s);
        }
        FAIL() << "no built-in system is incompatible with the mobile product";
    }

    // File > Export Mobile Project into package.
    void ExportMobile(const QString &package)
    {
        // Stands in for the file dialog until the end of this method, so the name must be queued
        // before the command runs.
        CScopedScriptedDocViewUi fileDialogs;
        fileDialogs.fileNames << package;
        Run(EXPORT_MOBILE);
    }

    // The Hazard Information pane of the assessment's first hazard.
    QWidget *FirstHazardPane()
    {
        CQuillestraPropertySheet &sheet = Frame()->findChild<CQuillestraView *>(u"AnalysisView"_s)->GetSheet();
        sheet.setCurrentIndex(1);
        auto *page = dynamic_cast<CAssessmentPage *>(sheet.GetSheetPage(1));
        if (!page)
            return nullptr;
        // Zero is refused along with negative results, so only a column after the first is
        // accepted as the hazard column.
        const int col = page->Core().FindColumn(AssessColumn::HAZARD);
        if (col <= 0 || !page->GridView().Grid().SetCurrentCell(1, col))
            return nullptr;
        // Set only once the cell has been selected, and before the pane is asked for, so both
        // belong to row 1. On an early return the pointer keeps its former value.
        m_hazard = page->Core().GetRowRecord(1)->hazard;
        return page->DetailsPanes().GetShownPane();
    }

    // The hazard pane's View Photo(s) link, clicked.
    void ViewFirstHazardPhotos(const std::function<void(CAnalysisInfo &, CHazardInfo &)> &prepare)
    {
        // Called first because it also sets m_hazard. The records are prepared after the pane is
        // shown and before the click, so the click meets the changed photo data.
        QWidget *pane = FirstHazardPane();
        ASSERT_TRUE(pane && m_hazard);
        prepare(*m_document->GetAnalysisInfo(), *m_hazard);
        auto *link = FindControl<QWidget>(pane, PaneControls::VIEW_PHOTOS);
        ASSERT_TRUE(link && link->isEnabled());
        // The click lands 2 pixels in from the left edge at half height: on a link 20 pixels high,
        // at (2, 10).
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    }

    QString InFolder(const QString &name) const { return m_folder.filePath(name); }

    // Null until OpenSample has run; the document belongs to the program's services, not to the
    // fixture.
    CQuillestraDoc *m_document = nullptr;
    CHazardInfo *m_hazard = nullptr;
};

// Each row runs as a test of its own with a new fixture, so nothing carries over from one row to
// the next.
const SCaptionCase kCaptionCases[] = {
    {"mobile_export_like_risk_only",
        u"Risk Scoring System Compatibility"_s,
        [](MessageCaptionsFrameTest &t) {
            t.OpenSample();
            // The same resource as in the mobile_export_done row under another name. That name is
            // the only difference between the two callables, and it is what leads to the
            // compatibility caption.
            t.UseRiskSystem(RISK_ONLY_RESOURCE, u"Risk Only for presses"_s);
            t.ExportMobile(t.InFolder(u"press.qvz"_s));
        }},
    {"mobile_export_like_tr3",
        u"Risk Scoring System Compatibility"_s,
        [](MessageCaptionsFrameTest &t) {
            // The sample's system is the two-factor system under its library name.
            t.OpenSample();
            t.ExportMobile(t.InFolder(u"press.qvz"_s));
        }},
    {"mobile_export_incompatible",
        u"Risk Scoring System Incompatible"_s,
        [](MessageCaptionsFrameTest &t) {
            t.OpenSample();
            t.UseIncompatibleRiskSystem();
            t.ExportMobile(t.InFolder(u"press.qvz"_s));
        }},
    {"mobile_export_done",
        u"Project Exported Successfully"_s,
        [](MessageCaptionsFrameTest &t) {
            t.OpenSample();
            t.UseRiskSystem(RISK_ONLY_RESOURCE, u"Risk Only"_s);
            t.ExportMobile(t.InFolder(u"press.qvz"_s));
        }},
    {"mobile_export_failed",
        u"Project Export Failed"_s,
        [](MessageCaptionsFrameTest &t) {
            t.OpenSample();
            t.UseRiskSystem(RISK_ONLY_RESOURCE, u"Risk Only"_s);
            // The folder is never created, so the package cannot be written there.
            t.ExportMobile(t.InFolder(u"no such folder/press.qvz"_s));
        }},
    {"hazard_without_photo_set",
        u"No Photo Set"_s,
        [](MessageCaptionsFrameTest &t) {
            t.OpenSample();
            t.ViewFirstHazardPhotos([](CAnalysisInfo &, CHazardInfo &hazard) { hazard.m_photos.Clear(); });
        }},
    {"hazard_with_an_empty_photo_set",
        u"No Photos"_s,
        [](MessageCaptionsFrameTest &t) {
            t.OpenSample();
            t.ViewFirstHazardPhotos([](CAnalysisInfo &analysis, CHazardInfo &hazard) {
                // Unlike the row above, the hazard does have a photo set, newly added and without
                // photos. The hazard takes both the set's id and a copy of its contents.
                const CPhotoSetInfo *set = analysis.GetPhotoSets().AddNew(nullptr);
                hazard.m_photos.SetId(set->GetId());
                hazard.m_photos.Copy(*set);
            });
        }},
    {"library_system_read_only",
        u"Risk Scoring System Protected"_s,
        [](MessageCaptionsFrameTest &t) {
            // Library > Risk Scoring Systems, Edit on a read-only system of the library.
            OnNextModal<CRiskModelsDlg>([](CRiskModelsDlg *dialog) {
                auto *list = FindControl<CListCtrlOD>(dialog, CRiskModelsDlg::IDC_LIST);
                int row = -1;
                // A missing list leaves row at -1, so it ends in the same failure as a missing
                // name.
                for (int k = 0; list && k < list->GetItemCount(); ++k) {
                    if (list->GetItemText(k, 0) == u"Press guarding"_s)
                        row = k;
                }
                if (row < 0) {
                    ADD_FAILURE() << "the read-only system is not listed";
                    // ADD_FAILURE does not leave the function, and the dialog has to be closed or
                    // the command that opened it would never return.
                    return dialog->reject();
                }
                // The first pair of flags is the new state and the second the mask of bits to
                // change; Edit then works on the selected row.
                list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                // The click returns only after the box it raises has been answered by the timer,
                // so Close is pressed with no box in the way.
                FindControl<QPushButton>(dialog, CRiskModelsDlg::IDC_EDIT)->click();
                FindControl<QPushButton>(dialog, CRiskModelsDlg::IDC_CLOSE)->click();
            });
            t.Run(RISK_SCORING_SYSTEMS);
        }},
    {"analysis_system_read_only",
        u"Risk Scoring System Protected"_s,
        [](MessageCaptionsFrameTest &t) {
            // Properties > Risk Scoring System: the active system made read-only, then Edit.
            t.OpenSample();
            OnNextModal<CHelpPropertySheet>([](CHelpPropertySheet *sheet) {
                // The handler is registered for the base sheet type, so the cast confirms that the
                // analysis properties came up.
                auto *info = dynamic_cast<CInfoTabSheet *>(sheet);
                if (!info) {
                    ADD_FAILURE() << "no analysis properties";
                    return sheet->reject();
                }
                info->SetActivePage(CInfoTabSheet::RISK_SYSTEM_PAGE);
                // Has to come before Edit, which is expected to be refused because the system is
                // now read-only.
                FindControl<QPushButton>(info, CInfoTabRM::IDC_READ_ONLY)->click();
                FindControl<QPushButton>(info, CInfoTabRM::IDC_EDIT)->click();
                info->reject();
            });
            t.Run(FrameCommands::PROPERTIES);
        }},
    {"withdrawn_control_system_method",
        u"Control System Assessment Update"_s,
        [](MessageCaptionsFrameTest &) {
            // What loading an older analysis scored with the withdrawn draft method runs.
            CQVInfo root(u"Press"_s, 0);
            CCSAList list;
            auto scored = std::make_unique<CCSAInfo>();
            scored->SetId(4);
            scored->m_factor1 = 1;
            // The list takes ownership here, so the record's fields are filled in beforehand.
            list.Append(std::move(scored));
            int methodType = CSAMethodType::WITHDRAWN_R15306_DRAFT;
            ConvertLoadedControlSystems({8, &root, false, nullptr, &list, &methodType, {}});
        }},
    {"shared_library_configured",
        u"Check For Library Updates?"_s,
        [](MessageCaptionsFrameTest &t) {
            OnNextModal<CSharedLibConfigDlg>([](CSharedLibConfigDlg *config) {
                FindControl<QRadioButton>(config, CSharedLibConfigDlg::IDC_SYNCHRONIZE)->click();
                config->accept();
            });
            t.Run(CONFIGURE_SHARED_LIBRARY);
        }},
};

// Each box that the program titles with a caption of its own shows that caption, reached through the
// command that shows it.
TEST_P(MessageCaptionsFrameTest, TheBoxCarriesItsCaption)
{
    const QString library = UseSetupChecklist();
    ASSERT_FALSE(library.isEmpty());
    // A read-only system in the library, for the Risk Scoring Systems dialog's Edit.
    const QString guarding = library + u"/Press guarding.rmd"_s;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_FIXTURES_DIR "/../../resources/riskscoring/374.rmd"), guarding));
    // QFile::copy carries the source's permissions over, and a write-protected resource would make
    // the next step fail.
    QFile(guarding).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Read-only here is an entry inside the system's file; the file itself stays writable.
    ASSERT_TRUE(WriteProfileString(guarding, u"Security"_s, u"ReadOnly"_s, u"1"_s));
    const int noAlert = 0;
    m_settings.Store().SetValue(SETTING_RISK_MODEL_WARNING, &noAlert, nullptr);
    ASSERT_NO_FATAL_FAILURE(Start({u"-NoSplash"_s}));

    // Created after Start, so messages from start-up are not recorded and the first title comes
    // from the scenario.
    CRealMessageBoxes boxes;
    ASSERT_NO_FATAL_FAILURE(GetParam().reach(*this));
    // A box may also come after the callable has returned, so events are processed for up to 5
    // seconds until a title is recorded.
    ASSERT_TRUE(QTest::qWaitFor([&boxes] { return !boxes.titles.isEmpty(); }, 5000)) << "no message box came";
    // The last title is compared, so a scenario may bring up other boxes on the way. The box's
    // text is printed on a mismatch to show which message came instead.
    EXPECT_EQ(boxes.titles.constLast().toStdString(), GetParam().caption.toStdString())
        << boxes.texts.constLast().toStdString();
}

// The label names each instance, as in
// Boxes/MessageCaptionsFrameTest.TheBoxCarriesItsCaption/mobile_export_done.
INSTANTIATE_TEST_SUITE_P(Boxes,
    MessageCaptionsFrameTest,
    testing::ValuesIn(kCaptionCases),
    [](const testing::TestParamInfo<SCaptionCase> &info) { return std::string(info.param.label); });

} // namespace
