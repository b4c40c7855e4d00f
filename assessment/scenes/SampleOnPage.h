#pragma once

#include <memory>

#include "app/RecordClasses.h"
#include "assessment/AssessmentPage.h"
#include "core/document/QuillestraDoc.h"
#include "library/ActiveChecklist.h"
#include "scenes/SceneRegistry.h"
#include "workspace/QuillestraPropertySheet.h"

// The sample on the sheet's assessment page, for the page's scenes.
struct SSampleOnPage
{
    bool Open(const SSceneContext &context)
    {
        // Every record class an analysis can hold must be linked in to read the file.
        if (GetRecordClasses().empty() || !doc.OnOpenDocument(context.sampleAnalysis) || !doc.GetAnalysisInfo())
            return false;
        sheet = std::make_unique<CQuillestraPropertySheet>(GetActiveChecklist(), nullptr, &MakeAssessmentSheetPage);
        page = static_cast<CAssessmentPage *>(sheet->GetSheetPage(1));
        page->ResetView(&doc);
        sheet->setCurrentIndex(1);
        return true;
    }

    CQuillestraDoc doc;
    std::unique_ptr<CQuillestraPropertySheet> sheet;
    CAssessmentPage *page = nullptr;
};
