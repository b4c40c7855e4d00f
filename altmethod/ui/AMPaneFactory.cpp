#include "altmethod/ui/AMPaneFactory.h"

#include "altmethod/AMNodeTable.h"
#include "altmethod/ui/AMGuidancePanes.h"
#include "altmethod/ui/AltControlSystemPane.h"
#include "altmethod/ui/AltTasksPane.h"

CAMPane *CreateAMPane(int node, CAltMethodPropertyPage &page)
{
    switch (node) {
    // The control-system pane and the tasks pane are made here, one line each.
    case AM_NODE_CONTROL_SYSTEM:
        return new CAMControlSystemPane(page);
    case AM_NODE_TASKS:
        return new CAMTasksPane(page);
    default:
        return CreateGuidancePane(node, page);
    }
}
