#include "platform/docview/EditHandOverHook.h"

#include <utility>

namespace {

EditHandOver &Installed()
{
    static EditHandOver handOver;
    return handOver;
}

} // namespace

EditHandOver InstallEditHandOver(EditHandOver handOver)
{
    return std::exchange(Installed(), std::move(handOver));
}

void HandOverEdits()
{
    // A copy: the hand-over may end a window that installs another one.
    if (const EditHandOver handOver = Installed())
        handOver();
}
