// Ticking a hazard in a task's pane: the hazard record made, shown under the task and counted. After the
// pane's first tick, which counts the task-hazard pairs of the whole analysis, a tick must cost about
// the same in a large analysis as in a small one (the rows of 1,000 and 200,000 hazards of one run).
// The BM_ReadAndCrcBaseline row is the usual yardstick of the machine.

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "bench/AnalysisBenchSupport.h"
#include "bench/GuiBenchSupport.h"
#include "core/records/TaskInfo.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "ui/CheckListCtrl.h"
#include "ui/ObjectTreeCtrl.h"
#include "ui/UiHelpers.h"
#include "workspace/AnalysisPropertyPage.h"
#include "workspace/HazardsPane.h"
#include "workspace/QuillestraView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The first task of the tree, in the order the tree shows it.
QModelIndex FirstTask(const CAnalysisTreeModel &model)
{
    const std::function<QModelIndex(const QModelIndex &)> find = [&](const QModelIndex &parent) {
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            if (dynamic_cast<CTaskInfo *>(model.ItemAt(index)))
                return index;
            if (const QModelIndex below = find(index); below.isValid())
                return below;
        }
        return QModelIndex();
    };
    return find({});
}

// Selects a hazard row the task does not have yet, trying the categories in turn; -1 when none.
int SelectUntickedRow(CHazardsPane &pane)
{
    auto *categories = FindControlById(&pane, CHazardsPane::IDC_CATEGORIES);
    auto *list = qobject_cast<CCheckListCtrl *>(FindControlById(&pane, CHazardsPane::IDC_HAZARDS));
    auto *categoryList = qobject_cast<CListCtrlOD *>(categories);
    for (int category = CHazardsPane::ALL_CATEGORIES_ROW + 1; category < categoryList->GetItemCount(); ++category) {
        CChecklistPane::SelectRow(categoryList, category);
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->GetCheck(row) == CHECK_UNCHECKED) {
                CChecklistPane::SelectRow(list, row);
                return row;
            }
        }
    }
    return -1;
}

// Space on the selected row, as the user ticks and unticks.
void PressSpace(QWidget *list)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QApplication::sendEvent(list, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, u" "_s);
    QApplication::sendEvent(list, &release);
}

} // namespace

static void BM_ReadAndCrcBaseline(benchmark::State &state)
{
    const QString path = AnalysisOrSkip(state);
    if (path.isEmpty())
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAndCrc(path));
}
BENCHMARK(BM_ReadAndCrcBaseline)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_TickHazard(benchmark::State &state)
{
    const QString path = AnalysisOrSkip(state);
    if (path.isEmpty())
        return;
    GetActiveChecklist().DropTemporaryEntries();
    SOpened opened(path);
    if (!opened.ok || !opened.doc.GetAnalysisInfo()) {
        state.SkipWithError("the analysis could not be opened");
        return;
    }
    QMainWindow window;
    window.resize(1000, 700);
    auto *view = new CQuillestraView(nullptr, GetActiveChecklist(), &window);
    window.setCentralWidget(view);
    window.show();
    view->OnDocumentChanged(&opened.doc);
    QApplication::processEvents();
    CAnalysisPropertyPage &page = view->GetSheet().GetAnalysisPage();
    page.GetTree().setCurrentIndex(FirstTask(page.GetModel()));
    auto *pane = dynamic_cast<CHazardsPane *>(page.GetDetailsPane());
    QWidget *list = pane ? FindControlById(pane, CHazardsPane::IDC_HAZARDS) : nullptr;
    if (!list || SelectUntickedRow(*pane) < 0) {
        state.SkipWithError("no task with a hazard left to tick");
        return;
    }
    // The first tick counts the pairs of the whole analysis; it is not what is measured.
    PressSpace(list);
    PressSpace(list);
    const CQVInfo &task = pane->GetItem();
    const int before = task.GetChildren().GetSize();
    for (auto _ : state) {
        const auto start = BenchClock::now();
        PressSpace(list);
        state.SetIterationTime(std::chrono::duration<double>(BenchClock::now() - start).count());
        if (task.GetChildren().GetSize() != before + 1) {
            state.SkipWithError("the tick made no hazard record");
            break;
        }
        PressSpace(list);
    }
    view->OnDocumentChanged(nullptr);
}
BENCHMARK(BM_TickHazard)->Arg(1000)->Arg(200000)->Unit(benchmark::kMicrosecond)->UseManualTime();
