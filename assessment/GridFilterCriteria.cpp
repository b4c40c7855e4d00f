/*
 * Holds one chosen value per kind of row property and decides whether a row meets the set ones.
 * The setters store a value and raise the kind's bit in m_flags; Matches then requires the set
 * kinds to agree, and a kind whose bit is down passes any row. TextField and ValueField map a kind
 * to its member, so setters and getters share one table for texts and one for integers. Levels and
 * statuses are held as index plus 1, with 0 for none, and code that writes or compares them must
 * keep to that shift.
 */
#include "assessment/GridFilterCriteria.h"

#include "assessment/AssessColumnRegistry.h"
#include "base/LanguageText.h"
#include "core/records/HazardInfo.h"
#include "reports/ReportContext.h"

quint32 GridFilterKind::OfColumn(int columnId)
{
    switch (columnId) {
    case AssessColumn::SUB_PROCESS:
        return SUB_PROCESS;
    case AssessColumn::USER:
        return USER;
    case AssessColumn::TASK:
        return TASK;
    case AssessColumn::ALT_METHOD:
        return ALT_METHOD;
    case AssessColumn::CATEGORY:
        return CATEGORY;
    case AssessColumn::HAZARD:
        return HAZARD;
    case AssessColumn::INITIAL_RISK_LEVEL:
        return INITIAL_LEVEL;
    case AssessColumn::FINAL_RISK_LEVEL:
        return FINAL_LEVEL;
    case AssessColumn::STATUS:
        return STATUS;
    case AssessColumn::PERSON:
        return PERSON;
    case AssessColumn::CONTROL_SYSTEM:
        return CONTROL_SYSTEM;
    case AssessColumn::PHOTOS:
        return PHOTO_SET;
    default:
        return 0;
    }
}

void CGridFilterCriteria::Clear(quint32 mask)
{
    // Only a mask holding all bits of ALL resets the texts and numbers. A smaller one lowers bits,
    // and the stored values stay readable through GetText and GetValue, so callers check Has
    // first.
    if ((mask & GridFilterKind::ALL) == GridFilterKind::ALL)
        *this = CGridFilterCriteria();
    else
        m_flags &= ~mask;
}

// Takes exactly one bit: a combined mask such as HAZARD | CATEGORY (264) matches no case and gives
// null.
QString *CGridFilterCriteria::TextField(quint32 kind)
{
    switch (kind) {
    case GridFilterKind::SUB_PROCESS:
        return &m_subProcessText;
    case GridFilterKind::USER:
        return &m_userText;
    case GridFilterKind::TASK:
        return &m_taskText;
    case GridFilterKind::CATEGORY:
        return &m_categoryText;
    case GridFilterKind::HAZARD:
        return &m_hazardText;
    case GridFilterKind::PERSON:
        return &m_personText;
    case GridFilterKind::ALT_METHOD:
        return &m_altMethodText;
    default:
        return nullptr;
    }
}

int *CGridFilterCriteria::ValueField(quint32 kind)
{
    switch (kind) {
    case GridFilterKind::INITIAL_LEVEL:
        return &m_initialLevel;
    case GridFilterKind::FINAL_LEVEL:
        return &m_finalLevel;
    case GridFilterKind::STATUS:
        return &m_status;
    case GridFilterKind::CONTROL_SYSTEM:
        return &m_controlSystemId;
    case GridFilterKind::PHOTO_SET:
        return &m_photoSetId;
    default:
        return nullptr;
    }
}

void CGridFilterCriteria::SetText(quint32 kind, const QString &text)
{
    // An integer kind has no text field, so the call then changes nothing, not even the flag.
    if (QString *field = TextField(kind)) {
        *field = text;
        m_flags |= kind;
    }
}

void CGridFilterCriteria::SetHazard(const QString &category, const QString &hazard)
{
    // CATEGORY and HAZARD share m_categoryText. The CATEGORY bit stays as it was, and if set it
    // now compares the new category.
    m_categoryText = category;
    m_hazardText = hazard;
    m_flags |= GridFilterKind::HAZARD;
}

QString CGridFilterCriteria::GetText(quint32 kind) const
{
    // The cast only reuses the non-const lookup; the field is read, not written.
    const QString *field = const_cast<CGridFilterCriteria *>(this)->TextField(kind);
    return field ? *field : QString();
}

void CGridFilterCriteria::SetValue(quint32 kind, int value)
{
    if (int *field = ValueField(kind)) {
        *field = value;
        m_flags |= kind;
    }
}

int CGridFilterCriteria::GetValue(quint32 kind) const
{
    const int *field = const_cast<CGridFilterCriteria *>(this)->ValueField(kind);
    return field ? *field : 0;
}

bool CGridFilterCriteria::MatchText(const QString &text, quint32 kind) const
{
    const QString *field = const_cast<CGridFilterCriteria *>(this)->TextField(kind);
    return !Has(kind) || (field && SameText(*field, text, Qt::CaseSensitive));
}

int AssignedControlSystemId(const CHazardInfo &hazard)
{
    // A group id other than 0 wins over the hazard's own list, of which only the first system
    // counts.
    if (hazard.m_assignedCSAId != 0)
        return hazard.m_assignedCSAId;
    return hazard.m_controlSystems.GetSize() > 0 ? hazard.m_controlSystems.GetAt(0)->GetId() : 0;
}

bool CGridFilterCriteria::MatchHazard(const CHazardInfo *hazard, quint32 kind, const CRiskModelBase *model) const
{
    if (!Has(kind))
        return true;
    if (!hazard) {
        switch (kind) {
        case GridFilterKind::HAZARD:
            return m_hazardText.isEmpty() && m_categoryText.isEmpty();
        case GridFilterKind::CATEGORY:
            return m_categoryText.isEmpty();
        case GridFilterKind::PERSON:
            return m_personText.isEmpty();
        default:
            // Without a hazard, an integer kind is met only by 0, which is none; a kind that has
            // no value field fails here.
            return const_cast<CGridFilterCriteria *>(this)->ValueField(kind) && GetValue(kind) == 0;
        }
    }
    switch (kind) {
    case GridFilterKind::HAZARD:
        return SameText(hazard->GetName(), m_hazardText, Qt::CaseSensitive)
            && SameText(hazard->m_category, m_categoryText, Qt::CaseSensitive);
    case GridFilterKind::CATEGORY:
        return SameText(hazard->m_category, m_categoryText, Qt::CaseSensitive);
    case GridFilterKind::PERSON:
        return SameText(hazard->m_personResponsible, m_personText, Qt::CaseSensitive);
    case GridFilterKind::INITIAL_LEVEL:
    case GridFilterKind::FINAL_LEVEL: {
        const int phase = kind == GridFilterKind::INITIAL_LEVEL ? 1 : 2;
        const int level = ComputeRisk(model, phase, phase == 1 ? hazard->m_initialLevels : hazard->m_finalLevels).level;
        // A computed level of 2 meets a stored 3, the same shift CGridFilter::AddCellCriterion
        // writes.
        return GetValue(kind) == level + 1;
    }
    case GridFilterKind::STATUS:
        // Negative statuses all map to 0, so they meet the same criterion as a row without a
        // hazard.
        return m_status == (hazard->m_status < 0 ? 0 : hazard->m_status + 1);
    case GridFilterKind::CONTROL_SYSTEM:
        return m_controlSystemId == AssignedControlSystemId(*hazard);
    case GridFilterKind::PHOTO_SET:
        return m_photoSetId == qMax(0, hazard->m_photos.GetId());
    default:
        return false;
    }
}

bool CGridFilterCriteria::Matches(
    const SGridFilterRowTexts &texts, const CHazardInfo *hazard, const CRiskModelBase *model) const
{
    using namespace GridFilterKind;
    // ComputeRisk is reached only for a level kind that is set, since MatchHazard returns before
    // it otherwise.
    for (const quint32 kind : {INITIAL_LEVEL, FINAL_LEVEL, STATUS, CONTROL_SYSTEM, PHOTO_SET}) {
        if (!MatchHazard(hazard, kind, model))
            return false;
    }
    if (!MatchText(texts.subProcess, SUB_PROCESS) || !MatchText(texts.user, USER) || !MatchText(texts.task, TASK)
        || !MatchText(texts.altMethod, ALT_METHOD))
        return false;
    for (const quint32 kind : {CATEGORY, HAZARD, PERSON}) {
        if (!MatchHazard(hazard, kind, model))
            return false;
    }
    return true;
}
