// Risk-level calculation: forward (factor levels give the risk level) and reverse (a risk level
// picked directly gives factor levels that produce it), by risk map or by formula.
//
// Formula values are computed exactly: level values are integers in hundredths, so a product or sum
// is an exact fraction and is compared with the thresholds in integers. A value exactly on a
// threshold reaches that level, whatever floating point would have made of it.

#include "riskscoring/RiskModel.h"

#include <cmath>
#include <limits>

namespace {

// Wide enough for a product of three 32-bit values times 100.
__extension__ typedef unsigned __int128 Wide;

// A computed value as numerator / denominator, in units.
struct SExactValue
{
    Wide numerator = 0;
    quint64 denominator = 1;
};

// v1..v3 are level values in hundredths of stored factors 1..3.
SExactValue Evaluate(int calculation, int factors, quint32 v1, quint32 v2, quint32 v3)
{
    if (factors == 2) {
        if (calculation == CRiskModel::CALC_PRODUCT || calculation == CRiskModel::CALC_PRODUCT_OF_SUM)
            return {Wide(v1) * v2, 10000};
        if (calculation == CRiskModel::CALC_SUM)
            return {Wide(v1) + v2, 100};
    } else if (factors == 3) {
        if (calculation == CRiskModel::CALC_PRODUCT)
            return {Wide(v1) * v2 * v3, 1000000};
        if (calculation == CRiskModel::CALC_PRODUCT_OF_SUM)
            return {Wide(v1) * (Wide(v2) + v3), 10000};
        if (calculation == CRiskModel::CALC_SUM)
            return {Wide(v1) + v2 + v3, 100};
    }
    return {};
}

// The value in hundredths, half a hundredth rounding up.
int ToHundredths(const SExactValue &v)
{
    const Wide hundredths = (v.numerator * 200 + v.denominator) / (Wide(v.denominator) * 2);
    return hundredths > Wide(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(hundredths);
}

// From the highest level down, the first whose threshold the value reaches; level 0 is the floor.
int LevelOf(const SExactValue &v, const CSerializableUIntArray &thresholds)
{
    for (qsizetype j = thresholds.size() - 1; j > 0; --j) {
        if (v.numerator * 100 >= Wide(thresholds.at(j)) * v.denominator)
            return int(j);
    }
    return 0;
}

} // namespace

double CRiskModel::CalcRiskValue(int i1, int i2, int i3) const
{
    auto value = [this](int k, int index) {
        return k <= m_factors && index >= 0 ? m_levels[k - 1].values.value(index) : 0u;
    };
    const SExactValue v = Evaluate(m_riskCalculation, m_factors, value(1, i1), value(2, i2), value(3, i3));
    return double(v.numerator) / double(v.denominator);
}

int CRiskModel::RiskLevelFromValue(double v) const
{
    // A value of level values has at most six decimal places (a product of three hundredths), but a
    // caller's sum such as 0.7 + 0.1 arrives as 0.7999999999999999: the value is taken at those six
    // places, as the decimals say, before it meets a threshold.
    const double millionths = std::round(v * 1e6);
    const bool exact = std::abs(millionths) < 9e15;
    for (qsizetype j = m_riskThresholds.size() - 1; j > 0; --j) {
        const double threshold = m_riskThresholds.at(j);
        if (exact ? millionths >= threshold * 1e4 : v >= threshold / 100.0)
            return int(j);
    }
    return 0;
}

int CRiskModel::CalcRiskLevel(int phase, int &f1, int &f2, int &f3, int &risk, int *value) const
{
    const int positions = m_factors;
    if (positions < 1 || positions > 3)
        return 0;
    int *given[3] = {&f1, &f2, &f3};
    int stored[3] = {-1, -1, -1};
    int count[3] = {1, 1, 1};
    for (int k = 0; k < positions; ++k) {
        stored[k] = StoredFactor(phase, k + 1);
        count[k] = stored[k] > 0 ? LevelCount(stored[k]) : 0;
    }
    const bool mapMode = m_riskCalculation == CALC_MAP;
    const int riskCount = RiskLevelCount();

    // The formula works on stored factors: a phase that shows them in another order hands each
    // position's level to the factor it belongs to.
    auto exactValue = [&](const int levels[3]) {
        quint32 values[3] = {0, 0, 0};
        for (int k = 0; k < positions; ++k) {
            if (stored[k] > 0)
                values[stored[k] - 1] = m_levels[stored[k] - 1].values.value(levels[k]);
        }
        return Evaluate(m_riskCalculation, m_factors, values[0], values[1], values[2]);
    };

    if (risk < 0) {
        int levels[3] = {0, 0, 0};
        for (int k = 0; k < positions; ++k) {
            if (*given[k] < 0 || *given[k] >= count[k])
                return 0;
            levels[k] = *given[k];
        }
        if (mapMode) {
            const qint64 cell = (qint64(levels[0]) * count[1] + levels[1]) * count[2] + levels[2];
            const CSerializableUIntArray &map = Map(phase);
            // A short map or a cell naming no risk level (a malformed system) gives no result.
            if (cell >= map.size() || map.at(cell) >= quint32(riskCount))
                return 0;
            risk = int(map.at(cell));
            return 1;
        }
        if (positions < 2)
            return 0;
        const SExactValue v = exactValue(levels);
        if (value)
            *value = ToHundredths(v);
        risk = LevelOf(v, m_riskThresholds);
        return 1;
    }

    if (risk >= riskCount)
        return 0;
    auto setAll = [&](int level) {
        for (int k = 0; k < positions; ++k)
            *given[k] = level;
    };
    if (count[0] == 0) {
        setAll(-1);
        return 1;
    }

    const CSerializableUIntArray &map = Map(phase);
    if (mapMode && positions == 1) {
        for (int i = std::min<int>(count[0], int(map.size())) - 1; i >= 0; --i) {
            if (map.at(i) == quint32(risk)) {
                f1 = i;
                break;
            }
        }
        return 1;
    }

    const CSerializableUIntArray &defaults = mapMode && UsesPostPhase(phase) ? m_postDefault : m_default;
    const quint32 tieBreak = defaults.value(risk, 1);
    const qint64 cells = qint64(count[0]) * count[1] * count[2];
    int levels[3] = {0, 0, 0};
    int lastMatch[3] = {-1, -1, -1};
    bool matched = false;
    quint32 admissible = 0;
    for (qint64 cell = 0; cell < cells; ++cell) {
        bool matches;
        if (mapMode) {
            if (cell >= map.size())
                break;
            matches = map.at(cell) == quint32(risk);
        } else {
            const SExactValue v = exactValue(levels);
            if (value)
                *value = ToHundredths(v);
            matches = LevelOf(v, m_riskThresholds) == risk;
        }
        if (matches) {
            bool fits = true;
            for (int k = 0; k < positions; ++k)
                fits = fits && (*given[k] < 0 || *given[k] == levels[k]);
            if (fits && ++admissible == tieBreak) {
                for (int k = 0; k < positions; ++k)
                    *given[k] = levels[k];
                return 1;
            }
            std::copy(std::begin(levels), std::end(levels), std::begin(lastMatch));
            matched = true;
        }
        // Next cell: the last position varies fastest.
        for (int k = positions - 1; k >= 0; --k) {
            if (++levels[k] < count[k])
                break;
            levels[k] = 0;
        }
    }
    if (!matched) {
        setAll(-1);
        return 1;
    }
    for (int k = 0; k < positions; ++k)
        *given[k] = lastMatch[k];
    return 1;
}
