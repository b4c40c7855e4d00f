#include "platform/ipc/UserFileIdentity.h"

#include <QtGlobal>

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

// The group of a user the system does not know: the kernel's overflow group, which owns nothing.
constexpr gid_t kNoGroup = 65534;

struct SUserGroups
{
    gid_t group = kNoGroup;
    std::vector<gid_t> groups;
};

SUserGroups GroupsOf(uid_t user)
{
    SUserGroups found;
    passwd entry{};
    passwd *known = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &known) != 0 || !known) {
        found.groups = {found.group};
        return found;
    }
    found.group = entry.pw_gid;
    int count = 32;
    found.groups.resize(size_t(count));
    while (::getgrouplist(entry.pw_name, entry.pw_gid, found.groups.data(), &count) < 0)
        found.groups.resize(size_t(count));
    found.groups.resize(size_t(count));
    return found;
}

std::vector<gid_t> CurrentGroups()
{
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(std::max(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) != count)
        qFatal("the supplementary groups cannot be read");
    return groups;
}

// setfsuid and setfsgid answer the previous id whether or not they succeeded: asking again with the
// same id tells whether it took.
bool SetFileUser(uid_t user, uid_t *previous)
{
    const int before = ::setfsuid(user);
    if (previous)
        *previous = uid_t(before);
    return uid_t(::setfsuid(user)) == user;
}

bool SetFileGroup(gid_t group, gid_t *previous)
{
    const int before = ::setfsgid(group);
    if (previous)
        *previous = gid_t(before);
    return gid_t(::setfsgid(group)) == group;
}

} // namespace

CUserFileIdentity::CUserFileIdentity(uid_t user)
{
    if (::geteuid() != 0 || user == 0)
        return;
    const SUserGroups target = GroupsOf(user);
    m_previousGroups = CurrentGroups();
    // The groups first: once the file user is no longer root, neither are the rights over the files.
    if (::setgroups(target.groups.size(), target.groups.data()) != 0 || !SetFileGroup(target.group, &m_previousGroup)
        || !SetFileUser(user, &m_previousUser))
        qFatal("the user's own file identity cannot be taken");
    m_switched = true;
}

CUserFileIdentity::~CUserFileIdentity()
{
    if (!m_switched)
        return;
    if (!SetFileUser(m_previousUser, nullptr) || !SetFileGroup(m_previousGroup, nullptr)
        || ::setgroups(m_previousGroups.size(), m_previousGroups.data()) != 0)
        qFatal("the updater's own file identity cannot be taken back");
}
