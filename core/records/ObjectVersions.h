#pragma once

#include <QMap>
#include <QString>

#include <vector>

#include "core/records/ExObject.h"

class CArchive;
struct CRuntimeClass;

// The load context: while an archive is read it records, per class name, the schema this program
// knows and the schema found in the stream; it refuses content from a newer program, asks once
// per load before converting content from an older one, and keeps the per-load attributes
// "FileName" and "DocumentCreator" that records consult while converting old layouts.
class CObjectVersions final : public CExObject
{
public:
    struct ClassRecord
    {
        QString className;
        bool versionable;
        int current;
        int stored;
    };

    // Starts a load: documentKind tells a document file (1) from other content such as a paste.
    void Reset(bool documentKind);

    // Called first in every Serialize of the data model with a schema that starts at -1 (or an
    // item's remembered schema). Loading with schema -1: takes the archive's object schema into
    // schema and validates it. Otherwise does nothing.
    static bool CheckSchema(CArchive &ar, const CRuntimeClass *runtimeClass, int &schema);

    // Records the class on its first validation in this load; throws CObjectVersionException for a
    // newer schema and for an older one whose conversion the user declined.
    bool Validate(const QString &className, bool versionable, int current, int stored);

    // The recorded stored (or current) schema; -1 when the class was not seen in this load.
    int GetSchema(const QString &className, bool stored) const;
    // 1, -1 or 0 as the recorded schema is above, below or equal to value; 0 for an unseen class.
    int CompareSchema(const QString &className, int value, bool stored) const;

    using CExObject::GetString;
    using CExObject::SetInt;
    using CExObject::SetString;
    // The integer attribute, 0 when absent.
    int GetInt(const QString &name) const;

    int GetOlderCount() const { return m_olderCount; }
    int GetNewerCount() const { return m_newerCount; }
    // Newer schemas refused since the process started, and the class of the last one (a newer file
    // or a damaged schema field). Kept across loads: a failed open resets the context on its way out,
    // and whoever reports the failure compares the count from before it.
    int GetRefusedNewerTotal() const { return m_refusedNewerTotal; }
    const ClassRecord &GetLastRefusedNewer() const { return m_lastRefusedNewer; }
    bool IsDeclined() const { return m_declined; }
    bool IsDocumentKind() const { return m_documentKind; }

    // Legacy layout: the oldest analysis files carry no class records for base parts and no
    // attribute bags. The root record sets it when it loads such a file; it outlives Reset.
    bool IsLegacyMode() const { return m_legacyMode; }
    void SetLegacyMode(bool legacy) { m_legacyMode = legacy; }

private:
    bool ValidateClass(const CRuntimeClass *runtimeClass, int stored);

    QMap<QString, ClassRecord> m_classes;
    // Classes already recorded in this load, by run-time class: spares the name look-up for every
    // further object of a class. A few dozen classes at most, asked about for every object read: a
    // short scan beats hashing.
    std::vector<const CRuntimeClass *> m_recordedClasses;
    int m_olderCount = 0;
    int m_newerCount = 0;
    int m_refusedNewerTotal = 0;
    ClassRecord m_lastRefusedNewer{};
    bool m_declined = false;
    bool m_documentKind = false;
    bool m_legacyMode = false;
};

// The process's load context.
CObjectVersions &GetObjectVersions();
