#pragma once

#include <QString>

#include "app/FileNewFlow.h"

// What the new-analysis dialog asks until the information wizard replaces it: the assessment name,
// product or process, and the assessment approach. Its analysis is the one the wizard makes when it is
// finished from its first page with the same choices: no other texts, no analysts, the Detailed
// assessment type, the active checklist, the library's default risk scoring system and no form.
struct SNewAnalysisChoice
{
    QString name;
    bool process = false;
    bool hazardBased = false;

    // The wizard's rule for its first page: a name must be given.
    bool IsComplete() const { return !name.isEmpty(); }
    SNewAnalysis MakeAnalysis() const;
};
