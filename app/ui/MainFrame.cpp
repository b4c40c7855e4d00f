#include "app/ui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <tuple>

#include "analysisinfo/InfoTabSheet.h"
#include "app/AnalysisDocuments.h"
#include "app/FramePlacement.h"
#include "app/LibraryMenuItems.h"
#include "app/Logging.h"
#include "app/QuillestraApp.h"
#include "app/help/FlowchartDlg.h"
#include "app/options/ui/OptionsSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameDialogs.h"
#include "app/ui/FrameStringIds.h"
#include "app/ui/LibraryMenuImages.h"
#include "app/ui/ProductUpdateCommands.h"
#include "app/ui/ReportsMenu.h"
#include "resourcesmenu/ResourceItemOpen.h"
#include "resourcesmenu/ResourcesConfig.h"
#include "resourcesmenu/ui/ResourcesDlg.h"
#include "resourcesmenu/ui/ResourcesMenu.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridFilterCriteria.h"
#include "controlsystems/ui/CSADlg.h"
#include "compare/ui/CompareUiStrings.h"
#include "compare/ui/CompareVersionsCommand.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/services/ChangeNotification.h"
#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryPaths.h"
#include "mobile/MobileCommands.h"
#include "mobile/ui/SelectSubProcDlg.h"
#include "library/SharedLibraryConfig.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/NetworkLibraryCommand.h"
#include "library/ui/SharedLibraryDlgs.h"
#include "photos/PhotoManagementDlg.h"
#include "reports/ui/ReportsDlg.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/ui/RSSAlertDlg.h"
#include "riskscoring/ui/RSSInfoDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "ui/HelpServices.h"
#include "ui/ImageListManager.h"
#include "ui/ToolBarEx.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

namespace {

namespace Settings {
    constexpr int AUTO_SAVE_FILE_ENABLE = 16;
    constexpr int AUTO_SAVE_FILE_MINUTES = 17;
    constexpr int AUTO_SAVE_FILE_PROMPT = 18;
    constexpr int AUTO_SAVE_DICT_ENABLE = 19;
    constexpr int AUTO_SAVE_DICT_MINUTES = 20;
    constexpr int AUTO_SAVE_TIMEOUT_SECONDS = 21;
    constexpr int AUTO_SAVE_WAIT_SECONDS = 22;
} // namespace Settings

// The help videos of the Help menu, in menu order.
const char16_t *const kVideoTitles[] = {u"&1. Overview",
    u"&2. Utilizing the Guide Me feature",
    u"&3. Task based or Hazard based",
    u"&4. Understanding Cause/Failure Mode",
    u"&5. Working with Control Systems",
    u"&6. Applying Alternative Methods",
    u"&7. Working with Reports",
    u"&8. Dealing with Redundancy",
    u"&9. Resources",
    u"&10. Shortcuts"};

// The video each help-video command plays, in command order.
constexpr unsigned kVideoOfCommand[] = {1, 7, 3, 9, 2, 10, 6, 8, 5, 4};
static_assert(std::size(kVideoOfCommand) == std::size(kVideoTitles));

// A name from a document or the recent-file list shown as a menu item: "&" stands for itself, not for
// a mnemonic.
QString LiteralMenuText(QString text)
{
    return text.replace(u'&', u"&&"_s);
}

int Number(int id)
{
    return GetSettingsStore().GetNumber(id);
}

// The first use of Help Topics opens its own topic; later ones open the help index.
void OpenHelpTopics()
{
    constexpr int HELP_FIRST_USE = 10;
    constexpr unsigned HELP_INDEX = 57666;
    if (Number(HELP_FIRST_USE) == 0) {
        GetHelpServices().OpenTopic(HELP_INDEX);
        return;
    }
    GetHelpServices().OpenTopic(HELP_TOPICS);
    const int used = 0;
    GetSettingsStore().SetValue(HELP_FIRST_USE, &used, nullptr);
}

// Whether the focus is in a field whose typing an auto-save would interrupt.
bool IsEditFocused()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus
        && (focus->inherits("QLineEdit") || focus->inherits("QTextEdit") || focus->inherits("QPlainTextEdit")
            || focus->inherits("QAbstractSpinBox"))
        && !focus->property("readOnly").toBool();
}

} // namespace

CMainFrame::CMainFrame(
    CQuillestraApp &app, CAnalysisDocuments &documents, IFrameDialogs &dialogs, IAttachmentOpener &opener)
    : m_app(app)
    , m_documents(documents)
    , m_dialogs(dialogs)
    , m_opener(opener)
    , m_productUpdates(CProductUpdateCommands::ForFrame(*this, app))
{
    setObjectName(u"MainFrame"_s);
    setWindowTitle(LoadResString(IDS_APP_TITLE_TEXT));
    setWindowIcon(QIcon(u":/images/128.png"_s));

    m_views = new QStackedWidget(this);
    m_placeholder = new QWidget(m_views);
    m_placeholder->setObjectName(u"Placeholder"_s);
    m_placeholder->setAutoFillBackground(true);
    QPalette grey = m_placeholder->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    m_placeholder->setPalette(grey);
    m_analysisView = new CQuillestraView(nullptr, GetActiveChecklist(), m_views, &MakeAssessmentSheetPage);
    m_analysisView->setObjectName(u"AnalysisView"_s);
    m_views->addWidget(m_placeholder);
    m_views->addWidget(m_analysisView);
    setCentralWidget(m_views);
    ShowPlaceholderView();

    CreateCommands();
    CreateMenus();
    CreateToolBars();
    statusBar()->setObjectName(u"StatusBar"_s);
    statusBar()->showMessage(LoadResString(IDS_FRAME_READY));

    setMinimumSize(MinimumFrameSize(logicalDpiX(), logicalDpiY(), screen()->availableSize()));

    qApp->installEventFilter(this);

    // Read once: later changes of these settings count from the next start.
    m_autoSaveRetrySeconds = std::max(1, Number(Settings::AUTO_SAVE_TIMEOUT_SECONDS));
    m_autoSaveWaitSeconds = std::max(1, Number(Settings::AUTO_SAVE_WAIT_SECONDS));
    for (int timer = 1; timer <= 4; ++timer) {
        m_timers[timer].setObjectName(u"Timer%1"_s.arg(timer));
        connect(&m_timers[timer], &QTimer::timeout, this, [this, timer] { OnTimer(timer); });
    }
}

CMainFrame::~CMainFrame() = default;

QAction *CMainFrame::AddCommand(int id,
    const QString &text,
    std::function<void()> run,
    std::function<void(QAction *)> update,
    const QKeySequence &shortcut)
{
    auto *action = new QAction(text, this);
    action->setData(id);
    action->setProperty("id", id);
    action->setObjectName(u"Command%1"_s.arg(id));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_commands[id] = {action, std::move(run), std::move(update)};
    return action;
}

QAction *CMainFrame::GetCommand(int id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second.action;
}

void CMainFrame::RunCommand(int id)
{
    const auto found = m_commands.find(id);
    if (found == m_commands.end())
        return;
    // The open analysis's view answers the commands of its pages first.
    if (IsAnalysisOpen() && m_analysisView->OnCommand(id)) {
        UpdateCommands();
        return;
    }
    // A command may run while its menu was last updated in another state: check again.
    if (found->second.update)
        found->second.update(found->second.action);
    if (found->second.action->isEnabled() && found->second.run) {
        try {
            found->second.run();
        } catch (const std::exception &error) {
            qCWarning(lcApp, "command %d failed: %s", id, error.what());
        }
    }
    UpdateCommands();
}

void CMainFrame::UpdateCommands()
{
    for (auto &[id, command] : m_commands)
        UpdateCommand(id, command);
}

void CMainFrame::UpdateCommand(int id, SCommand &command)
{
    if (IsAnalysisOpen() && m_analysisView->UpdateCommand(id, *command.action))
        return;
    if (command.update)
        command.update(command.action);
}

void CMainFrame::UpdateMenu(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        const auto found = m_commands.find(action->data().toInt());
        if (found != m_commands.end() && found->second.action == action)
            UpdateCommand(found->first, found->second);
    }
}

void CMainFrame::OnReports(int reportId)
{
    SReportsContext context;
    if (CQuillestraDoc *document = GetDocument(); document && IsAnalysisOpen()) {
        context.analysis = document->GetAnalysisInfo();
        context.riskModel = document->GetRiskModel();
        context.documentPath = document->GetPathName();
        context.checksum = [document] { return document->ComputeChecksum(); };
        context.coverAttachment = [document] {
            for (int index = 0; index < document->GetAttachments().GetCount(); ++index) {
                if (document->GetAttachments().IsCover(index))
                    return document->GetAttachmentTempPath(index);
            }
            return QString();
        };
    }
    ReportsMenu::RunReportsDialog(context, reportId, this);
    // Favourites may have changed; a favourite's own command opens on its report and changes none.
    if (reportId < 0)
        BuildReportsMenu();
}

void CMainFrame::BuildReportsMenu()
{
    ReportsMenu::Build(
        *m_reportsMenu, [this](int id) { return GetCommand(id); }, [this](QMenu *menu) { UpdateMenu(menu); });
}

void CMainFrame::BuildResourcesMenu()
{
    ResourcesMenu::Build(
        *m_resourcesMenu,
        GetResourcesConfig(),
        m_resourceItems,
        [this](int id) { return GetCommand(id); },
        [this](QMenu *menu) { UpdateMenu(menu); });
}

void CMainFrame::OnPhotos()
{
    CQuillestraDoc *document = GetDocument();
    CAnalysisInfo *analysis = document && IsAnalysisOpen() ? document->GetAnalysisInfo() : nullptr;
    if (!analysis)
        return;
    CPhotoManagementDlg dialog(*analysis, GetPhotoAttachments(), this);
    dialog.Run();
    // The hazards of a set show on the assessment page, filtered by that set.
    if (const qint32 setId = dialog.GetViewHazardsRequest(); setId > 0)
        m_analysisView->GetSheet().PostToAssessmentPage(int(GridFilterKind::PHOTO_SET), QString::number(setId));
}

void CMainFrame::OnControlSystemAssessment()
{
    CQuillestraDoc *document = GetDocument();
    CAnalysisInfo *analysis = document && IsAnalysisOpen() ? document->GetAnalysisInfo() : nullptr;
    if (!analysis)
        return;
    CCSADlg dialog(*analysis, this);
    dialog.Run();
    // A link of the dialog asked for the hazards of a control system or group.
    if (const qint32 id = dialog.GetShowHazardsId(); id != 0)
        m_analysisView->GetSheet().PostToAssessmentPage(int(GridFilterKind::CONTROL_SYSTEM), QString::number(id));
}

void CMainFrame::CreateCommands()
{
    auto always = [](QAction *a) { a->setEnabled(true); };
    auto whenOpen = [this](QAction *a) { a->setEnabled(IsAnalysisOpen()); };

    AddCommand(
        NEW, u"&New"_s, [this] { OnFileNew(); }, always, QKeySequence(u"Ctrl+N"_s));
    AddCommand(
        OPEN, u"&Open..."_s, [this] { m_app.OnFileOpen(); }, always, QKeySequence(u"Ctrl+O"_s));
    AddCommand(
        CLOSE, u"&Close"_s, [this] { m_app.OnFileClose(); }, whenOpen);
    AddCommand(
        SAVE, u"&Save"_s, [this] { OnFileSave(false); }, whenOpen, QKeySequence(u"Ctrl+S"_s));
    AddCommand(
        SAVE_AS, u"Save &As..."_s, [this] { OnFileSave(true); }, whenOpen);
    for (int k = 0; MRU_FIRST + k <= MRU_LAST; ++k)
        AddCommand(
            MRU_FIRST + k, QString(), [this, k] { OnRecentFile(k); }, always);
    AddCommand(
        EXIT, u"E&xit"_s, [this] { close(); }, always);
    AddCommand(
        ABOUT, u"&About quillestra..."_s, [this] { OnAbout(); }, always);

    AddCommand(
        STANDARD_TOOLBAR,
        u"&Standard"_s,
        [this] { m_standardBar->setVisible(!m_standardBar->isVisible()); },
        [this](QAction *a) {
            a->setCheckable(true);
            a->setChecked(m_standardBar && m_standardBar->isVisible());
        });
    AddCommand(
        ATTACHMENTS_TOOLBAR,
        u"&Attachment"_s,
        [this] { m_attachmentsBar->setVisible(!m_attachmentsBar->isVisible()); },
        [this](QAction *a) {
            a->setCheckable(true);
            a->setChecked(m_attachmentsBar && m_attachmentsBar->isVisible());
        });
    AddCommand(
        STATUS_BAR,
        u"&Status Bar"_s,
        [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
        [this](QAction *a) {
            a->setCheckable(true);
            a->setChecked(statusBar()->isVisible());
        });

    AddCommand(
        ATTACHMENTS_BUTTON, u"Attachments"_s, [this] { OnAttachmentsDropDown(); }, whenOpen);
    AddCommand(
        ADD_ATTACHMENT, u"Add File Attachment..."_s, [this] { OnAddAttachment(); }, whenOpen);

    // The commands of modules this build does not have yet.
    AddCommand(
        PROPERTIES, u"Proper&ties..."_s, [this] { ShowAnalysisProperties(CInfoTabSheet::GENERAL_PAGE); }, whenOpen);
    AddCommand(
        OPTIONS,
        u"&Options..."_s,
        [this] {
            if (m_app.IsReducedMenuShown())
                return;
            COptionsSheet sheet(this);
            if (sheet.RunOptionsSheet({IsPlaceholderShown(), [this] { StartAutoSaveTimer(); }}) == PromptButtons::IDOK)
                BroadcastChange(ChangeKinds::OPTIONS);
        },
        always);
    AddCommand(
        PRINT_SETUP, u"Print Set&up..."_s, [this] { ReportsMenu::RunPrintSetup(this); }, always);
    // The Edit commands: the active page enables and runs them.
    const std::tuple<int, const char16_t *, const char16_t *> editCommands[] = {{UNDO, u"&Undo", u"Ctrl+Z"},
        {REDO, u"Redo", u"Ctrl+Y"},
        {EDIT_CUT, u"Cu&t", u"Ctrl+X"},
        {EDIT_COPY, u"&Copy", u"Ctrl+C"},
        {EDIT_PASTE, u"&Paste", u"Ctrl+V"},
        {SELECT_ALL, u"Select &All", u"Ctrl+A"},
        {COPY_ROW, u"C&opy Row", u"Ctrl+W"},
        {PASTE_ROW, u"Paste Ro&w", u"Ctrl+E"},
        {FIND, u"&Find...", u"Ctrl+F"},
        {FIND_NEXT, u"Find &Next", u"F3"},
        {REPLACE, u"R&eplace...", u"Ctrl+H"},
        {SORT_ASCENDING, u"&Sort Ascending", nullptr},
        {SORT_DESCENDING, u"Sort &Descending", nullptr},
        {RESET_ORDER, u"Reset To Default Ordering", nullptr}};
    for (const auto &[id, text, keys] : editCommands)
        AddCommand(
            id,
            QString::fromUtf16(text),
            {},
            [](QAction *a) { a->setEnabled(false); },
            keys ? QKeySequence(QString::fromUtf16(keys)) : QKeySequence());
    AddCommand(
        REPORTS, u"&Reports..."_s, [this] { OnReports(-1); }, always, QKeySequence(u"Ctrl+P"_s));
    for (int k = 0; k < ReportsMenu::REPORT_ITEM_COUNT; ++k)
        AddCommand(
            ReportsMenu::REPORT_ITEM_FIRST + k,
            QString(),
            [this, k] { OnReports(ReportsMenu::ReportIdAt(k)); },
            [this, k](QAction *a) { a->setEnabled(ReportsMenu::IsItemEnabled(k, IsAnalysisOpen())); });
    AddCommand(
        COMPARE_VERSIONS,
        u"Compare &Versions..."_s,
        [this] {
            QString other;
            if (m_documents.GetDocManager().DoPromptFileName(
                    other, IDS_COMPARE_SELECT_FILE, true, nullptr, CQLXDocManager::MASK_COMPARE))
                RunCompareVersions({other, [this](QIODevice &file) { return m_app.WriteAnalysisText(file); }});
        },
        whenOpen);
    AddCommand(
        DYNAMIC_CHECKLISTS,
        u"&Dynamic Checklists..."_s,
        [this] {
            // The dialog changes the library under an open analysis's checklist: the analysis closes first.
            constexpr unsigned IDS_CLOSE_FOR_CHECKLISTS = 401;
            if (IsAnalysisOpen()) {
                if (PromptMessage(IDS_CLOSE_FOR_CHECKLISTS, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
                    != PromptButtons::IDYES)
                    return;
                m_app.OnFileClose();
                if (IsAnalysisOpen())
                    return;
            }
            CDynamicChecklistsDlg dialog(this);
            dialog.exec();
            UpdateCommands();
        },
        always);
    AddCommand(
        RISK_SCORING_SYSTEMS, u"&Risk Scoring Systems..."_s, [this] { OnRiskScoringSystems(); }, always);
    // The names of the checklist and the risk scoring system in use, shown for information with the
    // image of their read-only and locked marks: they run nothing, and a name the library does not hold
    // leaves the item as it was.
    AddCommand(CHECKLIST_DISPLAY, u"<Dictionary>"_s, {}, [this](QAction *a) {
        a->setEnabled(true);
        if (const auto item = ChecklistDisplayItem(IsAnalysisOpen(), GetActiveChecklist(), GetLibraryCatalog())) {
            a->setText(LiteralMenuText(item->text));
            a->setIcon(ChecklistMenuImage(*item));
        }
    });
    AddCommand(RISK_SYSTEM_DISPLAY, u"<Risk Scoring System>"_s, {}, [this](QAction *a) {
        a->setEnabled(true);
        const CRiskModelBase *system = IsAnalysisOpen() ? GetDocument()->GetRiskModel() : nullptr;
        if (const auto item = RiskSystemDisplayItem(system, GetRiskModelList().GetCurrent(), GetLibraryCatalog())) {
            a->setText(LiteralMenuText(item->text));
            a->setIcon(RiskSystemMenuImage(*item));
        }
    });
    // The library's updates replace the open analysis's checklist: the analysis closes first.
    const auto closeAsking = [this](unsigned question) {
        return [this, question] {
            if (IsAnalysisOpen()
                && PromptMessage(question, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION)
                    == PromptButtons::IDYES)
                m_app.OnFileClose();
            return !IsAnalysisOpen();
        };
    };
    constexpr unsigned IDS_CLOSE_FOR_NETWORK_UPDATE = 299;
    constexpr unsigned IDS_CLOSE_FOR_SHARED_LIBRARY = 945;
    AddCommand(
        LIBRARY_NETWORK_UPDATE,
        u"Update the Library from the &Network"_s,
        [closeAsking] { UpdateLibraryFromNetwork(closeAsking(IDS_CLOSE_FOR_NETWORK_UPDATE)); },
        always);
    const auto closeForSharedLibrary = closeAsking(IDS_CLOSE_FOR_SHARED_LIBRARY);
    AddCommand(
        LIBRARY_UPDATES,
        u"Check for Library &Updates..."_s,
        [this, closeForSharedLibrary] { CheckForLibraryUpdates(this, closeForSharedLibrary); },
        [](QAction *a) { a->setEnabled(IsSharedLibraryEnabled()); });
    AddCommand(
        LIBRARY_CONFIGURE,
        u"&Configure..."_s,
        [this, closeForSharedLibrary] { ConfigureSharedLibrary(this, closeForSharedLibrary); },
        always);
    AddCommand(
        RESOURCES_CUSTOMIZE,
        u"C&ustomize..."_s,
        [this] {
            if (RunResourcesEditor(this))
                BuildResourcesMenu();
        },
        always);
    for (int k = 0; k < ResourcesMenu::ITEM_COUNT; ++k)
        AddCommand(
            ResourcesMenu::ITEM_FIRST + k,
            QString(),
            [this, k] { OpenResourceItem(GetResourcesConfig(), m_resourceItems.value(k)); },
            always);
    for (int k = 0; k < ResourcesMenu::HEADING_COUNT; ++k)
        AddCommand(ResourcesMenu::HEADING_FIRST + k, QString(), {}, [](QAction *a) { a->setEnabled(false); });
    for (int k = 0; k < ResourcesMenu::STYLE_COUNT; ++k)
        AddCommand(
            ResourcesMenu::STYLE_FIRST + k,
            u"Style%1"_s.arg(k),
            [this, k] {
                ResourcesMenu::SetStyle(k);
                BuildResourcesMenu();
            },
            [k](QAction *a) {
                a->setCheckable(true);
                a->setChecked(ResourcesMenu::GetStyle() == k);
            });
    AddCommand(
        PROCESS_FLOWCHART, u"Process &Flowchart..."_s, [this] { ShowFlowchart(0); }, always);
    AddCommand(
        ALT_METHOD_FLOWCHART, u"Alternative &Method Flowchart..."_s, [this] { ShowFlowchart(1); }, always);
    AddCommand(
        HAZARDOUS_ENERGY_FLOWCHART, u"&Hazardous Energy Flowchart..."_s, [this] { ShowFlowchart(2); }, always);
    AddCommand(
        CONTROL_SYSTEM_ASSESSMENT,
        u"&Control System Assessment..."_s,
        [this] { OnControlSystemAssessment(); },
        whenOpen);
    // The Identify Hazards page's commands: the open analysis's view enables and runs them.
    auto pageOnly = [](QAction *a) { a->setEnabled(false); };
    AddCommand(LOCATE_SELECTED, u"&Locate Selected Item"_s, {}, pageOnly, QKeySequence(u"Ctrl+L"_s));
    AddCommand(HIDDEN_ITEMS, u"&Hidden Items"_s, {}, pageOnly);
    AddCommand(RISK_SCORING_WINDOW, u"&Risk Scoring System "_s, {}, pageOnly);
    AddCommand(SPELLING, u"&Spelling..."_s, {}, pageOnly);
    // The Assess and Reduce Risk page's commands, enabled and run by that page.
    const std::tuple<int, const char16_t *, const char16_t *> assessmentCommands[] = {
        {FILTER, u"Fil&ter...", u"Ctrl+T"},
        {FILTER_BY_SELECTED, u"F&ilter By Selected Item", u"Ctrl+I"},
        {ADD_TO_FILTER, u"A&dd Selected Item To Filter", u"Ctrl+D"},
        {REMOVE_FROM_FILTER, u"&Remove Selected Item From Filter", u"Ctrl+R"},
        {CLEAR_FILTER, u"C&lear Filter", u"Ctrl+Q"},
        {GRID_ZOOM, u"&Zoom...", nullptr},
        {DETAILS_PANE, u"&Details Pane", nullptr},
        {NAVIGATION_PANE, u"&Navigation Pane", nullptr}};
    for (const auto &[id, text, keys] : assessmentCommands)
        AddCommand(
            id, QString::fromUtf16(text), {}, pageOnly, keys ? QKeySequence(QString::fromUtf16(keys)) : QKeySequence());
    AddCommand(
        PHOTOS, u"&Photos..."_s, [this] { OnPhotos(); }, whenOpen);
    SMobileCommandHost mobile;
    mobile.document = [this] { return IsAnalysisOpen() ? GetDocument() : nullptr; };
    mobile.newEmptyDocument = [this] { return m_app.OnFileClose() ? GetDocument() : nullptr; };
    mobile.selectSubProcess = [this](const CAnalysisInfo &analysis) { return SelectSubProcess(analysis, this); };
    mobile.showAnalysisView = [this] { ShowAnalysisView(); };
    mobile.showPlaceholderView = [this] { ShowPlaceholderView(); };
    AddCommand(
        IMPORT_MOBILE,
        u"&Import Mobile Project...."_s,
        [this, mobile] {
            if (!m_app.IsReducedMenuShown())
                RunImportMobileProject(mobile);
        },
        always);
    AddCommand(
        EXPORT_MOBILE, u"&Export Mobile Project..."_s, [mobile] { RunExportMobileProject(mobile); }, whenOpen);
    AddCommand(
        TUTORIAL,
        u"View the &Tutorial..."_s,
        [] { GetHelpServices().OpenHtmlTarget(GetProgramFile(u"Tutorial/index.html"_s)); },
        always);
    AddCommand(
        PRODUCT_UPDATES,
        u"Check for Product &Updates..."_s,
        [this] {
            if (!m_app.IsReducedMenuShown())
                m_productUpdates->OnCheckForProductUpdates();
        },
        always);
    AddCommand(
        HELP_TOPICS, u"&Help Topics..."_s, [] { OpenHelpTopics(); }, always);
    AddCommand(
        VISIT_WEB_SITE, u"Visit Tarrowmere"_s, [] { GetHelpServices().OpenTopic(VISIT_WEB_SITE); }, always);
    AddCommand(
        SEND_FEEDBACK, u"Send &Feedback..."_s, [] { GetHelpServices().OpenTopic(SEND_FEEDBACK); }, always);
    AddCommand(
        SHOW_ATTACHMENT_PROPERTIES,
        u"Attachments..."_s,
        [this] { ShowAnalysisProperties(CInfoTabSheet::ATTACHMENTS_PAGE); },
        whenOpen);
    for (int k = 0; k < int(std::size(kVideoTitles)); ++k) {
        AddCommand(
            HELP_VIDEO_FIRST + k,
            QString::fromUtf16(kVideoTitles[k]),
            [k] { GetHelpServices().PlayVideo(kVideoOfCommand[k]); },
            always);
    }
}

void CMainFrame::CreateMenus()
{
    auto popup = [this](const QString &title) {
        auto *menu = new QMenu(title, this);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
        m_fullMenus.push_back(menu);
        return menu;
    };
    auto add = [this](QMenu *menu, std::initializer_list<int> ids) {
        for (const int id : ids) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(GetCommand(id));
        }
    };

    m_fileMenu = popup(u"&File"_s);
    add(m_fileMenu,
        {NEW,
            OPEN,
            CLOSE,
            0,
            SAVE,
            SAVE_AS,
            0,
            PROPERTIES,
            0,
            IMPORT_MOBILE,
            EXPORT_MOBILE,
            0,
            PRINT_SETUP,
            0});
    for (int id = MRU_FIRST; id <= MRU_LAST; ++id)
        m_fileMenu->addAction(GetCommand(id));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(GetCommand(EXIT));
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { FillRecentFiles(); });

    add(popup(u"&Edit"_s),
        {UNDO,
            REDO,
            0,
            EDIT_CUT,
            EDIT_COPY,
            EDIT_PASTE,
            SELECT_ALL,
            0,
            COPY_ROW,
            PASTE_ROW,
            0,
            FIND,
            FIND_NEXT,
            REPLACE,
            0,
            SORT_ASCENDING,
            SORT_DESCENDING,
            RESET_ORDER,
            0,
            LOCATE_SELECTED});
    QMenu *view = popup(u"&View"_s);
    QMenu *toolbars = view->addMenu(u"&Toolbars"_s);
    connect(toolbars, &QMenu::aboutToShow, this, [this, toolbars] { UpdateMenu(toolbars); });
    add(toolbars, {STANDARD_TOOLBAR, ATTACHMENTS_TOOLBAR});
    add(view, {STATUS_BAR, 0, HIDDEN_ITEMS, RISK_SCORING_WINDOW, 0});
    QMenu *filter = view->addMenu(u"Grid F&ilter"_s);
    connect(filter, &QMenu::aboutToShow, this, [this, filter] { UpdateMenu(filter); });
    add(filter, {FILTER, 0, FILTER_BY_SELECTED, ADD_TO_FILTER, REMOVE_FROM_FILTER, CLEAR_FILTER});
    add(view, {GRID_ZOOM, 0, DETAILS_PANE, NAVIGATION_PANE});
    m_reportsMenu = popup(u"&Reports"_s);
    add(m_reportsMenu, {REPORTS});
    BuildReportsMenu();
    add(popup(u"&Library"_s),
        {RISK_SCORING_SYSTEMS,
            DYNAMIC_CHECKLISTS,
            0,
            CHECKLIST_DISPLAY,
            RISK_SYSTEM_DISPLAY,
            0,
            LIBRARY_NETWORK_UPDATE,
            LIBRARY_UPDATES,
            LIBRARY_CONFIGURE});
    m_resourcesMenu = popup(u"Re&sources"_s);
    BuildResourcesMenu();
    add(popup(u"T&ools"_s),
        {PROCESS_FLOWCHART,
            ALT_METHOD_FLOWCHART,
            HAZARDOUS_ENERGY_FLOWCHART,
            0,
            CONTROL_SYSTEM_ASSESSMENT,
            PHOTOS,
            COMPARE_VERSIONS,
            0,
            SPELLING,
            0,
            OPTIONS});
    QMenu *help = popup(u"&Help"_s);
    add(help, {HELP_TOPICS});
    QMenu *videos = help->addMenu(u"Help &Videos"_s);
    for (int k = 0; k < int(std::size(kVideoTitles)); ++k)
        videos->addAction(GetCommand(HELP_VIDEO_FIRST + k));
    add(help, {TUTORIAL, 0, VISIT_WEB_SITE, SEND_FEEDBACK, 0, PRODUCT_UPDATES, 0, ABOUT});

    // The reduced menu shows the same titles as plain items without submenus or handlers.
    const std::pair<const char16_t *, int> reduced[] = {{u"&File", INERT},
        {u"&Edit", INERT},
        {u"&View", INERT},
        {u"&Reports", INERT},
        {u"&Library", INERT},
        {u"Re&sources", REDUCED_RESOURCES},
        {u"T&ools", REDUCED_TOOLS},
        {u"&Help", INERT}};
    for (const auto &[title, id] : reduced) {
        auto *action = new QAction(QString::fromUtf16(title), this);
        action->setData(id);
        action->setProperty("id", id);
        m_reducedMenu.push_back(action);
    }
    RestoreFullMenu();
}

void CMainFrame::FillRecentFiles()
{
    const QStringList &paths = m_documents.GetDocManager().GetRecentFileList().GetPaths();
    for (int k = 0; MRU_FIRST + k <= MRU_LAST; ++k) {
        QAction *action = GetCommand(MRU_FIRST + k);
        action->setVisible(k < paths.size());
        if (k < paths.size())
            action->setText(u"&%1 %2"_s.arg(k + 1).arg(LiteralMenuText(QDir::toNativeSeparators(paths[k]))));
    }
}

void CMainFrame::InstallReducedMenu()
{
    menuBar()->clear();
    for (QAction *action : m_reducedMenu)
        menuBar()->addAction(action);
    m_reducedMenuShown = true;
}

void CMainFrame::RestoreFullMenu()
{
    menuBar()->clear();
    for (QMenu *menu : m_fullMenus)
        menuBar()->addMenu(menu);
    m_reducedMenuShown = false;
    UpdateCommands();
}

void CMainFrame::CreateToolBars()
{
    m_standardBar = new CToolBarEx(u"Standard"_s, this);
    m_standardBar->setObjectName(u"StandardToolBar"_s);
    m_standardBar->setProperty("id", STANDARD_TOOLBAR);
    m_standardBar->SetFlatMode(true);
    GetCommand(NEW)->setIcon(ThemeIcon(u"document-new"_s));
    GetCommand(OPEN)->setIcon(ThemeIcon(u"document-open"_s));
    GetCommand(SAVE)->setIcon(ThemeIcon(u"document-save"_s));
    GetCommand(SAVE_AS)->setIcon(ThemeIcon(u"document-save-as"_s));
    GetCommand(UNDO)->setIcon(ThemeIcon(u"edit-undo"_s));
    GetCommand(REPORTS)->setIcon(ThemeIcon(u"document-print"_s));
    GetCommand(HELP_TOPICS)->setIcon(ThemeIcon(u"help-contents"_s));
    GetCommand(ABOUT)->setIcon(ThemeIcon(u"help-about"_s));
    m_standardBar->addAction(GetCommand(NEW));
    m_standardBar->addAction(GetCommand(OPEN));
    m_standardBar->addAction(GetCommand(SAVE));
    m_standardBar->addSeparator();
    m_standardBar->addAction(GetCommand(REPORTS));
    m_standardBar->addSeparator();
    m_standardBar->addAction(GetCommand(HELP_TOPICS));
    m_standardBar->addAction(GetCommand(ABOUT));
    addToolBar(Qt::TopToolBarArea, m_standardBar);

    m_attachmentsBar = new CToolBarEx(u"Attachment"_s, this);
    m_attachmentsBar->setObjectName(u"AttachmentsToolBar"_s);
    m_attachmentsBar->setProperty("id", ATTACHMENTS_TOOLBAR);
    m_attachmentsBar->SetFlatMode(true);
    QAction *attachments = GetCommand(ATTACHMENTS_BUTTON);
    attachments->setIcon(ThemeIcon(u"mail-attachment"_s));
    attachments->setToolTip(u"Attachments"_s);
    m_attachmentsBar->addAction(attachments);
    // The whole button drops the menu down.
    if (auto *button = qobject_cast<QToolButton *>(m_attachmentsBar->widgetForAction(attachments)))
        button->setPopupMode(QToolButton::InstantPopup);
    addToolBar(Qt::TopToolBarArea, m_attachmentsBar);
}

CQuillestraDoc *CMainFrame::GetDocument() const
{
    return m_documents.GetDocument();
}

void CMainFrame::ShowPlaceholderView()
{
    // Nothing of the closed analysis gets the focus back.
    m_focusToRestore = nullptr;
    m_placeholderShown = true;
    m_views->setCurrentWidget(m_placeholder);
    m_analysisView->OnDocumentChanged(nullptr);
    UpdateTitle();
}

bool CMainFrame::ShowAnalysisView()
{
    if (!m_placeholderShown)
        return false;
    m_placeholderShown = false;
    RefreshAnalysisView();
    m_views->setCurrentWidget(m_analysisView);
    StartAutoSaveTimer();
    m_analysisView->setFocus();
    return true;
}

void CMainFrame::RefreshAnalysisView()
{
    if (m_documents.TakeNewAnalysisMark())
        m_analysisView->GetSheet().GetAnalysisPage().SetNewAnalysisMark(true);
    m_analysisView->OnDocumentChanged(GetDocument());
    UpdateTitle();
}

void CMainFrame::UpdateTitle()
{
    if (const CQuillestraDoc *document = GetDocument(); document && !m_placeholderShown)
        setWindowTitle(u"%1 - %2"_s.arg(document->GetTitle(), LoadResString(IDS_APP_TITLE_TEXT)));
    else
        setWindowTitle(LoadResString(IDS_APP_TITLE_TEXT));
}

void CMainFrame::OnFileNew()
{
    if (m_app.IsReducedMenuShown())
        return;
    m_dialogs.FileNew(this);
}

void CMainFrame::OnFileSave(bool saveAs)
{
    CQuillestraDoc *document = GetDocument();
    if (!document)
        return;
    // The auto-save must not fire while the file dialog or the save runs.
    StopAutoSaveTimers();
    const bool saved = saveAs ? document->DoSave({}) : document->DoFileSave();
    StartAutoSaveTimer();
    if (saved)
        UpdateTitle();
}

void CMainFrame::OnRecentFile(int index)
{
    CRecentFileList &recent = m_documents.GetDocManager().GetRecentFileList();
    if (m_app.IsReducedMenuShown() || index >= recent.GetPaths().size())
        return;
    const QString path = recent.GetPaths().at(index);
    bool cancelled = false;
    StopAutoSaveTimers();
    const bool opened = m_app.OpenDocumentFile(path, &cancelled);
    StartAutoSaveTimer();
    // A file that cannot be opened leaves the list; one whose opening the user cancelled stays.
    if (!opened && !cancelled) {
        const int now = int(recent.GetPaths().indexOf(path));
        if (now >= 0)
            recent.Remove(now);
    }
}

std::unique_ptr<QMenu> CMainFrame::MakeAttachmentsMenu(std::vector<int> *indexes)
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(u"AttachmentsPopup"_s);
    indexes->clear();
    if (const CQuillestraDoc *document = GetDocument(); document && IsAnalysisOpen()) {
        std::vector<std::pair<QString, int>> names;
        for (int k = 0; k < document->GetAttachmentCount(); ++k) {
            QString name;
            if (document->GetAttachmentName(k, name))
                names.emplace_back(name, k);
        }
        std::stable_sort(names.begin(), names.end(), [](const auto &a, const auto &b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        for (int n = 0; n < int(names.size()) && n < MAX_MENU_ATTACHMENTS; ++n) {
            QAction *item = menu->addAction(LiteralMenuText(names[n].first));
            item->setData(ATTACHMENT_FIRST + n);
            indexes->push_back(names[n].second);
        }
    }
    menu->addSeparator();
    QAction *all = menu->addAction(GetCommand(SHOW_ATTACHMENT_PROPERTIES)->text());
    all->setData(SHOW_ATTACHMENT_PROPERTIES);
    all->setEnabled(GetCommand(SHOW_ATTACHMENT_PROPERTIES)->isEnabled());
    return menu;
}

void CMainFrame::OnAttachmentsDropDown()
{
    std::vector<int> indexes;
    const std::unique_ptr<QMenu> menu = MakeAttachmentsMenu(&indexes);
    QWidget *button = m_attachmentsBar->widgetForAction(GetCommand(ATTACHMENTS_BUTTON));
    QPoint at = QCursor::pos();
    if (button && button->isVisible()) {
        // Right edge at the button's right edge, below it.
        const QPoint bottomRight = button->mapToGlobal(QPoint(button->width(), button->height()));
        at = QPoint(bottomRight.x() - menu->sizeHint().width(), bottomRight.y());
    }
    const QAction *chosen = menu->exec(at);
    if (!chosen)
        return;
    const int command = chosen->data().toInt();
    if (command == SHOW_ATTACHMENT_PROPERTIES) {
        RunCommand(SHOW_ATTACHMENT_PROPERTIES);
        return;
    }
    const int n = command - ATTACHMENT_FIRST;
    CQuillestraDoc *document = GetDocument();
    if (!document || n < 0 || n >= int(indexes.size()))
        return;
    // The copy is extracted into a private folder of the document's; the opener decides whether and
    // how it may be opened.
    const QString copy = document->GetAttachmentTempPath(indexes[n]);
    if (!copy.isEmpty())
        m_opener.Open(copy);
}

void CMainFrame::OnAddAttachment()
{
    CQuillestraDoc *document = GetDocument();
    if (!document)
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, LoadResString(IDS_FRAME_ADD_ATTACHMENT_TITLE), QString(), u"All Files (*)"_s);
    if (!path.isEmpty())
        document->AddAttachment(path, true, QFileInfo(path).fileName(), false);
}

int CMainFrame::ShowAnalysisProperties(int page)
{
    return ShowAnalysisProperties(page, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
}

int CMainFrame::ShowAnalysisProperties(int page, bool shiftHeld)
{
    CQuillestraDoc *document = GetDocument();
    CAnalysisInfo *analysis = document ? document->GetAnalysisInfo() : nullptr;
    if (!analysis || !IsAnalysisOpen())
        return PromptButtons::IDCANCEL;
    CInfoTabSheet sheet(this, page);
    sheet.SetAttachmentsDocument(document, !shiftHeld);
    sheet.SetRiskSystem(dynamic_cast<CRiskModel *>(document->GetRiskModel()), GetLibraryFolder());
    const int result = sheet.EditAnalysisInformation(*analysis);
    if (result == PromptButtons::IDOK)
        BroadcastChange(ChangeKinds::ANALYSIS_PROPERTIES);
    return result;
}

void CMainFrame::ShowFlowchart(int kind)
{
    CFlowchartDlg dialog(this);
    dialog.SetKind(kind);
    dialog.exec();
}

void CMainFrame::OnAbout()
{
    if (m_app.IsReducedMenuShown())
        return;
    m_dialogs.ShowAbout(this, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
}

void CMainFrame::OnRiskSystemCheck()
{
    ++m_riskSystemChecks;
    if (GetRiskModelList().ShowOpeningNotice())
        ShowAnalysisProperties(CInfoTabSheet::RISK_SYSTEM_PAGE);
}

void CMainFrame::OnRiskScoringSystems()
{
    constexpr int SETTING_RISK_MODEL_WARNING = 13;
    if (m_app.IsStartupInProgress())
        return;
    if (GetSettingsStore().GetNumber(SETTING_RISK_MODEL_WARNING) != 0) {
        CRSSAlertDlg alert(this);
        if (alert.exec() != QDialog::Accepted)
            return;
    }
    if (IsAnalysisOpen()) {
        CRSSInfoDlg info(this);
        const int answer = info.exec();
        if (answer == CRSSInfoDlg::IDC_PROPERTIES)
            ShowAnalysisProperties(CInfoTabSheet::RISK_SYSTEM_PAGE);
        if (answer != CRSSInfoDlg::IDC_YES)
            return;
        m_app.OnFileClose();
        if (IsAnalysisOpen())
            return;
    }
    CRiskModelsDlg dialog(this);
    dialog.exec();
    UpdateCommands();
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A shortcut fires only while its action is enabled, and what enables a command may have changed
    // since its menu last opened (another item selected in the tree): the command the keys name is
    // updated first, as opening its menu would.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            const QKeySequence keys(static_cast<QKeyEvent *>(event)->keyCombination());
            for (auto &[id, command] : m_commands) {
                if (command.action->shortcut() == keys)
                    UpdateCommand(id, command);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::event(QEvent *event)
{
    switch (int(event->type())) {
    case FrameEvents::SPLASH_DONE:
        m_app.ContinueStartup();
        UpdateCommands();
        return true;
    case FrameEvents::RISKSYSTEM_CHECK:
        OnRiskSystemCheck();
        return true;
    case FrameEvents::RUN_UPDATE:
        m_productUpdates->OnRunUpdate();
        return true;
    case QEvent::WindowActivate:
        if (m_focusToRestore && IsAnalysisOpen())
            m_focusToRestore->setFocus();
        m_focusToRestore = nullptr;
        break;
    case QEvent::WindowDeactivate:
        if (!m_placeholderShown)
            m_focusToRestore = QApplication::focusWidget();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Exit with a save prompt that is cancelled changes nothing.
    if (m_app.IsStartupInProgress() || !m_documents.GetDocManager().SaveAllModified()) {
        event->ignore();
        return;
    }
    StopAutoSaveTimers();
    m_timers[AutoSaveTimers::CHECKLIST].stop();
    SavePlacement();
    event->accept();
}

void CMainFrame::SavePlacement()
{
    if (m_placementSaved)
        return;
    m_placementSaved = true;
    CFramePlacementStore store;
    store.SetBarVisible(u"Toolbar"_s, m_standardBar->isVisible());
    store.SetBarVisible(u"AttachmentsToolbar"_s, m_attachmentsBar->isVisible());
    const Qt::WindowStates state = windowState();
    store.Save(PlacementOfWindow(normalGeometry(),
        state.testFlag(Qt::WindowMinimized),
        state.testFlag(Qt::WindowMaximized),
        state.testFlag(Qt::WindowMaximized)));
    store.SetBarVisible(u"Status"_s, statusBar()->isVisible());
}

void CMainFrame::ActivateFrame()
{
    if (!m_firstActivation) {
        show();
        activateWindow();
        return;
    }
    m_firstActivation = false;
    CFramePlacementStore store;
    m_standardBar->setVisible(store.GetBarVisible(u"Toolbar"_s));
    m_attachmentsBar->setVisible(store.GetBarVisible(u"AttachmentsToolbar"_s));
    const std::optional<SFramePlacement> placement = store.Load();
    if (!placement) {
        // The first start: the window system places the window; both toolbars keep their default, shown, so
        // that a new user finds New, Open and Save at once.
        show();
        return;
    }
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QScreen *primary = QGuiApplication::primaryScreen();
    setGeometry(MoveOntoScreens(placement->normal, screens, primary ? primary->availableGeometry() : QRect()));
    statusBar()->setVisible(store.GetBarVisible(u"Status"_s));
    Qt::WindowStates state = Qt::WindowNoState;
    if (placement->icon)
        state |= Qt::WindowMinimized;
    if (placement->max)
        state |= Qt::WindowMaximized;
    setWindowState(state);
    show();
}

// Auto-save

void CMainFrame::StartAutoSaveTimer()
{
    StopAutoSaveTimers();
    if (Number(Settings::AUTO_SAVE_FILE_ENABLE) != 0)
        m_timers[AutoSaveTimers::PERIODIC].start(std::max(1, Number(Settings::AUTO_SAVE_FILE_MINUTES)) * 60000);
}

void CMainFrame::StopAutoSaveTimers()
{
    m_timers[AutoSaveTimers::PERIODIC].stop();
    m_timers[AutoSaveTimers::RETRY].stop();
    m_timers[AutoSaveTimers::SNOOZE].stop();
}

void CMainFrame::StartChecklistAutoSaveTimer()
{
    m_timers[AutoSaveTimers::CHECKLIST].stop();
    if (Number(Settings::AUTO_SAVE_DICT_ENABLE) != 0)
        m_timers[AutoSaveTimers::CHECKLIST].start(std::max(1, Number(Settings::AUTO_SAVE_DICT_MINUTES)) * 60000);
}

bool CMainFrame::IsTimerActive(int timer) const
{
    return timer >= 1 && timer <= 4 && m_timers[timer].isActive();
}

SAutoSaveState CMainFrame::CurrentAutoSaveState() const
{
    SAutoSaveState state;
    state.analysisOpen = IsAnalysisOpen();
    state.modified = state.analysisOpen && GetDocument()->IsModified();
    state.active = QApplication::activeWindow() != nullptr;
    // A modal dialog of the program in front counts as another window.
    state.inFront = QApplication::activeWindow() == this && !QApplication::activeModalWidget();
    state.editFocused = IsEditFocused();
    state.promptOn = Number(Settings::AUTO_SAVE_FILE_PROMPT) != 0;
    return state;
}

void CMainFrame::OnTimer(int timer)
{
    if (timer == AutoSaveTimers::CHECKLIST)
        AutoSaveChecklist();
    else
        AutoSaveDocument(timer);
}

void CMainFrame::AutoSaveDocument(int timer)
{
    const AutoSaveAction action = DecideAutoSave(CurrentAutoSaveState());
    if (action == AutoSaveAction::Nothing)
        return;
    m_timers[timer].stop();
    if (action == AutoSaveAction::Retry) {
        m_timers[AutoSaveTimers::RETRY].start(m_autoSaveRetrySeconds * 1000);
        return;
    }
    bool save = action == AutoSaveAction::Save;
    if (action == AutoSaveAction::Prompt) {
        switch (m_dialogs.AskAutoSave(this, GetDocument()->GetTitle(), m_autoSaveWaitSeconds)) {
        case IFrameDialogs::AutoSaveAnswer::Save:
            save = true;
            break;
        case IFrameDialogs::AutoSaveAnswer::Wait:
            StopAutoSaveTimers();
            m_timers[AutoSaveTimers::SNOOZE].start(m_autoSaveWaitSeconds * 1000);
            return;
        case IFrameDialogs::AutoSaveAnswer::Skip:
            break;
        }
    }
    // The prompt ran an event loop: the analysis may have gone meanwhile.
    if (save && IsAnalysisOpen()) {
        GetDocument()->AutoSaveNow();
        UpdateTitle();
    }
    StartAutoSaveTimer();
}

void CMainFrame::AutoSaveChecklist()
{
    QString reason;
    if (GetActiveChecklist().Save(&reason)) {
        m_checklistReport.OnSaved();
        return;
    }
    if (m_checklistReport.OnFailed())
        PromptMessage(
            IDS_FRAME_CHECKLIST_AUTO_SAVE_FAILED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {reason});
}
