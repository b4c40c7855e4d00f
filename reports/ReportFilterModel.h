#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "reports/ReportRecords.h"

class CAnalysisInfo;
class CRiskModelBase;
class IDynamicChecklist;

// One filter row of the Reports dialog: its values and the user's choice. The choice list of a row
// starts with "All" (0) and "Selected" (1; "Range" on the risk rows), then the fixed third choice of
// the task row ("Alternative Method Tasks"), then the values. "Selected" takes the ticked values;
// a value chosen on its own filters on that value alone.
struct SReportFilterRow
{
    unsigned flag = 0; // the report filter flag that shows the row
    bool finalRisk = false; // the final-risk row, shown with the initial one
    QStringList values;
    int firstValue = 2; // choice index of the first value
    int choice = 0;
    QList<int> ticked; // value positions ticked for "Selected", in list order
    int low = 0; // the risk rows' "Range": value positions of the lower and upper level
    int high = 0;
    QList<int> levelIndexes; // the risk rows: the stored level index of each value position
    QStringList hazardNames; // the hazard row: name and category of each value
    QStringList hazardCategories;
};

// The filter rows of the Reports dialog, filled from the open analysis, its risk scoring system and
// the dynamic checklist; the job's filter and the "Filters:" summary are made from the choices.
class CReportFilterModel
{
public:
    void Fill(const CAnalysisInfo *analysis,
        const CRiskModelBase *model,
        const IDynamicChecklist &checklist,
        bool showPostAssessment);

    // The rows a report's filter flags call for, in display order.
    QList<SReportFilterRow *> RowsFor(unsigned filterFlags);
    QList<const SReportFilterRow *> RowsFor(unsigned filterFlags) const;
    // The row of a flag (the initial-risk row for 0x4); the final-risk row apart.
    SReportFilterRow *Row(unsigned flag);
    SReportFilterRow *FinalRiskRow() { return m_showPostAssessment ? &m_finalRisk : nullptr; }

    std::unique_ptr<CReportFilter> BuildFilter(int reportId) const;
    // "User filtered, Status filtered"...; empty when every row shows all.
    QString GetFilterSummary(unsigned filterFlags) const;

private:
    QList<SReportFilterRow> m_rows;
    SReportFilterRow m_finalRisk;
    bool m_showPostAssessment = false;
};

// Index of the first string exactly equal to text; -1 when absent.
int FindStringIndex(const QStringList &strings, const QString &text);
