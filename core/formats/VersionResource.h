#pragma once

#include <optional>
#include <utility>

#include <QByteArrayView>
#include <QList>
#include <QString>

// The fixed part of a version record: signature, structure version, file and product version
// numbers, flags, operating system, type and date, in the order they are stored (52 bytes).
struct CFixedFileInfo
{
    static constexpr quint32 SIGNATURE = 0xFEEF04BD;

    quint32 signature = 0;
    quint32 strucVersion = 0;
    quint32 fileVersionMS = 0;
    quint32 fileVersionLS = 0;
    quint32 productVersionMS = 0;
    quint32 productVersionLS = 0;
    quint32 fileFlagsMask = 0;
    quint32 fileFlags = 0;
    quint32 fileOS = 0;
    quint32 fileType = 0;
    quint32 fileSubtype = 0;
    quint32 fileDateMS = 0;
    quint32 fileDateLS = 0;
};

// One language / code page pair of the translation table.
struct CVersionTranslation
{
    quint16 language = 0;
    quint16 codePage = 0;
};

// One string table: its key (language and code page as eight upper-case hex digits) and its
// entries as (upper-cased name, value), in stored order.
struct CVersionStringTable
{
    QString key;
    QList<std::pair<QString, QString>> entries;
};

// What a version record holds once read.
struct CVersionRecord
{
    CFixedFileInfo fixed;
    std::optional<QList<CVersionTranslation>> translations; // none without "\VarFileInfo\Translation"
    QList<CVersionStringTable> tables;
};

// Reads a version resource ("VS_VERSION_INFO" block with its fixed part, "StringFileInfo" and
// "VarFileInfo" children). Nothing when the block is malformed or its fixed part lacks the signature.
std::optional<CVersionRecord> ParseVersionResource(QByteArrayView resource);
