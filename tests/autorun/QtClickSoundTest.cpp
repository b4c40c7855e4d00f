#include "autorun/QtClickSound.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList g_reported;

void Record(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_reported.append(message);
}

} // namespace

// The real player on whatever this machine has: the click plays where there is an audio output and
// stays silent where there is none (tests run without one); either way nothing is reported.
TEST(QtClickSound, PlaysWhereThereIsAnOutputAndNeverWarns)
{
    QFile click(u":/files/CLICK.wav"_s);
    ASSERT_TRUE(click.open(QIODevice::ReadOnly));
    const QByteArray header = click.read(12);
    EXPECT_TRUE(header.startsWith("RIFF") && header.endsWith("WAVE"));

    g_reported.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Record);
    {
        CQtClickSound sound(QUrl(u"qrc:/files/CLICK.wav"_s));
        sound.Play();
        sound.Play();
        QCoreApplication::processEvents();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_reported.isEmpty()) << g_reported.join(u'\n').toStdString();
}
