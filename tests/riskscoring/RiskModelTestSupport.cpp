/*
 * Builds .rmd text for small two-factor systems and loads it into models through a real file in a
 * temporary folder, so the tests exercise the same reader as library files.
 */
#include "RiskModelTestSupport.h"

#include <QFile>

#include "base/Codec.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Expects bare line feeds in text, because an existing CRLF would turn into CR CR LF. The file is
// closed on return, before the caller reads it.
QString CRmdFolder::Write(const QString &name, const QString &text) const
{
    const QString path = Path(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString crlf = text;
    crlf.replace(u"\n"_s, u"\r\n"_s);
    file.write(EncodeAnsi(crlf));
    return path;
}

// The folder and its file are deleted on return; the model keeps working from what it has read.
void LoadFromText(CRiskModel &model, const QString &text)
{
    CRmdFolder folder;
    const QString path = folder.Write(u"Model.rmd"_s, text);
    EXPECT_EQ(model.LoadRmd(path), 1) << "load state " << model.GetLoadState();
}

QString RiskFixture(const QString &name)
{
    return QStringLiteral(QUILL_FIXTURES_DIR) + u"/riskscoring/"_s + name;
}

// Extra lands inside [Details]. Data is not checked against l1 * l2, which lets tests pass short
// or wrong maps. Risk thresholds start at 0, factor values at 100.
QString MapSystemText(int l1, int l2, int r, const QString &data, const QString &extra)
{
    QString text = u"[General]\nSchema=3\nLastModifiedLow=1\nLastModifiedHigh=1\n[Details]\nFactors=2\nOrder=1\n"_s;
    text += extra;
    text += u"[RiskMap]\nData1="_s + data + u'\n';
    for (int k = 1; k <= 2; ++k) {
        const int count = k == 1 ? l1 : l2;
        text += u"[Factor%1]\nTitle=F%1\nLevels=%2\n"_s.arg(k).arg(count);
        for (int n = 1; n <= count; ++n)
            text += u"Name%1=L%2.%1\nValue%1=%3\n"_s.arg(n).arg(k).arg(n * 100);
    }
    text += u"[Risk]\nTitle=Risk\nLevels=%1\n"_s.arg(r);
    for (int n = 1; n <= r; ++n)
        text += u"Name%1=R%1\nValue%1=%2\nColor%1=%3\n"_s.arg(n).arg((n - 1) * 100).arg(n);
    return text;
}
