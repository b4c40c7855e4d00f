#include "platform/shell/ProgramForFile.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QMimeType>
#include <QSet>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// One group of a desktop-entry style file ("[Desktop Entry]", "[Default Applications]"): key to value.
using SGroup = QHash<QString, QString>;

QHash<QString, SGroup> ReadKeyFile(const QString &path)
{
    QHash<QString, SGroup> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    SGroup *current = nullptr;
    while (!file.atEnd()) {
        // Desktop entry and mimeapps.list files are always UTF-8.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (current && equals > 0)
            current->insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList SplitList(const QString &value)
{
    QStringList items = value.split(u';', Qt::SkipEmptyParts);
    for (QString &item : items)
        item = item.trimmed();
    items.removeAll(QString());
    return items;
}

struct SDesktopEntry
{
    bool usable = false; // an application that is not hidden
    QStringList mimeTypes;
};

// Every desktop entry by its id; an id found in a more important folder hides the same id further on.
// A file in a subfolder has the subfolder's name and a "-" before its own in its id.
QHash<QString, SDesktopEntry> ReadDesktopEntries(const QStringList &applicationFolders, QStringList &order)
{
    QHash<QString, SDesktopEntry> entries;
    for (const QString &folder : applicationFolders) {
        const QDir root(folder);
        QDirIterator files(folder, {u"*.desktop"_s}, QDir::Files, QDirIterator::Subdirectories);
        QStringList found;
        while (files.hasNext())
            found.append(files.next());
        found.sort();
        for (const QString &path : found) {
            const QString id = root.relativeFilePath(path).replace(u'/', u'-');
            if (entries.contains(id))
                continue;
            const SGroup entry = ReadKeyFile(path).value(u"Desktop Entry"_s);
            SDesktopEntry read;
            read.usable = entry.value(u"Type"_s) == u"Application"_s
                && entry.value(u"Hidden"_s).compare(u"true"_s, Qt::CaseInsensitive) != 0;
            read.mimeTypes = SplitList(entry.value(u"MimeType"_s));
            entries.insert(id, read);
            order.append(id);
        }
    }
    return entries;
}

QStringList MimeAppsLists(const SDesktopFolders &folders)
{
    QStringList lists;
    for (const QString &folder : folders.configFolders)
        lists.append(folder + u"/mimeapps.list"_s);
    for (const QString &folder : folders.applicationFolders)
        lists.append(folder + u"/mimeapps.list"_s);
    return lists;
}

QStringList SplitPathList(const QString &value, const QString &fallback)
{
    return (value.isEmpty() ? fallback : value).split(u':', Qt::SkipEmptyParts);
}

// The file of the desktop entry id in the first folder that holds it, directly or in a subfolder (whose
// name and a "-" begin the id); empty when none does.
QString FindDesktopEntryFile(const QString &id, const QStringList &applicationFolders)
{
    if (!id.endsWith(u".desktop"_s) || id.contains(u'/'))
        return {};
    for (const QString &folder : applicationFolders) {
        const QString direct = folder + u'/' + id;
        if (QFileInfo(direct).isFile())
            return direct;
        const QDir root(folder);
        QDirIterator files(folder, {u"*.desktop"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (root.relativeFilePath(path).replace(u'/', u'-') == id)
                return path;
        }
    }
    return {};
}

// The program an Exec value starts: its first word, which may be quoted, with the quotes' escapes
// undone; empty when the value names none.
QString ExecProgram(const QString &exec)
{
    if (!exec.startsWith(u'"')) {
        const auto end = std::find_if(exec.cbegin(), exec.cend(), [](QChar c) { return c.isSpace(); });
        return exec.left(end - exec.cbegin());
    }
    QString program;
    for (qsizetype k = 1; k < exec.size(); ++k) {
        if (exec[k] == u'"')
            return program;
        if (exec[k] == u'\\' && k + 1 < exec.size())
            ++k;
        program += exec[k];
    }
    return {}; // the quote never closes: the entry cannot be run
}

// Whether program is installed as a desktop entry names it: a name found on PATH, or an absolute path.
bool IsInstalledProgram(const QString &program)
{
    if (program.isEmpty())
        return false;
    if (!program.contains(u'/'))
        return !QStandardPaths::findExecutable(program).isEmpty();
    const QFileInfo file(program);
    return file.isAbsolute() && file.isFile() && file.isExecutable();
}

} // namespace

SDesktopFolders GetDesktopFolders()
{
    const QString home = QDir::homePath();
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = home + u"/.config"_s;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = home + u"/.local/share"_s;

    SDesktopFolders folders;
    folders.configFolders.append(configHome);
    folders.configFolders.append(SplitPathList(qEnvironmentVariable("XDG_CONFIG_DIRS"), u"/etc/xdg"_s));
    folders.applicationFolders.append(dataHome + u"/applications"_s);
    for (const QString &data : SplitPathList(qEnvironmentVariable("XDG_DATA_DIRS"), u"/usr/local/share:/usr/share"_s))
        folders.applicationFolders.append(data + u"/applications"_s);
    return folders;
}

QString FindProgramForType(const QString &mimeType, const SDesktopFolders &folders)
{
    if (mimeType.isEmpty())
        return {};
    QSet<QString> types{mimeType};
    const QMimeType known = QMimeDatabase().mimeTypeForName(mimeType);
    if (known.isValid()) {
        types.insert(known.name());
        for (const QString &alias : known.aliases())
            types.insert(alias);
    }

    QStringList order;
    const QHash<QString, SDesktopEntry> entries = ReadDesktopEntries(folders.applicationFolders, order);
    const auto usable = [&entries](const QString &id) { return entries.value(id).usable; };

    // Removals of every list apply; defaults and additions are taken in the lists' order of precedence.
    const QStringList lists = MimeAppsLists(folders);
    QList<QHash<QString, SGroup>> read;
    QSet<QString> removed;
    for (const QString &list : lists) {
        read.append(ReadKeyFile(list));
        const SGroup removals = read.last().value(u"Removed Associations"_s);
        for (const QString &type : types) {
            for (const QString &id : SplitList(removals.value(type)))
                removed.insert(id);
        }
    }
    for (const QString &group : {u"Default Applications"_s, u"Added Associations"_s}) {
        for (const QHash<QString, SGroup> &list : read) {
            for (const QString &type : types) {
                for (const QString &id : SplitList(list.value(group).value(type))) {
                    if (usable(id) && !removed.contains(id))
                        return id;
                }
            }
        }
    }
    for (const QString &id : order) {
        const SDesktopEntry &entry = entries[id];
        if (!entry.usable || removed.contains(id))
            continue;
        for (const QString &type : entry.mimeTypes) {
            if (types.contains(type))
                return id;
        }
    }
    return {};
}

QString FindProgramForFile(const QString &path)
{
    return FindProgramForType(QMimeDatabase().mimeTypeForFile(path).name(), GetDesktopFolders());
}

bool CanStartDesktopEntry(const QString &id, const SDesktopFolders &folders)
{
    const QString path = FindDesktopEntryFile(id, folders.applicationFolders);
    if (path.isEmpty())
        return false;
    const SGroup entry = ReadKeyFile(path).value(u"Desktop Entry"_s);
    if (entry.value(u"Type"_s) != u"Application"_s
        || entry.value(u"Hidden"_s).compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return false;
    const QString tryExec = entry.value(u"TryExec"_s);
    if (!tryExec.isEmpty() && !IsInstalledProgram(tryExec))
        return false;
    return IsInstalledProgram(ExecProgram(entry.value(u"Exec"_s)));
}
