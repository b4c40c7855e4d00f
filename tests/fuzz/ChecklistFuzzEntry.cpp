#include "tests/fuzz/ChecklistFuzzEntry.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

#include "core/services/ScriptedPrompt.h"
#include "core/settings/ScopedSettingsStore.h"
#include "library/DynamicChecklist.h"
#include "library/LibraryPaths.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace ChecklistLists;

// The checklist reads every value through a buffer of this many characters, terminator included.
constexpr qsizetype VALUE_LIMIT = 511;
// Attribute texts handed out are cut the same way, to a buffer of 2,048 characters.
constexpr qsizetype ATTRIBUTE_LIMIT = 2047;

const QString CHECKLIST_NAME = u"fuzz.qvd"_s;

struct SLoadOptions
{
    bool legacyProcessNames;
    bool legacyNames;
    bool userTasksNamedTasks;
};

// Current section names, then those of the oldest process dictionaries (robots with detail sections).
const SLoadOptions kLoadOptions[] = {{false, false, false}, {true, false, true}};

// What a load read: per list, one line per item and per sub-item in list order, in the form the save
// writes.
struct SReadLists
{
    std::array<QStringList, COUNT> lines;
    // Whether every text the save writes of a list reads back as it is. An INI value loses its outer
    // blanks and one pair of enclosing quotes, a line break becomes a blank, and a value is cut at 511
    // characters: such texts (which only a hand-edited or damaged file holds) need not survive.
    std::array<bool, COUNT> storable;
    int entries = 0;

    SReadLists() { storable.fill(true); }
    bool AllStorable() const
    {
        return std::all_of(storable.begin(), storable.end(), [](bool s) { return s; });
    }
    // The users' task lists are read from sections named after the users.
    bool ReadsBackAsIs(int list) const { return storable[size_t(list)] && (list != TASKS || storable[USERS]); }
};

bool IsEncodedList(int list)
{
    return list == HAZARDS || list == SUB_PROCESSES;
}

bool IsCategoryList(int list)
{
    return list == HAZARDS || list == RISK_REDUCTION || list == OPPORTUNITIES || list == SAFETY_FUNCTIONS;
}

bool IsIniBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool ReadsBackAsIs(const QString &value)
{
    if (value.isEmpty() || value.size() > VALUE_LIMIT || IsIniBlank(value.front()) || IsIniBlank(value.back()))
        return false;
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return false;
    return !value.contains(u'\n') && !value.contains(u'\r') && !value.contains(QChar(0));
}

// An encoded value parses back to the same name and attributes, whatever the file can hold.
void CheckEncodingRoundTrip(int list, const CChecklistSubItem &sub, const QString &encoded)
{
    CDynamicChecklist scratch;
    const int item = scratch.AddItem(list, QString(), false);
    FUZZ_CHECK(scratch.ParseSubItemValue(list, item, encoded) == 0);
    const CChecklistSubItem &parsed = scratch.GetItemAt(list, item)->SubItems().At(0);
    FUZZ_CHECK(parsed.GetName() == sub.GetName());
    FUZZ_CHECK(parsed.GetAttributes() == sub.GetAttributes());
}

void ReadSubItems(const CDynamicChecklist &checklist, int list, int itemIndex, SReadLists &read)
{
    const CChecklistItem &item = *checklist.GetItemAt(list, itemIndex);
    int index = -1;
    int count = 0;
    QString name;
    quint8 temporary = 0xFF;
    quint8 marked = 0xFF;
    while (checklist.GetNext(list, index, item.GetName(), name, &temporary, 0, 0, &marked)) {
        FUZZ_CHECK(index == count++);
        FUZZ_CHECK(temporary == 0 && marked == 0);
        const CChecklistSubItem &sub = item.SubItems().At(index);
        FUZZ_CHECK(name == sub.GetName());
        // Names are unique within their item, so each finds itself.
        FUZZ_CHECK(checklist.FindSubItem(list, item.GetName(), name) == index);
        FUZZ_CHECK(checklist.GetSubItemFlags(list, item.GetName(), name, nullptr, nullptr) == index + 1);
        for (const auto &[attribute, text] : sub.GetAttributes()) {
            QString value;
            FUZZ_CHECK(checklist.GetSubItemAttributeAt(list, item.GetName(), index, attribute, value));
            FUZZ_CHECK(value == text.left(ATTRIBUTE_LIMIT));
        }
        if (!IsEncodedList(list))
            FUZZ_CHECK(sub.GetAttributes().empty()); // plain lists store names only

        const QString line = IsEncodedList(list) ? checklist.FormatSubItemValue(list, itemIndex, index) : name;
        if (IsEncodedList(list))
            CheckEncodingRoundTrip(list, sub, line);
        read.storable[size_t(list)] = read.storable[size_t(list)] && ReadsBackAsIs(line);
        read.lines[size_t(list)].append(u"  "_s + line);
        ++read.entries;
    }
    FUZZ_CHECK(count == item.SubItems().Count());
    FUZZ_CHECK(index == count);
}

SReadLists ReadLists(const CDynamicChecklist &checklist)
{
    SReadLists read;
    for (int list = 0; list < COUNT; ++list) {
        int index = -1;
        int count = 0;
        QString name;
        quint8 temporary = 0xFF;
        quint8 marked = 0xFF;
        while (checklist.NextItemByMask(list, index, name, &temporary, 0, 0, &marked)) {
            FUZZ_CHECK(index == count++);
            FUZZ_CHECK(temporary == 0 && marked == 0);
            FUZZ_CHECK(checklist.GetItemAt(list, index)->GetName() == name);
            FUZZ_CHECK(checklist.FindItem(list, name) == index);
            FUZZ_CHECK(checklist.GetItemFlags(list, name, nullptr, nullptr) == index + 1);
            if (IsCategoryList(list))
                read.storable[size_t(list)] = read.storable[size_t(list)] && ReadsBackAsIs(name);
            read.lines[size_t(list)].append(u"item "_s + name);
            ReadSubItems(checklist, list, index, read);
        }
        FUZZ_CHECK(count == checklist.GetItemCount(list));
        FUZZ_CHECK(checklist.GetItemAt(list, count) == nullptr);
    }
    return read;
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray WithLfEnds(QByteArray bytes)
{
    return bytes.replace("\r\n", "\n");
}

void WriteFileBytes(const QString &path, const char *data, std::size_t size)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(data, qint64(size)) == qint64(size));
}

void MarkAllChanged(CDynamicChecklist &checklist)
{
    for (int list = 0; list < COUNT; ++list)
        checklist.NotifyChange(ChecklistChange::ADDED, list, false, false);
}

// Loads the active checklist of the library with these options, as the program does for a process
// analysis, and checks the load's own promises.
void LoadActive(CDynamicChecklist &checklist, const SLoadOptions &options)
{
    FUZZ_CHECK(checklist.Load(3,
        QString(),
        ChecklistParts::ALL,
        options.legacyProcessNames,
        options.legacyNames,
        options.userTasksNamedTasks));
    FUZZ_CHECK(checklist.IsLoaded());
    FUZZ_CHECK(!checklist.GetFilePath().isEmpty());
    FUZZ_CHECK(checklist.IsReadOnly() || !checklist.IsLocked());
}

// Saves every list; a save that fails says why and keeps the changes for a later try.
bool SaveAll(CDynamicChecklist &checklist)
{
    MarkAllChanged(checklist);
    QString reason;
    if (checklist.Save(&reason)) {
        FUZZ_CHECK(!checklist.HasChanges());
        return true;
    }
    FUZZ_CHECK(!reason.isEmpty());
    FUZZ_CHECK(checklist.HasChanges());
    checklist.ClearChangeBit(-1); // nothing for the destructor to try again
    return false;
}

int ReadSaveAndReload(const QString &path, const char *data, std::size_t size, const SLoadOptions &options)
{
    WriteFileBytes(path, data, size);
    CDynamicChecklist checklist;
    LoadActive(checklist, options);
    const SReadLists read = ReadLists(checklist);
    if (!SaveAll(checklist))
        return read.entries;

    CDynamicChecklist reloaded;
    LoadActive(reloaded, options);
    const SReadLists reread = ReadLists(reloaded);
    for (int list = 0; list < COUNT; ++list)
        FUZZ_CHECK(!read.ReadsBackAsIs(list) || reread.lines[size_t(list)] == read.lines[size_t(list)]);

    // Once saved, the file holds the lists in the form the save writes: saving them again changes
    // nothing but, where the first save removed the file's first line, the line ends of new lines.
    const QByteArray saved = WithLfEnds(FileBytes(path));
    FUZZ_CHECK(SaveAll(reloaded));
    FUZZ_CHECK(!read.AllStorable() || WithLfEnds(FileBytes(path)) == saved);
    return read.entries;
}

} // namespace

bool FuzzChecklistFile(const char *data, std::size_t size)
{
    // Settings and prompts of this input only; the library folder is set as the user would set it.
    CScopedSettingsStore settings;
    CScopedScriptedPrompt prompt;
    const QString library = FuzzScratchFolder() + u"/library"_s;
    FUZZ_CHECK(QDir().mkpath(library));
    settings.Store().SetValue(LibrarySettings::LOCAL_PATH, nullptr, &library);
    settings.Store().SetValue(LibrarySettings::ACTIVE_DICTIONARY, nullptr, &CHECKLIST_NAME);
    ReloadLibraryFolder();
    const QString path = library + u'/' + CHECKLIST_NAME;

    int entries = 0;
    for (const SLoadOptions &options : kLoadOptions)
        entries += ReadSaveAndReload(path, data, size, options);
    // The library's checks of the active checklist find it and ask nobody anything.
    FUZZ_CHECK(CDynamicChecklist().SettleActiveChecklist(library));
    FUZZ_CHECK(prompt->GetShown().isEmpty());
    return entries > 0;
}
