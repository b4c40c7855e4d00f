// Holds the named mutex given as its argument until its standard input closes. It prints "held" and
// whether the mutex already existed ("1" or "0") once it holds it.

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

#include "platform/ipc/NamedMutex.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const std::unique_ptr<CNamedMutex> mutex = CreateOpenMutex(false, QString::fromLocal8Bit(argv[1]));
    if (!mutex)
        return 1;
    std::printf("held %d\n", mutex->AlreadyExisted() ? 1 : 0);
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) { }
    return 0;
}
