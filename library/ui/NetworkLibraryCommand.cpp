/*
 * Takes the network update through a row of gates: connect, compare versions, ask two questions,
 * close the document, copy. A gate that fails returns at once, so the copy starts only when the
 * ones before it have passed.
 */
#include "library/ui/NetworkLibraryCommand.h"

#include <QApplication>

#include "core/services/Prompt.h"
#include "library/ActiveChecklist.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryMessages.h"
#include "library/NetworkLibrary.h"
#include "library/ui/LibraryCopyUi.h"

namespace {

constexpr unsigned IDS_NETWORK_OVERWRITES = 298;
constexpr unsigned IDS_NO_NETWORK_UPDATE = 324;
constexpr unsigned IDS_NETWORK_UNREACHABLE = 325;
constexpr unsigned IDS_NETWORK_UPDATE_NEW = 472;
constexpr unsigned IDS_NETWORK_UPDATE_SEEN = 473;

bool Agreed(unsigned question)
{
    return PromptMessage(question, PromptButtons::MB_YESNO | PromptButtons::MB_ICONQUESTION) == PromptButtons::IDYES;
}

} // namespace

void UpdateLibraryFromNetwork(const std::function<bool()> &closeDocument)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool connected = ConnectNetworkLibrary(true);
    // Restored before any message appears, so the user does not answer a box under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!connected) {
        ShowLibraryMessage(
            IDS_NETWORK_UNREACHABLE, PromptButtons::MB_OK | PromptButtons::MB_ICONWARNING, {GetNetworkLibraryPath()});
        return;
    }
    const int available = CDynamicChecklist::IsNetworkUpdateAvailable();
    if (available < 0) {
        PromptMessage(IDS_NO_NETWORK_UPDATE, PromptButtons::MB_OK | PromptButtons::MB_ICONINFORMATION);
        return;
    }
    // Above zero asks question 472, zero asks 473. The || stops at the first No, so the overwrite
    // warning follows only a Yes.
    if (!Agreed(available > 0 ? IDS_NETWORK_UPDATE_NEW : IDS_NETWORK_UPDATE_SEEN) || !Agreed(IDS_NETWORK_OVERWRITES))
        return;
    // Asked after the questions, so that a No leaves the document open. An empty function means
    // there is nothing to close.
    if (closeDocument && !closeDocument())
        return;
    // An open modal window comes first as owner, so that the progress display belongs to the
    // window the user is working in.
    QWidget *owner =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    CLibraryCopyUi progress(owner);
    GetActiveChecklist().NetworkLibraryUpdate(&progress);
}
