/*
 * Works out what the welcome dialog offers and what its choices mean, without touching a widget.
 * OfferedPaths picks the recent files or the samples, the constructor turns such paths into rows,
 * and RowForKey and OnOk both count in those rows. The dialog's size and its show-at-start choice
 * go through the shared settings store.
 */
#include "app/dialogs/core/WelcomeList.h"

#include <QDir>
#include <QFileInfo>

#include "core/settings/SettingsStore.h"
#include "platform/docview/RecentFileList.h"

using namespace Qt::Literals::StringLiterals;

namespace {

namespace Settings {
    constexpr int WELCOME_DIALOG = 33;
    constexpr int WIDTH = 60;
    constexpr int HEIGHT = 61;
} // namespace Settings

constexpr int KEY_ROWS = 8;

void SetNumber(int id, int value)
{
    GetSettingsStore().SetValue(id, &value, nullptr);
}

} // namespace

QStringList CWelcomeList::FindSamples(const QString &folder, int maxCount)
{
    const QDir dir(folder);
    QStringList samples;
    const QFileInfoList entries = dir.entryInfoList({u"*.qlx"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (samples.size() >= maxCount)
            break;
        samples.append(entry.absoluteFilePath());
    }
    return samples;
}

QStringList CWelcomeList::OfferedPaths(const CRecentFileList &recent, const QString &samplesFolder)
{
    // Empty entries do not count as recent files, so the size of the list alone cannot decide. One
    // non-empty path returns the whole list, empty entries included, and the constructor drops
    // those.
    for (const QString &path : recent.GetPaths()) {
        if (!path.isEmpty())
            return recent.GetPaths();
    }
    return FindSamples(samplesFolder, recent.GetSize());
}

CWelcomeList::CWelcomeList(const QStringList &recentPaths)
{
    for (const QString &path : recentPaths) {
        if (path.isEmpty())
            continue;
        // "/work/a.qlx" becomes the name "a.qlx" in "/work"; the slash itself belongs to neither
        // part.
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash < 0)
            m_rows.push_back({path, path, path});
        else
            m_rows.push_back({path.mid(slash + 1), path.left(slash), path});
    }
}

std::optional<int> CWelcomeList::RowForKey(int key) const
{
    // Key '3' gives row 2, which is refused when the list has only two rows.
    const int row = key - '1';
    if (row < 0 || row >= KEY_ROWS || row >= int(m_rows.size()))
        return std::nullopt;
    return row;
}

CWelcomeList::OkOutcome CWelcomeList::OnOk(bool openExisting, int selectedRow) const
{
    if (!openExisting)
        return OkOutcome::NewAnalysis;
    // A negative row, such as -1, counts as no selection.
    if (selectedRow < 0 || selectedRow >= int(m_rows.size()))
        return OkOutcome::AskForRow;
    return OkOutcome::OpenPath;
}

std::optional<QSize> CWelcomeSize::LoadStored()
{
    CSettingsStore &settings = GetSettingsStore();
    const int width = settings.GetNumber(Settings::WIDTH);
    const int height = settings.GetNumber(Settings::HEIGHT);
    if (width > 0 && height > 0)
        return QSize(width, height);
    return std::nullopt;
}

void CWelcomeSize::Save(const QSize &outerSize) const
{
    if (!m_resized)
        return;
    SetNumber(Settings::WIDTH, outerSize.width());
    SetNumber(Settings::HEIGHT, outerSize.height());
}

void SetWelcomeDialogOn(bool on)
{
    SetNumber(Settings::WELCOME_DIALOG, on ? 1 : 0);
}
