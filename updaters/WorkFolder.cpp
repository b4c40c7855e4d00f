#include "updaters/WorkFolder.h"

#include <QDir>
#include <QFile>

#include <stdlib.h>

using namespace Qt::Literals::StringLiterals;

CWorkFolder::~CWorkFolder()
{
    Remove();
}

bool CWorkFolder::Create(const QString &parent)
{
    Remove();
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(u"qlxXXXXXX"_s));
    if (!mkdtemp(pattern.data()))
        return false;
    m_path = QFile::decodeName(pattern);
    return true;
}

void CWorkFolder::Remove()
{
    if (m_path.isEmpty())
        return;
    QDir(m_path).removeRecursively();
    m_path.clear();
}

QString CWorkFolder::FilePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}
