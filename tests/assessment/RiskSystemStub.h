#pragma once

#include <QString>

#include <array>

#include "core/records/RiskModelBase.h"

// A risk scoring system as a damaged file may describe it: a factor count, level counts (zero or
// negative ones included) and a risk level count; it answers nothing else.
class CRiskSystemStub final : public CRiskModelBase
{
public:
    CRiskSystemStub(int factors, std::array<int, 3> levels, int riskLevels, int displayMode)
        : m_factors(factors)
        , m_levels(levels)
        , m_riskLevels(riskLevels)
        , m_displayMode(displayMode)
    {
    }

    void Clear() override { }
    void Copy(const CRiskModelBase &) override { }
    bool IsLoaded() const override { return true; }
    const QString &GetName() const override { return m_name; }
    const QString &GetId() const override { return m_name; }
    int GetInfo(int code, int, int factor, int, QString *text, quint32 * = nullptr) const override
    {
        if (text)
            text->clear();
        switch (code) {
        case 1:
            return m_factors;
        case 4:
            return m_displayMode;
        case 10:
            return factor == 0 ? m_riskLevels : factor <= 3 ? m_levels[size_t(factor - 1)] : 0;
        default:
            return 0;
        }
    }
    int GetLevelIndex(int, int, int position) const override { return position; }
    int CalcRiskLevel(int, int &, int &, int &, int &, int * = nullptr) const override { return 0; }
    double CalcRiskValue(int, int, int) const override { return 0; }
    int RiskLevelFromValue(double) const override { return -1; }

private:
    QString m_name;
    int m_factors;
    std::array<int, 3> m_levels;
    int m_riskLevels;
    int m_displayMode;
};
