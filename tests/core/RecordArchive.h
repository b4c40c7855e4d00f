#pragma once

#include <QBuffer>
#include <QByteArray>

#include <functional>

#include "core/ObjectVersions.h"
#include "platform/archive/Archive.h"

// Runs f over a store archive and returns the bytes written.
inline QByteArray StoreWith(const std::function<void(CArchive &)> &f)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    f(ar);
    ar.Close();
    return bytes;
}

// Runs f over a load archive of bytes in a fresh document load context; true when every byte was read.
inline bool LoadWith(const QByteArray &bytes, const std::function<void(CArchive &)> &f)
{
    GetObjectVersions().Reset(true);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    f(ar);
    return ar.AtEnd();
}
