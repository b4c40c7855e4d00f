#pragma once

#include <QByteArray>

#include <functional>

#include "core/records/ObjectVersions.h"
#include "tests/support/ArchiveBytes.h"

// Runs f over a store archive and returns the bytes written.
inline QByteArray StoreWith(const std::function<void(CArchive &)> &f)
{
    return StoreBytes(f);
}

// Runs f over a load archive of bytes in a fresh document load context; true when every byte was read.
inline bool LoadWith(const QByteArray &bytes, const std::function<void(CArchive &)> &f)
{
    GetObjectVersions().Reset(true);
    return LoadBytes(bytes, f);
}
