#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;
struct SReportsContext;

// The Reports menu: "&Reports..." and its separator, then the favourite reports numbered "&1 Name"...,
// a separator when there were any, and the popups "&Analysis", "&Summary" and "&List" with the other
// reports of their category. Each report item is command REPORT_ITEM_FIRST + its catalogue position.
namespace ReportsMenu {

constexpr int REPORT_ITEM_FIRST = 30000;
constexpr int REPORT_ITEM_COUNT = 20;

// Rebuilds menu after its first two entries; command gives the action of a report item, and each
// popup made calls onShow before it opens.
void Build(QMenu &menu, const std::function<QAction *(int id)> &command, const std::function<void(QMenu *)> &onShow);

// Whether a report item can run: its report exists and either an analysis is open or it is a List or
// Reference report.
bool IsItemEnabled(int position, bool analysisOpen);

// The report id of a catalogue position; -1 for none.
int ReportIdAt(int position);

// The Reports dialog on context, opened on reportId (-1: the Report tab).
void RunReportsDialog(const SReportsContext &context, int reportId, QWidget *parent);

// File > Print Setup: the page setup of the reports, with the application's printer and margins.
void RunPrintSetup(QWidget *parent);

} // namespace ReportsMenu
