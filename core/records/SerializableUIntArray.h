#pragma once

#include <QList>

#include "platform/archive/ArchiveCollections.h"

// A list of 32-bit ids that is archived as a whole: the archive's count encoding, then each value as
// 32 bits little-endian. Risk scoring systems and control-system groups keep their id lists in it.
class CSerializableUIntArray : public QList<quint32>
{
public:
    using QList<quint32>::QList;

    void Serialize(CArchive &ar) { SerializeDWordArray(ar, *this); }
};
