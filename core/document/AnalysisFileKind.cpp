#include "core/document/AnalysisFileKind.h"

#include <QtEndian>

#include <string_view>

#include "core/records/AnalysisInfo.h"
#include "core/services/StringTable.h"
#include "platform/archive/RuntimeClass.h"
#include "platform/storage/StorageFile.h"

namespace {

constexpr unsigned IDS_NOT_AN_ANALYSIS = 60304;

// An old flat analysis starts with its root: a new class record (tag, schema, name length and name,
// at most 63 characters) naming an analysis class. Nothing shorter or vaguer is taken for one: many
// other files start with two zero bytes, and taking one of them for an analysis would offer to
// convert it and then save over it.
constexpr quint16 NEW_CLASS_TAG = 0xFFFF;
constexpr qint64 CLASS_RECORD_HEADER = 6;
constexpr qint64 MAX_CLASS_NAME = 63;

// Whether the bytes start an archive whose root is an analysis.
bool StartsFlatArchive(const QByteArray &start)
{
    if (start.size() < CLASS_RECORD_HEADER)
        return false;
    const quint16 tag = qFromLittleEndian<quint16>(start.constData());
    if (tag != NEW_CLASS_TAG)
        return false;
    const quint16 nameLength = qFromLittleEndian<quint16>(start.constData() + 4);
    if (nameLength > MAX_CLASS_NAME || start.size() < CLASS_RECORD_HEADER + nameLength)
        return false;
    const CRuntimeClass *rootClass =
        CRuntimeClass::FromName(std::string_view(start.constData() + CLASS_RECORD_HEADER, nameLength));
    return rootClass && rootClass->IsDerivedFrom(RUNTIME_CLASS(CAnalysisInfo));
}

} // namespace

AnalysisFileKind GetAnalysisFileKind(const QString &path, QString *error)
{
    const std::optional<QByteArray> start = ReadFileStart(path, CLASS_RECORD_HEADER + MAX_CLASS_NAME, error);
    if (!start)
        return AnalysisFileKind::Unreadable;
    if (StartsWithStorageSignature(*start))
        return AnalysisFileKind::Compound;
    if (StartsFlatArchive(*start))
        return AnalysisFileKind::FlatArchive;
    if (error)
        *error = LoadResString(IDS_NOT_AN_ANALYSIS).arg(path);
    return AnalysisFileKind::NotAnAnalysis;
}
