// Sets keys of an INI file one write at a time, as a second program changing the same file does.
// Usage: profile_writer <file> <key prefix> <count>; exits with 1 when a write fails.
#include <QCoreApplication>
#include <QString>

#include <cstdio>

#include "platform/profile/Profile.h"

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    const int count = args[3].toInt();
    for (int k = 0; k < count; ++k) {
        QString reason;
        if (!WriteProfileString(
                args[1], QStringLiteral("Keys"), args[2] + QString::number(k), QString::number(k), &reason)) {
            std::fprintf(stderr, "%s\n", qPrintable(reason));
            return 1;
        }
    }
    return 0;
}
