/*
 * Feeds cut-off, malformed and oversized byte streams to a loading archive and checks the cause
 * carried by the exception that comes out. Small helpers build node records by hand, and
 * CauseOfReading turns a whole read into one cause, with none standing for a stream read to its
 * end. Two tests also compare the number of live nodes before and after, so an object abandoned
 * halfway through a read shows up as a leak. The rest covers counts, archives used in the wrong
 * direction, a write that fails on closing and the file name an exception carries.
 */
#include "platform/archive/Archive.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "tests/platform/archive/ArchiveTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// A device that cannot tell its size, like a pipe: the archive must not trust counts up front.
class CSequentialDevice final : public QIODevice
{
public:
    explicit CSequentialDevice(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    // Hands out at most what is left: with 100 bytes held and 30 served, a request for 4096 gets
    // 70. Once all are served n is 0 and the copy moves nothing.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_bytes.size() - m_pos);
        std::memcpy(data, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_pos = 0;
};

// Reads objects until the archive reports its end and returns the cause of the first archive
// exception. The result of TakeObject is dropped at once, so an object handed over dies inside the
// loop and is not counted as live afterwards. Other exceptions, such as a failed allocation, pass
// through and fail the calling test.
CArchiveException::Cause CauseOfReading(QIODevice &device, const CRuntimeClass *required = RUNTIME_CLASS(CTestNode))
{
    try {
        CArchive ar(&device, CArchive::load);
        while (!ar.AtEnd())
            ar.TakeObject(ar.ReadObject(required));
    } catch (const CArchiveException &e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// A QBuffer knows its size, so lengths and counts read through this overload can be compared with
// the bytes left, which CSequentialDevice does not allow.
CArchiveException::Cause CauseOfReading(
    const QByteArray &bytes, const CRuntimeClass *required = RUNTIME_CLASS(CTestNode))
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return CauseOfReading(buffer, required);
}

QByteArray NodeRecord()
{
    // Three little-endian words, the new-class tag 0xFFFF, schema 2 and name length 9, then the
    // name without a terminator.
    return Hex("ffff 0200 0900") + "CTestNode";
}

// Builds a chain of depth nodes, each with an empty name, value 0 and the next node as its one
// child. The first carries the class record, the later ones refer to it by tag 0x8001. Depth 4
// gives the first node, two from the loop and the childless last one; depth must be at least 2, as
// the first and last are added regardless.
QByteArray NestedNodes(int depth)
{
    QByteArray bytes = NodeRecord() + Hex("00 00000000 0100");
    for (int i = 1; i < depth - 1; ++i)
        bytes += Hex("0180 00 00000000 0100");
    return bytes + Hex("0180 00 00000000 0000");
}

} // namespace

TEST(ArchiveErrors, EveryTruncationIsEndOfFileAndLeaksNothing)
{
    CTestNode root(u"root"_s, 1);
    CTestNode *child = root.AddChild(std::make_unique<CTestDerivedNode>());
    // 300 characters need the longer length prefix, ff 2c01, so some cuts fall inside that prefix
    // and others inside a long text.
    child->m_name = QString(300, u'n');
    child->AddChild(std::make_unique<CTestNode>(u"leaf"_s));
    const QByteArray bytes = StoreBytes([&](CArchive &ar) {
        ar.WriteObject(&root);
        ar.WriteObject(child);
    });
    ASSERT_EQ(CauseOfReading(bytes), CArchiveException::none);

    const int liveBefore = CTestNode::s_live;
    // Starts at 1 because an empty stream is at its end before anything is read and would give
    // none.
    for (qsizetype n = 1; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        const CArchiveException::Cause cause = CauseOfReading(bytes.left(n));
        // Cut right after the root the stream is complete; anywhere else it ends inside something.
        if (n != bytes.size() - 2) {
            EXPECT_EQ(cause, CArchiveException::endOfFile);
        }
        ASSERT_EQ(CTestNode::s_live, liveBefore);
    }
}

TEST(ArchiveErrors, MalformedReferencesRaiseTheirCause)
{
    // The class record takes index 1 and the node index 2; the reference cases below depend on
    // these numbers.
    const QByteArray node = NodeRecord() + Hex("00 00000000 0000");
    const QByteArray fixed = Hex("ffff 0100 0a00") + "CTestFixed" + Hex("00");
    // References are little-endian words whose top bit marks a class: 0180 is class 1, 0500 is
    // object 5. After ff7f a 32-bit index follows, with the class mark in its own top bit. The
    // wide text claims 0x80000000 characters, which at two bytes each is 0x100000000 bytes and no
    // longer fits in 32 bits.
    struct Case
    {
        const char *label;
        QByteArray bytes;
        CArchiveException::Cause cause;
    } const cases[] = {
        {"unknown_class", Hex("ffff 0000 0500") + "CNope", CArchiveException::badClass},
        {"name_of_64_characters", Hex("ffff 0000 4000") + QByteArray(64, 'C'), CArchiveException::badClass},
        {"name_of_63_characters", Hex("ffff 0000 3f00") + QByteArray(63, 'C'), CArchiveException::badClass},
        {"root_class_is_not_creatable", Hex("ffff 0000 0700") + "CObject", CArchiveException::badClass},
        {"class_of_wrong_kind", fixed, CArchiveException::badClass},
        {"back_reference_of_wrong_kind", node + Hex("0200") + fixed + Hex("0400"), CArchiveException::badClass},
        {"class_tag_never_assigned", Hex("0180"), CArchiveException::badIndex},
        {"object_index_never_assigned", Hex("0500"), CArchiveException::badIndex},
        {"object_index_naming_a_class", node + Hex("0100"), CArchiveException::badIndex},
        {"class_tag_naming_an_object", node + Hex("0280"), CArchiveException::badIndex},
        {"escaped_class_index_0", Hex("ff7f 00000080"), CArchiveException::badIndex},
        {"escaped_index_beyond", Hex("ff7f 00000010"), CArchiveException::badIndex},
        {"count_beyond_the_end", NodeRecord() + Hex("00 00000000 ffff ffffff7f"), CArchiveException::endOfFile},
        {"text_beyond_the_end", NodeRecord() + Hex("ff ffff feffffff"), CArchiveException::endOfFile},
        {"huge_text_length", NodeRecord() + Hex("ff ffff ffffffff ffffffffffffffff"), CArchiveException::endOfFile},
        {"wide_text_beyond_the_end", NodeRecord() + Hex("ff feff ff ffff 00000080"), CArchiveException::endOfFile},
        {"nesting_too_deep", NestedNodes(CArchive::MAX_NESTING + 1), CArchiveException::genericException},
    };
    const int liveBefore = CTestNode::s_live;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(CauseOfReading(c.bytes), c.cause);
        EXPECT_EQ(CTestNode::s_live, liveBefore);
    }
    // The same bytes load once their own class is asked for, so the badClass above comes from the
    // required class and not from the record.
    EXPECT_EQ(CauseOfReading(fixed, RUNTIME_CLASS(CTestFixed)), CArchiveException::none);
    EXPECT_EQ(CauseOfReading(Hex("ffff 0200 0a00") + "CTestFixed" + Hex("00"), RUNTIME_CLASS(CTestFixed)),
        CArchiveException::badSchema);
    // Exactly the limit still loads; the table above has one level more.
    EXPECT_EQ(CauseOfReading(NestedNodes(CArchive::MAX_NESTING)), CArchiveException::none);
}

// A count is refused as soon as it is read when its elements cannot fit in the bytes left, before any
// caller sizes memory by it; a count that fits passes.
TEST(ArchiveErrors, CountsBeyondTheBytesLeftAreRefusedAsTheyAreRead)
{
    struct Case
    {
        const char *label;
        QByteArray bytes;
        // The least space one element can take. Five elements of 4 bytes need 20, so 19 bytes are
        // refused and 20 pass; with 0 no count can exceed what is left.
        qint64 minBytesPerElement;
        quint32 expected; // 0: refused
    } const cases[] = {
        {"huge_count_of_bytes", Hex("ffff ffffff7f") + QByteArray(16, 'x'), 1, 0},
        {"huge_count_of_nothing", Hex("ffff ffffff7f"), 0, 0x7FFFFFFF},
        {"one_too_many", Hex("0500") + QByteArray(19, 'x'), 4, 0},
        {"exactly_fits", Hex("0500") + QByteArray(20, 'x'), 4, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::load);
        if (c.expected == 0) {
            try {
                ar.ReadCount(c.minBytesPerElement);
                ADD_FAILURE() << "the count was accepted";
            } catch (const CArchiveException &e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
            }
        } else {
            EXPECT_EQ(ar.ReadCount(c.minBytesPerElement), c.expected);
        }
    }
}

TEST(ArchiveErrors, SequentialDevicesGetNoAllocationAheadOfTheBytes)
{
    // The text claims 0x7FFFFFFE bytes and holds 100, the node claims 0x7FFFFFFF children and
    // holds one. The device cannot reveal this beforehand, so the end is met while reading.
    struct Case
    {
        const char *label;
        QByteArray bytes;
    } const cases[] = {
        {"text", NodeRecord() + Hex("ff ffff feffff7f") + QByteArray(100, 'x')},
        {"children", NodeRecord() + Hex("00 00000000 ffff ffffff7f 0180 00 00000000 0000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        CSequentialDevice device(c.bytes);
        EXPECT_EQ(CauseOfReading(device), CArchiveException::endOfFile);
    }
}

TEST(ArchiveErrors, WrongDirectionAndFailedWrites)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    {
        CArchive ar(&buffer, CArchive::load);
        try {
            ar << qint32(1);
            FAIL() << "wrote into a loading archive";
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
        }
    }
    {
        // Creating a storing archive on a read-only device raises nothing, and neither does the
        // small write below, which stays in the archive's buffer. The error appears when Close
        // passes the bytes on.
        CArchive ar(&buffer, CArchive::store);
        qint32 value;
        try {
            ar >> value;
            FAIL() << "read from a storing archive";
        } catch (const CArchiveException &e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
        ar << qint32(1);
        EXPECT_THROW(ar.Close(), CFileException) << "the device is not writable";
    }
}

TEST(ArchiveErrors, ExceptionsNameTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"truncated.qlx"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The name claims five characters but one follows, so the read fails inside the text.
        file.write(NodeRecord() + Hex("05 61"));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CArchive ar(&file, CArchive::load);
    try {
        ar.ReadObject(nullptr);
        FAIL() << "read past the end";
    } catch (const CArchiveException &e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        EXPECT_EQ(e.m_fileName, path);
    }
}
