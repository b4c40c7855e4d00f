// readcrc: reads a file and prints the program's CRC-32 of its bytes. The whole-process row of
// "make bench" starts it beside "quillestra --PrintText" and times both the same way, so process
// start-up and the program's libraries count on both sides.

#include <QFile>
#include <QString>

#include <cstdio>

#include "bench/CrcOfReads.h"

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: readcrc FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "readcrc: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    std::printf("%08x\n", unsigned(CrcOfReads(file)));
    return 0;
}
