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

// A buffer handed in again is shared by its address, and only while its entry lives.
TEST(GridTextPool, ABufferMetAgainIsSharedWhileItsEntryLives)
{
    CGridTextPool pool;
    const QString name = u"Maintenance crew"_s;
    const quint32 id = pool.Acquire(name);
    EXPECT_EQ(pool.Acquire(name), id);
    const QString longText(300, u'x'); // longer than any text shared by its content
    const quint32 longId = pool.Acquire(longText);
    EXPECT_EQ(pool.Acquire(longText), longId);
    EXPECT_NE(pool.Acquire(QString(300, u'x')), longId);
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

// A large pool gives its memory back when its last text goes, and starts over as a new pool: texts
// and buffers it met before the start are found again only as new texts.
TEST(GridTextPool, ALargePoolEmptiedGivesItsBlocksBack)
{
    const size_t before = GridBlocksMappedBytes();
    CGridTextPool pool;
    const QString shared = u"Operator"_s;
    std::vector<quint32> ids;
    for (int k = 0; k < 100000; ++k) {
        ids.push_back(pool.Acquire(u"text %1"_s.arg(k)));
        ids.push_back(pool.Acquire(shared));
    }
    const quint32 last = pool.Acquire(shared); // the last text met, and its buffer
    EXPECT_GT(GridBlocksMappedBytes(), before);
    for (const quint32 id : ids)
        pool.Release(id);
    EXPECT_GT(GridBlocksMappedBytes(), before); // still held once
    EXPECT_EQ(pool.Text(last), shared);
    pool.Release(last);
    EXPECT_EQ(GridBlocksMappedBytes(), before);

    const quint32 again = pool.Acquire(shared);
    EXPECT_EQ(again, 1u);
    EXPECT_EQ(pool.Text(again), shared);
    EXPECT_EQ(pool.Acquire(u"Operator"_s), again);
    EXPECT_EQ(pool.Text(pool.Acquire(u"text 2"_s)), u"text 2"_s);
}
