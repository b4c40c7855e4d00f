#include "reports/ReportContext.h"

#include "core/records/RiskModelBase.h"

namespace {
constexpr int INFO_FACTORS = 1;
constexpr int INFO_LEVEL_NAME = 8;
constexpr int INFO_LEVEL_COLOR = 14;
constexpr int INFO_COMPUTES_VALUES = 18;
constexpr int INFO_VALUE_TEXT = 19;
constexpr int INFO_VALUE_SORT_TEXT = 20;
} // namespace

SRiskResult ComputeRisk(const CRiskModelBase *model, int phase, const std::array<qint32, 3> &levels)
{
    SRiskResult result;
    if (!model || !model->IsLoaded())
        return result;
    const int factors = model->GetInfo(INFO_FACTORS, phase, 0, 0, nullptr);
    if (factors < 1 || factors > 3)
        return result;
    for (int k = 0; k < factors; ++k) {
        if (levels[size_t(k)] < 0)
            return result;
    }
    int f1 = levels[0], f2 = levels[1], f3 = levels[2];
    int risk = -1;
    int value = -1;
    if (!model->CalcRiskLevel(phase, f1, f2, f3, risk, &value) || risk < 0)
        return result;
    result.level = risk;
    if (ComputesValues(model))
        result.value = value;
    return result;
}

bool ComputesValues(const CRiskModelBase *model)
{
    return model && model->GetInfo(INFO_COMPUTES_VALUES, 1, 0, 0, nullptr) != 0;
}

QString RiskLevelName(const CRiskModelBase *model, int phase, int level)
{
    return FactorLevelName(model, phase, 0, level);
}

quint32 RiskLevelColor(const CRiskModelBase *model, int phase, int level)
{
    quint32 color = 0xFFFFFF;
    if (model && level >= 0 && !model->GetInfo(INFO_LEVEL_COLOR, phase, 0, level, nullptr, &color))
        color = 0xFFFFFF;
    return color;
}

QString FactorLevelName(const CRiskModelBase *model, int phase, int factor, int level)
{
    QString name;
    if (model && level >= 0)
        model->GetInfo(INFO_LEVEL_NAME, phase, factor, level, &name);
    return name;
}

QString RiskValueText(const CRiskModelBase *model, int hundredths)
{
    QString text;
    if (model && hundredths >= 0)
        model->GetInfo(INFO_VALUE_TEXT, 1, hundredths, 0, &text);
    return text;
}

QString RiskValueSortText(const CRiskModelBase *model, int hundredths)
{
    QString text;
    if (model && hundredths >= 0)
        model->GetInfo(INFO_VALUE_SORT_TEXT, 1, hundredths, 0, &text);
    return text;
}

QString RiskSortKey(const CRiskModelBase *model, const SRiskResult &risk)
{
    if (ComputesValues(model))
        return RiskValueSortText(model, risk.value);
    if (risk.level < 0)
        return QStringLiteral("A");
    return QString(QChar(char16_t(66 + risk.level)));
}
