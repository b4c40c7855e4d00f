#include "tests/platform/archive/ArchiveTestSupport.h"

#include <QBuffer>

#include "platform/archive/ArchiveCollections.h"

IMPLEMENT_SERIAL(CTestNode, CObject, VERSIONABLE_SCHEMA | 2);
IMPLEMENT_SERIAL(CTestDerivedNode, CTestNode, VERSIONABLE_SCHEMA | 1);
IMPLEMENT_SERIAL(CTestFixed, CObject, 1);

int CTestNode::s_live = 0;

CTestNode::CTestNode()
{
    ++s_live;
}

CTestNode::CTestNode(QString name, qint32 value)
    : m_name(std::move(name))
    , m_value(value)
{
    ++s_live;
}

CTestNode::~CTestNode()
{
    --s_live;
}

void CTestNode::Serialize(CArchive &ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_value;
    } else {
        m_loadedSchema = ar.GetObjectSchema();
        ar >> m_name >> m_value;
    }
    SerializeObjectArray(ar, m_children);
}

CTestNode *CTestNode::AddChild(std::unique_ptr<CTestNode> child)
{
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

void CTestDerivedNode::Serialize(CArchive &ar)
{
    if (ar.IsLoading())
        m_ownSchema = ar.GetObjectSchema();
    ar.SerializeClass(RUNTIME_CLASS(CTestNode));
    CTestNode::Serialize(ar);
    if (ar.IsStoring())
        ar << m_extra;
    else
        ar >> m_extra;
}

void CTestFixed::Serialize(CArchive &ar)
{
    if (ar.IsStoring())
        ar << m_byte;
    else
        ar >> m_byte;
}

QByteArray StoreBytes(const std::function<void(CArchive &)> &f)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    f(ar);
    ar.Close();
    return bytes;
}

bool LoadBytes(const QByteArray &bytes, const std::function<void(CArchive &)> &f)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive ar(&buffer, CArchive::load);
    f(ar);
    return ar.AtEnd();
}

QByteArray Hex(const char *spaced)
{
    return QByteArray::fromHex(QByteArray(spaced).replace(' ', QByteArray()));
}
