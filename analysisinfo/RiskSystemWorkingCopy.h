#pragma once

#include <QList>
#include <QString>

#include "analysisinfo/RiskSystemTabRules.h"
#include "riskscoring/RiskModel.h"

// What the "Risk Scoring System" tab edits: a copy of the analysis's system, made when the tab is
// first shown, with the factor mapping of the last "Set Active". Nothing reaches the analysis before
// the sheet ends with OK, which applies the copy with the mapping (ApplyRiskScoringSystem); a copy
// never made applies nothing.
class CRiskSystemWorkingCopy
{
public:
    // The first show: the copy becomes the analysis's system as it is now.
    void Start(const CRiskModel &documentSystem);
    bool IsStarted() const { return m_document != nullptr; }

    const CRiskModel &Get() const { return m_copy; }
    // For the editor, which edits the copy in place.
    CRiskModel &Get() { return m_copy; }
    const QList<quint32> &GetMapping() const { return m_mapping; }
    bool CanRevert() const { return m_revertEnabled; }
    SRiskSystemLockButtons GetLockButtons() const { return SRiskSystemLockButtons::Of(m_copy); }

    // "Set Active" after the conversion: the loaded system with the mapping chosen against the
    // analysis's system, replacing any earlier one.
    void Activate(const CRiskModel &loaded, const QList<quint32> &mapping);
    // Back to the analysis's system, without mapping.
    void Revert();
    // The read-only button: sets or clears read-only as the button offers.
    void ToggleReadOnly();

private:
    const CRiskModel *m_document = nullptr;
    CRiskModel m_copy;
    QList<quint32> m_mapping;
    bool m_revertEnabled = false;
};
