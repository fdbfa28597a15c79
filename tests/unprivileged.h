// What a user may not do, tested in a process that may run as root, whom
// no file mode stops.  While an Unprivileged lives, the process's real and
// effective ids are those of an unprivileged user: the overflow id 65534,
// which needs no entry in the user table.  The saved ids stay root's, so
// that root comes back at the end, and the folders the test works in are
// handed to that user first.  A process not run as root is unprivileged
// already and keeps its own ids.
#ifndef TESTS_UNPRIVILEGED_H
#define TESTS_UNPRIVILEGED_H

#include <cstdlib>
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

private:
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
