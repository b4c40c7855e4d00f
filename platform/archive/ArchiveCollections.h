#pragma once

// The collection encodings of the archive format. Loading replaces the collection's content.

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/HashedStringMap.h"

// Count, then one text per element.
void SerializeStringArray(CArchive &ar, QStringList &texts);
// Count, then the bytes.
void SerializeByteArray(CArchive &ar, QByteArray &bytes);
// Count, then 4 bytes per element.
void SerializeDWordArray(CArchive &ar, QList<quint32> &values);
// Count, then per entry the key and the value text, in the map's iteration order.
void SerializeStringMap(CArchive &ar, CMapStringToString &map);

// An object array or list: count, then one object reference per element. Loading keeps only the
// objects the array can own: null references and second references to an object are dropped.
template <class T>
void SerializeObjectArray(CArchive &ar, std::vector<std::unique_ptr<T>> &objects)
{
    if (ar.IsStoring()) {
        ar.WriteCount(quint32(objects.size()));
        for (const std::unique_ptr<T> &object : objects)
            ar.WriteObject(object.get());
        return;
    }
    objects.clear();
    const quint32 count = ar.ReadCount(2);
    for (quint32 i = 0; i < count; ++i) {
        if (std::unique_ptr<T> object = ReadOwnedObject<T>(ar))
            objects.push_back(std::move(object));
    }
}
