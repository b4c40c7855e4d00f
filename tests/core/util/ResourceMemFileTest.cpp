/*
 * Opens compiled-in resources as read-only memory files and compares them with the fixture files
 * they were built from. The fixtures are read from disk, so the expected bytes don't pass through
 * the resource system. Further tests cover failed lookups, which throw from the constructor, and
 * the state after closing.
 */
#include "core/util/ResourceMemFile.h"

#include <QFile>
#include <QResource>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

// The FILE resources come from tests/fixtures/core/util/resource-files, compiled into this test only.

namespace {

// Returns an empty array if the fixture can't be read; the caller must rule that out, or two empty
// results would compare as equal.
QByteArray FixtureBytes(const QString &name)
{
    QFile file(QStringLiteral(QUILL_FIXTURES_DIR "/core/util/resource-files/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ResourceMemFile, ReadsExactlyTheResourceBytes)
{
    struct Case
    {
        const char *label;
        QString fixture;
        // A function rather than an open file, so that each resource is opened inside the loop,
        // where a failure carries the label of its row.
        std::function<std::unique_ptr<CResourceMemFile>()> open;
    } const cases[] = {
        {"by id", u"9001"_s, [] { return std::make_unique<CResourceMemFile>(9001u); }},
        {"by name in another case",
            u"Advice.rtf"_s,
            [] { return std::make_unique<CResourceMemFile>(u"ADVICE.rtf"_s); }},
        {"compressed", u"Repeated.txt"_s, [] { return std::make_unique<CResourceMemFile>(u"Repeated.txt"_s); }},
    };
    // Whether a resource is compressed is settled when it is built. These checks make sure that
    // the table really covers both kinds.
    ASSERT_NE(QResource(u":/files/Repeated.txt"_s).compressionAlgorithm(), QResource::NoCompression);
    ASSERT_EQ(QResource(u":/files/9001"_s).compressionAlgorithm(), QResource::NoCompression);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray expected = FixtureBytes(c.fixture);
        ASSERT_FALSE(expected.isEmpty());
        const std::unique_ptr<CResourceMemFile> file = c.open();
        EXPECT_TRUE(file->isReadable());
        EXPECT_EQ(file->size(), expected.size());
        EXPECT_EQ(file->readAll(), expected);
        EXPECT_TRUE(file->atEnd());
        // Goes back from the end, so the next read must return bytes 3 to 6 and not the start of
        // the data.
        ASSERT_TRUE(file->seek(3));
        EXPECT_EQ(file->read(4), expected.mid(3, 4));
    }
}

TEST(ResourceMemFile, MissingResourceThrows)
{
    // A name that climbs out of the resource folder fails like an unknown one, and the exception
    // carries the name just as it was requested.
    for (const QString &name : {u"Missing.rtf"_s, u"../strings/test.txt"_s}) {
        try {
            CResourceMemFile file(name);
            ADD_FAILURE() << "no exception for " << name.toStdString();
        } catch (const CResourceException &e) {
            EXPECT_EQ(e.GetName(), name);
        }
    }
    EXPECT_THROW(CResourceMemFile(9002u), CResourceException);
    // Id 0 is no lookup at all: it gives a closed file instead of an exception.
    EXPECT_FALSE(CResourceMemFile(0u).isOpen());
}

TEST(ResourceMemFile, CloseDetachesAndWritesFail)
{
    CResourceMemFile file(9001u);
    file.SetFilePath(u"9001"_s);
    EXPECT_EQ(file.write("x"), -1);
    // Moves the position off 0, as otherwise the check of pos() after closing would prove nothing.
    file.read(2);
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(file.pos(), 0);
    EXPECT_EQ(file.GetFilePath(), u"9001"_s);
}
