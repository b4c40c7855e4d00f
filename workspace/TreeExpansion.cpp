#include "workspace/TreeExpansion.h"

ExpandStep GetExpandStep(int level, bool expanded, int expandLevel, int collapseLevel)
{
    if (expanded) {
        const bool collapse =
            collapseLevel != -1 ? level == collapseLevel : (level != expandLevel || level == collapseLevel);
        return collapse && level != expandLevel ? ExpandStep::Collapse : ExpandStep::Keep;
    }
    const bool expand = expandLevel != -1 ? level == expandLevel : (level != collapseLevel || level == expandLevel);
    return expand ? ExpandStep::Expand : ExpandStep::Keep;
}
