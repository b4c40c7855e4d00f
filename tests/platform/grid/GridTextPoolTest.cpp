#include <gtest/gtest.h>

#include <vector>

#include "platform/grid/GridBlockMemory.h"
#include "platform/grid/GridTextPool.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(GridTextPool, RepeatedTextIsKeptOnceUntilItsLastHolderGoes)
{
    CGridTextPool pool;
    EXPECT_EQ(pool.Acquire(QString()), CGridTextPool::kEmpty);
    const quint32 level = pool.Acquire(u"3"_s);
    EXPECT_EQ(pool.Acquire(QString(u'3')), level); // equal content, another string
    pool.Release(level);
    EXPECT_EQ(pool.Text(level), u"3"_s);
    pool.Release(level);
    // The freed id is given out again, so that edits do not grow the pool.
    const quint32 next = pool.Acquire(u"4"_s);
    EXPECT_EQ(next, level);
    EXPECT_EQ(pool.Text(next), u"4"_s);
    EXPECT_NE(pool.Acquire(u"3"_s), next);
}

// A text handed in again, by the same buffer or another, is shared, and only while its entry lives.
TEST(GridTextPool, ATextMetAgainIsSharedWhileItsEntryLives)
{
    CGridTextPool pool;
    const QString name = u"Maintenance crew"_s;
    const quint32 id = pool.Acquire(name);
    EXPECT_EQ(pool.Acquire(name), id);
    const QString longText(300, u'x'); // hashed by its ends
    const quint32 longId = pool.Acquire(longText);
    EXPECT_EQ(pool.Acquire(longText), longId);
    EXPECT_EQ(pool.Acquire(QString(300, u'x')), longId);
    EXPECT_NE(pool.Acquire(QString(150, u'x') + u'y' + QString(149, u'x')), longId);
    pool.Release(id);
    pool.Release(id);
    const quint32 other = pool.Acquire(u"Operator"_s); // takes the freed entry
    EXPECT_EQ(pool.Text(pool.Acquire(name)), name);
    EXPECT_EQ(pool.Text(other), u"Operator"_s);
}

} // namespace

// A large pool keeps its later entries in blocks of another size: every id must keep its own text.
TEST(GridTextPool, ManyTextsKeepTheirOwnIds)
{
    CGridTextPool pool;
    constexpr int kTexts = 200000;
    std::vector<quint32> ids;
    ids.reserve(kTexts);
    for (int k = 0; k < kTexts; ++k)
        ids.push_back(pool.Acquire(u"text %1"_s.arg(k)));
    for (const int k : {0, 65534, 65535, 65536, 131071, 131072, kTexts - 1}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pool.Text(ids[size_t(k)]), u"text %1"_s.arg(k));
    }
    pool.Release(ids[131072]);
    EXPECT_EQ(pool.Acquire(u"again"_s), ids[131072]);
    EXPECT_EQ(pool.Text(ids[131071]), u"text 131071"_s);
}

// A large pool gives its later blocks back when their last text goes: texts and buffers met in them
// are found again only as new texts, and the texts of the first blocks stay.
TEST(GridTextPool, ALargePoolEmptiedGivesItsLaterBlocksBack)
{
    const size_t before = GridBlocksMappedBytes();
    CGridTextPool pool;
    const QString first = u"Operator"_s;
    const quint32 firstId = pool.Acquire(first);
    std::vector<quint32> ids;
    for (int k = 0; k < 100000; ++k)
        ids.push_back(pool.Acquire(u"text %1"_s.arg(k)));
    const QString last = u"Maintenance crew"_s; // met last, by its content and by its buffer
    const quint32 lastId = pool.Acquire(last);
    EXPECT_GT(GridBlocksMappedBytes(), before);
    for (const quint32 id : ids)
        pool.Release(id);
    EXPECT_GT(GridBlocksMappedBytes(), before); // the last text still held
    EXPECT_EQ(pool.Text(lastId), last);
    pool.Release(lastId);
    EXPECT_EQ(GridBlocksMappedBytes(), before);

    EXPECT_EQ(pool.Text(firstId), first);
    EXPECT_EQ(pool.Text(pool.Acquire(first)), first);
    EXPECT_EQ(pool.Text(pool.Acquire(last)), last);
    EXPECT_EQ(pool.Text(pool.Acquire(u"Maintenance crew"_s)), last);
    EXPECT_EQ(pool.Text(pool.Acquire(u"text 99999"_s)), u"text 99999"_s);
}
