/*
 * Lists the explanation texts that take part in spell checking, each with its pane, its edit, the
 * accessor of its text and an optional condition. IsAMSpellTextChecked evaluates that condition
 * against a record. Node, id and accessor repeat the bindings in BuildTable, so an edit that is
 * added or rebound there needs the same change here.
 */
#include "altmethod/AMSpellTexts.h"

#include "altmethod/AMNodeTable.h"

using AMField::Int;
using AMField::IntAt;
using AMField::Text;
using AMField::TextAt;
using A = CAltMethodInfo;

// The conditions are the fields by which AMControlStates enables the same edits, so the text of a
// disabled edit is skipped. Rows are grouped by pane but do not follow tree order.
const std::vector<SAMSpellText> &GetAMSpellTexts()
{
    static const std::vector<SAMSpellText> texts = {
        {AM_NODE_FEASIBILITY, 1969, &TextAt<&A::FeasibilityText, 0>, nullptr},
        {AM_NODE_FEASIBILITY, 1970, &TextAt<&A::FeasibilityText, 1>, nullptr},
        {AM_NODE_FEASIBILITY, 1972, &TextAt<&A::FeasibilityText, 2>, nullptr},
        {AM_NODE_JUSTIFICATION, 1969, &TextAt<&A::JustificationText, 0>, nullptr},
        {AM_NODE_JUSTIFICATION, 1970, &TextAt<&A::JustificationText, 1>, nullptr},
        {AM_NODE_JUSTIFICATION, 1972, &TextAt<&A::JustificationText, 2>, nullptr},
        {AM_NODE_JUSTIFICATION, 1974, &TextAt<&A::JustificationText, 3>, nullptr},
        {AM_NODE_FUNCTIONAL_SAFETY, 1969, &Text<&A::FunctionalSafetyText>, nullptr},
        {AM_NODE_TAMPER, 1969, &TextAt<&A::TamperText, 0>, nullptr},
        {AM_NODE_TAMPER, 1970, &TextAt<&A::TamperText, 1>, nullptr},
        {AM_NODE_FAULT_ANNUNCIATION, 1969, &Text<&A::FaultAnnunciationText>, nullptr},
        {AM_NODE_EXCLUSIVITY, 1969, &TextAt<&A::ExclusivityText, 0>, nullptr},
        {AM_NODE_EXCLUSIVITY, 1972, &TextAt<&A::ExclusivityText, 1>, nullptr},
        {AM_NODE_EXCLUSIVITY, 1970, &TextAt<&A::ExclusivityText, 2>, nullptr},
        {AM_NODE_BEST_PRACTICES, 1969, &TextAt<&A::BestPracticeText, 0>, &IntAt<&A::BestPractice, 1>},
        {AM_NODE_BEST_PRACTICES, 1970, &TextAt<&A::BestPracticeText, 1>, &IntAt<&A::BestPractice, 4>},
        {AM_NODE_PROCEDURES, 1969, &Text<&A::ProceduresText>, nullptr},
        {AM_NODE_PROGRAM, 1969, &TextAt<&A::ProgramText, 0>, nullptr},
        {AM_NODE_PROGRAM, 1970, &TextAt<&A::ProgramText, 1>, nullptr},
        {AM_NODE_REVIEW, 1970, &Text<&A::ReviewOtherText>, &Int<&A::ReviewOther>},
        {AM_NODE_TECHNICAL_FILE, 1969, &Text<&A::TechnicalFileOtherText>, &IntAt<&A::TechnicalFile, 10>},
    };
    return texts;
}

// A null condition means that the text always counts, and the short circuit keeps it from being
// called. Example: the technical-file text counts only while TechnicalFile[10] is nonzero.
bool IsAMSpellTextChecked(const SAMSpellText &text, CAltMethodInfo &record)
{
    return !text.condition || text.condition(record) != 0;
}
