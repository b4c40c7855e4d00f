#include "tests/fuzz/RiskModelFuzzEntry.h"

#include <QString>

#include "riskscoring/RiskModel.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Enough combinations to reach every map cell of a real system, few enough to keep a run short.
constexpr int MAX_LEVELS_TRIED = 12;

void AskEverything(const CRiskModel &model)
{
    QString text;
    quint32 value = 0;
    const int factors = model.GetInfo(1, 1, 0, 0, nullptr);
    for (int phase = 1; phase <= 2; ++phase) {
        for (int factor = 0; factor <= factors; ++factor) {
            const int levels = model.GetInfo(10, phase, factor, 0, nullptr);
            for (int code = 0; code <= 24; ++code) {
                for (int index = -1; index <= std::min(levels, MAX_LEVELS_TRIED); ++index)
                    model.GetInfo(code, phase, factor, index, &text, &value);
            }
            for (int position = -1; position <= std::min(levels, MAX_LEVELS_TRIED); ++position)
                model.GetLevelIndex(phase, factor, position);
        }
    }
}

void ScoreEverything(const CRiskModel &model)
{
    const int limit = std::min(model.GetInfo(15, 1, 0, 0, nullptr), MAX_LEVELS_TRIED);
    for (int phase = 1; phase <= 2; ++phase) {
        for (int a = -1; a < limit; ++a) {
            for (int b = -1; b < limit; ++b) {
                for (int c = -1; c < limit; ++c) {
                    int f1 = a, f2 = b, f3 = c, risk = -1, value = 0;
                    model.CalcRiskLevel(phase, f1, f2, f3, risk, &value);
                    if (risk >= 0) {
                        int g1 = -1, g2 = -1, g3 = -1, wanted = risk;
                        model.CalcRiskLevel(phase, g1, g2, g3, wanted, &value);
                    }
                }
            }
        }
        model.CalcRiskValue(0, 0, 0);
    }
}

} // namespace

bool FuzzRiskModelFile(const char *data, std::size_t size)
{
    CRiskModel model;
    if (model.LoadRmd(WriteFuzzScratchFile(u"system.rmd"_s, data, size)) != 1)
        return false;
    AskEverything(model);
    ScoreEverything(model);

    // A text the INI writer refuses (it would add lines to the file) makes the save fail, and say so;
    // what was saved must read back the same.
    const QString saved = FuzzScratchFolder() + u"/saved.rmd"_s;
    if (model.SaveRmd(saved) != 1)
        return true;
    CRiskModel reloaded;
    FUZZ_CHECK(reloaded.LoadRmd(saved) == 1);
    FUZZ_CHECK(reloaded.GetInfo(1, 1, 0, 0, nullptr) == model.GetInfo(1, 1, 0, 0, nullptr));
    FUZZ_CHECK(reloaded.GetInfo(10, 1, 0, 0, nullptr) == model.GetInfo(10, 1, 0, 0, nullptr));
    return true;
}
