/*
 * Asks which checklist an analysis should work with when its own is unknown or not in the library:
 * keep the active one, use another for this analysis, or make another active. The template id
 * picks the wording and the optional rows. OnInitDialog fills both combos through FillCombos,
 * UpdateControls ties each combo to its radio, and OnChecklists repeats both steps after the
 * library was changed. DoDataExchange turns the radios and combos into m_answer and m_chosenFile,
 * which agree on saving: a file is set exactly when the answer is not KEEP_ACTIVE.
 */
#include "library/ui/DocChecklistDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/SettingsStore.h"
#include "library/LibraryCatalog.h"
#include "library/LibraryFileEntry.h"
#include "library/LibraryImages.h"
#include "library/LibraryPaths.h"
#include "library/ui/ChecklistSyncDlg.h"
#include "library/ui/DynamicChecklistsDlg.h"
#include "ui/DataExchange.h"
#include "ui/ImageComboBox.h"
#include "ui/ImageListManager.h"
#include "ui/ReadOnlyLook.h"
#include "ui/TextWidth.h"
#include "ui/UiHelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int CHECKLIST_IMAGE_LIST = 10;
constexpr int COMBO_DROP_ITEMS = 10;

QString UpToLastDot(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString IntroText(unsigned templateId)
{
    switch (templateId) {
    case CDocChecklistDlg::IDD_PREVIOUS_NO_MODEL:
        return u"The analysis file was created with a previous version that had no flexible dynamic checklist "
               "model. Select the dynamic checklist to work with this analysis:"_s;
    case CDocChecklistDlg::IDD_PREVIOUS:
        return u"The analysis file was created with a previous version that did not save the name of its dynamic "
               "checklist. Select the dynamic checklist to work with this analysis:"_s;
    default:
        return u"The analysis file was last saved with a dynamic checklist that is not in the library. Select the "
               "dynamic checklist to work with this analysis:"_s;
    }
}

CImageComboBox *Combo(QWidget *parent, int id)
{
    auto *combo = new CImageComboBox(parent);
    SetControlId(combo, id);
    combo->SetImageList(GetImageListManager().GetImageList(CHECKLIST_IMAGE_LIST), false);
    combo->setEnabled(false);
    return combo;
}

} // namespace

CDocChecklistDlg::CDocChecklistDlg(unsigned templateId, const QString &analysisChecklist, QWidget *parent)
    : CHelpDialog(templateId, parent)
    , m_templateId(templateId)
    , m_keep(new QRadioButton(u"&Ignore and use the active dynamic checklist"_s, this))
    , m_use(new QRadioButton(u"&Use the dynamic checklist selected below with this analysis only:"_s, this))
    , m_change(new QRadioButton(u"C&hange the active dynamic checklist to the one selected below:"_s, this))
    , m_useCombo(Combo(this, IDC_USE_COMBO))
    , m_changeCombo(Combo(this, IDC_CHANGE_COMBO))
    , m_active(new QLineEdit(this))
{
    setWindowTitle(templateId == IDD_NOT_IN_LIBRARY ? u"Dynamic Checklist Synchronization"_s
                                                    : u"Dynamic Checklists For Previous Versions"_s);
    SetControlId(m_keep, IDC_KEEP);
    SetControlId(m_use, IDC_USE);
    SetControlId(m_change, IDC_CHANGE);
    SetControlId(m_active, IDC_ACTIVE);
    SetReadOnlyLook(m_active);

    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(IntroText(templateId), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *form = new QFormLayout;
    if (templateId == IDD_NOT_IN_LIBRARY) {
        auto *analysis = new QLineEdit(UpToLastDot(analysisChecklist), this);
        SetControlId(analysis, IDC_ANALYSIS);
        SetReadOnlyLook(analysis);
        form->addRow(u"Analysis File:"_s, analysis);
    }
    form->addRow(u"Active Dynamic Checklist:"_s, m_active);
    layout->addLayout(form);
    auto *choices = new QGroupBox(this);
    auto *radios = new QVBoxLayout(choices);
    radios->addWidget(m_keep);
    radios->addWidget(m_use);
    auto *useRow = new QHBoxLayout;
    useRow->setContentsMargins(20, 0, 0, 0);
    useRow->addWidget(m_useCombo);
    radios->addLayout(useRow);
    radios->addWidget(m_change);
    auto *changeRow = new QHBoxLayout;
    changeRow->setContentsMargins(20, 0, 0, 0);
    changeRow->addWidget(m_changeCombo);
    radios->addLayout(changeRow);
    layout->addWidget(choices);
    // The combos were constructed after all three radios; these calls put each combo straight
    // after its own radio in the Tab order.
    QWidget::setTabOrder(m_use, m_useCombo);
    QWidget::setTabOrder(m_useCombo, m_change);
    QWidget::setTabOrder(m_change, m_changeCombo);
    if (templateId == IDD_NOT_IN_LIBRARY) {
        // The box is created only here, so DoDataExchange has to test the pointer before using it.
        m_alwaysCheckBox =
            new QCheckBox(u"&Always check for dynamic checklist synchronization when opening analysis files"_s, this);
        SetControlId(m_alwaysCheckBox, IDC_ALWAYS_CHECK);
        layout->addWidget(m_alwaysCheckBox);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // ActionRole emits neither accepted nor rejected, so the button needs its own clicked
    // connection and leaves the dialog open.
    auto *checklists = buttons->addButton(u"&Dynamic Checklists..."_s, QDialogButtonBox::ActionRole);
    SetControlId(checklists, IDC_CHECKLISTS);
    checklists->setAutoDefault(false);
    layout->addWidget(buttons);
    m_active->setMinimumWidth(AverageCharWidth(m_active) * 40);

    connect(buttons, &QDialogButtonBox::accepted, this, &CDocChecklistDlg::accept);
    connect(checklists, &QPushButton::clicked, this, &CDocChecklistDlg::OnChecklists);
    // One change of choice signals twice, from the radio cleared and from the one checked;
    // UpdateControls only reads the current state, so the second run gives the same result.
    for (QRadioButton *radio : {m_keep, m_use, m_change})
        connect(radio, &QRadioButton::toggled, this, &CDocChecklistDlg::UpdateControls);
}

void CDocChecklistDlg::OnInitDialog()
{
    CHelpDialog::OnInitDialog();
    FillCombos();
    // A radio whose state did not change sends no signal, so the combos are matched to the radios
    // once here.
    UpdateControls();
}

void CDocChecklistDlg::FillCombos()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // clear drops the selections, so they are remembered first and looked up again after the
    // refill.
    const QString keepUse = m_useCombo->currentText();
    const QString keepChange = m_changeCombo->currentText();
    m_useCombo->clear();
    m_changeCombo->clear();
    const QString active = UpToLastDot(GetSettingsStore().GetText(LibrarySettings::ACTIVE_DICTIONARY));
    m_active->setText(active);
    CLibraryCatalog &catalog = GetLibraryCatalog();
    CChecklistFileEntry entry;
    for (int index = -1; catalog.GetNextChecklist(index, entry, index == -1);) {
        // The active checklist is left out, as the first radio already stands for it. Case is
        // ignored, so an active "press" also skips "Press".
        if (entry.name.compare(active, Qt::CaseInsensitive) == 0)
            continue;
        const int image = GetLibraryFileImage(false, entry.readOnly, entry.locked);
        m_useCombo->AddItem(entry.name, image);
        m_changeCombo->AddItem(entry.name, image);
    }
    for (auto [combo, wanted] : {std::pair{m_useCombo, keepUse}, std::pair{m_changeCombo, keepChange}}) {
        const int found = wanted.isEmpty() ? -1 : combo->findText(wanted);
        // A remembered name that is still listed is selected again; otherwise the first item is
        // taken, or -1 when the list is empty.
        combo->setCurrentIndex(found >= 0 ? found : (combo->count() > 0 ? 0 : -1));
        SetComboDropHeight(combo, COMBO_DROP_ITEMS);
    }
    const bool others = m_useCombo->count() > 0;
    m_use->setEnabled(others);
    m_change->setEnabled(others);
    // With nothing else to choose, the check must not stay on a radio that has just been disabled.
    if (!others)
        m_keep->setChecked(true);
    QApplication::restoreOverrideCursor();
}

void CDocChecklistDlg::UpdateControls()
{
    m_useCombo->setEnabled(m_use->isChecked());
    m_changeCombo->setEnabled(m_change->isChecked());
}

void CDocChecklistDlg::OnChecklists()
{
    CDynamicChecklistsDlg dialog(this);
    dialog.exec();
    // The refill also reads the active name again and may move the choice to m_keep, so
    // UpdateControls follows it.
    if (dialog.IsLibraryChanged()) {
        FillCombos();
        UpdateControls();
    }
}

void CDocChecklistDlg::DoDataExchange(CDataExchange &dx)
{
    if (dx.IsSaving()) {
        m_answer = m_change->isChecked() ? ChecklistAnswer::MAKE_ACTIVE
            : m_use->isChecked()         ? ChecklistAnswer::USE_FOR_ANALYSIS
                                         : ChecklistAnswer::KEEP_ACTIVE;
        // KEEP_ACTIVE also lands on m_changeCombo here, but the next statement then ignores the
        // combo.
        const CImageComboBox *combo = m_answer == ChecklistAnswer::USE_FOR_ANALYSIS ? m_useCombo : m_changeCombo;
        // The combos hold names without the extension, so "Press" becomes "Press.qvd".
        m_chosenFile = m_answer == ChecklistAnswer::KEEP_ACTIVE || combo->currentText().isEmpty()
            ? QString()
            : combo->currentText() + u".qvd"_s;
        // A choice without a file falls back to KEEP_ACTIVE, so the caller never has to handle
        // one.
        if (m_chosenFile.isEmpty())
            m_answer = ChecklistAnswer::KEEP_ACTIVE;
        if (m_alwaysCheckBox)
            m_alwaysCheck = m_alwaysCheckBox->isChecked();
    } else {
        // Setting the checked radio to false has no effect within an exclusive group; it is the
        // radio set to true that clears the others.
        m_keep->setChecked(m_answer == ChecklistAnswer::KEEP_ACTIVE);
        m_use->setChecked(m_answer == ChecklistAnswer::USE_FOR_ANALYSIS);
        m_change->setChecked(m_answer == ChecklistAnswer::MAKE_ACTIVE);
        if (m_alwaysCheckBox)
            m_alwaysCheckBox->setChecked(m_alwaysCheck);
    }
}
