#include "tests/fuzz/ArchiveFuzzEntry.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>

#include <memory>
#include <vector>

#include "base/Exceptions.h"
#include "core/records/ExObject.h"
#include "core/records/ObjectVersions.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveCollections.h"

namespace {

// A record that reaches every decoder of the reader: a base part with its class record, an
// attribute bag, text, owned children (nesting, back-references) and each collection encoding.
class CFuzzNode final : public CExObject
{
    DECLARE_SERIAL(CFuzzNode)

public:
    void Serialize(CArchive &ar) override
    {
        int schema = -1;
        CObjectVersions::CheckSchema(ar, GetRuntimeClass(), schema);
        ar.SerializeClass(RUNTIME_CLASS(CExObject));
        CExObject::Serialize(ar);
        ar >> m_name;
        SerializeObjectArray(ar, m_children);
        SerializeStringMap(ar, m_map);
        SerializeStringArray(ar, m_texts);
        SerializeByteArray(ar, m_bytes);
        SerializeDWordArray(ar, m_words);
        ar >> m_real;
    }

private:
    QString m_name;
    std::vector<std::unique_ptr<CFuzzNode>> m_children;
    CMapStringToString m_map;
    QStringList m_texts;
    QByteArray m_bytes;
    QList<quint32> m_words;
    double m_real = 0;
};

IMPLEMENT_SERIAL(CFuzzNode, CExObject, VERSIONABLE_SCHEMA | 1);

} // namespace

bool FuzzArchiveReader(const char *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(data, qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    GetObjectVersions().Reset(true);
    try {
        CArchive ar(&buffer, CArchive::load);
        std::vector<std::unique_ptr<CObject>> roots;
        while (!ar.AtEnd())
            roots.push_back(ar.TakeObject(ar.ReadObject(nullptr)));
        return true;
    } catch (const CArchiveException &) {
    } catch (const CObjectVersionException &) {
    }
    return false;
}
