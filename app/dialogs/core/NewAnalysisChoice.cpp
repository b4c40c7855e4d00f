/*
 * Turns the choices of the new-analysis dialog into an analysis, setting the class of its root and
 * the application recorded in it in the same branch so that the two agree.
 */
#include "app/dialogs/core/NewAnalysisChoice.h"

#include "core/records/ProcessAnalysisInfo.h"
#include "core/records/ProductAnalysisInfo.h"

SNewAnalysis SNewAnalysisChoice::MakeAnalysis() const
{
    SNewAnalysis analysis;
    if (process) {
        analysis.root = std::make_unique<CProcessAnalysisInfo>();
        analysis.root->SetApplication(CAnalysisInfo::APPLICATION_PROCESS);
    } else {
        analysis.root = std::make_unique<CProductAnalysisInfo>();
        analysis.root->SetApplication(CAnalysisInfo::APPLICATION_PRODUCT);
    }
    analysis.root->SetName(name);
    analysis.hazardBased = hazardBased;
    return analysis;
}
