/*
 * Checks the texts shown during a download, first the formatting functions alone and then an
 * object fed with byte counts and times. Times are passed in as milliseconds, so no test has to
 * wait.
 */
#include <gtest/gtest.h>

#include "update/HttpProgressText.h"

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(HttpProgressText, SizesRatesAndDurations)
{
    EXPECT_EQ(CHttpProgressText::FormatSize(1023), u"1023 Bytes"_s);
    EXPECT_EQ(CHttpProgressText::FormatSize(1536), u"1.5 KB"_s);
    EXPECT_EQ(CHttpProgressText::FormatSize(1048576), u"1.00 MB"_s);
    EXPECT_EQ(CHttpProgressText::FormatRate(12.6), u"13 KB/Sec"_s);
    EXPECT_EQ(CHttpProgressText::FormatRate(2.5), u"2.50 KB/Sec"_s);
    // Rates are given in KB: 0.5 is below one and is shown as 0.5 * 1024 = 512 bytes.
    EXPECT_EQ(CHttpProgressText::FormatRate(0.5), u"512 Bytes/Sec"_s);
    EXPECT_EQ(CHttpProgressText::FormatDuration(59), u"59 sec"_s);
    EXPECT_EQ(CHttpProgressText::FormatDuration(120), u"2 min"_s);
    EXPECT_EQ(CHttpProgressText::FormatDuration(125), u"2 min 5 sec"_s);
    EXPECT_EQ(CHttpProgressText::FormatTimeLeft(30, 1024, 2048), u"30 sec (1.0 KB of 2.0 KB copied)"_s);
}

TEST(HttpProgressText, RecomputedAtMostOnceASecond)
{
    CHttpProgressText texts;
    texts.Start(0);
    EXPECT_FALSE(texts.Update(1000, 10240, 500));
    EXPECT_TRUE(texts.GetRateText().isEmpty());
    // 2000 bytes in 2 s, so the remaining 8240 bytes take 8 s.
    ASSERT_TRUE(texts.Update(2000, 10240, 2000));
    // 2000 bytes over 2000 ms count as 1.00, that is bytes per millisecond; dividing by 1024 would
    // give 0.98.
    EXPECT_EQ(texts.GetRateText(), u"1.00 KB/Sec"_s);
    EXPECT_EQ(texts.GetTimeLeftText(), u"8 sec (2.0 KB of 10.0 KB copied)"_s);
    // Without a length the time left stays as it was.
    CHttpProgressText unknown;
    unknown.Start(0);
    // A total of -1 means the length is unknown; the update still counts, and Percent() passes the
    // -1 on.
    ASSERT_TRUE(unknown.Update(4096, -1, 2000));
    EXPECT_TRUE(unknown.GetTimeLeftText().isEmpty());
    EXPECT_EQ(CHttpProgressText::Percent(50, 200), 25);
    EXPECT_EQ(CHttpProgressText::Percent(50, -1), -1);
}

} // namespace
