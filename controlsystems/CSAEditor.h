#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "controlsystems/CSAAssociations.h"
#include "controlsystems/CSAMethods.h"

class CAnalysisInfo;
class CCSAInfo;
class CCSASetInfo;
class CRiskModelBase;

// What the Control System Assessment page and dialog do to an analysis, without windows: the
// assessment method, the current control system and its fields, Create New and Delete, Clear, the
// groups with their members, and the hazards that refer to control systems and groups. Every edit is
// written into the analysis's records at once; the windows only show this state and call it.
//
// The page and the dialog differ in a few points (Mode): the dialog offers the methods before IEC
// 62061 with three factors and broadcasts nothing while open (its caller does when it closes).
class CCSAEditor
{
public:
    enum class Mode
    {
        Page,
        Dialog
    };

    // The most control systems an analysis holds: lists that offer control systems and groups
    // together read an id above it as a group.
    static constexpr qint32 MAX_CONTROL_SYSTEM_ID = 1000;

    explicit CCSAEditor(Mode mode);

    // A newly loaded analysis, or none: no current control system or group.
    void Bind(CAnalysisInfo *analysis);
    CAnalysisInfo *GetAnalysis() const { return m_analysis; }
    Mode GetMode() const { return m_mode; }

    // Selects the analysis's method (or the first offered, which becomes the analysis's) and rebuilds
    // the hazard associations: what the page does on each activation and the dialog when it opens.
    void Activate();

    // The methods offered whose built-in system is available.
    const QList<CSAMethods::SMethod> &GetMethods() const { return m_methods; }
    int GetMethodType() const;
    // The analysis's method, by the text of the list that offers it; empty when none offers it.
    QString GetMethodText() const;
    // Whether the factors are scored here. The dialog keeps a method of the page that it does not
    // offer (IEC 62061) as the analysis has it: it shows that method's result, but neither offers
    // nor changes its factors.
    bool CanEditFactors() const { return !m_keptMethod; }
    const CRiskModelBase *GetSystem() const { return m_system; }
    // The user chose another method. Nothing happens when it is the current one. Between methods
    // whose factors differ message 1010 asks first (false when declined: nothing changed), then every
    // control system's factors are cleared. Every control system takes the method.
    bool ChangeMethod(int type);

    // Factor lists 1-4 of the current method (the dialog has three; none for a method it keeps).
    int GetFactorListCount() const;
    QString GetFactorLabel(int factor) const;
    QStringList GetFactorChoices(int factor) const;
    QString GetResultLabel() const;

    // Control systems, without the "Not Applicable" entry, in list order.
    QList<CCSAInfo *> GetControlSystems() const;
    CCSAInfo *GetCurrent() const { return m_current; }
    void SetCurrent(CCSAInfo *record) { m_current = record; }
    // A new control system, made current; null (and the user told why) when the analysis holds the
    // most it can.
    CCSAInfo *CreateControlSystem();
    // Asks message 1008, then removes the current control system from the analysis, its hazards, its
    // groups and the alternative method's chosen ones. False when declined or when there is none.
    bool DeleteCurrent();

    // The current control system's factor choices as list positions (-1 none), and a choice stored.
    // Nothing is stored while another window has changed the analysis's method since the last
    // activation: a position means another level under each method.
    int GetFactorPosition(int factor) const;
    bool SetFactorPosition(int factor, int position);
    // Whether the method read at the last activation is still the analysis's.
    bool FollowsMethod() const { return !m_analysis || m_systemType == GetMethodType(); }
    // The result the current control system's factors reach under the method.
    QString GetDesignSpecification() const;
    // Renaming broadcasts (the assessment grid lists control systems by name).
    void SetName(const QString &name);
    // Empties the assessment fields of the current control system (factors, comments, person, results
    // achieved, source, status), in the record at once. Factors that are not scored here stay.
    void Clear();

    // Groups: none current means the "All Assessments" set.
    CCSASetInfo *GetCurrentGroup() const { return m_currentGroup; }
    void SetCurrentGroup(CCSASetInfo *group) { m_currentGroup = group; }
    QString MakeUniqueGroupName() const;
    CCSASetInfo *AddGroup(const QString &name);
    // False when the name is the same (exactly) or there is no current group.
    bool RenameCurrentGroup(const QString &name);
    // Asks message 1040, then removes the current group; its hazards are left without assignment.
    bool DeleteCurrentGroup();
    // Whether a control system's box is checked: every one in "All Assessments", else the members.
    bool IsChecked(const CCSAInfo &record) const;
    // The check boxes changed: each entry's check says whether it is a member. In "All Assessments"
    // nothing changes and the user is told (false): the caller checks every entry again. The page
    // brings the hazards' copies up to date at once, the dialog when it closes.
    bool SetMembership(const QList<QPair<CCSAInfo *, bool>> &checks);

    // The link texts: hazards assigned to the current control system directly and through groups, and
    // to the current group.
    QString DirectHazardsText() const;
    QString GroupHazardsNote() const;
    QString CurrentGroupHazardsText() const;
    // The id whose hazards a link shows in the assessment grid; 0 for none.
    qint32 GetCurrentId() const;
    qint32 GetCurrentGroupId() const;

    void SyncHazardCopies();
    // Fields of control systems or groups changed. On the page the hazards' copies follow at once, so
    // that a save, a report or an export made while the page is shown holds what the page shows; the
    // dialog is modal and brings them up to date when it closes.
    void RecordsEdited();
    // True while this editor's own change notice runs: a window that follows notices from other
    // windows has nothing to read again then.
    bool IsBroadcasting() const { return m_broadcasting; }
    // The dialog's close: every control system takes the analysis's method, the hazards' copies are
    // brought up to date and the associations emptied. Returns the current group's id, else the
    // current control system's, else 0.
    qint32 Finish();

private:
    void Broadcast() const;
    void LoadSystem(int type);
    CCSAInfo *ValidCurrent() const;

    Mode m_mode;
    CAnalysisInfo *m_analysis = nullptr;
    QList<CSAMethods::SMethod> m_methods;
    const CRiskModelBase *m_system = nullptr;
    int m_systemType = 0;
    bool m_keptMethod = false;
    CCSAInfo *m_current = nullptr;
    CCSASetInfo *m_currentGroup = nullptr;
    CCSAAssociations m_associations;
    mutable bool m_broadcasting = false;
};
