#pragma once

#include <QList>

#include <memory>

#include "tests/workspace/WorkspaceTestSupport.h"

class CAnalysisInfo;
class CCSAInfo;
class CHazardInfo;

// The machinery analysis with the built-in safety systems of every method loaded, as the program's
// CSALibrary folder gives them.
class CSATest : public WorkspaceTest
{
protected:
    CSATest();

    // The analysis's hazards in display order ("Shock", then "Crushing").
    QList<CHazardInfo *> Hazards() const;

    std::unique_ptr<CAnalysisInfo> m_analysis;
};

// Sets the four stored factor levels of record.
void Score(CCSAInfo &record, qint32 f1, qint32 f2, qint32 f3, qint32 f4 = -1);
