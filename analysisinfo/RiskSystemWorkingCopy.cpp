/*
 * Moves the tab's copy between the analysis's own system and an activated one. Copy, mapping and
 * revert flag change together: Activate sets the mapping and allows reverting, while Start and
 * Revert drop both.
 */
#include "analysisinfo/RiskSystemWorkingCopy.h"

void CRiskSystemWorkingCopy::Start(const CRiskModel &documentSystem)
{
    // Only the address is kept: documentSystem must stay alive as long as Revert may be called.
    m_document = &documentSystem;
    m_copy.Copy(documentSystem);
    m_mapping.clear();
    m_revertEnabled = false;
}

void CRiskSystemWorkingCopy::Activate(const CRiskModel &loaded, const QList<quint32> &mapping)
{
    m_copy.Copy(loaded);
    m_mapping = mapping;
    m_revertEnabled = true;
}

void CRiskSystemWorkingCopy::Revert()
{
    if (m_document)
        m_copy.Copy(*m_document);
    else
        m_copy.Clear();
    m_mapping.clear();
    m_revertEnabled = false;
}

void CRiskSystemWorkingCopy::ToggleReadOnly()
{
    if (GetLockButtons().readOnlyEnabled)
        m_copy.SetReadOnly(GetLockButtons().nextSetsReadOnly);
}
