#pragma once

#include <QString>

struct SSharedLibDoneCounts;

// What the completion dialog of a download says.
struct SSharedLibDoneText
{
    unsigned templateId = 728; // 728-731: with update lines (+2), with the local-only line and button (+1)
    QString title;
    QString checklistLine; // line 1768; empty: the template's "No files were found..." text
    QString riskSystemLine; // line 1769
    QString localOnlyLine; // line 1770
};

// From the counts after CountUnreachedAsSkipped.
SSharedLibDoneText MakeSharedLibDoneText(const SSharedLibDoneCounts &counts);
