/*
 * Keeps one cleanup function for the whole program and runs it on request.
 */
#include "compare/CompareViewerCleanup.h"

#include <utility>

namespace {

std::function<void()> &Cleanup()
{
    static std::function<void()> cleanup;
    return cleanup;
}

} // namespace

void SetCompareViewerCleanup(std::function<void()> cleanup)
{
    Cleanup() = std::move(cleanup);
}

void CleanupCompareViewer()
{
    // Emptied before the call, so a cleanup that leads back here finds nothing to run.
    std::function<void()> cleanup = std::exchange(Cleanup(), {});
    if (cleanup)
        cleanup();
}
