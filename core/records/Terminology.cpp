#include "core/records/Terminology.h"

#include "core/services/StringTable.h"

CTerminology::CTerminology()
    : m_entries{
        {KIND_CAUSE, 1, FORM_SINGULAR | FORM_SINGULAR_OTHER, 703},
        {KIND_SUB_PROCESS, 1, FORM_SINGULAR | FORM_SINGULAR_OTHER, 714},
        {KIND_MEASURES, 1, FORM_SINGULAR | FORM_SINGULAR_OTHER, 704},
        {KIND_MEASURES, 1, FORM_PLURAL, 706},
        {KIND_INITIAL_ASSESSMENT, 1, FORM_SINGULAR | FORM_SINGULAR_OTHER, 708},
        {KIND_FINAL_ASSESSMENT, 1, FORM_SINGULAR | FORM_SINGULAR_OTHER, 709},
    }
{
}

bool CTerminology::GetText(int kind, int variant, int form, QString *text, int *stringId) const
{
    if (text)
        text->clear();
    if (stringId)
        *stringId = -1;
    if (!text && !stringId)
        return false;
    for (const Entry &entry : m_entries) {
        if (entry.kind != kind || entry.variant != variant || !(entry.formMask & form))
            continue;
        if (stringId)
            *stringId = entry.stringId;
        else
            *text = LoadResString(unsigned(entry.stringId));
        return true;
    }
    return false;
}

const CTerminology &GetTerminology()
{
    static const CTerminology terminology;
    return terminology;
}
