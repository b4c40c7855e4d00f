#pragma once

#include "assessment/HyperlinkOpener.h"

// Opens the rows' hyperlinks through the program's checked opener: web and mail links and existing
// documents at once, any other target only when the user agrees to it shown whole, programs never.
class CShellHyperlinkOpener final : public IHyperlinkOpener
{
public:
    bool OpenHyperlink(const QString &target) override;
};
