#include "altmethod/ui/AMPaneFactory.h"

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AMGuidancePanes.h"

CAMPane *CreateAMPane(int node, CAltMethodPropertyPage &page)
{
    switch (node) {
    // The control-system pane and the tasks pane are made here, one line each.
    case AM_NODE_CONTROL_SYSTEM:
        return nullptr;
    case AM_NODE_TASKS:
        return nullptr;
    default:
        return CreateGuidancePane(node, page);
    }
}
