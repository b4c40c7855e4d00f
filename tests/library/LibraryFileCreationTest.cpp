/*
 * Covers the making of new checklist files and the reading and writing of single values in the
 * library configuration. The creation tests build a checklist in the fixture's library folder,
 * with or without an existing one as source, and read the result back through the profile
 * functions or as raw bytes. The configuration test takes one section through defaults, writing,
 * time stamps and deletion, each step relying on the values left by the one before.
 */
#include "library/LibraryFileCreation.h"

#include <QFile>

#include <gtest/gtest.h>

#include "library/LibraryConfig.h"
#include "platform/profile/Profile.h"
#include "tests/library/LibraryTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using LibraryFileCreation = LibraryTest;

// A missing key reads as an empty string, so comparing with a non-empty text also proves that the
// key was written.
QString Read(const QString &path, const QString &section, const QString &key)
{
    return ReadProfileString(path, section, key, QString(), 512);
}

} // namespace

TEST_F(LibraryFileCreation, SeedsOnlyTheListsAskedFor)
{
    CopyFixture(u"current.qvd"_s);
    // Flags that are not set here stay off; the absent sections checked at the end stand for them.
    SChecklistSeed seed;
    seed.users = true;
    seed.tasks = true;
    seed.hazards = true;
    QString reason;
    ASSERT_TRUE(CreateChecklistFile(u"Plant"_s, u"New plant\nsecond line"_s, u"current"_s, seed, &reason))
        << reason.toStdString();

    const QString path = LibraryFile(u"Plant.qvd"_s);
    // The line break became a blank: a profile value ends with its line, so the second line would
    // otherwise be lost or read as a separate entry.
    EXPECT_EQ(Read(path, u"General"_s, u"Description"_s), u"New plant second line"_s);
    EXPECT_EQ(Read(path, u"Users"_s, u"User2"_s), u"Maintenance|Technician"_s);
    EXPECT_EQ(Read(path, u"Operator\\Tasks"_s, u"Task2"_s), u"Load parts"_s);
    EXPECT_EQ(Read(path, u"Tasks"_s, u"Task1"_s), u"Start up"_s);
    EXPECT_EQ(Read(path, u"HazardCategory1"_s, u"Hazard2"_s), u"A||B|description=x||y"_s);
    const QStringList sections = ReadProfileSectionNames(path, 4096).items;
    EXPECT_FALSE(sections.contains(u"SubProcesses"_s));
    EXPECT_FALSE(sections.contains(u"SolutionCategory1"_s));
    EXPECT_FALSE(sections.contains(u"SafetyFunctionCategory1"_s));
}

TEST_F(LibraryFileCreation, WithoutSourceWritesOnlyTheDescription)
{
    // A full path is accepted as well as a bare name. With no source the file holds the
    // description alone.
    ASSERT_TRUE(CreateChecklistFile(LibraryFile(u"Empty.qvd"_s), u"Nothing yet"_s, QString(), {}));
    EXPECT_EQ(ReadFile(u"Empty.qvd"_s), Crlf("[General]\nDescription=Nothing yet\n"));
    QString reason;
    EXPECT_FALSE(CreateChecklistFile(u".hidden"_s, u"x"_s, QString(), {}, &reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(LibraryFileCreation, LibConfigValuesReadWriteAndDelete)
{
    // Nothing is stored yet: the text read returns the given default and the number read returns
    // 0.
    EXPECT_EQ(ReadLibConfigValue(u"Shared Library"_s, u"AutoCheck"_s, u"1"_s), u"1"_s);
    EXPECT_EQ(ReadLibConfigNumber(u"Shared Library"_s, u"Enabled"_s), 0u);

    ASSERT_TRUE(WriteLibConfigNumber(u"Shared Library"_s, u"Enabled"_s, 1));
    // Time 0 has no date to show, so the text in brackets is "None".
    ASSERT_TRUE(WriteLibConfigTimeStamp(u"Shared Library"_s, u"Notified"_s, 0));
    EXPECT_EQ(ReadLibConfigNumber(u"Shared Library"_s, u"Enabled"_s), 1u);
    EXPECT_EQ(ReadLibConfigValue(u"Shared Library"_s, u"Notified"_s), u"0 (None)"_s);

    ASSERT_TRUE(WriteLibConfigTimeStamp(u"Shared Library"_s, u"Updated"_s, 1700000000));
    EXPECT_TRUE(ReadLibConfigValue(u"Shared Library"_s, u"Updated"_s).startsWith(u"1700000000 ("_s));
    // The stamp is stored as the number followed by a readable text in brackets. Reading it as a
    // number takes the leading digits and drops the rest.
    EXPECT_EQ(ReadLibConfigNumber(u"Shared Library"_s, u"Updated"_s), 1700000000u);

    QFile::setPermissions(GetLibConfigPath(), QFile::ReadOwner);
    // A null value deletes the key, so the read that follows falls back to the default "none".
    ASSERT_TRUE(WriteLibConfigValue(u"Shared Library"_s, u"Enabled"_s, QString())) << "made writable first";
    EXPECT_EQ(ReadLibConfigValue(u"Shared Library"_s, u"Enabled"_s, u"none"_s), u"none"_s);
}
