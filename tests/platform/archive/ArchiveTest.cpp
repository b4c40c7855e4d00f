/*
 * Pins down the exact bytes a storing archive produces and checks that a loading archive turns
 * them back into the same values and objects. Most tests store through StoreBytes, compare with
 * hand-written hex and read back through LoadBytes. Classes and objects draw their indexes from
 * one shared sequence starting at 1, so the expected bytes of the object tests depend on the order
 * of all earlier writes. Loading has a second concern, ownership: an object may be referred to
 * several times but is handed over once.
 */
#include "platform/archive/Archive.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "base/Codec.h"
#include "tests/platform/archive/ArchiveTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One encoding checked in both directions: write must produce bytes, and readsBack must recover
// the value from them.
struct PrimitiveCase
{
    const char *label;
    std::function<void(CArchive &)> write;
    QByteArray bytes;
    std::function<bool(CArchive &)> readsBack;
};

// The type of value selects the archive's operator, so the casts in the table matter: qint8(-2) is
// stored in one byte, qint32(-2) in four.
template <class T>
PrimitiveCase Value(const char *label, T value, const char *hex)
{
    return {label,
        [value](CArchive &ar) { ar << value; },
        Hex(hex),
        [value](CArchive &ar) {
            T read{};
            ar >> read;
            return read == value;
        }};
}

// Reads with a minimum element size of 0, since no elements follow the count and any larger size
// would make the count exceed the bytes left.
PrimitiveCase Count(const char *label, quint32 count, const char *hex)
{
    return {label,
        [count](CArchive &ar) { ar.WriteCount(count); },
        Hex(hex),
        [count](CArchive &ar) { return ar.ReadCount(0) == count; }};
}

// The text is plain ASCII, so its byte length equals its character count and the prefix can be
// worked out from length.
PrimitiveCase Text(const char *label, qsizetype length, const char *prefixHex)
{
    const QString text(length, u'x');
    return {label,
        [text](CArchive &ar) { ar << text; },
        Hex(prefixHex) + QByteArray(length, 'x'),
        [text](CArchive &ar) {
            QString read;
            ar >> read;
            return read == text;
        }};
}

} // namespace

TEST(Archive, PrimitiveEncodings)
{
    // The lengths sit on both sides of each change of prefix. A text length up to 254 takes one
    // byte; from 255 a word follows ff. The word form stops at 65533, because 0xFFFE there marks
    // UTF-16 text and 0xFFFF announces a 32-bit length. Counts have no such mark, so 65534 still
    // fits in a word and just 65535 and above are escaped.
    const PrimitiveCase cases[] = {
        Value("byte", quint8(0xAB), "ab"),
        Value("signed_byte", qint8(-2), "fe"),
        Value("word", quint16(0x1234), "3412"),
        Value("short", qint16(-2), "feff"),
        Value("int32", qint32(-2), "feffffff"),
        Value("dword", quint32(0x12345678), "78563412"),
        Value("int64", qint64(0x0102030405060708), "0807060504030201"),
        Value("float", 1.5f, "0000c03f"),
        Value("double", 1.5, "000000000000f83f"),
        Value("ansi_text", u"\u20ACa\u00E9"_s, "03 80 61 e9"),
        Value("empty_text", QString(), "00"),
        Text("text_254", 254, "fe"),
        Text("text_255", 255, "ff ff00"),
        Text("text_65533", 65533, "ff fdff"),
        Text("text_65534", 65534, "ff ffff feff0000"),
        Text("text_70000", 70000, "ff ffff 70110100"),
        Count("count_0", 0, "0000"),
        Count("count_65534", 65534, "feff"),
        Count("count_65535", 65535, "ffff ffff0000"),
        Count("count_70000", 70000, "ffff 70110100"),
    };
    for (const PrimitiveCase &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray bytes = StoreBytes(c.write);
        EXPECT_EQ(bytes, c.bytes);
        // Stays false if the read throws before the comparison, so a case cannot pass without
        // having been read back.
        bool same = false;
        EXPECT_TRUE(LoadBytes(bytes, [&](CArchive &ar) { same = c.readsBack(ar); }));
        EXPECT_TRUE(same);
    }
}

TEST(Archive, TextOutsideTheCodePageIsWrittenAsReplacement)
{
    // The omega has no place in the code page and becomes a question mark, 3f; the length stays 2.
    EXPECT_EQ(StoreBytes([](CArchive &ar) { ar << u"a\u03A9"_s; }), Hex("02 61 3f"));
}

TEST(Archive, ReadsUtf16MarkedTextAsItsAnsiForm)
{
    // After the mark ff feff comes a length in UTF-16 units, not bytes: 03 is followed by six
    // bytes, and ff 0001 announces 256 units in 512 bytes. The omega turns into a question mark
    // here too, so marked text ends up as a store and reload would leave it.
    struct Case
    {
        const char *label;
        QByteArray bytes;
        QString text;
    } const cases[] = {
        {"short", Hex("ff feff 03 6100 ac20 e900"), u"a\u20AC\u00E9"_s},
        {"outside_code_page", Hex("ff feff 02 6100 a903"), u"a?"_s},
        {"empty", Hex("ff feff 00"), QString()},
        {"word_length", Hex("ff feff ff 0001") + QByteArray(256, 'b').replace('b', Hex("6200")), QString(256, u'b')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QString text;
        EXPECT_TRUE(LoadBytes(c.bytes, [&](CArchive &ar) { ar >> text; }));
        EXPECT_EQ(text, c.text);
    }
}

// Under a double-byte code page a text takes more bytes than characters: its length prefix counts
// the bytes, and a long text is not squeezed behind a one-byte prefix.
TEST(Archive, DoubleByteTextsArePrefixedWithTheirByteLength)
{
    // Set before anything is stored, as the writes, the reads and the EncodeAnsi call below must
    // all use the same code page.
    const CScopedAnsiCodePage japanese(932);
    const struct
    {
        const char *label;
        QString text;
        QByteArray prefix;
    } cases[] = {
        {"one-byte prefix", QString(127, u'\u5B89'), Hex("fe")},
        {"three-byte prefix", QString(128, u'\u5B89'), Hex("ff 0001")},
        {"past the stack", QString(600, u'\u5B89') + u"x"_s, Hex("ff b104")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // After other texts, so that the short ones are written straight into the archive's buffer.
        const QByteArray bytes = StoreBytes([&](CArchive &ar) {
            for (int k = 0; k < 200; ++k)
                ar << u"filler"_s;
            ar << c.text << u"end"_s;
        });
        const QByteArray stored = EncodeAnsi(c.text);
        // The text that follows is part of the pattern, so a stored text longer or shorter than
        // its prefix says would not match.
        EXPECT_TRUE(bytes.contains(c.prefix + stored + Hex("03") + "end"));
        QString read, end;
        EXPECT_TRUE(LoadBytes(bytes, [&](CArchive &ar) {
            for (int k = 0; k < 200; ++k)
                ar >> read;
            ar >> read >> end;
        }));
        EXPECT_EQ(read, c.text);
        EXPECT_EQ(end, u"end"_s);
    }
}

TEST(Archive, WritesClassRecordsTagsAndBackReferences)
{
    CTestNode root(u"r"_s, 7);
    CTestNode *child = root.AddChild(std::make_unique<CTestNode>(u"a"_s, 1));
    const QByteArray bytes = StoreBytes([&](CArchive &ar) {
        ar.WriteObject(&root);
        ar.WriteObject(child);
        ar.WriteObject(nullptr);
    });
    // Class record (index 1), root (2), child by class tag 0x8001 (3), back-reference 3, null.
    EXPECT_EQ(bytes,
        Hex("ffff 0200 0900") + "CTestNode"
            + Hex("01 72 07000000 0100"
                  "0180 01 61 01000000 0000"
                  "0300 0000"));

    LoadBytes(bytes, [](CArchive &ar) {
        // The root stays alive in loaded until the end of the lambda, which the pointer comparison
        // with its child below relies on.
        auto loaded = ReadOwnedObject<CTestNode>(ar);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->m_name, u"r"_s);
        EXPECT_EQ(loaded->m_value, 7);
        EXPECT_EQ(loaded->m_loadedSchema, 2);
        ASSERT_EQ(loaded->m_children.size(), 1u);
        EXPECT_EQ(loaded->m_children[0]->m_loadedSchema, 2) << "a class tag carries the schema of its record";
        // The second reference is the same object, already owned by the root.
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestNode)), loaded->m_children[0].get());
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestNode)), nullptr);
    });
}

TEST(Archive, EveryStoreAndEveryCopyWritesTheObjectAnew)
{
    // Objects remember where they were written; that must not leak into another store or a copy.
    CTestFixed object;
    object.m_byte = 5;
    // Each call opens a new store, so indexes start again at 1. The parameters are references
    // because passing by value would store copies and hide what is tested.
    const auto store = [](const CTestFixed &first, const CTestFixed &second) {
        return StoreBytes([&](CArchive &ar) {
            ar.WriteObject(&first);
            ar.WriteObject(&second);
        });
    };
    const QByteArray once = StoreBytes([&](CArchive &ar) { ar.WriteObject(&object); });
    const QByteArray twice = store(object, object);
    // The class has index 1 and the object index 2, hence the two-byte reference 0200.
    EXPECT_EQ(twice, once + Hex("0200")) << "a second reference in one store";
    EXPECT_EQ(store(object, object), twice) << "the next store starts afresh";
    CTestFixed copy(object);
    EXPECT_EQ(store(object, copy), once + Hex("0180 05")) << "a copy is another object";
    // The copy has been stored by now and has a place of its own; assignment must not make it pass
    // for the source object either.
    copy = object;
    EXPECT_EQ(store(object, copy), once + Hex("0180 05"));
}

TEST(Archive, SecondReferenceReadsBackAsTheSameObject)
{
    CTestNode node(u"n"_s);
    const QByteArray bytes = StoreBytes([&](CArchive &ar) {
        ar.WriteObject(&node);
        ar.WriteObject(&node);
    });
    const int liveBefore = CTestNode::s_live;
    LoadBytes(bytes, [](CArchive &ar) {
        // Asking for the root class accepts any class derived from it, and the second read, asking
        // for the exact class, must still yield the same object.
        CObject *first = ar.ReadObject(RUNTIME_CLASS(CObject));
        CObject *second = ar.ReadObject(RUNTIME_CLASS(CTestNode));
        EXPECT_EQ(first, second);
        // From here the unique pointer owns the node, and its destruction at the end of the lambda
        // brings the live count back.
        auto owned = ar.TakeObject(second);
        EXPECT_EQ(owned.get(), first);
        EXPECT_FALSE(ar.TakeObject(first)) << "an object is handed over once";
    });
    EXPECT_EQ(CTestNode::s_live, liveBefore);
}

TEST(Archive, OwnedReadsDropDuplicatesAndReferencesToEnclosingObjects)
{
    // A node listing the same child twice and then itself: only the first child can be owned.
    CTestNode root(u"r"_s);
    CTestNode *child = root.AddChild(std::make_unique<CTestNode>(u"c"_s));
    QByteArray bytes = StoreBytes([&](CArchive &ar) {
        ar.WriteObject(&root);
        ar.WriteObject(child);
    });
    // Turn the trailing back-reference into the root's second and third children.
    bytes.chop(2);
    // Finds the root's child count, 0100, by the class tag 0180 of the child right behind it.
    // Raising the low byte to 3 makes the root read two more children from the bytes appended
    // below: 0300 is the first child again and 0200 is the root itself, which is still being read.
    const qsizetype countAt = bytes.indexOf(Hex("0100 0180"));
    // A failed search gives -1, which must not be used as an index in the next step.
    ASSERT_GT(countAt, 0);
    bytes[countAt] = 3;
    bytes += Hex("0300 0200");

    const int liveBefore = CTestNode::s_live;
    LoadBytes(bytes, [](CArchive &ar) {
        auto loaded = ReadOwnedObject<CTestNode>(ar);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->m_children.size(), 1u);
        EXPECT_EQ(loaded->m_children[0]->m_name, u"c"_s);
    });
    EXPECT_EQ(CTestNode::s_live, liveBefore);
}

TEST(Archive, BasePartsWriteTheirClassRecordAndTakeAnIndex)
{
    CTestDerivedNode derived;
    derived.m_name = u"d"_s;
    derived.m_extra = 5;
    CTestNode plain(u"p"_s);
    const QByteArray bytes = StoreBytes([&](CArchive &ar) {
        ar.WriteObject(&derived);
        ar.WriteObject(&plain);
    });
    // Derived class (1), the object (2), the base record (3, no object index), then the plain node
    // uses the base's tag 0x8003 and becomes object 4.
    EXPECT_EQ(bytes,
        Hex("ffff 0100 1000") + "CTestDerivedNode" + Hex("ffff 0200 0900") + "CTestNode"
            + Hex("01 64 00000000 0000 0500"
                  "0380 01 70 00000000 0000"));
    // The appended 0400 refers to object 4, the plain node. It resolves correctly only if the base
    // record took index 3 and the base part took none.
    LoadBytes(bytes + Hex("0400"), [](CArchive &ar) {
        auto first = ReadOwnedObject<CTestDerivedNode>(ar);
        auto second = ReadOwnedObject<CTestNode>(ar);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->m_ownSchema, 1);
        EXPECT_EQ(first->m_loadedSchema, 2) << "the base part reads the schema of its own record";
        EXPECT_EQ(first->m_extra, 5);
        EXPECT_EQ(second->m_name, u"p"_s);
        // A null class asks for no particular kind, so any object is accepted.
        EXPECT_EQ(ar.ReadObject(nullptr), second.get());
    });
}

TEST(Archive, ObjectSchemaIsHandedOutOnce)
{
    // Writes the class record alone, with no object behind it.
    const QByteArray bytes = StoreBytes([](CArchive &ar) { ar.WriteClass(RUNTIME_CLASS(CTestNode)); });
    LoadBytes(bytes, [](CArchive &ar) {
        EXPECT_EQ(ar.ReadClass(), RUNTIME_CLASS(CTestNode));
        EXPECT_EQ(ar.GetObjectSchema(), 2);
        // The first call uses the schema up and later ones give -1, so a reader that needs it more
        // than once has to keep the value.
        EXPECT_EQ(ar.GetObjectSchema(), -1);
    });
}

// 0x7FFF is the escape tag itself, so a reference to the object of exactly that index is escaped too.
TEST(Archive, EscapesAReferenceToObjectIndex0x7FFF)
{
    // The class takes index 1, the nodes 2..0x7FFF.
    std::vector<std::unique_ptr<CTestNode>> nodes;
    for (int i = 0; i < 0x7FFE; ++i)
        nodes.push_back(std::make_unique<CTestNode>());
    const QByteArray bytes = StoreBytes([&](CArchive &ar) {
        for (const auto &node : nodes)
            ar.WriteObject(node.get());
        ar.WriteObject(nodes.back().get());
        ar.WriteObject(nodes[nodes.size() - 2].get());
    });
    // The last node has index 0x7FFF and is written as the escape ff7f plus a 32-bit index; the
    // one before it, 0x7FFE, still fits in a plain word.
    EXPECT_TRUE(bytes.endsWith(Hex("ff7f ff7f0000 fe7f"))) << bytes.right(8).toHex().toStdString();

    LoadBytes(bytes, [&](CArchive &ar) {
        // Keeps the nodes alive, because the two references at the end are compared with their
        // addresses.
        std::vector<std::unique_ptr<CTestNode>> loaded;
        for (size_t i = 0; i < nodes.size(); ++i) {
            loaded.push_back(ReadOwnedObject<CTestNode>(ar));
            ASSERT_TRUE(loaded.back());
        }
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestNode)), loaded.back().get());
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestNode)), loaded[loaded.size() - 2].get());
    });
}

TEST(Archive, EscapesIndexesFrom0x7FFF)
{
    // 0x7FFD nodes take indexes 2..0x7FFE after their class (1); the next class record gets 0x7FFF,
    // so its tag and every later index need the 32-bit escape.
    std::vector<std::unique_ptr<CTestNode>> nodes;
    for (int i = 0; i < 0x7FFD; ++i)
        nodes.push_back(std::make_unique<CTestNode>());
    CTestFixed fixedA, fixedB;
    const QByteArray bytes = StoreBytes([&](CArchive &ar) {
        for (const auto &node : nodes)
            ar.WriteObject(node.get());
        ar.WriteObject(&fixedA); // class record 0x7FFF, object 0x8000
        ar.WriteObject(&fixedB); // class tag escaped, object 0x8001
        ar.WriteObject(nodes.back().get());
        ar.WriteObject(&fixedB);
    });
    // Class index 0x7FFF with the class mark in bit 31 is 0x80007FFF, stored as ff7f0080 behind
    // the escape. The last node, 0x7FFE, keeps the short form fe7f, while fixedB at 0x8001 needs
    // the escape and 01800000. An unescaped 0x8001 would read as the tag of class 1.
    const QByteArray tail = Hex("ffff 0100 0a00") + "CTestFixed"
        + Hex("00"
              "ff7f ff7f0080 00"
              "fe7f"
              "ff7f 01800000");
    EXPECT_TRUE(bytes.endsWith(tail)) << bytes.right(tail.size()).toHex().toStdString();

    LoadBytes(bytes, [&](CArchive &ar) {
        for (size_t i = 0; i < nodes.size(); ++i)
            ASSERT_TRUE(ReadOwnedObject<CTestNode>(ar));
        CObject *a = ar.ReadObject(RUNTIME_CLASS(CTestFixed));
        CObject *b = ar.ReadObject(RUNTIME_CLASS(CTestFixed));
        EXPECT_NE(a, b);
        EXPECT_TRUE(ar.ReadObject(RUNTIME_CLASS(CTestNode)));
        EXPECT_EQ(ar.ReadObject(RUNTIME_CLASS(CTestFixed)), b);
    });
}

TEST(Archive, LargeWritesAndReadsCrossTheBuffer)
{
    // Distinct first and last bytes reveal a block that was shifted or cut, and the single bytes
    // around it show that small and large writes keep their order.
    QByteArray big(10000, 'q');
    big[0] = 'a';
    big[9999] = 'z';
    const QByteArray bytes = StoreBytes([&](CArchive &ar) {
        ar << quint8(1);
        ar.Write(big);
        ar << quint8(2);
    });
    ASSERT_EQ(bytes.size(), 10002);
    LoadBytes(bytes, [&](CArchive &ar) {
        quint8 first, last;
        ar >> first;
        EXPECT_EQ(ar.ReadBytes(10000), big);
        ar >> last;
        EXPECT_EQ(first, 1);
        EXPECT_EQ(last, 2);
    });
}

TEST(Archive, RepeatedShortTextsReadAsSharedShareOneCopy)
{
    const QString category = u"Mechanical"_s;
    // At 65 characters this text is already too long to be shared, as the differing addresses
    // below show.
    const QString longText(65, u'l');
    const QByteArray bytes =
        StoreBytes([&](CArchive &ar) { ar << category << category << longText << longText << QString() << category; });
    LoadBytes(bytes, [&](CArchive &ar) {
        QString first, second, longFirst, longSecond, empty, plain;
        ar.ReadSharedText(first);
        ar.ReadSharedText(second);
        ar.ReadSharedText(longFirst);
        ar.ReadSharedText(longSecond);
        ar.ReadSharedText(empty);
        ar >> plain;
        EXPECT_EQ(first, category);
        EXPECT_EQ(second, category);
        // Equal addresses mean both strings use the same data; constData does not detach, so
        // looking does not split them.
        EXPECT_EQ(first.constData(), second.constData());
        // Long texts and texts read the plain way keep copies of their own.
        EXPECT_EQ(longSecond, longText);
        EXPECT_NE(longFirst.constData(), longSecond.constData());
        EXPECT_TRUE(empty.isEmpty());
        EXPECT_EQ(plain, category);
        EXPECT_NE(plain.constData(), first.constData());
        // A shared text changed by one record leaves the others as they were.
        second += u'!';
        EXPECT_EQ(first, category);
    });

    // Texts cut in two by the end of the archive's buffer are shared as well.
    const QByteArray many = StoreBytes([&](CArchive &ar) {
        for (int i = 0; i < 1000; ++i)
            ar << category;
    });
    LoadBytes(many, [&](CArchive &ar) {
        QString first;
        ar.ReadSharedText(first);
        for (int i = 1; i < 1000; ++i) {
            QString text;
            ar.ReadSharedText(text);
            ASSERT_EQ(text, category);
            ASSERT_EQ(text.constData(), first.constData());
        }
    });
}

TEST(Archive, DestructorWritesWhatIsBuffered)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive ar(&buffer, CArchive::store);
        ar << qint32(9);
    }
    EXPECT_EQ(bytes, Hex("09000000"));
}
