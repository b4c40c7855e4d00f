/*
 * Pairs a label with a factory for each small dialog and hands the whole table to one shared
 * helper, ExpectDialogsGrowWithTheFont. No dialog exists while the table is being built; each is
 * made when its factory is called, with sample texts close to real use. A further dialog is
 * covered by adding one entry.
 */
#include <gtest/gtest.h>

#include "analysisinfo/FileNameDlg.h"
#include "analysisinfo/NewAnalysisCreatedDlg.h"
#include "analysisinfo/SaveRiskSystemAsDlg.h"
#include "analysisinfo/SavingRiskSystemDlg.h"
#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/ui/AddEditItemDlg.h"
#include "library/ui/ChecklistUnlockDlg.h"
#include "library/ui/ConfirmDeleteDlg.h"
#include "library/ui/ConfirmFileUpdateDlg.h"
#include "library/ui/ConfirmItemReplaceDlg.h"
#include "library/ui/LockChecklistDlg.h"
#include "library/ui/NewChecklistNameDlg.h"
#include "riskscoring/ui/CreateRSSDlg.h"
#include "riskscoring/ui/RiskModelConvertDlg.h"
#include "tests/support/FontScaledDialogs.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by the confirm_delete and edit_item entries, so both dialogs are built for the same kind
// of item.
constexpr unsigned IDS_HAZARD = 154;

} // namespace

// The small dialogs of the analysis, its library and its risk scoring systems take their widths from
// their texts in the font they are shown in: a larger font makes them wider and every paragraph still
// shows whole.
TEST(DialogFontSizes, DialogsGrowWithTheFont)
{
    // Both scopes open before the table is built and close after the helper returns, so they are
    // in force whenever a factory runs.
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    // Each lambda returns a unique_ptr, so whoever calls the factory owns the dialog it gets.
    ExpectDialogsGrowWithTheFont({
        {"file_name", [] { return std::make_unique<CFileNameDlg>(u"Guard drawing"_s); }},
        {"save_risk_system_as", [] { return std::make_unique<CSaveRiskSystemAsDlg>(QString(), u"Plant"_s); }},
        {"new_analysis_created",
            [] { return std::make_unique<CNewAnalysisCreatedDlg>(u"Packaging line 3"_s, u"Packaging line"_s); }},
        {"saving_risk_system", [] { return std::make_unique<CSavingRiskSystemDlg>(u"Plant standard"_s); }},
        {"new_checklist_name", [] { return std::make_unique<CNewChecklistNameDlg>(u"Press shop"_s); }},
        {"confirm_item_replace",
            [] {
                // This dialog is given its whole question by the caller, so the sample is a full
                // sentence; a single word would hardly put the width to the test.
                return std::make_unique<CConfirmItemReplaceDlg>(
                    u"The analysis already holds a task named \"Load parts\". Replace it with the pasted one?"_s);
            }},
        {"confirm_file_update", [] { return std::make_unique<CConfirmFileUpdateDlg>(); }},
        {"unlock_checklist",
            [] { return std::make_unique<CChecklistUnlockDlg>(CChecklistUnlockDlg::IDD, u"KEY"_s, true, true); }},
        {"lock_checklist", [] { return std::make_unique<CLockChecklistDlg>(); }},
        {"confirm_delete", [] { return std::make_unique<CConfirmDeleteDlg>(IDS_HAZARD, u"Crushing"_s, false, false); }},
        {"edit_item", [] { return std::make_unique<CAddEditItemDlg>(CAddEditItemDlg::IDD_DESCRIPTION, IDS_HAZARD); }},
        {"create_risk_system", [] { return std::make_unique<CCreateRSSDlg>(); }},
        {"risk_system_conversion", [] { return std::make_unique<CRiskModelConvertDlg>(); }},
    });
}
