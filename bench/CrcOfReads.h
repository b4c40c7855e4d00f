#pragma once

#include <QIODevice>

#include <vector>

#include "core/document/ChecksumFile.h"

// The program's CRC-32 of everything left to read on device, read in 1 MiB pieces into one buffer. The
// baseline every benchmark is held to reads this way rather than into one buffer the size of the file:
// a fresh 70 MB buffer costs the kernel one page fault per 4 KiB, and how much that costs depends on
// what the process did before, so the same baseline varied ninefold from one benchmark executable to
// the next.
inline quint32 CrcOfReads(QIODevice &device)
{
    std::vector<char> buffer(1 << 20);
    quint32 crc = 0;
    for (;;) {
        const qint64 read = device.read(buffer.data(), qint64(buffer.size()));
        if (read <= 0)
            return crc;
        crc = CChecksumFile::Update(crc, buffer.data(), read);
    }
}
