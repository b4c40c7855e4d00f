#include "app/ui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>

#include <algorithm>
#include <optional>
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
#include "app/ui/MainFrameScreenFit.h"
#include "app/ui/ProductUpdateCommands.h"
#include "app/ui/ReportsMenu.h"
#include "assessment/AssessmentPage.h"
#include "assessment/GridFilterCriteria.h"
#include "compare/ui/CompareVersionsCommand.h"
#include "controlsystems/ui/CSADlg.h"
#include "core/document/QLXDocManager.h"
#include "core/document/QuillestraDoc.h"
#include "core/records/AnalysisInfo.h"
#include "core/records/PhotoAttachments.h"
#include "core/services/ChangeNotification.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "library/ui/SharedLibraryDlgs.h"
#include "mobile/MobileCommands.h"
#include "mobile/ui/SelectSubProcDlg.h"
#include "photos/PhotoManagementDlg.h"
#include "platform/docview/EditHandOverHook.h"
#include "reports/ui/ReportsDlg.h"
#include "resourcesmenu/ResourcesConfig.h"
#include "resourcesmenu/ui/ResourcesDlg.h"
#include "resourcesmenu/ui/ResourcesMenu.h"
#include "riskscoring/RiskModel.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/ui/RSSAlertDlg.h"
#include "riskscoring/ui/RSSInfoDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "ui/AltLetterKeys.h"
#include "ui/ContextMenuKey.h"
#include "ui/EditHandOver.h"
#include "ui/HelpServices.h"
#include "ui/ImageListManager.h"
#include "ui/TextEditCommands.h"
#include "ui/ToolBarEx.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/QuillestraView.h"
#include "ui/AnyFileDialog.h"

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

int Number(int id)
{
    return GetSettingsStore().GetNumber(id);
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

// The Edit menu's commands that a focused text field takes.
std::optional<TextEditCommand> TextCommandOf(int id)
{
    switch (id) {
    case UNDO:
        return TextEditCommand::Undo;
    case REDO:
        return TextEditCommand::Redo;
    case EDIT_CUT:
        return TextEditCommand::Cut;
    case EDIT_COPY:
        return TextEditCommand::Copy;
    case EDIT_PASTE:
        return TextEditCommand::Paste;
    case SELECT_ALL:
        return TextEditCommand::SelectAll;
    default:
        return std::nullopt;
    }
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

    new CMainFrameScreenFit(*this);

    qApp->installEventFilter(this);
    // Whatever saves or closes the analysis takes what this window's editors hold.
    InstallEditHandOver([this] { HandOverOpenEdits(this); });
    EnableShiftF10ContextMenus();
    EnableRedoKeyInTextFields();
    KeepUnansweredAltLettersOutOfControls();

    // Read once: later changes of these settings count from the next start.
    m_autoSaveRetrySeconds = std::max(1, Number(Settings::AUTO_SAVE_TIMEOUT_SECONDS));
    m_autoSaveWaitSeconds = std::max(1, Number(Settings::AUTO_SAVE_WAIT_SECONDS));
    for (int timer = 1; timer <= 4; ++timer) {
        m_timers[timer].setObjectName(u"Timer%1"_s.arg(timer));
        connect(&m_timers[timer], &QTimer::timeout, this, [this, timer] { OnTimer(timer); });
    }
}

CMainFrame::~CMainFrame()
{
    InstallEditHandOver({});
}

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
    // An Edit command acts on the text field that has the focus, as the field's own keys do: never on
    // a record of the page around it that the user is not looking at.
    if (const std::optional<TextEditCommand> command = TextCommandOf(id)) {
        if (QWidget *field = FocusedTextControl(*this)) {
            RunTextCommand(field, *command);
            UpdateCommands();
            return;
        }
    }
    // Every other command (save, close, reports, the spelling check...) finds what open editors hold
    // in the analysis, as if the user had left them to choose it.
    HandOverOpenEdits(this);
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
    if (const std::optional<TextEditCommand> edit = TextCommandOf(id)) {
        if (const QWidget *field = FocusedTextControl(*this)) {
            command.action->setEnabled(CanRunTextCommand(field, *edit));
            return;
        }
    }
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
    m_resourcesStamp = GetResourcesConfig().GetFileStamp();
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
    dialog.SetDiagnostics(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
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
    // The toolbar shows the commands' state at once, not only once a menu opens.
    UpdateCommands();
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
    const QString path = GetOpenFileOfAnyName(this, LoadResString(IDS_FRAME_ADD_ATTACHMENT_TITLE));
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
    // A window maximised before it was ever shown normal may know no normal rectangle of its own: the
    // one it was given stands for it, so that the placement is kept.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    store.Save(PlacementOfWindow(normal,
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
        // The first start: the window system places the window, at its working size as far as the screen
        // allows (made to fit with its frame once the frame is known); both toolbars keep their default,
        // shown, so that a new user finds New, Open and Save at once.
        resize(WorkingFrameSize(logicalDpiX(), logicalDpiY())
                   .boundedTo(screen()->availableSize())
                   .expandedTo(minimumSize()));
        show();
        return;
    }
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QScreen *primary = QGuiApplication::primaryScreen();
    setGeometry(PlaceOnScreens(placement->normal, areas, primary ? primary->availableGeometry() : QRect()));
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
    // An open editor's text counts as a change; it is handed over only when the analysis is saved, so
    // that checking never ends an edit the user is still at.
    state.modified = state.analysisOpen && (HasOpenEdits(this) || GetDocument()->IsModified());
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
    // An editor counted as a change until it handed its text over: the content decides then.
    if (save && IsAnalysisOpen() && (!HandOverOpenEdits(this) || GetDocument()->IsModified())) {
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
