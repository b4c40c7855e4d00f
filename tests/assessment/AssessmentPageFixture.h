#pragma once

#include "assessment/AssessmentPage.h"
#include "tests/assessment/SamplePageTest.h"

// The assessment page over the sample analysis, as its tests share it.
class AssessmentPage : public CSamplePageTest
{
protected:
    void SetUp() override { OpenSample(); }

    // The sheet as the main window makes it, page 1 over the test's analysis and shown.
    CAssessmentPage &ShowPage()
    {
        ShowSheet(560);
        return page;
    }
};
