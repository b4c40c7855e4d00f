#include "tests/fuzz/AssessPasteFuzzEntry.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "assessment/AssessColumnRegistry.h"
#include "assessment/AssessGridSettings.h"
#include "assessment/AssessRowRecord.h"
#include "assessment/AssessmentGrid.h"
#include "core/records/HazardInfo.h"
#include "core/records/ProductAnalysisInfo.h"
#include "core/records/TaskInfo.h"
#include "core/records/UserInfo.h"
#include "core/services/LocaleService.h"
#include "core/settings/ScopedSettingsStore.h"
#include "platform/grid/GridCore.h"
#include "riskscoring/BuiltInRiskModels.h"
#include "riskscoring/RiskModel.h"
#include "tests/fuzz/FuzzSupport.h"
#include "workspace/clipboard/ItemClipboardBlock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The built-in system of three factors, loaded once: the grid only reads it.
const CRiskModel &RiskModel()
{
    static const std::unique_ptr<CRiskModel> model = [] {
        auto loaded = std::make_unique<CRiskModel>();
        FUZZ_CHECK(LoadRiskModelResource(*loaded, 277, u"Fuzz system"_s));
        return loaded;
    }();
    return *model;
}

// Hazards with some values set and some left open, so that a paste meets both. The levels set are
// levels the system has: a record as the program writes it.
std::unique_ptr<CHazardInfo> Hazard(const QString &name, int seed)
{
    auto hazard = std::make_unique<CHazardInfo>(name, u"cause %1"_s.arg(seed), u"Mechanical"_s, 0);
    if (seed % 2 == 0) {
        hazard->m_initialLevels = {1, 0, 1};
        hazard->m_finalLevels = {0, 0, 1};
        hazard->m_finalFollowsInitial = {0, 1, 1};
        hazard->m_status = CHazardInfo::STATUS_COMPLETE;
        hazard->m_statusDate = 45000;
    }
    hazard->m_measures = u"Guard %1"_s.arg(seed);
    hazard->m_personResponsible = u"Ann"_s;
    return hazard;
}

std::unique_ptr<CProductAnalysisInfo> Analysis()
{
    auto root = std::make_unique<CProductAnalysisInfo>();
    root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    root->SetName(u"Lathe"_s);
    auto user = std::make_unique<CUserInfo>(u"Operator"_s, 0);
    CQVInfo *task = user->AddChild(std::make_unique<CTaskInfo>(u"Load parts"_s, 0), false);
    for (int k = 0; k < 3; ++k)
        task->AddChild(Hazard(u"Hazard %1"_s.arg(k), k), false);
    user->AddChild(std::make_unique<CTaskInfo>(u"Clean"_s, 0), false);
    root->AddChild(std::move(user), false);
    return root;
}

// The analysis as it would be saved, less the flags that say a final factor follows its initial
// factor: a paste that sets a final factor by hand clears them, and Undo, which puts back cells,
// does not set them again.
QByteArray Records(const CGridCore &grid, const CAssessmentGrid &assess, const CQVInfo &root)
{
    std::vector<std::pair<CHazardInfo *, std::array<qint32, 3>>> follows;
    for (int row = 1; row <= grid.GetRowCount(); ++row) {
        const AssessRowRecord *record = assess.GetRowRecord(row);
        if (record && record->hazard) {
            follows.emplace_back(record->hazard, record->hazard->m_finalFollowsInitial);
            record->hazard->m_finalFollowsInitial = {0, 0, 0};
        }
    }
    const std::optional<QByteArray> block = WriteItemBlock(root);
    for (const auto &[hazard, flags] : follows)
        hazard->m_finalFollowsInitial = flags;
    FUZZ_CHECK(block.has_value());
    return *block;
}

QStringList Cells(const CGridCore &grid)
{
    QStringList cells;
    for (int row = 0; row <= grid.GetRowCount(); ++row) {
        for (int col = 0; col <= grid.GetColCount(); ++col)
            cells.append(grid.GetValue(row, col));
    }
    return cells;
}

} // namespace

bool FuzzAssessmentPaste(const char *data, std::size_t size)
{
    static CScopedSettingsStore settingsStore;
    static CScopedLocaleService locale;
    if (size == 0)
        return false;
    // The first byte chooses the clipboard format; the rest is the text.
    const bool ownFormat = (data[0] & 1) != 0;
    const QString text = QString::fromUtf8(data + 1, qsizetype(size - 1));

    auto analysis = Analysis();
    CAssessColumnRegistry registry;
    CGridCore grid;
    CGridCore guide;
    CAssessmentGrid assess(grid, &guide, registry);
    grid.SetListener(&assess);
    assess.SetAnalysis(analysis.get(), &RiskModel());
    SAssessGridSettings settings;
    settings.autoFill = {true, true, true};
    assess.SetSettings(settings);
    assess.SetClock([] { return QDate(2024, 5, 17); });
    assess.BuildColumns();
    assess.FillRows();
    const int rows = grid.GetRowCount();
    const int cols = grid.GetColCount();
    FUZZ_CHECK(rows > 0 && cols > 0);

    const int initialFactor = std::max(1, assess.FindColumn(AssessColumn::INITIAL_FACTOR_1));
    const SGridRange places[] = {SGridRange::Cell(1, 1),
        SGridRange::Cell(1, initialFactor),
        {1, initialFactor, rows, cols},
        SGridRange::Cell(rows, cols)};
    bool changed = false;
    for (const SGridRange &place : places) {
        const QByteArray recordsBefore = Records(grid, assess, *analysis);
        const QStringList cellsBefore = Cells(grid);
        grid.SetCurrentCell(place.top, place.left);
        if (place.RowCount() > 1 || place.ColCount() > 1)
            grid.SelectRange(place);
        grid.Paste({text, ownFormat});
        FUZZ_CHECK(grid.GetRowCount() == rows && grid.GetColCount() == cols);
        if (!grid.CanUndo()) {
            FUZZ_CHECK(Cells(grid) == cellsBefore);
            continue;
        }
        changed = true;
        // The paste and everything it filled in are one step.
        FUZZ_CHECK(grid.Undo());
        FUZZ_CHECK(!grid.CanUndo());
        FUZZ_CHECK(Cells(grid) == cellsBefore);
        FUZZ_CHECK(Records(grid, assess, *analysis) == recordsBefore);
        grid.ClearSelection();
    }
    grid.SetListener(nullptr);
    return changed;
}
