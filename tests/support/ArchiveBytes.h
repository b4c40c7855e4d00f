#pragma once

#include <QBuffer>
#include <QByteArray>

#include <functional>

#include "platform/archive/Archive.h"

// The archived bytes of whatever f writes.
inline QByteArray StoreBytes(const std::function<void(CArchive &)> &f)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    f(ar);
    ar.Close();
    return bytes;
}

// Runs f over a load archive of bytes; true when every byte was read.
inline bool LoadBytes(const QByteArray &bytes, const std::function<void(CArchive &)> &f)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    f(ar);
    return ar.AtEnd();
}

// Bytes from hexadecimal digits with blanks between groups, as expected streams are written in tests.
inline QByteArray Hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', QByteArray()));
}
