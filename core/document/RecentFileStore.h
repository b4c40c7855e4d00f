#pragma once

#include "platform/docview/RecentFileList.h"

// The recent-file list in the framework's own profile section "Recent File List" (values "File1",
// "File2", ...) under the program's registry key, where the framework has always kept it.
class CRecentFileStore final : public IRecentFileStore
{
public:
    QStringList LoadRecentFiles(int maxCount) override;
    void SaveRecentFiles(const QStringList &paths) override;
};
