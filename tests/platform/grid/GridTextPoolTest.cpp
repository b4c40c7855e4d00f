#include <gtest/gtest.h>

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

} // namespace
