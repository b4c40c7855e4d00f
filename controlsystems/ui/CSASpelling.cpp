#include "controlsystems/ui/CSASpelling.h"

#include "controlsystems/ui/CSAForm.h"
#include "controlsystems/ui/CSAPropertyPage.h"
#include "core/records/CSAInfo.h"
#include "spelling/SpellingManager.h"
#include "workspace/QuillestraPropertySheet.h"
#include "workspace/SheetSpellCycle.h"

namespace {

// The texts of a control system in the order they are checked, each with the field that shows it.
constexpr int kFields[] = {CCSAForm::IDC_NAME,
    CCSAForm::IDC_DESCRIPTION,
    CCSAForm::IDC_COMMENTS,
    CCSAForm::IDC_PERSON,
    CCSAForm::IDC_RESULTS_ACHIEVED,
    CCSAForm::IDC_SOURCE};

QString FieldText(const CCSAInfo &record, int field)
{
    switch (field) {
    case CCSAForm::IDC_NAME:
        return record.GetName();
    case CCSAForm::IDC_DESCRIPTION:
        return record.m_description;
    case CCSAForm::IDC_COMMENTS:
        return record.m_comments;
    case CCSAForm::IDC_PERSON:
        return record.m_person;
    case CCSAForm::IDC_RESULTS_ACHIEVED:
        return record.m_resultsAchieved;
    default:
        return record.m_source;
    }
}

void SetFieldText(CCSAPropertyPage &page, CCSAInfo &record, int field, const QString &text)
{
    switch (field) {
    case CCSAForm::IDC_NAME:
        // Through the editor, which tells the windows that show control-system names.
        page.Editor().SetCurrent(&record);
        page.Editor().SetName(text);
        break;
    case CCSAForm::IDC_DESCRIPTION:
        record.m_description = text;
        break;
    case CCSAForm::IDC_COMMENTS:
        record.m_comments = text;
        break;
    case CCSAForm::IDC_PERSON:
        record.m_person = text;
        break;
    case CCSAForm::IDC_RESULTS_ACHIEVED:
        record.m_resultsAchieved = text;
        break;
    default:
        record.m_source = text;
        break;
    }
}

} // namespace

void CheckCSASpelling(CCSAPropertyPage &page)
{
    SPageSpellEnd end;
    CCSAInfo *shown = page.Editor().GetCurrent();
    bool changed = false;
    for (CCSAInfo *record : page.Editor().GetControlSystems()) {
        for (const int field : kFields) {
            QString text = FieldText(*record, field);
            const SpellCheckRun run = CheckTextSpelling(&page, text, [&page, &end, &shown, record, field] {
                end.problems = true;
                shown = record;
                page.Form().ShowField(record, field);
            });
            if (run == SpellCheckRun::Stopped) {
                end.cancelled = true;
                break;
            }
            if (text != FieldText(*record, field)) {
                SetFieldText(page, *record, field, text);
                changed = true;
            }
        }
        if (end.cancelled)
            break;
    }
    if (changed) {
        page.Editor().RecordsEdited();
        page.Editor().SetCurrent(shown);
        page.Form().Refresh(shown ? shown->GetName() : QString());
    }
    page.Sheet().OnPageSpellChecked(page, end);
}
