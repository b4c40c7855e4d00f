#include <QString>

#include <cstdio>

#include "tests/fuzz/PasteFuzzEntry.h"

// make_paste_corpus <folder>: writes the seeds of the paste target (see make_paste_corpus.sh).
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_paste_corpus <folder>\n");
        return 2;
    }
    return WritePasteSeeds(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
