/*
 * Supplies the risk scoring system's wording to the general unlock dialog and leaves all behaviour
 * to that base class. The texts are chosen in a free function because the base constructor needs
 * them before this class's own body runs.
 */
#include "riskscoring/ui/PasswordUnlockDlg.h"

#include "riskscoring/ui/RiskScoringUiStrings.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Any id other than IDD_SHARED_RSS gets the second set. The flag is true only there, matching the
// text that mentions the checkbox.
SUnlockDialogTexts RiskSystemTexts(unsigned templateId)
{
    if (templateId == CPasswordUnlockDlg::IDD_SHARED_RSS) {
        return {u"Unlock Risk Scoring System"_s,
            u"A locked risk scoring system in the Shared Library must be unlocked before it can be deleted or "
            "replaced."_s,
            false,
            IDS_RSS_WRONG_PASSWORD};
    }
    return {u"Unlock Risk Scoring System"_s,
        u"Unlocking a risk scoring system will remove the password protection. You can also select to clear the "
        "read-only state with the checkbox below."_s,
        true,
        IDS_RSS_WRONG_PASSWORD};
}

} // namespace

CPasswordUnlockDlg::CPasswordUnlockDlg(unsigned templateId,
    std::optional<QString> expectedPassword,
    bool clearReadOnly,
    bool clearReadOnlyEnabled,
    QWidget *parent)
    : CChecklistUnlockDlg(templateId,
        RiskSystemTexts(templateId),
        std::move(expectedPassword),
        clearReadOnly,
        clearReadOnlyEnabled,
        parent)
{
}
