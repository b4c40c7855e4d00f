#pragma once

#include <sys/types.h>

#include <vector>

// While it lives, the calling thread's file operations run with a user's own filesystem identity: the
// user's uid and gid for files (setfsuid, setfsgid) and the user's supplementary groups, so that the
// kernel refuses whatever that user could not do themselves. The updater programs run as root for the
// user who asked for an update, and act in that user's folders only inside such a scope.
//
// Only a process whose effective user is root switches, and only to another user; for any other
// process the operations are its own user's already and nothing changes. The file ids belong to the
// calling thread: what the scope is for must happen on that thread. The supplementary groups are the
// process's; they, and the file ids, are what they were before when the scope ends. Scopes may nest.
// A switch that fails as root ends the process: nothing is ever done there with root's rights instead.
class CUserFileIdentity final
{
public:
    explicit CUserFileIdentity(uid_t user);
    ~CUserFileIdentity();
    CUserFileIdentity(const CUserFileIdentity &) = delete;
    CUserFileIdentity &operator=(const CUserFileIdentity &) = delete;

    // The identity changed (root acting for another user).
    bool Switched() const { return m_switched; }

private:
    bool m_switched = false;
    uid_t m_previousUser = 0;
    gid_t m_previousGroup = 0;
    std::vector<gid_t> m_previousGroups;
};
