/*
 * Writes a risk scoring system as sectioned text, one section per factor and one for the risk
 * levels, and loads that text into a new model for the caller to own.
 */
#include "AssessTestSupport.h"

#include "../riskscoring/RiskModelTestSupport.h"
#include "riskscoring/RiskModel.h"

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<CRiskModel> MakeSystem(const SSystemShape &shape)
{
    QString text = u"[General]\nSchema=3\nLastModifiedLow=1\nLastModifiedHigh=1\n[Details]\n"_s;
    text += u"Factors=%1\nOrder=1\nRiskCalculation=%2\n"_s.arg(shape.levelCounts.size()).arg(shape.calculation);
    text += shape.details;
    if (shape.calculation == 0)
        text += u"[RiskMap]\nData1="_s + shape.map + u'\n';
    for (qsizetype k = 1; k <= shape.levelCounts.size(); ++k) {
        const int count = shape.levelCounts[k - 1];
        text += u"[Factor%1]\nTitle=F%1\nLevels=%2\n"_s.arg(k).arg(count);
        for (int n = 1; n <= count; ++n)
            text += u"Name%1=L%2.%1\nValue%1=%3\n"_s.arg(n).arg(k).arg(n * 100);
    }
    text += u"[Risk]\nTitle=Risk\nLevels=%1\n"_s.arg(shape.riskLevels);
    // Values are written times 100: R3 gets Value3=200, so it is reached from 2, and Color3=48,
    // which is 3 * 0x10 in decimal.
    for (int n = 1; n <= shape.riskLevels; ++n)
        text += u"Name%1=R%1\nValue%1=%2\nColor%1=%3\n"_s.arg(n).arg((n - 1) * 100).arg(n * 0x10);
    auto model = std::make_unique<CRiskModel>();
    LoadFromText(*model, text);
    return model;
}
