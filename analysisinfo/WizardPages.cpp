/*
 * Builds the wizard pages for approach, template, dynamic checklist, risk scoring system and form.
 * Choices live in page members, and DoDataExchange moves them: UpdateData(true) reads the
 * controls, UpdateData(false) shows the members again. The checklist and risk system pages share
 * CWizardLibraryPage, whose Fill asks the derived page for CurrentName and Entries and is run
 * again after the library changes. The template and form pages are filled from a folder, and their
 * row numbers index lists kept beside the widgets. The form page checks its choice before the
 * wizard may finish.
 */
#include "analysisinfo/WizardPages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "analysisinfo/InfoWizard.h"
#include "analysisinfo/StringIds.h"
#include "analysisinfo/WizardStringIds.h"
#include "core/services/Prompt.h"
#include "core/services/StringTable.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryFileCreation.h"
#include "library/LibraryImages.h"
#include "library/ui/CreateChecklistDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "riskscoring/ui/RiskModelsDlg.h"
#include "riskscoring/RiskModelList.h"
#include "riskscoring/RiskSystemFileCreation.h"
#include "riskscoring/ui/CreateRSSDlg.h"
#include "ui/DataExchange.h"
#include "ui/HelpPropertySheet.h"
#include "ui/HelpServices.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageListManager.h"
#include "ui/ReadOnlyLook.h"
#include "ui/ThemeButton.h"
#include "ui/UiHelpers.h"
#include "ui/VideoHelpButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// This setting and the next hold file names with their extension: CurrentName strips it, and
// OnCreateNew adds ".qvd" or ".rmd" before storing.
constexpr int SETTING_ACTIVE_DICTIONARY = 103;
constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
constexpr int CHECKLIST_IMAGE_LIST = 10;
constexpr unsigned IDS_CHECKLIST_NOT_CREATED = 405;
constexpr int RISK_SYSTEM_IMAGE_LIST = 11;
constexpr int COMBO_DROP_ITEMS = 10;

// A file name of a setting without its extension.
QString WithoutExtension(const QString &fileName)
{
    // Cuts at the last dot only: "Plant.v2.rmd" gives "Plant.v2". A name without a dot, or an
    // empty one, comes back unchanged.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

// A link opening a help topic.
QLabel *AddHelpLink(QWidget *page, QVBoxLayout *layout, int id, const QString &text, unsigned topic)
{
    // The text is shown as rich text, so it is escaped to keep characters such as "&" literal. The
    // "#" target only makes it a link; the handler below opens the topic.
    auto *link = new QLabel(u"<a href=\"#\">%1</a>"_s.arg(text.toHtmlEscaped()), page);
    SetControlId(link, id);
    link->setTextFormat(Qt::RichText);
    link->setFocusPolicy(Qt::TabFocus);
    QObject::connect(link, &QLabel::linkActivated, page, [topic] { GetHelpServices().OpenTopic(topic); });
    layout->addWidget(link);
    return link;
}

QLabel *AddBoldTitle(QWidget *page, QVBoxLayout *layout, const QString &text, int id = 0)
{
    // An id of 0 leaves the title without a control id.
    auto *title = new QLabel(text, page);
    if (id != 0)
        SetControlId(title, id);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);
    layout->addWidget(title);
    return title;
}

} // namespace

// Assessment Approach

CInfoTabApproach::CInfoTabApproach(QWidget *parent)
    : CInfoTabPage(IDD_WIZARD, u"Information Wizard - Assessment Approach"_s, parent)
    , m_taskBased(new QRadioButton(u"&Task-based"_s, this))
    , m_hazard(new QRadioButton(u"&Hazard-based"_s, this))
{
    SetControlId(m_taskBased, IDC_TASK_BASED);
    SetControlId(m_hazard, IDC_HAZARD_BASED);
    auto *layout = new QVBoxLayout(this);
    AddBoldTitle(this, layout, u"How do you want to approach the assessment?"_s);
    auto *box = new QGroupBox(u"Assessment Approach"_s, this);
    auto *radios = new QVBoxLayout(box);
    // The layout belongs to the group box, so adding the radio buttons makes the box their parent,
    // and as siblings there they exclude each other.
    radios->addWidget(m_taskBased);
    auto *taskText = new QLabel(
        u"Identify the users of the machine or process and their tasks, then the hazards of each task."_s, box);
    taskText->setWordWrap(true);
    taskText->setContentsMargins(20, 0, 0, 6);
    radios->addWidget(taskText);
    radios->addWidget(m_hazard);
    auto *hazardText = new QLabel(u"Identify the hazards directly, under one common task for all users."_s, box);
    hazardText->setWordWrap(true);
    hazardText->setContentsMargins(20, 0, 0, 0);
    radios->addWidget(hazardText);
    layout->addWidget(box);
    AddHelpLink(
        this, layout, IDC_GUIDANCE_LINK, u"For additional guidance on this topic, click here"_s, GUIDANCE_TOPIC);
    layout->addStretch();
    auto *helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(CreateVideoHelpButton(this));
    layout->addLayout(helpRow);
    AddVideo(3);
}

void CInfoTabApproach::DoDataExchange(CDataExchange &dx)
{
    if (dx.IsSaving()) {
        // Only the task-based button is read, so hazard-based means "not task-based".
        m_hazardBased = !m_taskBased->isChecked();
    } else {
        m_taskBased->setChecked(!m_hazardBased);
        m_hazard->setChecked(m_hazardBased);
    }
}

// Structuring the Assessment

CWizardTemplatePage::CWizardTemplatePage(QWidget *parent)
    : CInfoTabPage(IDD_WIZARD, u"Information Wizard - Structuring the Assessment"_s, parent)
    , m_list(new QTreeWidget(this))
{
    SetControlId(m_list, IDC_LIST);
    auto *layout = new QVBoxLayout(this);
    AddBoldTitle(this, layout, u"Select the template to structure the assessment with:"_s, IDC_TITLE);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setHeaderLabels({u"Name"_s, u"Date"_s});
    m_list->setAllColumnsShowFocus(true);
    layout->addWidget(m_list, 1);
}

void CWizardTemplatePage::OnInitDialog()
{
    CInfoTabPage::OnInitDialog();
    // The name column gets five times the width its header asks for; the date column, being last,
    // stretches over the rest.
    m_list->header()->resizeSection(0, 5 * m_list->header()->sectionSizeHint(0));
}

void CWizardTemplatePage::Fill(const QString &folder)
{
    // Names, paths and rows are added in the same loop, so row 2 of the list is m_names[2] and
    // m_paths[2]. SelectedRow relies on this: sorting the widget alone would pair a row with
    // another template's path.
    m_folder = folder;
    m_names.clear();
    m_paths.clear();
    m_list->clear();
    const QIcon icon = QFileIconProvider().icon(QFileIconProvider::File);
    const QLocale locale;
    for (const SWizardTemplate &each : ListWizardTemplates(folder)) {
        const QDateTime when = each.lastWrite.toLocalTime();
        // The date follows the user's locale, but the time is always in 24-hour form, such as
        // 14:05.
        auto *row = new QTreeWidgetItem(m_list,
            {each.name,
                locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), u"HH:mm"_s)});
        row->setIcon(0, icon);
        m_names.append(each.name);
        m_paths.append(each.path);
    }
    // The first template is selected from the start; an empty list selects nothing, and
    // SelectedRow then returns -1, which is no index.
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
}

int CWizardTemplatePage::SelectedRow() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

// Dynamic Checklist and Risk Scoring System

CWizardLibraryPage::CWizardLibraryPage(
    unsigned templateId, const QString &title, const SControls &ids, const STexts &texts, QWidget *parent)
    : CInfoTabPage(templateId, title, parent)
    , m_ids(ids)
    , m_current(new QLineEdit(this))
    , m_keep(new QRadioButton(texts.keep, this))
    , m_change(new QRadioButton(texts.change, this))
    , m_combo(new CImageComboBox(this))
    , m_manage(new QPushButton(texts.manage, this))
    , m_create(new QPushButton(u"Create Ne&w..."_s, this))
    , m_extra(new QVBoxLayout)
{
    // Ids and texts come from the derived page, so one layout serves both library pages.
    SetControlId(m_current, ids.current);
    SetControlId(m_keep, ids.keep);
    SetControlId(m_change, ids.change);
    SetControlId(m_combo, ids.combo);
    SetControlId(m_manage, ids.manage);
    SetControlId(m_create, ids.create);
    SetReadOnlyLook(m_current);
    m_combo->setMaxVisibleItems(COMBO_DROP_ITEMS);

    auto *layout = new QVBoxLayout(this);
    AddBoldTitle(this, layout, texts.heading);
    auto *currentLabel = new QLabel(texts.currentLabel, this);
    currentLabel->setBuddy(m_current);
    layout->addWidget(currentLabel);
    layout->addWidget(m_current);
    layout->addWidget(m_keep);
    layout->addWidget(m_change);
    auto *comboRow = new QHBoxLayout;
    comboRow->setContentsMargins(20, 0, 0, 0);
    comboRow->addWidget(m_combo, 1);
    layout->addLayout(comboRow);
    // Stays empty here; a derived constructor may put controls of its own between the combo box
    // and the buttons.
    m_extra->setContentsMargins(20, 0, 0, 0);
    layout->addLayout(m_extra);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_manage);
    buttons->addWidget(m_create);
    layout->addLayout(buttons);

    // The clicked signal comes from the user's clicks and not from setChecked, so code that sets
    // the radio buttons, such as Fill through UpdateData, must be followed by a call to
    // EnableControls.
    connect(m_keep, &QRadioButton::clicked, this, &CWizardLibraryPage::EnableControls);
    connect(m_change, &QRadioButton::clicked, this, &CWizardLibraryPage::EnableControls);
}

void CWizardLibraryPage::OnInitDialog()
{
    CInfoTabPage::OnInitDialog();
    // Fill comes first: it sets the radio buttons and their enabled state, which EnableControls
    // reads.
    Fill();
    EnableControls();
}

// Rebuilds the combo box and picks the entry named select, or the one shown before when select is
// empty. The current item is left out, since keeping it is the other radio button's choice.
void CWizardLibraryPage::Fill(const QString &select)
{
    const QString current = CurrentName();
    // The shown entry must be read before clear empties the combo box.
    const QString wanted = select.isEmpty() ? m_combo->currentText() : select;
    m_combo->clear();
    for (const SEntry &entry : Entries()) {
        if (entry.name.compare(current, Qt::CaseInsensitive) != 0)
            m_combo->AddItem(entry.name, entry.image);
    }
    // MatchFixedString ignores case. With A, B and C in the library and A current, the combo box
    // holds B and C: "c" finds index 1, while "A" is not found and falls back to index 0. An empty
    // combo box gets -1.
    const int found = wanted.isEmpty() ? -1 : m_combo->findText(wanted, Qt::MatchFixedString);
    m_combo->setCurrentIndex(found >= 0 ? found : (m_combo->count() > 0 ? 0 : -1));
    // With no other entry there is nothing to change to, so both radio buttons go grey, and
    // EnableControls then greys the combo box too.
    const bool any = m_combo->count() > 0;
    m_keep->setEnabled(any);
    m_change->setEnabled(any);
    m_current->setText(current);
    // Writes the members over the radio buttons, so a choice not yet saved to them is lost here;
    // callers save it or set m_bUseCurrent beforehand.
    UpdateData(false);
}

void CWizardLibraryPage::DoDataExchange(CDataExchange &dx)
{
    if (dx.IsSaving()) {
        m_bUseCurrent = !m_change->isChecked();
        // Saved whichever radio button is chosen, so the name counts only when m_bUseCurrent is
        // false; it is empty when the combo box is.
        m_selected = m_combo->currentText();
    } else {
        // The selected name is not shown from here: Fill has already picked the combo box's entry.
        m_keep->setChecked(m_bUseCurrent);
        m_change->setChecked(!m_bUseCurrent);
    }
}

void CWizardLibraryPage::EnableControls()
{
    m_combo->setEnabled(m_change->isChecked() && m_change->isEnabled());
}

// The braced ids and texts fill SControls and STexts by position, so two entries swapped by
// mistake would still compile and mix up the controls.
CWizardChecklistPage::CWizardChecklistPage(QWidget *parent)
    : CWizardLibraryPage(IDD_WIZARD,
        u"Information Wizard - Dynamic Checklist"_s,
        {IDC_ACTIVE, IDC_USE_CURRENT, IDC_CHANGE, IDC_COMBO, IDC_CHECKLISTS, IDC_CREATE},
        {u"Choose the dynamic checklist the assessment's pick lists come from."_s,
            u"Active dynamic checklist:"_s,
            u"&Use the active dynamic checklist"_s,
            u"&Change the active dynamic checklist to the dynamic checklist selected below"_s,
            u"&Dynamic Checklists..."_s},
        parent)
{
    m_combo->SetImageList(GetImageListManager().GetImageList(CHECKLIST_IMAGE_LIST), false);
    connect(m_manage, &QPushButton::clicked, this, &CWizardChecklistPage::OnChecklists);
    connect(m_create, &QPushButton::clicked, this, &CWizardChecklistPage::OnCreateNew);
}

void CWizardChecklistPage::OnChecklists()
{
    // Refilling after a change shows the page's values again: the choice the user made is taken first.
    UpdateData(true);
    CDynamicChecklistsDlg dialog(this);
    dialog.exec();
    // The dialog's result is ignored: a change to the library counts however the dialog was
    // closed.
    if (dialog.IsLibraryChanged()) {
        Fill();
        EnableControls();
    }
}

// Creates a checklist, starting from the current one as the source, and then shows it on the page.
// The order matters: the file must exist before the setting names it, and the setting must be
// stored before Fill, because CurrentName reads it.
void CWizardChecklistPage::OnCreateNew()
{
    CCreateChecklistDlg dialog(this);
    dialog.m_source = CurrentName();
    dialog.m_seed = {true, true, true, true, true};
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!CreateChecklistFile(dialog.m_name, dialog.m_description, dialog.m_source, dialog.m_seed)) {
        PromptMessage(IDS_CHECKLIST_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    if (dialog.m_makeActive) {
        const QString file = dialog.m_name + u".qvd"_s;
        GetSettingsStore().SetValue(SETTING_ACTIVE_DICTIONARY, nullptr, &file);
    }
    // Without this, Fill could list the entries read before the new file existed.
    GetLibraryCatalog().SetChecklistsStale();
    // A new active checklist is the page's current one; any other new one is selected below.
    m_bUseCurrent = dialog.m_makeActive;
    // A checklist just made active is now the current one, so Fill leaves it out, does not find
    // the name and selects the first entry. Any other new one is found and selected.
    Fill(dialog.m_name);
    EnableControls();
}

QString CWizardChecklistPage::CurrentName() const
{
    return WithoutExtension(GetSettingsStore().GetText(SETTING_ACTIVE_DICTIONARY));
}

QList<CWizardLibraryPage::SEntry> CWizardChecklistPage::Entries() const
{
    QList<SEntry> entries;
    CLibraryCatalog &catalog = GetLibraryCatalog();
    CChecklistFileEntry entry;
    // The index starts before the first entry and is moved on by the call itself, which returns
    // false at the end; hence no increment.
    for (int index = -1; catalog.GetNextChecklist(index, entry);)
        entries.append({entry.name, GetLibraryFileImage(false, entry.readOnly, entry.locked)});
    return entries;
}

CWizardRiskSystemPage::CWizardRiskSystemPage(QWidget *parent)
    : CWizardLibraryPage(IDD_WIZARD,
        u"Information Wizard - Risk Scoring System"_s,
        {IDC_DEFAULT, IDC_USE_DEFAULT, IDC_USE_SELECTED, IDC_COMBO, IDC_SYSTEMS, IDC_CREATE},
        {u"Choose the risk scoring system the assessment scores its hazards with."_s,
            u"Default risk scoring system:"_s,
            u"Use the &default risk scoring system"_s,
            u"Use the risk scoring system &selected below:"_s,
            u"&Risk Scoring Systems..."_s},
        parent)
    , m_makeDefault(new QCheckBox(u"&Make the selected risk scoring system the default"_s, this))
{
    SetControlId(m_makeDefault, IDC_MAKE_DEFAULT);
    // Goes into the slot the base page left under the combo box, whose indent it shares.
    m_extra->addWidget(m_makeDefault);
    QLabel *guide =
        AddHelpLink(this, m_extra, IDC_GUIDE_LINK, u"Read the guide to risk scoring systems"_s, GUIDE_TOPIC);
    // The check box and the link sit above the page's buttons, which the base page created first.
    QWidget::setTabOrder(m_combo, m_makeDefault);
    // Each call links one pair, so the chain is built from front to back: combo box, check box,
    // link, manage, create.
    QWidget::setTabOrder(m_makeDefault, guide);
    QWidget::setTabOrder(guide, m_manage);
    QWidget::setTabOrder(m_manage, m_create);
    m_combo->SetImageList(GetImageListManager().GetImageList(RISK_SYSTEM_IMAGE_LIST), false);
    connect(m_manage, &QPushButton::clicked, this, &CWizardRiskSystemPage::OnRiskSystems);
    connect(m_create, &QPushButton::clicked, this, &CWizardRiskSystemPage::OnCreateNew);
}

void CWizardRiskSystemPage::OnRiskSystems()
{
    // Refilling after a change shows the page's values again: the choices the user made are taken first.
    UpdateData(true);
    CRiskModelsDlg dialog(this);
    dialog.exec();
    if (dialog.IsLibraryChanged()) {
        Fill();
        EnableControls();
    }
}

void CWizardRiskSystemPage::DoDataExchange(CDataExchange &dx)
{
    // The base part moves the radio buttons and the selected name; leaving it out would lose both.
    CWizardLibraryPage::DoDataExchange(dx);
    // Disabling the check box does not clear its tick, so m_bMakeDefault can be true while
    // m_bUseCurrent is true as well.
    if (dx.IsSaving())
        m_bMakeDefault = m_makeDefault->isChecked();
    else
        m_makeDefault->setChecked(m_bMakeDefault);
}

void CWizardRiskSystemPage::EnableControls()
{
    // The base must run first, because the check box follows the combo box's new enabled state.
    CWizardLibraryPage::EnableControls();
    m_makeDefault->setEnabled(m_combo->isEnabled());
}

QString CWizardRiskSystemPage::CurrentName() const
{
    return WithoutExtension(GetSettingsStore().GetText(SETTING_DEFAULT_RISK_MODEL));
}

QList<CWizardLibraryPage::SEntry> CWizardRiskSystemPage::Entries() const
{
    QList<SEntry> entries;
    CLibraryCatalog &catalog = GetLibraryCatalog();
    CRiskSystemFileEntry entry;
    for (int index = -1; catalog.GetNextRiskSystem(index, entry);)
        entries.append({entry.name, GetLibraryItemImage(false, false, entry.readOnly, entry.locked)});
    return entries;
}

// Creates a system with the current default as its template, then shows it on the page. As on the
// checklist page, setting and catalog are brought up to date before Fill reads them. A cancelled
// dialog or a failed creation leaves the page as it was.
void CWizardRiskSystemPage::OnCreateNew()
{
    CCreateRSSDlg dialog(this);
    dialog.m_templateName = CurrentName();
    dialog.m_disableMakeDefault = false;
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString reason;
    if (!CreateRiskSystemFile(dialog.m_name, dialog.m_description, dialog.m_templateName, &reason)) {
        PromptMessage(IDS_RISK_SYSTEM_NOT_CREATED, PromptButtons::MB_OK | PromptButtons::MB_ICONERROR);
        return;
    }
    if (dialog.m_makeDefault) {
        const QString file = dialog.m_name + u".rmd"_s;
        GetSettingsStore().SetValue(SETTING_DEFAULT_RISK_MODEL, nullptr, &file);
        // The risk model list is given the same file name as the setting, so the two agree on the
        // default.
        GetRiskModelList().SetDefaultName(file);
    }
    GetLibraryCatalog().SetRiskSystemsStale();
    // A new default is the page's current system; any other new one is selected below.
    m_bUseCurrent = dialog.m_makeDefault;
    Fill(dialog.m_name);
    EnableControls();
    // The focus goes to the control that holds the new system. EnableControls has to run before
    // this, since a disabled combo box does not take the focus.
    if (m_bUseCurrent)
        m_keep->setFocus();
    else
        m_combo->setFocus();
}

// Information Forms

CInfoTabForm::CInfoTabForm(QWidget *parent)
    : CInfoTabPage(IDD_WIZARD, u"Information Wizard - Information Forms"_s, parent)
    , m_attachCheck(new QCheckBox(u"&Attach a form to this assessment"_s, this))
    , m_editCheck(new QCheckBox(u"&Edit attached form immediately."_s, this))
    , m_list(new QListWidget(this))
    , m_toolbar(new QWidget(this))
{
    // The last page: Back and Finish, without Next.
    m_nWizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
    // Fill looks for this name to choose the row it selects first.
    m_formFileName = GetSettingsStore().GetText(12);
    SetControlId(m_attachCheck, IDC_ATTACH);
    SetControlId(m_editCheck, IDC_EDIT_NOW);
    SetControlId(m_list, IDC_LIST);
    SetControlId(m_toolbar, IDC_TOOLBAR);

    auto *layout = new QVBoxLayout(this);
    AddBoldTitle(this, layout, u"A form can be attached to the assessment as its cover page."_s);
    layout->addWidget(m_attachCheck);
    auto *formsLabel = new QLabel(LoadResString(IDS_FORMS_FOLDER) + u':', this);
    formsLabel->setBuddy(m_list);
    layout->addWidget(formsLabel);
    layout->addWidget(m_list, 1);
    auto *views = new QHBoxLayout(m_toolbar);
    views->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(m_toolbar);
    const struct
    {
        QString tip;
        QStyle::StandardPixmap icon;
    } kViews[] = {
        {u"View large icons"_s, QStyle::SP_FileDialogContentsView},
        {u"View small icons"_s, QStyle::SP_FileDialogListView},
        {u"View details"_s, QStyle::SP_FileDialogDetailedView},
    };
    // The order of kViews is tied to the command ids: ID_VIEW_LARGE plus 0, 1 and 2 are large
    // icons, small icons and details. A view added here needs the next id in sequence and a case
    // in SetView.
    for (int k = 0; k < 3; ++k) {
        auto *button = new QToolButton(m_toolbar);
        SetControlId(button, ID_VIEW_LARGE + k);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIcon(style()->standardIcon(kViews[k].icon));
        button->setToolTip(kViews[k].tip);
        // A button group is exclusive by default, so one view button at a time stays pressed.
        group->addButton(button);
        views->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, k] { SetView(ID_VIEW_LARGE + k); });
    }
    views->addStretch();
    layout->addWidget(m_toolbar);
    layout->addWidget(m_editCheck);

    connect(m_attachCheck, &QCheckBox::clicked, this, &CInfoTabForm::EnableControls);
    connect(m_list, &QListWidget::currentRowChanged, this, &CInfoTabForm::EnableControls);
}

void CInfoTabForm::OnInitDialog()
{
    CInfoTabPage::OnInitDialog();
    // Opens in the details view; SetView also presses the matching button, as no click has done
    // so.
    SetView(ID_VIEW_LARGE + 2);
    EnableControls();
}

void CInfoTabForm::Fill(const QString &folder)
{
    // Fills rows and m_forms in the same order, so a row number is an index into m_forms. The
    // remembered form is matched by its exact name, including case: with A, B and C listed and "B"
    // remembered, row 1 is selected; without a match it is row 0.
    m_list->clear();
    m_forms = ListWizardForms(folder);
    QFileIconProvider icons;
    int remembered = -1;
    for (const QString &form : m_forms) {
        auto *row = new QListWidgetItem(icons.icon(QFileInfo(folder + u'/' + form)), form, m_list);
        if (remembered < 0 && form == m_formFileName)
            remembered = m_list->row(row);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(remembered >= 0 ? remembered : 0);
    // Called directly too, so that an empty folder, where no row can be selected, also updates the
    // edit check box.
    EnableControls();
}

int CInfoTabForm::SelectedRow() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void CInfoTabForm::SetView(int command)
{
    const bool large = command == ID_VIEW_LARGE;
    m_list->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    // Large icons fill rows, a list fills columns, details show one form a line.
    m_list->setFlow(large ? QListView::LeftToRight : QListView::TopToBottom);
    // Only details turn wrapping off, which keeps the forms in a single column; small icons differ
    // from details in this alone.
    m_list->setWrapping(command != ID_VIEW_LARGE + 2);
    m_list->setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    m_list->setResizeMode(QListView::Adjust);
    // Needed when the view is set by code; after a click the button is checked already.
    if (auto *button = qobject_cast<QToolButton *>(FindControlById(m_toolbar, command)))
        button->setChecked(true);
}

void CInfoTabForm::DoDataExchange(CDataExchange &dx)
{
    if (dx.IsSaving()) {
        m_attach = m_attachCheck->isChecked();
        m_editNow = m_editCheck->isChecked();
        const int row = SelectedRow();
        // Without a form the name becomes empty. With the box ticked but no row selected, the
        // earlier name stays, so a name that is not empty does not prove a selection;
        // OnWizardFinish tests the row for that reason.
        if (!m_attach)
            m_formFileName.clear();
        else if (row >= 0)
            m_formFileName = m_forms.value(row);
    } else {
        m_attachCheck->setChecked(m_attach);
        m_editCheck->setChecked(m_editNow);
    }
}

void CInfoTabForm::EnableControls()
{
    const bool attach = m_attachCheck->isChecked();
    m_list->setEnabled(attach);
    m_toolbar->setEnabled(attach);
    // Editing at once needs a form to edit, so a selected row is required besides the tick.
    m_editCheck->setEnabled(attach && SelectedRow() >= 0);
}

bool CInfoTabForm::OnWizardFinish()
{
    // The controls are saved first because m_attach is tested next. Returning false keeps the
    // wizard open, here or when a form is to be attached but none is selected.
    if (!UpdateData(true))
        return false;
    if (m_attach && SelectedRow() < 0) {
        PromptMessage(IDS_FORM_NOT_SELECTED, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        m_list->setFocus();
        return false;
    }
    return true;
}
