/*
 * Hands the exit cleanup of start-up's compare service to the compare module.
 */
#include "app/CompareStartupServices.h"

#include "compare/CompareViewerCleanup.h"

void CCompareStartupServices::Cleanup()
{
    CleanupCompareViewer();
}
