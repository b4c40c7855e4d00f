#include "platform/profile/ProfileLock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// An edit holds the lock for the time of one read and one write of a small file.
constexpr int WAIT_MS = 10000;

} // namespace

CProfileLock::CProfileLock(const QString &fileName)
    : m_fileName(fileName)
    , m_lock(fileName + u".lock"_s)
{
}

bool CProfileLock::Lock(QString *reason)
{
    if (m_lock.tryLock(WAIT_MS))
        return true;
    if (reason) {
        *reason = m_lock.error() == QLockFile::LockFailedError
            ? u"Cannot write %1: another program is changing it."_s.arg(m_fileName)
            : u"Cannot write %1: its lock file %2 cannot be made."_s.arg(m_fileName, m_fileName + u".lock"_s);
    }
    return false;
}
