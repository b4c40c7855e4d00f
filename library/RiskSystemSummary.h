#pragma once

#include <QString>

#include <optional>

// What the library catalogue shows of a risk scoring system file (.rmd): its description, the
// dimension text ("[%d x %d] x %d": the level counts of its factors and its number of risk levels)
// and its security. Read with the rules by which a risk scoring system loads: a file that would not
// load (missing, no factors or more than three, a schema newer than known) gives nothing.
struct SRiskSystemSummary
{
    QString description;
    QString dimensions;
    bool readOnly = false;
    bool locked = false;
};

std::optional<SRiskSystemSummary> ReadRiskSystemSummary(const QString &path);
