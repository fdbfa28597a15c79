// What a user may not do, tested in a process that may run as root, whom
// no file mode stops, as an unprivileged user: the overflow id 65534,
// which needs no entry in the user table.  A test that starts a program as
// that user has the child take the ids (Spawn::user, after handing it the
// folders it works in); one that tries library code as that user does so
// while an Unprivileged lives, which changes the process's real and
// effective ids and never its folder.  The saved ids stay root's, so that
// root comes back at the end.  A process not run as root is unprivileged
// already and keeps its own ids.
#ifndef TESTS_UNPRIVILEGED_H
#define TESTS_UNPRIVILEGED_H

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

class Unprivileged
{
public:
    explicit Unprivileged(const std::vector<std::string>& folders)
    {
        if (geteuid() != 0)
            return;
        bool handed = true;
        for (const std::string& folder : folders)
            handed = handed && chown(folder.c_str(), id, id) == 0;
        // The group first: without root, the ids could not change any more.
        dropped_ = handed && setresgid(id, id, 0) == 0 && setresuid(id, id, 0) == 0;
        if (!dropped_)
            restore();
        refused_ = !dropped_;
    }
    ~Unprivileged()
    {
        if (dropped_)
            restore();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // False for a root that could not take that user's ids (a user
    // namespace that maps none); the test then has nothing to show.
    bool active() const { return !refused_; }

    static constexpr uid_t id = 65534;

    // Whether this process may take that user's ids: it runs as root, in
    // a user namespace whose maps hold the id (a container's root may be
    // given none).
    static bool possible()
    {
        return geteuid() == 0 && mapped("/proc/self/uid_map") && mapped("/proc/self/gid_map");
    }

private:
    static bool mapped(const char* map)
    {
        std::ifstream lines(map);
        unsigned long inside = 0, outside = 0, count = 0;
        while (lines >> inside >> outside >> count)
            if (inside <= id && id - inside < count)
                return true;
        return false;
    }

    void restore()
    {
        if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0)
            std::abort();
        // A change of ids makes the process undumpable, which takes
        // /proc/self from its owner.
        prctl(PR_SET_DUMPABLE, 1);
    }

    bool dropped_ = false;
    bool refused_ = false;
};

#endif
