/*
 * Collects what is needed to create a checklist: name, description, source, the lists to import
 * and whether to make it active. The constructor builds the controls, OnInitDialog fills the
 * source list and settles which controls are enabled, and DoDataExchange moves values between the
 * controls and the public members. accept refuses a name already taken before the base class
 * closes the dialog. The source list serves twice, as the choice of source and as one of the two
 * places searched for a clash.
 */
#include "library/ui/CreateChecklistDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryFileEntry.h"
#include "library/LibraryImages.h"
#include "library/LibraryMessages.h"
#include "library/LibraryPaths.h"
#include "ui/DataExchange.h"
#include "ui/FileNameTyping.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageListManager.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned IDS_NAME_EXISTS = 404;
constexpr int CHECKLIST_IMAGE_LIST = 10;
constexpr int NAME_LIMIT = 64;
constexpr int DESCRIPTION_LIMIT = 128;
constexpr int COMBO_DROP_ITEMS = 10;

QCheckBox *CheckBox(QWidget *parent, int id, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    SetControlId(box, id);
    return box;
}

} // namespace

CCreateChecklistDlg::CCreateChecklistDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_sourceCombo(new CImageComboBox(this))
    , m_nameEdit(new QLineEdit(this))
    , m_descriptionEdit(new QLineEdit(this))
{
    setWindowTitle(u"Create New Dynamic Checklist"_s);
    SetControlId(m_sourceCombo, IDC_SOURCE);
    SetControlId(m_nameEdit, IDC_NAME);
    SetControlId(m_descriptionEdit, IDC_DESCRIPTION);
    LimitTyping(m_nameEdit, NAME_LIMIT);
    LimitTyping(m_descriptionEdit, DESCRIPTION_LIMIT);
    m_sourceCombo->SetImageList(GetImageListManager().GetImageList(CHECKLIST_IMAGE_LIST), false);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(u"&Name:"_s, m_nameEdit);
    form->addRow(u"&Description:"_s, m_descriptionEdit);
    form->addRow(u"S&ource checklist:"_s, m_sourceCombo);
    layout->addLayout(form);
    auto *content = new QGroupBox(u"Import content from source checklist"_s, this);
    auto *grid = new QVBoxLayout(content);
    m_subProcesses = CheckBox(content, IDC_SUB_PROCESSES, u"&Sub-processes"_s);
    m_users = CheckBox(content, IDC_USERS, u"&Users"_s);
    m_tasks = CheckBox(content, IDC_TASKS, u"&Tasks"_s);
    m_hazards = CheckBox(content, IDC_HAZARDS, u"&Hazards"_s);
    m_riskReduction = CheckBox(content, IDC_RISK_REDUCTION, u"&Risk Reduction Methods"_s);
    grid->addWidget(m_subProcesses);
    grid->addWidget(m_users);
    grid->addWidget(m_tasks);
    grid->addWidget(m_hazards);
    grid->addWidget(m_riskReduction);
    layout->addWidget(content);
    // The source combo is constructed before the two edits, so without these calls Tab would reach
    // it first.
    QWidget::setTabOrder(m_nameEdit, m_descriptionEdit);
    QWidget::setTabOrder(m_descriptionEdit, m_sourceCombo);
    QWidget::setTabOrder(m_sourceCombo, m_subProcesses);
    m_makeActiveBox = CheckBox(this, IDC_MAKE_ACTIVE, u"&Make the new checklist the active checklist"_s);
    layout->addWidget(m_makeActiveBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    SetControlId(m_ok, PromptButtons::IDOK);
    layout->addWidget(buttons);
    m_nameEdit->setMinimumWidth(AverageCharWidth(m_nameEdit) * 45);

    connect(buttons, &QDialogButtonBox::accepted, this, &CCreateChecklistDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCreateChecklistDlg::reject);
    connect(m_users, &QCheckBox::toggled, this, &CCreateChecklistDlg::UpdateTasks);
    // A name of spaces alone trims to nothing and leaves OK disabled. The callback uses m_ok,
    // which is already set at this point.
    RefuseFileNameCharacters(m_nameEdit, [this](const QString &text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
}

void CCreateChecklistDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillSources();
    m_ok->setEnabled(!m_nameEdit->text().trimmed().isEmpty());
    // A Users box that stays clear emits no toggled signal, so Tasks has to be settled once here.
    UpdateTasks();
    m_nameEdit->setFocus();
}

void CCreateChecklistDlg::FillSources()
{
    m_sourceCombo->clear();
    CChecklistFileEntry entry;
    CLibraryCatalog &catalog = GetLibraryCatalog();
    // Rescanned: the library may hold checklists made since the catalogue was last read.
    for (int index = -1; catalog.GetNextChecklist(index, entry, index == -1);)
        m_sourceCombo->AddItem(entry.name, GetLibraryFileImage(false, entry.readOnly, entry.locked));
    // The proposed source, else the active checklist, else the first. The checklist of exactly that
    // name comes before one whose name merely begins with it.
    QString wanted = m_source;
    if (wanted.isEmpty()) {
        const QString active = GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY);
        // The setting holds a file name, so the part from the last dot is dropped: "Press.v2.qvd"
        // gives "Press.v2", and a name without a dot stays whole.
        wanted = active.left(active.lastIndexOf(u'.') < 0 ? active.size() : active.lastIndexOf(u'.'));
    }
    // MatchFixedString compares the whole text without regard to case. An empty name skips the
    // search.
    int selected = wanted.isEmpty() ? -1 : m_sourceCombo->findText(wanted, Qt::MatchFixedString);
    // The first prefix match ends the loop, as selected is then no longer negative. An empty name
    // is excluded because every text starts with it.
    for (int k = 0; selected < 0 && k < m_sourceCombo->count() && !wanted.isEmpty(); ++k) {
        if (m_sourceCombo->itemText(k).startsWith(wanted, Qt::CaseInsensitive))
            selected = k;
    }
    // No match is still -1 here and becomes 0, the first checklist; the next line goes back to -1
    // when the list is empty.
    selected = std::max(selected, 0);
    m_sourceCombo->setCurrentIndex(m_sourceCombo->count() > 0 ? selected : -1);
    SetComboDropHeight(m_sourceCombo, COMBO_DROP_ITEMS);
}

// Tasks can be imported only together with Users. Clearing Users also clears Tasks, and ticking
// Users again enables Tasks without restoring its tick.
void CCreateChecklistDlg::UpdateTasks()
{
    if (!m_users->isChecked())
        m_tasks->setChecked(false);
    m_tasks->setEnabled(m_users->isChecked());
}

void CCreateChecklistDlg::DoDataExchange(CDataExchange &dx)
{
    if (dx.IsSaving()) {
        // Trimmed the same way as in accept, so the name stored is the name checked.
        m_name = m_nameEdit->text().trimmed();
        m_description = m_descriptionEdit->text();
        m_source = m_sourceCombo->currentText();
        m_seed.subProcesses = m_subProcesses->isChecked();
        m_seed.users = m_users->isChecked();
        m_seed.tasks = m_tasks->isChecked();
        m_seed.hazards = m_hazards->isChecked();
        m_seed.riskReduction = m_riskReduction->isChecked();
        m_makeActive = m_makeActiveBox->isChecked();
    } else {
        // m_source is not loaded here, because the combo has no items until FillSources, which
        // also selects the source.
        m_nameEdit->setText(m_name);
        m_descriptionEdit->setText(m_description);
        m_subProcesses->setChecked(m_seed.subProcesses);
        m_users->setChecked(m_seed.users);
        // A seed with tasks but no users ticks this box; the next UpdateTasks clears it.
        m_tasks->setChecked(m_seed.tasks);
        m_hazards->setChecked(m_seed.hazards);
        m_riskReduction->setChecked(m_seed.riskReduction);
        m_makeActiveBox->setChecked(m_makeActive);
    }
}

void CCreateChecklistDlg::accept()
{
    const QString name = m_nameEdit->text().trimmed();
    // The list lookup ignores case, so "press" clashes with "Press"; the file check also covers a
    // checklist that the list does not show.
    if (m_sourceCombo->findText(name, Qt::MatchFixedString) >= 0 || ChecklistFileExists(name)) {
        ShowLibraryMessage(IDS_NAME_EXISTS, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        // The dialog stays open with the name selected, ready to be typed over.
        m_nameEdit->setFocus();
        m_nameEdit->selectAll();
        return;
    }
    CHelpDialog::accept();
}
