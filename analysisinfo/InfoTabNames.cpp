/*
 * Edits an ordered list of analyst names through one text field, for a sheet tab and a wizard page
 * alike. DoDataExchange fills the list from m_analysts and, on saving, copies the rows back; in
 * between the list widget holds the working state. Choosing a row puts its name in the field, from
 * where Add appends the text as a new row and Change writes it over the current one. Both ask
 * AnalystNameFits first, and UpdateButtons follows the text and the current row.
 */
#include "analysisinfo/InfoTabNames.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "analysisinfo/AnalysisInformation.h"
#include "analysisinfo/AttachmentList.h"
#include "analysisinfo/StringIds.h"
#include "core/services/Prompt.h"
#include "ui/DataExchange.h"
#include "ui/TypingLimit.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

CInfoTabNames::CInfoTabNames(unsigned templateId, QWidget *parent)
    : CInfoTabPage(
        templateId, templateId == IDD_WIZARD ? u"Information Wizard - Analyst Name(s)"_s : u"Names"_s, parent)
    , m_list(new QListWidget(this))
    , m_nameEdit(new QLineEdit(this))
    , m_add(new QPushButton(u"&Add"_s, this))
    , m_change(new QPushButton(u"&Change"_s, this))
    , m_delete(new QPushButton(u"&Delete"_s, this))
{
    SetControlId(m_list, IDC_LIST);
    SetControlId(m_nameEdit, IDC_NAME);
    SetControlId(m_add, IDC_ADD);
    SetControlId(m_change, IDC_CHANGE);
    SetControlId(m_delete, IDC_DELETE);
    // The buttons act on the edit and the list; none of them is the sheet's default.
    for (QPushButton *button : {m_add, m_change, m_delete})
        button->setAutoDefault(false);
    LimitTyping(m_nameEdit, InfoTextLimit::ANALYST_NAME);

    auto *layout = new QGridLayout(this);
    auto *nameLabel = new QLabel(u"Analyst Na&me:"_s, this);
    nameLabel->setBuddy(m_nameEdit);
    layout->addWidget(nameLabel, 0, 0, 1, 2);
    layout->addWidget(m_nameEdit, 1, 0);
    layout->addWidget(m_add, 1, 1);
    auto *listLabel = new QLabel(u"Analyst Name"_s, this);
    listLabel->setBuddy(m_list);
    layout->addWidget(listLabel, 2, 0, 1, 2);
    layout->addWidget(m_list, 3, 0, 3, 1);
    layout->addWidget(m_change, 3, 1);
    layout->addWidget(m_delete, 4, 1);
    layout->setRowStretch(5, 1);
    // The list is created first but sits below the name field.
    QWidget::setTabOrder(m_nameEdit, m_add);
    QWidget::setTabOrder(m_add, m_list);
    QWidget::setTabOrder(m_list, m_change);
    QWidget::setTabOrder(m_change, m_delete);

    connect(m_add, &QPushButton::clicked, this, &CInfoTabNames::OnAdd);
    connect(m_change, &QPushButton::clicked, this, &CInfoTabNames::OnChange);
    connect(m_delete, &QPushButton::clicked, this, &CInfoTabNames::OnDelete);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &CInfoTabNames::UpdateButtons);
    connect(m_list, &QListWidget::currentRowChanged, this, &CInfoTabNames::OnRowChanged);
}

void CInfoTabNames::OnInitDialog()
{
    CInfoTabPage::OnInitDialog();
    // Sets the opening state, as an empty page has sent no signal yet: with no text and no current
    // row all three buttons are off.
    UpdateButtons();
}

void CInfoTabNames::DoDataExchange(CDataExchange &dx)
{
    if (dx.IsSaving()) {
        m_analysts = Rows();
    } else if (m_list->count() == 0) {
        // Loads only into an empty list. A later load would otherwise list the names twice.
        m_list->addItems(m_analysts);
    }
}

QStringList CInfoTabNames::Rows() const
{
    QStringList rows;
    for (int row = 0; row < m_list->count(); ++row)
        rows.append(m_list->item(row)->text());
    return rows;
}

bool CInfoTabNames::OnEnterKey(bool ctrl)
{
    Q_UNUSED(ctrl);
    // With nothing to add, Enter belongs to the default button: Next in the wizard, OK in the sheet.
    if (focusWidget() != m_nameEdit || !m_add->isEnabled())
        return false;
    OnAdd();
    // True makes keyPressEvent accept the key, so it does not travel on to the sheet and press the
    // default button.
    return true;
}

void CInfoTabNames::OnAdd()
{
    const QString name = m_nameEdit->text();
    if (name.isEmpty())
        return;
    // The name is judged together with the rows already listed. When it is refused, the text stays
    // in the field to be shortened.
    if (!AnalystNameFits(Rows(), name)) {
        PromptMessage(IDS_ANALYSTS_TOO_LONG, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    m_list->addItem(name);
    m_nameEdit->clear();
    UpdateButtons();
}

void CInfoTabNames::OnChange()
{
    const QString name = m_nameEdit->text();
    const int row = m_list->currentRow();
    if (name.isEmpty() || row < 0)
        return;
    // The row goes along so that the check can tell which name is being replaced.
    if (!AnalystNameFits(Rows(), name, row)) {
        PromptMessage(IDS_ANALYSTS_TOO_LONG, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING);
        return;
    }
    // The current row does not change, so OnRowChanged does not run and the field keeps the name.
    m_list->item(row)->setText(name);
}

void CInfoTabNames::OnDelete()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, which must delete it. Taking the current row can
    // also move the current row and run OnRowChanged before the final row is set below.
    delete m_list->takeItem(row);
    // The field showed the deleted row's name; with no row left it would keep it, and Next or
    // finishing the wizard would add it again.
    if (m_list->count() == 0)
        m_nameEdit->clear();
    m_list->setCurrentRow(RowAfterRemoval(row, m_list->count()));
    m_list->setFocus();
    UpdateButtons();
}

void CInfoTabNames::OnRowChanged()
{
    // With no current item the field is left alone, so text being typed is not lost. This is why
    // OnDelete has to clear the field itself after the last row.
    if (QListWidgetItem *item = m_list->currentItem())
        m_nameEdit->setText(item->text());
    UpdateButtons();
}

void CInfoTabNames::UpdateButtons()
{
    const bool typed = !m_nameEdit->text().isEmpty();
    const bool selected = m_list->currentRow() >= 0;
    m_add->setEnabled(typed);
    m_delete->setEnabled(selected);
    m_change->setEnabled(typed && selected);
}
