#include "assessment/GridFilterCriteria.h"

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

void CGridFilterCriteria::SetText(quint32 kind, const QString &text)
{
    if (QString *field = TextField(kind)) {
        *field = text;
        m_flags |= kind;
    }
}

void CGridFilterCriteria::SetHazard(const QString &category, const QString &hazard)
{
    m_categoryText = category;
    m_hazardText = hazard;
    m_flags |= GridFilterKind::HAZARD;
}

QString CGridFilterCriteria::GetText(quint32 kind) const
{
    const QString *field = const_cast<CGridFilterCriteria *>(this)->TextField(kind);
    return field ? *field : QString();
}
