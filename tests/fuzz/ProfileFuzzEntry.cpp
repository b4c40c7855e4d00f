/*
 * Loads an input as a profile file, edits it through CProfileFile, saves it and compares a fresh
 * load with the values read before the edit. ReadValues takes that snapshot and holds the
 * profile's ways of reading a value against each other as it goes. A second pass writes one
 * section back from its own lines and expects the values read just before to stay as they were.
 */
#include "tests/fuzz/ProfileFuzzEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/profile/ProfileFile.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Enough to reach every kind of line without making each run slow.
constexpr qsizetype MAX_SECTIONS = 16;
// With MAX_SECTIONS this caps a snapshot at 16 * 16 = 256 values; keys past either limit are not
// compared.
constexpr qsizetype MAX_KEYS = 16;

struct KeyValue
{
    QString section;
    QString key;
    // Empty when Value finds nothing for a listed key, which compares as different from a value
    // that is an empty string.
    std::optional<QString> value;
};

// Listed names come trimmed; only case is left to ignore. (A non-breaking space is part of a name.)
bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QList<KeyValue> ReadValues(const CProfileFile &profile)
{
    QList<KeyValue> values;
    for (const QString &section : profile.SectionNames().mid(0, MAX_SECTIONS)) {
        FUZZ_CHECK(profile.HasSection(section));
        profile.SectionLines(section);
        for (const QString &key : profile.KeyNames(section).mid(0, MAX_KEYS)) {
            const std::optional<QString> value = profile.Value(section, key);
            // The default may stand in only for a missing value: a key whose value is an empty
            // string must give that, not "-".
            FUZZ_CHECK(profile.GetString(section, key, u"-"_s, CProfileFile::NoLimit) == value.value_or(u"-"_s));
            // A limit of 4 must give 3 characters at most, one fewer than the limit.
            FUZZ_CHECK(profile.GetString(section, key, {}, 4).size() <= 3);
            profile.GetInt(section, key, 7);
            values.append({section, key, value});
        }
    }
    return values;
}

} // namespace

bool FuzzProfileFile(const char *data, std::size_t size)
{
    const QString path = WriteFuzzScratchFile(u"profile.ini"_s, data, size);
    CProfileFile profile;
    FUZZ_CHECK(profile.Load(path));
    const QList<KeyValue> before = ReadValues(profile);

    // One existing key is changed and the one after it deleted; a new section gets a new key.
    const QString newSection = u"Fuzz Section"_s;
    const QString newKey = u"Fuzz Key"_s;
    std::optional<KeyValue> changed;
    std::optional<KeyValue> deleted;
    // Entries of the new section are left out of the comparison below, so an edit made there would
    // go unchecked.
    if (!before.isEmpty() && !SameName(before[0].section, newSection)) {
        // A refused write leaves changed empty, and the key is then expected to keep its old
        // value.
        if (profile.WriteString(before[0].section, before[0].key, u"changed"_s))
            changed = before[0];
        // The second entry may belong to the next section, or repeat the first key in another
        // case; deleting such a repeat could remove the key just changed.
        if (before.size() > 1 && SameName(before[1].section, before[0].section)
            && !SameName(before[1].key, before[0].key)) {
            deleted = before[1];
            profile.DeleteKey(deleted->section, deleted->key);
        }
    }
    FUZZ_CHECK(profile.WriteString(newSection, newKey, u"new"_s));
    FUZZ_CHECK(profile.Save());

    CProfileFile reread;
    FUZZ_CHECK(reread.Load(path));
    FUZZ_CHECK(reread.Value(newSection, newKey) == u"new"_s);
    for (const KeyValue &entry : before) {
        const std::optional<QString> value = reread.Value(entry.section, entry.key);
        if (SameName(entry.section, newSection))
            continue;
        // Matched by name and not by position, so a repeat of the changed key later in the
        // snapshot is also expected to read as changed.
        if (changed && SameName(entry.section, changed->section) && SameName(entry.key, changed->key))
            FUZZ_CHECK(value == u"changed"_s);
        else if (deleted && SameName(entry.section, deleted->section) && SameName(entry.key, deleted->key))
            FUZZ_CHECK(!value);
        else
            FUZZ_CHECK(value == entry.value);
    }

    // A section written back from its own lines reads as it did, once saved and loaded again.
    const QList<KeyValue> saved = ReadValues(reread);
    // The last section in the snapshot that listed a key, or the new section when the snapshot is
    // empty.
    const QString rewrittenSection = saved.isEmpty() ? newSection : saved.back().section;
    if (reread.WriteSection(rewrittenSection, reread.SectionLines(rewrittenSection))) {
        FUZZ_CHECK(reread.Save());
        CProfileFile rewritten;
        FUZZ_CHECK(rewritten.Load(path));
        for (const KeyValue &entry : saved)
            FUZZ_CHECK(rewritten.Value(entry.section, entry.key) == entry.value);
    }
    return !before.isEmpty();
}
