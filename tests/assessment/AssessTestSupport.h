#pragma once

#include <QList>
#include <QString>

#include <memory>

class CRiskModel;

// The parts of a risk scoring system a test describes.
struct SSystemShape
{
    QList<int> levelCounts; // one per factor (1-3)
    int riskLevels = 3;
    int calculation = 0; // 0 risk map, 1 product of the level values
    QString map; // the risk map cells, "0, 1, 2, ..."; ignored for a formula
    QString details; // further [Details] lines, each ending in "\n"
};

// A loaded system: factor k is titled "F<k>", its levels "L<k>.<n>" worth n; risk levels "R<n>"
// coloured 0x00BBGGRR n * 0x10 and reached from value n - 1 (formula).
std::unique_ptr<CRiskModel> MakeSystem(const SSystemShape &shape);
