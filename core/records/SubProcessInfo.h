#pragma once

#include "core/records/CSAInitialRiskRecord.h"
#include "core/records/QVInfo.h"
#include "core/records/RobotData.h"
#include "core/records/SubProcessData.h"

// A machine, piece of equipment, work station or process step of a process analysis; its children are
// the users working there. Sub-processes are sub-entries of the checklist's sub-process list, in
// whose order they are sorted.
class CSubProcessInfo : public CQVInfo
{
    DECLARE_SERIAL(CSubProcessInfo)

public:
    CSubProcessInfo() = default;
    CSubProcessInfo(const QString &name, int state);

    // Stores the item part and the data; loads every older layout (robot data of the sibling robot
    // product, the single control-system record of schema 2).
    void Serialize(CArchive &ar) override;

    int GetChecklistOrder(bool refresh) override;
    // The outline columns: "Type", "Details", the two lean values and "Completion %".
    bool GetColumnName(QString &text, int column) const override;
    bool GetColumnText(QString &text, int column) const override;
    int GetLevel() const override { return 3; }
    QString GetTypeName() const override;

    CSubProcessData &GetData() { return m_data; }
    const CSubProcessData &GetData() const { return m_data; }
    const CRobotData &GetRobotData() const { return m_robotData; }
    // Filled only by a load of schema 2; the analysis turns it into a control system.
    const CSAInitialRiskRecord &GetInitialRiskRecord() const { return m_initialRisk; }
    // Image and selected image in the analysis tree: 6 + the type.
    int GetTreeImage() const { return 6 + m_data.GetType(); }

private:
    CRobotData m_robotData;
    CSubProcessData m_data;
    CSAInitialRiskRecord m_initialRisk;
    int m_checklistOrder = -1;
    mutable QString m_typeName;
};

// While an analysis loads, the lean view (setting 77) ends up on exactly when one of its sub-processes
// holds lean data. Every write of the setting reaches the user's settings file, so the load collects
// the answer and writes the setting once, when the scope ends, and only when it changes. Sub-processes
// loaded outside such a scope (pasted items) switch the view on at once.
class CLeanViewLoadScope
{
public:
    CLeanViewLoadScope();
    ~CLeanViewLoadScope();
    CLeanViewLoadScope(const CLeanViewLoadScope &) = delete;
    CLeanViewLoadScope &operator=(const CLeanViewLoadScope &) = delete;

    // Called by a loaded sub-process that holds lean data.
    static void ReportLeanData();

private:
    CLeanViewLoadScope *m_outer;
    bool m_leanData = false;
};
