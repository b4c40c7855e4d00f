#include "update/DiskSpace.h"

#include <QStorageInfo>

#include "core/services/Prompt.h"
#include "core/services/StringTable.h"

namespace {

constexpr qint64 kAlwaysEnough = qint64(4) << 30;

} // namespace

bool CheckDiskSpace(const QString &folder, quint64 kilobytes, unsigned messageId)
{
    using namespace PromptButtons;
    for (;;) {
        QStorageInfo storage(folder);
        storage.refresh();
        const qint64 available = storage.isValid() ? storage.bytesAvailable() : -1;
        if (available >= kAlwaysEnough || (available >= 0 && quint64(available) >= kilobytes * 1024))
            return true;
        const QString text = FillPrintfFields(LoadResString(messageId), {folder});
        switch (GetPromptService().MessageBox(text, MB_ABORTRETRYIGNORE | MB_ICONINFORMATION)) {
        case IDABORT:
            return false;
        case IDIGNORE:
            return true;
        default:
            break; // Retry measures again
        }
    }
}
