/*
 * Writes a small risk scoring system as .rmd text into a temporary folder and can load it into a
 * CRiskModel. Load goes through Write, and a failed step is recorded as a test failure without
 * stopping the caller.
 */
#include "tests/analysisinfo/RiskSystemFiles.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

QString CRiskSystemFiles::Write(
    const QString &name, const QList<int> &levels, const QList<int> &postIndex, const QStringList &titles) const
{
    QString text =
        u"[General]\r\nSchema=3\r\nLastModifiedLow=1\r\nLastModifiedHigh=1\r\n[Details]\r\nFactors=%1\r\nOrder=1\r\n"_s
            .arg(levels.size());
    if (!postIndex.isEmpty())
        text += u"PostPhase=1\r\n"_s;
    for (int k = 1; k <= levels.size(); ++k) {
        text += u"[Factor%1]\r\nTitle=%2\r\nLevels=%3\r\n"_s.arg(k)
                    .arg(titles.value(k - 1, u"F%1"_s.arg(k)))
                    .arg(levels.at(k - 1));
        // value() gives 0 past the end, so a postIndex shorter than levels leaves the remaining
        // positions without factor.
        if (!postIndex.isEmpty())
            text += u"PostIndex=%1\r\n"_s.arg(postIndex.value(k - 1));
        // Level 2 of factor 1 becomes "Name2=L1.2" and "Value2=200".
        for (int n = 1; n <= levels.at(k - 1); ++n)
            text += u"Name%1=L%2.%1\r\nValue%1=%3\r\n"_s.arg(n).arg(k).arg(n * 100);
    }
    text += u"[Risk]\r\nTitle=Risk\r\nLevels=2\r\nName1=Low\r\nValue1=0\r\nName2=High\r\nValue2=100\r\n"_s;
    const QString path = m_folder.filePath(name + u".rmd"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toLatin1());
    return path;
}

void CRiskSystemFiles::Load(CRiskModel &system,
    const QString &name,
    const QList<int> &levels,
    const QList<int> &postIndex,
    const QStringList &titles) const
{
    EXPECT_TRUE(system.LoadRmd(Write(name, levels, postIndex, titles)));
    EXPECT_TRUE(system.IsLoaded());
}
