/*
 * Asks whether a locked file may be overwritten, with a box that can switch the question off. The
 * protected constructor builds everything from the strings it is given, and the two final classes
 * supply only a template id and texts. Yes and No both end in Close, which records a cleared box
 * before ending the dialog; reject does not pass through it.
 */
#include "library/ui/ConfirmLockedOverwriteDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/services/Prompt.h"
#include "core/settings/SettingsStore.h"
#include "library/ui/MessageIcon.h"
#include "ui/HelpSupport.h"
#include "ui/HelpTopics.h"
#include "ui/UiHelpers.h"
#include "ui/WrappingButton.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SETTING_CONFIRM_LOCKED_REPLACE = 82;

// Without wrapping, a long text would stay on one line and stretch the dialog.
QLabel *WrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

CConfirmLockedOverwriteDlg::CConfirmLockedOverwriteDlg(unsigned templateId,
    const QString &caption,
    const QString &explanation,
    const QString &alwaysConfirm,
    QWidget *parent)
    : QDialog(parent)
{
    setProperty("templateId", templateId);
    SetWindowHelpTopic(this, GetWindowHelpTopic(templateId));
    setWindowTitle(caption);
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(CreateMessageIcon(this, QStyle::SP_MessageBoxQuestion), 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout;
    outer->addLayout(layout, 1);
    layout->addWidget(WrappedLabel(explanation, this));
    layout->addWidget(WrappedLabel(u"Are you sure you wish to proceed with this operation?"_s, this));
    m_alwaysConfirm = new CWrappingCheckBox(alwaysConfirm, this);
    SetControlId(m_alwaysConfirm, IDC_ALWAYS_CONFIRM);
    // Starts ticked, so a user who leaves it alone changes no setting.
    m_alwaysConfirm->setChecked(true);
    layout->addWidget(m_alwaysConfirm);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int answer : {PromptButtons::IDYES, PromptButtons::IDNO}) {
        auto *button = new QPushButton(answer == PromptButtons::IDYES ? u"&Yes"_s : u"&No"_s, this);
        SetControlId(button, answer);
        // answer is captured by value, as the loop variable does not outlive the loop.
        connect(button, &QPushButton::clicked, this, [this, answer] { Close(answer); });
        buttons->addWidget(button);
        if (answer == PromptButtons::IDYES)
            button->setDefault(true);
    }
    layout->addLayout(buttons);
}

// A cleared box is stored with No as well as with Yes. A ticked box writes nothing, so this dialog
// can turn the setting off but not on again.
void CConfirmLockedOverwriteDlg::Close(int answer)
{
    if (!m_alwaysConfirm->isChecked()) {
        // SetValue takes the address of the value, so the 0 needs a variable.
        const int off = 0;
        GetSettingsStore().SetValue(SETTING_CONFIRM_LOCKED_REPLACE, &off, nullptr);
    }
    done(answer);
}

void CConfirmLockedOverwriteDlg::reject()
{
    // Escape leaves without Close, so a cleared box is not stored, and the result is IDCANCEL
    // rather than QDialog's 0.
    done(PromptButtons::IDCANCEL);
}

CConfirmLockedChecklistOverwriteDlg::CConfirmLockedChecklistOverwriteDlg(QWidget *parent)
    : CConfirmLockedOverwriteDlg(IDD,
        u"Confirm Locked Dynamic Checklist Overwrite"_s,
        u"You've selected to replace the locked target dynamic checklist with the source dynamic checklist. The "
        "locked target dynamic checklist will be deleted and overwritten."_s,
        u"&Always confirm the overwrite of locked dynamic checklists (Locked dynamic checklists cannot be deleted or "
        "overwritten in a Shared Library)"_s,
        parent)
{
}

// Differs from the checklist dialog in id and wording only; Close writes the same setting for
// both.
CConfirmLockedRiskSystemOverwriteDlg::CConfirmLockedRiskSystemOverwriteDlg(QWidget *parent)
    : CConfirmLockedOverwriteDlg(IDD,
        u"Confirm Locked Risk Scoring System Overwrite"_s,
        u"You've selected to replace the locked target risk scoring system with the source. The locked target risk "
        "scoring system will be deleted and overwritten."_s,
        u"&Always confirm the overwrite of locked risk scoring systems (Locked risk scoring systems cannot be "
        "deleted or overwritten in a Shared Library)"_s,
        parent)
{
}
