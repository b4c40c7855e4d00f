/*
 * Tests CSettingsStore, which turns a numeric id and an optional index into a registry key, root
 * and value name. A read takes an override for the run first, then the user's value, then the
 * machine's for machine-wide ids, then the built-in default. The fixture's CScopedSettingsStore
 * supplies a store and registry on files of its own and installs them as the global services. The
 * last test forks a process and kills it to check that its left-over folder is cleaned up.
 */
#include "core/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include "core/settings/ScopedSettingsStore.h"
#include "platform/storage/TempFolders.h"
#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const RegistryRoot kUser = RegistryRoot::CurrentUser;
const RegistryRoot kMachine = RegistryRoot::LocalMachine;
const QString kBase = u"Software\\Tarrowmere\\quillestra\\9.0"_s;
const QString kOptions = kBase + u"\\Options"_s;
const QString kLibrary = kBase + u"\\Library"_s;

class SettingsStoreTest : public testing::Test
{
protected:
    CSettingsStore &Store() { return m_settings.Store(); }
    IRegistry &Registry() { return m_settings.Registry(); }

    // It is built anew for each test, so nothing stored by one test reaches another.
    CScopedSettingsStore m_settings;
};

} // namespace

TEST_F(SettingsStoreTest, MapsIdsToKeysAndNames)
{
    // An index of -1 means none. Column widths take the index as it is, giving ColumnWidth7, while
    // language names pad it to two digits, giving Lang03Name, and use 00 without an index. Ids 149
    // and 152 stand for a key itself and so have no value name.
    struct Case
    {
        int id;
        int index;
        QString key;
        RegistryRoot root;
        QString name;
    } const cases[] = {
        {1, -1, kBase, kUser, u"InstallDir"_s},
        {17, -1, kOptions, kUser, u"AutoSaveFileMinutes"_s},
        {100, -1, kLibrary, kMachine, u"Local Path"_s},
        {129, -1, kLibrary, kUser, u"Active Dictionary"_s},
        {132, 7, kBase + u"\\Grid\\Columns"_s, kUser, u"ColumnWidth7"_s},
        {142, 3, kBase + u"\\Spelling\\Languages"_s, kMachine, u"Lang03Name"_s},
        {148, 12, kBase + u"\\Spelling\\Languages"_s, kMachine, u"Lang12CharSet"_s},
        {142, -1, kBase + u"\\Spelling\\Languages"_s, kMachine, u"Lang00Name"_s},
        {137, -1, kBase + u"\\Spelling\\Options"_s, kUser, u"EngineInitialized"_s},
        {149, -1, kBase + u"\\Resources"_s, kMachine, QString()},
        {152, -1, kBase + u"\\Placeholder"_s, kUser, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        QString key;
        RegistryRoot root = kUser;
        EXPECT_TRUE(Store().GetKeyForId(c.id, key, root));
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(root, c.root);
        EXPECT_EQ(Store().GetValueName(c.id, c.index), c.name);
    }
    EXPECT_EQ(CSettingsStore::GetCompanyKey(), u"Tarrowmere"_s);
    EXPECT_EQ(CSettingsStore::GetProfileName(), u"quillestra\\9.0"_s);
}

TEST_F(SettingsStoreTest, ReadsBuiltInDefaults)
{
    // The number is preset to 7, which no case expects, so a default that was never written would
    // show.
    struct Case
    {
        int id;
        int number;
    } const numbers[] = {{2, -1}, {9, 0}, {17, 15}, {38, 0xFFFFFF}, {40, 0xF0CAA6}, {41, 0x8080FF}, {132, -1}};
    for (const Case &c : numbers) {
        SCOPED_TRACE(c.id);
        int number = 7;
        EXPECT_TRUE(Store().GetValue(c.id, &number, nullptr));
        EXPECT_EQ(number, c.number);
    }
    EXPECT_EQ(Store().GetText(26), u"<None>"_s);
    EXPECT_EQ(Store().GetText(72), u"Create"_s);

    // With 8 as the second argument the same ids get other defaults: id 40 gives 0xC0C0C0 here
    // instead of 0xF0CAA6.
    CSettingsStore lowColor(Registry(), 8);
    EXPECT_EQ(lowColor.GetNumber(40), 0xC0C0C0);
    EXPECT_EQ(lowColor.GetNumber(41), 0x0000FF);
    EXPECT_EQ(lowColor.GetNumber(42), 0xC0C0C0);
    EXPECT_EQ(lowColor.GetNumber(43), 0xC0C0FF);
}

TEST_F(SettingsStoreTest, NumberHoldsDefaultEvenWhenDefaultsAreNotWanted)
{
    int minutes = 0;
    // With the last argument false the result tells whether a value is stored, but the number is
    // filled with the default 15 all the same. Callers must go by the result, not by the number.
    EXPECT_FALSE(Store().GetValue(17, &minutes, nullptr, -1, std::nullopt, false));
    EXPECT_EQ(minutes, 15);

    const int twenty = 20;
    EXPECT_TRUE(Store().SetValue(17, &twenty, nullptr));
    EXPECT_TRUE(Store().GetValue(17, &minutes, nullptr, -1, std::nullopt, false));
    EXPECT_EQ(minutes, 20);

    // Two null pointers delete the stored value of this id; its key remains.
    EXPECT_TRUE(Store().SetValue(17, nullptr, nullptr));
    EXPECT_FALSE(Store().GetValue(17, &minutes, nullptr, -1, std::nullopt, false));
    EXPECT_EQ(minutes, 15);
    EXPECT_TRUE(Registry().KeyExists(kUser, kOptions));
}

TEST_F(SettingsStoreTest, TextWithoutDefaultKeepsCallersText)
{
    // Once with no key at all, once with the key made by another value: both read alike.
    for (bool keyExists : {false, true}) {
        SCOPED_TRACE(keyExists);
        if (keyExists) {
            // Writing another value creates the Options key without giving id 64 a value.
            ASSERT_TRUE(Registry().WriteNumber(kUser, kOptions, u"Splash"_s, 0));
        }
        QString folder = u"/previous"_s;
        // Id 64 has no default text, so the call fails and leaves the caller's text alone. Id 26
        // below has one, which replaces the caller's text.
        EXPECT_FALSE(Store().GetValue(64, nullptr, &folder));
        EXPECT_EQ(folder, u"/previous"_s);
        EXPECT_FALSE(Store().GetDefault(64, nullptr, &folder));
        EXPECT_EQ(folder, u"/previous"_s);

        QString text = u"caller"_s;
        EXPECT_TRUE(Store().GetValue(26, nullptr, &text));
        EXPECT_EQ(text, u"<None>"_s);
    }
}

TEST_F(SettingsStoreTest, TextIsCutAtReadLimit)
{
    const QString longText(300, u'x');
    // The write of 300 characters succeeds; reading gives the first 259.
    EXPECT_TRUE(Store().SetValue(107, nullptr, &longText));
    EXPECT_EQ(Store().GetText(107), QString(259, u'x'));
}

TEST_F(SettingsStoreTest, ValueOfOtherKindReadsAsMissing)
{
    // Each id gets a value of the wrong kind, which is passed over in favour of the default. Where
    // the id has no default of the requested kind, GetNumber gives 0 and GetText an empty text.
    ASSERT_TRUE(Registry().WriteNumber(kUser, kOptions, u"UnspecifiedItemText"_s, 5));
    ASSERT_TRUE(Registry().WriteText(kUser, kOptions, u"AutoSaveFileMinutes"_s, u"30"_s));
    EXPECT_EQ(Store().GetText(26), u"<None>"_s);
    EXPECT_EQ(Store().GetNumber(17), 15);
    EXPECT_EQ(Store().GetNumber(26), 0);
    EXPECT_EQ(Store().GetText(17), QString());
}

TEST_F(SettingsStoreTest, UserValueShadowsMachineValue)
{
    ASSERT_TRUE(Registry().WriteText(kMachine, kLibrary, u"Local Path"_s, u"/srv/machine"_s));
    ASSERT_TRUE(Registry().WriteNumber(kMachine, kBase, u"InstallId"_s, 7));
    EXPECT_EQ(Store().GetText(100), u"/srv/machine"_s);

    const QString own = u"/home/me/library"_s;
    // Id 100 belongs to the machine root, yet writing goes to the user root, so the machine's
    // value stays as it was and the user's now hides it.
    EXPECT_TRUE(Store().SetValue(100, nullptr, &own));
    EXPECT_EQ(Registry().ReadText(kUser, kLibrary, u"Local Path"_s), own);
    EXPECT_EQ(Registry().ReadText(kMachine, kLibrary, u"Local Path"_s), u"/srv/machine"_s);
    EXPECT_EQ(Store().GetText(100), own);

    QString text;
    // Naming a root reads from that root, past the user's own value.
    EXPECT_TRUE(Store().GetValue(100, nullptr, &text, -1, kMachine));
    EXPECT_EQ(text, u"/srv/machine"_s);
    int id = 0;
    // Id 2 belongs to the user root, so a machine value is found when that root is named but not
    // by a plain read, which gives the default -1.
    EXPECT_TRUE(Store().GetValue(2, &id, nullptr, -1, kMachine));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(Store().GetNumber(2), -1);
}

TEST_F(SettingsStoreTest, LibraryFolderDefaultsUnderUsersDataFolder)
{
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/quillestra/Library"_s;
    EXPECT_EQ(Store().GetText(100), expected);
    QString text;
    // Unlike a number, a text is not filled with its default when defaults are not wanted.
    EXPECT_FALSE(Store().GetValue(100, nullptr, &text, -1, std::nullopt, false));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(SettingsStoreTest, IndexedValuesUseTheirOwnNames)
{
    ASSERT_TRUE(Registry().WriteText(kMachine, kBase + u"\\Spelling\\Languages"_s, u"Lang03Name"_s, u"English"_s));
    const int width = 120;
    // Each index is a value of its own: storing 7 leaves 6 at its default of -1.
    EXPECT_TRUE(Store().SetValue(132, &width, nullptr, 7));

    EXPECT_EQ(Store().GetText(142, 3), u"English"_s);
    EXPECT_EQ(Store().GetText(142, 2), QString());
    EXPECT_EQ(Registry().ReadNumber(kUser, kBase + u"\\Grid\\Columns"_s, u"ColumnWidth7"_s), 120u);
    EXPECT_EQ(Store().GetNumber(132, 7), 120);
    EXPECT_EQ(Store().GetNumber(132, 6), -1);
}

TEST_F(SettingsStoreTest, KeyIdAnswersWhetherKeyExists)
{
    EXPECT_FALSE(Store().GetValue(4, nullptr, nullptr));
    // For an id that stands for a key, two null pointers create the key when writing and ask
    // whether it exists when reading. For a value id the same write deletes.
    EXPECT_TRUE(Store().SetValue(4, nullptr, nullptr));
    EXPECT_TRUE(Store().GetValue(4, nullptr, nullptr));

    // A machine-wide key counts when either root has it; writing makes the user's.
    EXPECT_FALSE(Store().GetValue(149, nullptr, nullptr));
    ASSERT_TRUE(Registry().CreateKey(kMachine, kBase + u"\\Resources"_s));
    EXPECT_TRUE(Store().GetValue(149, nullptr, nullptr));
    // Naming the user root leaves the machine's key out of the answer.
    EXPECT_FALSE(Store().GetValue(149, nullptr, nullptr, -1, kUser));
    EXPECT_TRUE(Store().SetValue(149, nullptr, nullptr));
    EXPECT_TRUE(RegistryKeyExists(kUser, kBase + u"\\Resources"_s));
}

TEST_F(SettingsStoreTest, OverrideShadowsRegistryUntilCleared)
{
    const QString stored = u"Stored.qvd"_s;
    const QString forRun = u"ForThisRun.qvd"_s;
    EXPECT_TRUE(Store().SetValue(103, nullptr, &stored));
    // The last argument makes this an override for the run, which is not written to the registry.
    EXPECT_TRUE(Store().SetValue(103, nullptr, &forRun, -1, true));
    EXPECT_EQ(Store().GetText(103), forRun);

    const QString later = u"Later.qvd"_s;
    // An ordinary write reaches the registry while the override goes on answering reads.
    EXPECT_TRUE(Store().SetValue(103, nullptr, &later));
    EXPECT_EQ(Store().GetText(103), forRun);

    // An override of the other kind does not answer.
    const int one = 1;
    // The number takes the place of the text override. A text read then finds no override of its
    // kind and reaches the stored "Later.qvd".
    EXPECT_TRUE(Store().SetValue(103, &one, nullptr, -1, true));
    EXPECT_EQ(Store().GetText(103), later);
    int number = 0;
    EXPECT_TRUE(Store().FindOverride(103, &number, nullptr));
    EXPECT_EQ(number, 1);

    // Two null pointers with the override flag remove the override and leave the stored value
    // alone.
    EXPECT_TRUE(Store().SetValue(103, nullptr, nullptr, -1, true));
    EXPECT_FALSE(Store().FindOverride(103, &number, nullptr));
    EXPECT_EQ(Store().GetText(103), later);
}

TEST_F(SettingsStoreTest, AStoredChoiceForTheRunReplacesTheRunsOverride)
{
    const QString forRun = u"ForThisRun.qvd"_s;
    const QString chosen = u"Chosen.qvd"_s;
    QString read;
    EXPECT_TRUE(Store().SetValue(103, nullptr, &forRun, -1, true));
    // The choice is stored and the earlier override dropped, so the new text is read from the
    // registry and FindOverride finds nothing.
    EXPECT_TRUE(Store().SetValueForRunAndStore(103, nullptr, &chosen));
    EXPECT_EQ(Store().GetText(103), chosen);
    EXPECT_FALSE(Store().FindOverride(103, nullptr, &read));
    EXPECT_EQ(Registry().ReadText(kUser, kLibrary, u"Active Dictionary"_s), std::optional(chosen));

    // A run that keeps the user's settings as they were still takes the choice for itself.
    const QString later = u"Later.qvd"_s;
    // While writes are kept in memory the registry still holds "Chosen.qvd", but the run reads
    // "Later.qvd", and goes on doing so after the mode is switched off.
    Store().KeepWritesInMemory(true);
    EXPECT_TRUE(Store().SetValueForRunAndStore(103, nullptr, &later));
    Store().KeepWritesInMemory(false);
    EXPECT_EQ(Store().GetText(103), later);
    EXPECT_EQ(Registry().ReadText(kUser, kLibrary, u"Active Dictionary"_s), std::optional(chosen));
}

TEST_F(SettingsStoreTest, UndefinedIdsReadAndWriteNothing)
{
    for (int id : {0, -1, 83, 134, 150, 151, 154, 1000}) {
        SCOPED_TRACE(id);
        // Both outputs are preset so that the checks below catch any call that writes to them for
        // an undefined id.
        int number = 5;
        QString text = u"kept"_s;
        EXPECT_FALSE(Store().GetValue(id, &number, &text));
        EXPECT_FALSE(Store().GetValue(id, nullptr, nullptr));
        EXPECT_FALSE(Store().GetDefault(id, &number, &text));
        EXPECT_FALSE(Store().SetValue(id, &number, nullptr));
        EXPECT_FALSE(Store().SetValue(id, nullptr, &text, -1, true));
        EXPECT_FALSE(Store().FindOverride(id, &number, &text));
        EXPECT_EQ(number, 5);
        EXPECT_EQ(text, u"kept"_s);
        EXPECT_TRUE(Store().GetValueName(id).isEmpty());
    }
    // The file would exist if one of the refused writes had reached the registry.
    EXPECT_FALSE(QFile::exists(m_settings.UserFile()));

    // Gaps inside a key's range still name that key; ids outside every range name none.
    QString key;
    RegistryRoot root = kMachine;
    EXPECT_TRUE(Store().GetKeyForId(83, key, root));
    EXPECT_EQ(key, kOptions);
    EXPECT_FALSE(Store().GetKeyForId(134, key, root));
    EXPECT_FALSE(Store().GetKeyForId(154, key, root));
}

TEST_F(SettingsStoreTest, ReportsWriteThatCannotBeStored)
{
    // The user file is made a plain file and then used as a folder in the path below, so the
    // registry cannot create its own file there.
    QFile plain(m_settings.UserFile());
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    CQSettingsRegistry registry(m_settings.UserFile() + u"/user.ini"_s, m_settings.MachineFile());
    CSettingsStore store(registry);
    CExpectWarning warning(u"cannot write the settings file"_s);
    const int zero = 0;
    EXPECT_FALSE(store.SetValue(34, &zero, nullptr));
    // An override needs no file, so it succeeds where the stored write has just failed.
    EXPECT_TRUE(store.SetValue(34, &zero, nullptr, -1, true));
    EXPECT_EQ(store.GetNumber(34), 0);
}

TEST_F(SettingsStoreTest, ServicesAreTheInstalledOnes)
{
    // Addresses are compared because the global functions must return the very objects of the
    // fixture, not equal ones.
    EXPECT_EQ(&GetSettingsStore(), &Store());
    EXPECT_EQ(&GetRegistry(), &Registry());
    {
        // A nested scope installs its own store, and its destruction brings the outer one back.
        CScopedSettingsStore inner;
        EXPECT_EQ(&GetSettingsStore(), &inner.Store());
    }
    EXPECT_EQ(&GetSettingsStore(), &Store());
}

// A tool killed part way (a test, the sample writer) leaves its settings folder with the program's
// mark; the next start removes it, while the folder of a run that goes on stays.
TEST(ScopedSettingsStore, FolderOfAKilledRunGoesAtTheNextStart)
{
    QTemporaryDir temp;
    const QByteArray previous = qgetenv("TMPDIR");
    // This must come before the first store is made, so that both settings folders land in the
    // private folder and the counts below see nothing else.
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    // A null result means the variable was unset, which differs from empty, so it is unset again.
    // The guard is declared before the live store and therefore runs after that store is
    // destroyed.
    const auto restore = qScopeGuard([&previous] {
        if (previous.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previous);
    });
    const CScopedSettingsStore live;

    // The pipe lets the parent wait until the child has made its folder and written to it; killing
    // it earlier could leave nothing to clean up.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CScopedSettingsStore killed;
        const int value = 1;
        // The child is a copy of the test process, so a failed check there would not reach the
        // parent's results. It sends its outcome as one byte instead.
        const char answer = killed.Store().SetValue(30, &value, nullptr) ? '1' : '0';
        (void)!write(ready[1], &answer, 1);
        pause(); // killed here, in the middle of its work
        // Should a signal handler end the pause, this leaves without running destructors and keeps
        // the child from going on with the parent's part of the test.
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    close(ready[1]);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting reaps the child, so its process is gone before the cleanup looks at its folder.
    waitpid(child, &status, 0);
    // Checked after the kill and the wait, so that a failure does not leave a paused child behind.
    ASSERT_EQ(answer, '1');

    const QString liveFolder = QFileInfo(live.UserFile()).absolutePath();
    // One folder belongs to the live store and one to the killed child. The cleanup must remove
    // exactly one, and the name left over must be the live store's.
    ASSERT_EQ(QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
    EXPECT_EQ(RemoveAbandonedTempFolders(temp.path()), 1);
    EXPECT_EQ(
        QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QFileInfo(liveFolder).fileName()});
}
