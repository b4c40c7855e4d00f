#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/archive/Archive.h"

// A record with a name, a value and owned children; counts its live objects so that tests can show
// that a failed load leaks nothing.
class CTestNode : public CObject
{
    DECLARE_SERIAL(CTestNode)

public:
    CTestNode();
    explicit CTestNode(QString name, qint32 value = 0);
    ~CTestNode() override;

    void Serialize(CArchive &ar) override;
    CTestNode *AddChild(std::unique_ptr<CTestNode> child);

    static int s_live;

    QString m_name;
    qint32 m_value = 0;
    int m_loadedSchema = -1;
    std::vector<std::unique_ptr<CTestNode>> m_children;
};

// A node whose base part travels behind its own class record, as derived records do.
class CTestDerivedNode : public CTestNode
{
    DECLARE_SERIAL(CTestDerivedNode)

public:
    void Serialize(CArchive &ar) override;

    qint16 m_extra = 0;
    int m_ownSchema = -1;
};

// A class that is not versionable: its stored schema must match exactly.
class CTestFixed : public CObject
{
    DECLARE_SERIAL(CTestFixed)

public:
    void Serialize(CArchive &ar) override;

    quint8 m_byte = 0;
};

// The bytes written by f on a store archive.
QByteArray StoreBytes(const std::function<void(CArchive &)> &f);
// Runs f on a load archive over bytes; returns whether every byte was read.
bool LoadBytes(const QByteArray &bytes, const std::function<void(CArchive &)> &f);
// Hex dump with spaces, for readable expectations.
QByteArray Hex(const char *spaced);
