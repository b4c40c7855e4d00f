/*
 * Asks for the name, description and template of a new library system without creating any file
 * itself. The constructor builds the controls, OnInitDialog fills the template list from the
 * library catalog, and DoDataExchange moves the values between the controls and the public
 * members. The template list has a second use: accept checks the typed name against it and keeps
 * the dialog open when the name is taken.
 */
#include "riskscoring/ui/CreateRSSDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryImages.h"
#include "ui/DataExchange.h"
#include "ui/FileNameTyping.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageListManager.h"
#include "ui/TextWidth.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_DEFAULT_RISK_MODEL = 104;
constexpr int RISK_SYSTEM_IMAGE_LIST = 11;
constexpr int COMBO_DROP_ITEMS = 10;

} // namespace

CCreateRSSDlg::CCreateRSSDlg(QWidget *parent)
    : CHelpDialog(IDD, parent)
    , m_nameEdit(new QLineEdit(this))
    , m_descriptionEdit(new QLineEdit(this))
    , m_templates(new CImageComboBox(this))
    , m_makeDefaultBox(new QCheckBox(u"&Make the new risk scoring system the default risk scoring system"_s, this))
{
    setWindowTitle(u"Create New Risk Scoring System"_s);
    SetControlId(m_templates, IDC_TEMPLATE);
    SetControlId(m_nameEdit, IDC_NAME);
    SetControlId(m_descriptionEdit, IDC_DESCRIPTION);
    // Both are saved in the risk scoring system's file.
    KeepToCodePage(m_nameEdit);
    KeepToCodePage(m_descriptionEdit);
    SetControlId(m_makeDefaultBox, IDC_MAKE_DEFAULT);
    m_templates->SetImageList(GetImageListManager().GetImageList(RISK_SYSTEM_IMAGE_LIST), false);
    // Because the list sorts itself, an item's position need not match the catalog's order;
    // OnInitDialog therefore finds the preset by its text.
    m_templates->SetSorted(true);
    m_templates->setMaxVisibleItems(COMBO_DROP_ITEMS);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(u"&Name:"_s, m_nameEdit);
    form->addRow(u"&Description:"_s, m_descriptionEdit);
    form->addRow(u"&Template:"_s, m_templates);
    layout->addLayout(form);
    layout->addWidget(m_makeDefaultBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Must be set before the name field's callback below is installed, since that callback uses
    // it.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    SetControlId(m_ok, 1);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), 2);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCreateRSSDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CCreateRSSDlg::reject);
    // OK is enabled only while the name field holds some text.
    RefuseFileNameCharacters(m_nameEdit, [this](const QString &text) { m_ok->setEnabled(!text.isEmpty()); });
}

void CCreateRSSDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    QString defaultName = GetSettingsStore().GetText(SETTING_DEFAULT_RISK_MODEL);
    // Only the last extension is cut: "High.v2.rmd" becomes "High.v2", and a name without a period
    // stays whole. The result is compared with the catalog's names to mark the default system.
    if (const qsizetype dot = defaultName.lastIndexOf(u'.'); dot >= 0)
        defaultName.truncate(dot);
    CLibraryCatalog &catalog = GetLibraryCatalog();
    CRiskSystemFileEntry entry;
    // The loop has no step of its own: the catalog call moves index on from -1 and ends the loop
    // by returning false.
    for (int index = -1; catalog.GetNextRiskSystem(index, entry);) {
        const bool isDefault = entry.name.compare(defaultName, Qt::CaseInsensitive) == 0;
        m_templates->AddItem(entry.name, GetLibraryItemImage(isDefault, false, entry.readOnly, entry.locked));
    }
    // The first entry is the fallback when no preset matches; -1 selects nothing in an empty list.
    int selected = m_templates->count() > 0 ? 0 : -1;
    if (!m_templateName.isEmpty()) {
        for (int k = 0; k < m_templates->count(); ++k) {
            // A matching beginning is enough, case included, and the first hit in list order wins:
            // a preset "Basic" would also select "Basic 2" if that came first.
            if (m_templates->itemText(k).startsWith(m_templateName)) {
                selected = k;
                break;
            }
        }
    }
    m_templates->setCurrentIndex(selected);
    // Starts disabled and waits for the name field's callback to enable it.
    m_ok->setEnabled(false);
    m_makeDefaultBox->setEnabled(!m_disableMakeDefault);
}

void CCreateRSSDlg::DoDataExchange(CDataExchange &dx)
{
    DDX_Text(dx, IDC_NAME, m_name);
    DDX_Text(dx, IDC_DESCRIPTION, m_description);
    // The same method serves both directions: saving reads the box into the member, otherwise the
    // member sets the box.
    if (dx.IsSaving())
        m_makeDefault = m_makeDefaultBox->isChecked();
    else
        m_makeDefaultBox->setChecked(m_makeDefault);
}

void CCreateRSSDlg::accept()
{
    // Must come first, because the comparison below uses the m_name it fetches.
    if (!UpdateData(true))
        return;
    for (int k = 0; k < m_templates->count(); ++k) {
        // Case is ignored, so "basic" is refused when "Basic" exists. The early return leaves
        // m_templateName as the caller set it.
        if (m_templates->itemText(k).compare(m_name, Qt::CaseInsensitive) == 0) {
            PromptMessage(IDS_NAME_EXISTS, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
            m_nameEdit->setFocus();
            return;
        }
    }
    m_templateName = m_templates->currentText();
    QDialog::accept();
}
