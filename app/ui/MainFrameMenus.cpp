#include "app/ui/MainFrame.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <tuple>

#include "analysisinfo/InfoTabSheet.h"
#include "app/AnalysisDocuments.h"
#include "app/FramePlacement.h"
#include "app/LibraryMenuItems.h"
#include "app/QuillestraApp.h"
#include "app/options/ui/OptionsSheet.h"
#include "app/ui/FrameCommands.h"
#include "app/ui/FrameDialogs.h"
#include "app/ui/FrameStringIds.h"
#include "app/ui/LibraryMenuImages.h"
#include "app/ui/ProductUpdateCommands.h"
#include "app/ui/ReportsMenu.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridFilterCriteria.h"
#include "base/LanguageText.h"
#include "compare/ui/CompareUiStrings.h"
#include "compare/ui/CompareVersionsCommand.h"
#include "controlsystems/ui/CSADlg.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/services/ChangeNotification.h"
#include "core/services/ProgramFolder.h"
#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "core/util/FileLookup.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryCatalog.h"
#include "library/SharedLibraryConfig.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/NetworkLibraryCommand.h"
#include "library/ui/SharedLibraryDlgs.h"
#include "mobile/MobileCommands.h"
#include "mobile/ui/SelectSubProcDlg.h"
#include "photos/PhotoManagementDlg.h"
#include "platform/shell/Process.h"
#include "platform/shell/ShellOpen.h"
#include "reports/ui/ReportsDlg.h"
#include "resourcesmenu/ResourceItemOpen.h"
#include "resourcesmenu/ResourcesConfig.h"
#include "resourcesmenu/ui/ResourcesDlg.h"
#include "resourcesmenu/ui/ResourcesMenu.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "ui/HelpServices.h"
#include "ui/ImageListManager.h"
#include "ui/ToolBarEx.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;
using namespace FrameCommands;

// The main frame's command table, its menus and tool bars.

namespace {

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
    u"1&0. Shortcuts"};

// The video each help-video command plays, in command order.
constexpr unsigned kVideoOfCommand[] = {1, 7, 3, 9, 2, 10, 6, 8, 5, 4};
static_assert(std::size(kVideoOfCommand) == std::size(kVideoTitles));

// The toolkit program that some installations carry in the program folder. The command has no menu item
// and a missing program is no error: nothing starts.
void RunToolkit()
{
    const QString program = FindFileIgnoringCase(GetProgramFolder(), u"Pemberwick"_s);
    if (!program.isEmpty() && IsProgramFile(program))
        RunProcess(program, {u"/Toolkit"_s}, false, true);
}

// A name from a document or the recent-file list shown as a menu item: "&" stands for itself, not for
// a mnemonic.
QString LiteralMenuText(QString text)
{
    return text.replace(u'&', u"&&"_s);
}

// The first use of Help Topics opens its own topic; later ones open the help index.
void OpenHelpTopics()
{
    constexpr int HELP_FIRST_USE = 10;
    constexpr unsigned HELP_INDEX = 57666;
    if (GetSettingsStore().GetNumber(HELP_FIRST_USE) == 0) {
        GetHelpServices().OpenTopic(HELP_INDEX);
        return;
    }
    GetHelpServices().OpenTopic(HELP_TOPICS);
    const int used = 0;
    GetSettingsStore().SetValue(HELP_FIRST_USE, &used, nullptr);
}

} // namespace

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

    // The analysis properties, the options and the print setup.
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
            // The dialog works on the library's files: the active checklist's changes go there first.
            if (QString reason; !GetActiveChecklist().Save(&reason))
                PromptMessage(IDS_FRAME_CHECKLIST_NOT_SAVED_FOR_LIBRARY,
                    PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING,
                    {reason});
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
        u"&Import Mobile Project..."_s,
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
        HELP_TOPICS, u"&Help Topics..."_s, [] { OpenHelpTopics(); }, always, QKeySequence(Qt::Key_F1));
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
    // The rest of the videos' range has no menu item: each asks for the video of its own number.
    for (int id = HELP_VIDEO_FIRST + int(std::size(kVideoTitles)); id <= HELP_VIDEO_LAST; ++id)
        AddCommand(
            id, QString(), [id] { GetHelpServices().PlayVideo(unsigned(id)); }, always);
    for (const int topic : {PRODUCT_PAGE, HOW_TO_ORDER})
        AddCommand(
            topic, QString(), [topic] { GetHelpServices().OpenTopic(unsigned(topic)); }, always);
    AddCommand(
        TOOLKIT, QString(), [] { RunToolkit(); }, always);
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
        {NEW, OPEN, CLOSE, 0, SAVE, SAVE_AS, 0, PROPERTIES, 0, IMPORT_MOBILE, EXPORT_MOBILE, 0, PRINT_SETUP, 0});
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
    // Built again as it opens once the file has changed since (a library update, the library moved).
    connect(m_resourcesMenu, &QMenu::aboutToShow, this, [this] {
        if (GetResourcesConfig().GetFileStamp() != m_resourcesStamp) {
            BuildResourcesMenu();
            UpdateMenu(m_resourcesMenu);
        }
    });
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
        std::stable_sort(
            names.begin(), names.end(), [](const auto &a, const auto &b) { return CompareText(a.first, b.first) < 0; });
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
