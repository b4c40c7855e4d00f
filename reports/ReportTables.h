#pragma once

#include <memory>
#include <vector>

class CReportDataObject;
struct SReportContext;

// The fillers of the report tables. Each fills the data objects of one table group (one per table,
// in the group's order) and returns false when its main table has no rows (error 3: no records).
using ReportDataObjects = std::vector<std::unique_ptr<CReportDataObject>>;

// "Info"; with csa the risk scoring system columns describe the analysis's built-in safety system.
bool BuildInfoTable(const SReportContext &context, CReportDataObject &object, bool csa);
bool BuildLeanSummaryTable(const SReportContext &context, CReportDataObject &object);
bool BuildRiskModelsTable(const SReportContext &context, CReportDataObject &object);
// "RiskLevels" and "RiskMap", which follow "RiskModels": the analysis's system as printed.
bool BuildRiskSystemTables(const SReportContext &context, CReportDataObject &levels, CReportDataObject &map);

// "AssMain", "SubProcs", "Users", "Tasks", "HazardCats", "Hazards", "Statuses".
bool BuildAssessmentTables(const SReportContext &context, CReportDataObject *const objects[7]);

// The checklist lists: "Categories" (0x100); "Categories", "Hazards" (0x2); "Users", "Columns" (0x4);
// "TaskMain", "ProductType", "Users", "Tasks" (0x8); "Categories", "Solutions" (0x1000).
bool BuildCategoryTable(const SReportContext &context, CReportDataObject &object);
bool BuildHazardListTables(const SReportContext &context, CReportDataObject &categories, CReportDataObject &hazards);
bool BuildUserListTables(const SReportContext &context, CReportDataObject &users, CReportDataObject &columns);
bool BuildTaskListTables(const SReportContext &context, CReportDataObject *const objects[4]);
bool BuildSolutionListTables(
    const SReportContext &context, CReportDataObject &categories, CReportDataObject &solutions);
// "SubProcs" (0x80): the checklist's sub-processes for the List report, else the analysis's.
bool BuildSubProcessTable(const SReportContext &context, CReportDataObject &object);

// "Data", "SummarySections", "SummaryTypes" (0x2000).
bool BuildSummaryTables(const SReportContext &context, CReportDataObject *const objects[3]);

// "CSAMain" (0x8000), "AMMain" (0x10000), "AMTasksMain" (0x20000).
bool BuildCSATable(const SReportContext &context, CReportDataObject &object);
bool BuildAltMethodTable(const SReportContext &context, CReportDataObject &object);
bool BuildAltMethodTasksTable(const SReportContext &context, CReportDataObject &object);

// Number of data tables a table flag contributes.
int TableCountOfFlag(unsigned flag);
