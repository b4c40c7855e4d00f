#include "platform/archive/ArchiveCollections.h"

#include <gtest/gtest.h>

#include "tests/platform/archive/ArchiveTestSupport.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

TEST(ArchiveCollections, EncodingsRoundTrip)
{
    QStringList texts{u"a"_s, QString(), u"bc"_s};
    QByteArray bytes("\x01\x02\x03", 3);
    QList<quint32> words{1, 0x80000000u};
    const QByteArray stored = StoreBytes([&](CArchive &ar) {
        SerializeStringArray(ar, texts);
        SerializeByteArray(ar, bytes);
        SerializeDWordArray(ar, words);
    });
    EXPECT_EQ(stored,
        Hex("0300 01 61 00 02 6263"
            "0300 010203"
            "0200 01000000 00000080"));

    QStringList textsRead{u"old"_s};
    QByteArray bytesRead;
    QList<quint32> wordsRead{7};
    EXPECT_TRUE(LoadBytes(stored, [&](CArchive &ar) {
        SerializeStringArray(ar, textsRead);
        SerializeByteArray(ar, bytesRead);
        SerializeDWordArray(ar, wordsRead);
    }));
    EXPECT_EQ(textsRead, texts);
    EXPECT_EQ(bytesRead, bytes);
    EXPECT_EQ(wordsRead, words);
}

TEST(ArchiveCollections, StringMapWritesInHashOrder)
{
    // "b" (98 % 17 = 13) and "s" (115 % 17 = 13) share a bucket, "a" (97 % 17 = 12) comes before it;
    // within a bucket the newest key comes first.
    CMapStringToString map;
    map.SetAt(u"b"_s, u"1"_s);
    map.SetAt(u"s"_s, u"2"_s);
    map.SetAt(u"a"_s, u"3"_s);
    map.SetAt(u"b"_s, u"4"_s); // replacing keeps the place
    const QByteArray stored = StoreBytes([&](CArchive &ar) { SerializeStringMap(ar, map); });
    EXPECT_EQ(stored, Hex("0300 0161 0133 0173 0132 0162 0134"));

    // Reading inserts in stream order, so a rewrite turns the order within a bucket around, as the
    // framework's maps do.
    CMapStringToString read;
    EXPECT_TRUE(LoadBytes(stored, [&](CArchive &ar) { SerializeStringMap(ar, read); }));
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(*read.Find(u"b"_s), u"4"_s);
    EXPECT_EQ(
        StoreBytes([&](CArchive &ar) { SerializeStringMap(ar, read); }), Hex("0300 0161 0133 0162 0134 0173 0132"));
}

TEST(ArchiveCollections, StringMapKeepsLookupsAndOrderAcrossItsIndex)
{
    // Grows past the size at which lookups move to an index, then shrinks below it: every lookup and
    // the iteration order must match a plain model at every step.
    CMapStringToString map;
    std::vector<std::pair<QString, QString>> model; // in insertion order
    const auto check = [&] {
        ASSERT_EQ(map.size(), qsizetype(model.size()));
        for (const auto &[key, value] : model) {
            const QString *found = map.Find(key);
            ASSERT_TRUE(found) << key.toStdString();
            EXPECT_EQ(*found, value);
        }
        EXPECT_FALSE(map.Find(u"absent"_s));
        std::vector<std::pair<QString, QString>> expected(model.rbegin(), model.rend());
        std::stable_sort(expected.begin(), expected.end(), [](const auto &a, const auto &b) {
            return HashStringKey(a.first, 17) < HashStringKey(b.first, 17);
        });
        std::vector<std::pair<QString, QString>> order;
        map.ForEach([&](const QString &key, const QString &value) { order.emplace_back(key, value); });
        EXPECT_EQ(order, expected);
    };
    for (int i = 0; i < 40; ++i) {
        map.SetAt(u"k%1"_s.arg(i), QString::number(i));
        model.emplace_back(u"k%1"_s.arg(i), QString::number(i));
        check();
    }
    map.SetAt(u"k3"_s, u"replaced"_s);
    model[3].second = u"replaced"_s;
    check();
    for (int i = 0; i < 38; i += 2) {
        EXPECT_TRUE(map.Remove(u"k%1"_s.arg(i)));
        std::erase_if(model, [i](const auto &entry) { return entry.first == u"k%1"_s.arg(i); });
        check();
    }
    EXPECT_FALSE(map.Remove(u"k0"_s));
    map.Clear();
    model.clear();
    check();
}

TEST(ArchiveCollections, HashUsesSignedAnsiBytes)
{
    // 0xE9 counts as -23: (97 * 33 - 23) % 17 = 16, where an unsigned byte would give 0.
    EXPECT_EQ(HashStringKey(u"a\u00E9"_s, 17), 16u);
    EXPECT_EQ(HashStringKey(QString(), 17), 0u);
}

TEST(ArchiveCollections, ObjectArrayDropsNullsAndDuplicates)
{
    std::vector<std::unique_ptr<CTestNode>> nodes;
    nodes.push_back(std::make_unique<CTestNode>(u"x"_s));
    QByteArray stored = StoreBytes([&](CArchive &ar) { SerializeObjectArray(ar, nodes); });
    stored[0] = 3;
    stored += Hex("0000 0200");
    std::vector<std::unique_ptr<CTestNode>> read;
    EXPECT_TRUE(LoadBytes(stored, [&](CArchive &ar) { SerializeObjectArray(ar, read); }));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->m_name, u"x"_s);
}
