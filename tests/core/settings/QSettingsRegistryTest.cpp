/*
 * Tests a registry kept in two settings files, one for the user root and one for the machine root.
 * Tests write through one CQSettingsRegistry and often read through a second one opened on the
 * same files, which shows what outlasts the first object. They cover the separation of texts from
 * numbers, strict parsing of hand-written entries, the lifetime of keys, refused names and
 * recovery after a failed write.
 */
#include "core/settings/QSettingsRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/ExpectWarning.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const RegistryRoot kUser = RegistryRoot::CurrentUser;
const RegistryRoot kMachine = RegistryRoot::LocalMachine;
const QString kOptions = u"Software\\Tarrowmere\\quillestra\\9.0\\Options"_s;

class QSettingsRegistryTest : public testing::Test
{
protected:
    QString UserFile() const { return m_folder.filePath(u"user.ini"_s); }
    QString MachineFile() const { return m_folder.filePath(u"machine.ini"_s); }
    // Neither file has to exist beforehand; a test that needs given content writes it before
    // calling this.
    std::unique_ptr<CQSettingsRegistry> Open() const
    {
        return std::make_unique<CQSettingsRegistry>(UserFile(), MachineFile());
    }
    void WriteFile(const QString &path, const QByteArray &content) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(QSettingsRegistryTest, KeepsTextsAndNumbersApartAcrossReopening)
{
    {
        // The inner scope destroys this registry before the next one is opened.
        auto registry = Open();
        EXPECT_TRUE(registry->WriteNumber(kUser, kOptions, u"AutoSaveFileMinutes"_s, 20));
        // The largest 32-bit value must come back whole, neither negative nor cut.
        EXPECT_TRUE(registry->WriteNumber(kUser, kOptions, u"InstallId"_s, 0xFFFFFFFF));
        EXPECT_TRUE(registry->WriteText(kUser, kOptions, u"Digits"_s, u"20"_s));
        // Texts that look like a stored kind must still come back as written.
        EXPECT_TRUE(registry->WriteText(kUser, kOptions, u"LooksNumber"_s, u"dword:00000001"_s));
        EXPECT_TRUE(registry->WriteText(kUser, kOptions, u"LooksText"_s, u"sz:x"_s));
        // These characters have a meaning in INI syntax or lie outside ASCII, so they test the
        // escaping.
        EXPECT_TRUE(registry->WriteText(kUser, kOptions, u"Odd"_s, u"@a, b; c=d \u00e9\u4e2d"_s));
        EXPECT_TRUE(registry->WriteText(kUser, kOptions, u"Empty"_s, QString()));
    }
    auto registry = Open();
    EXPECT_EQ(registry->ReadNumber(kUser, kOptions, u"AutoSaveFileMinutes"_s), 20u);
    EXPECT_EQ(registry->ReadNumber(kUser, kOptions, u"InstallId"_s), 0xFFFFFFFFu);
    // Kinds are not converted: a number asked for as text reads as missing, and so does the text
    // "20" asked for as a number.
    EXPECT_EQ(registry->ReadText(kUser, kOptions, u"AutoSaveFileMinutes"_s), std::nullopt);
    EXPECT_EQ(registry->ReadText(kUser, kOptions, u"Digits"_s), u"20"_s);
    EXPECT_EQ(registry->ReadNumber(kUser, kOptions, u"Digits"_s), std::nullopt);
    EXPECT_EQ(registry->ReadText(kUser, kOptions, u"LooksNumber"_s), u"dword:00000001"_s);
    EXPECT_EQ(registry->ReadNumber(kUser, kOptions, u"LooksNumber"_s), std::nullopt);
    EXPECT_EQ(registry->ReadText(kUser, kOptions, u"LooksText"_s), u"sz:x"_s);
    EXPECT_EQ(registry->ReadText(kUser, kOptions, u"Odd"_s), u"@a, b; c=d \u00e9\u4e2d"_s);
    // An empty text counts as stored and differs from a missing value, which gives nullopt.
    EXPECT_EQ(registry->ReadText(kUser, kOptions, u"Empty"_s), QString());
    EXPECT_EQ(registry->ReadText(kUser, kOptions, u"Missing"_s), std::nullopt);
}

TEST_F(QSettingsRegistryTest, ReadsHandWrittenFileStrictly)
{
    // Spaces in names are percent-encoded and a plain text needs no prefix. A number needs hex
    // digits after "dword:", at most eight of them, so "zz" and the nine digits of 123456789 are
    // rejected. QSettings splits "a,b" into a list, which does not count as a text.
    WriteFile(MachineFile(),
        "[Software]\n"
        "Tarrowmere\\quillestra\\9.0\\Library\\Network%20TimeStamp=dword:0000002a\n"
        "Tarrowmere\\quillestra\\9.0\\Library\\Local%20Path=/srv/library\n"
        "Tarrowmere\\quillestra\\9.0\\Library\\BadNumber=dword:zz\n"
        "Tarrowmere\\quillestra\\9.0\\Library\\LongNumber=dword:123456789\n"
        "Tarrowmere\\quillestra\\9.0\\Library\\List=a,b\n");
    auto registry = Open();
    // Forward slashes name the same key as the backslashes used elsewhere.
    const QString library = u"Software/Tarrowmere/quillestra/9.0/Library"_s;
    EXPECT_EQ(registry->ReadNumber(kMachine, library, u"Network TimeStamp"_s), 42u);
    EXPECT_EQ(registry->ReadText(kMachine, library, u"Local Path"_s), u"/srv/library"_s);
    EXPECT_EQ(registry->ReadNumber(kMachine, library, u"BadNumber"_s), std::nullopt);
    EXPECT_EQ(registry->ReadNumber(kMachine, library, u"LongNumber"_s), std::nullopt);
    EXPECT_EQ(registry->ReadText(kMachine, library, u"List"_s), std::nullopt);
    // The roots do not fall back to each other here; a machine value stays unseen under the user
    // root.
    EXPECT_EQ(registry->ReadText(kUser, library, u"Local Path"_s), std::nullopt);
}

TEST_F(QSettingsRegistryTest, KeyLivesUntilItsValuesAndSubkeysAreGone)
{
    auto registry = Open();
    const QString grid = u"Software\\Tarrowmere\\quillestra\\9.0\\Grid\\Columns"_s;
    EXPECT_FALSE(registry->KeyExists(kUser, grid));
    // Creating a nested key makes its ancestors exist as well, but only under the root it was
    // created in.
    EXPECT_TRUE(registry->CreateKey(kUser, grid));
    EXPECT_TRUE(registry->KeyExists(kUser, grid));
    EXPECT_TRUE(registry->KeyExists(kUser, u"Software/Tarrowmere"_s));
    EXPECT_FALSE(registry->KeyExists(kMachine, grid));

    EXPECT_TRUE(registry->WriteNumber(kUser, kOptions, u"Splash"_s, 0));
    // Deleting a value that is already gone still succeeds. The key outlives its only value, even
    // for a registry opened afterwards.
    EXPECT_TRUE(registry->DeleteValue(kUser, kOptions, u"Splash"_s));
    EXPECT_TRUE(registry->DeleteValue(kUser, kOptions, u"Splash"_s));
    EXPECT_EQ(registry->ReadNumber(kUser, kOptions, u"Splash"_s), std::nullopt);
    EXPECT_TRUE(Open()->KeyExists(kUser, kOptions));
}

TEST_F(QSettingsRegistryTest, DeletingValueKeepsSubkeyOfSameName)
{
    auto registry = Open();
    const QString base = u"Software\\Tarrowmere\\quillestra\\9.0"_s;
    // The value "Options" shares its path with the subkey "Options", so deleting the value must
    // not take the Splash entry stored beneath that path.
    EXPECT_TRUE(registry->WriteText(kUser, base, u"Options"_s, u"value"_s));
    EXPECT_TRUE(registry->WriteNumber(kUser, kOptions, u"Splash"_s, 0));
    EXPECT_TRUE(registry->DeleteValue(kUser, base, u"Options"_s));
    EXPECT_EQ(registry->ReadText(kUser, base, u"Options"_s), std::nullopt);
    EXPECT_EQ(Open()->ReadNumber(kUser, kOptions, u"Splash"_s), 0u);
}

TEST_F(QSettingsRegistryTest, RefusesNamesThatAreNotPlain)
{
    auto registry = Open();
    // An empty name, a lone dot and a name holding either separator are refused by each call, and
    // the refused writes must not leave the key behind.
    for (const QString &name : {QString(), u"."_s, u"a/b"_s, u"a\\b"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(registry->WriteText(kUser, kOptions, name, u"x"_s));
        EXPECT_FALSE(registry->WriteNumber(kUser, kOptions, name, 1));
        EXPECT_FALSE(registry->DeleteValue(kUser, kOptions, name));
        EXPECT_EQ(registry->ReadText(kUser, kOptions, name), std::nullopt);
    }
    EXPECT_FALSE(registry->KeyExists(kUser, kOptions));
}

TEST_F(QSettingsRegistryTest, ReportsFileThatCannotBeWrittenUntilItCanBe)
{
    const QString folder = m_folder.filePath(u"folder"_s);
    // A plain file stands where the folder is needed, so user.ini cannot be created below it,
    // whatever rights the process has.
    WriteFile(folder, "a file where the folder should be");
    CQSettingsRegistry registry(folder + u"/user.ini"_s, MachineFile());
    {
        CExpectWarning warning(u"cannot write the settings file"_s);
        EXPECT_FALSE(registry.WriteNumber(kUser, kOptions, u"Splash"_s, 0));
        EXPECT_FALSE(registry.CreateKey(kUser, u"Software\\Other"_s));
    }

    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkdir(folder));
    // Once the folder exists, this write also saves Splash from the failed attempt: the reopened
    // registry finds both values, so the failed one had been kept in memory.
    EXPECT_TRUE(registry.WriteNumber(kUser, kOptions, u"Welcome"_s, 1));
    CQSettingsRegistry reopened(folder + u"/user.ini"_s, MachineFile());
    EXPECT_EQ(reopened.ReadNumber(kUser, kOptions, u"Welcome"_s), 1u);
    EXPECT_EQ(reopened.ReadNumber(kUser, kOptions, u"Splash"_s), 0u);
}
