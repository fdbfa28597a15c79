// How a test starts the programs it runs and ends them: every test goes
// through SpawnedProgram, so that what keeps a test from harming the
// machine it runs on holds everywhere.
//
// - A program that cannot start fails the test, with a message that names
//   it and says why; its handle then holds no process.
// - A signal goes only to the child that the handle started, and only
//   while that child has not been reaped: kill() given 0 or a negative pid
//   reaches a whole process group, and with -1 every process the user may
//   signal (as root, every process of the machine); a pid reaped is free
//   for the system to give to another process.
// - Every wait ends at the suite's deadline (waiting.h).
// - A child still running when its handle goes is ended and reaped, and
//   one whose test process dies is killed with it.
//
// The child is made with fork() and set up before the exec with system
// calls alone, which a copy of a process that has threads may make: the
// environment, the arguments and the program's path are prepared first.
// It reports a failed step on a pipe that the exec closes.
#ifndef TESTS_SPAWNED_PROGRAM_H
#define TESTS_SPAWNED_PROGRAM_H

#include "waiting.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

// The sanitizer options of a started program: leaks are not checked there.
// A program ends through exit() with what its X connection and the GL
// driver still hold; the toolkits' own leaks are checked by the tests that
// run them in process.
inline std::string SpawnedSanitizerOptions()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string all = options && *options ? std::string(options) + ":" : "";
    return all + "detect_leaks=0";
}

// What a child is started with.  Unless told otherwise it inherits this
// process's environment (with the sanitizer options above), working
// folder, ids and standard streams.
class Spawn
{
public:
    // The program, by its path or by a name looked up on PATH, and its
    // arguments.
    explicit Spawn(std::vector<std::string> argv) : argv_(std::move(argv)) {}
    // In place of a program, code of the test run in the child, whose
    // answer is the child's exit status; name says what it is in
    // messages.  It runs in a copy of a process that may have threads,
    // where a lock another thread held stays taken.
    Spawn(std::string name, std::function<int()> code)
        : argv_{std::move(name)}, code_(std::move(code))
    {
    }

    // The environment: variables of this process whose "NAME=value"
    // begins with the prefix are left out ("" leaves out all of them).
    Spawn& without(const std::string& prefix)
    {
        dropped_.push_back(prefix);
        return *this;
    }
    // Sets the variable, in place of this process's and of an earlier
    // setting.
    Spawn& set(const std::string& name, const std::string& value)
    {
        settings_.push_back(name + "=" + value);
        return *this;
    }

    // The standard streams, from and to files ("" keeps this process's);
    // files written are made or emptied, unless appended to.
    Spawn& input(const std::string& file)
    {
        input_ = file;
        return *this;
    }
    Spawn& output(const std::string& file)
    {
        output_ = file;
        return *this;
    }
    Spawn& errors(const std::string& file, bool append = false)
    {
        errors_ = file;
        appendErrors_ = append;
        return *this;
    }
    // Both output and errors, through one descriptor, in the order they
    // are written.
    Spawn& outputAndErrors(const std::string& file)
    {
        output_ = errors_ = file;
        return *this;
    }
    // This process's descriptor, open in the child as the number given.
    Spawn& descriptor(int own, int child)
    {
        descriptors_.push_back({own, child});
        return *this;
    }

    // The working folder, entered once the ids below are taken.
    Spawn& folder(const std::string& folder)
    {
        folder_ = folder;
        return *this;
    }
    // The user, group and supplementary groups the child runs as.  The
    // program is opened before it takes them, so a user who may not reach
    // the folder it lies in runs it all the same.
    Spawn& user(uid_t uid, gid_t gid, std::vector<gid_t> groups = {})
    {
        uid_ = uid;
        gid_ = gid;
        groups_ = std::move(groups);
        return *this;
    }
    // The largest file the child may write, as "ulimit -f" sets it.
    Spawn& fileSizeLimit(long bytes)
    {
        fileSizeLimit_ = bytes;
        return *this;
    }
    // As a shell starts its foreground job: in a process group of its own,
    // which SpawnedProgram::signalGroup reaches, with SIGINT's default
    // action whatever this process does with it.
    Spawn& ownProcessGroup()
    {
        ownGroup_ = true;
        return *this;
    }

private:
    friend class SpawnedProgram;

    std::vector<std::string> argv_;
    std::function<int()> code_;
    std::vector<std::string> dropped_, settings_;
    std::string input_, output_, errors_;
    bool appendErrors_ = false;
    std::vector<std::pair<int, int>> descriptors_;
    std::string folder_;
    uid_t uid_ = uid_t(-1);
    gid_t gid_ = gid_t(-1);
    std::vector<gid_t> groups_;
    long fileSizeLimit_ = 0;
    bool ownGroup_ = false;
};

// A child of the test: a program started, or the test's own code run
// apart.  Movable, not copyable: one handle owns the child.
class SpawnedProgram
{
public:
    SpawnedProgram() = default;
    // Starts the child; one that cannot start fails the test with a
    // message naming it.
    explicit SpawnedProgram(const Spawn& how) { start(how); }
    // A process that came to this one to be reaped, as the orphans of a
    // subreaper do; one that is not a child of this process fails the test.
    static SpawnedProgram Adopted(pid_t orphan)
    {
        SpawnedProgram adopted;
        siginfo_t info{};
        if (orphan <= 0 || waitid(P_PID, id_t(orphan), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            ADD_FAILURE() << "process " << orphan << " is not a child of the test";
            return adopted;
        }
        adopted.pid_ = orphan;
        adopted.started_ = true;
        return adopted;
    }
    ~SpawnedProgram() { stop(); }
    SpawnedProgram(SpawnedProgram&& other) noexcept { *this = std::move(other); }
    SpawnedProgram& operator=(SpawnedProgram&& other) noexcept
    {
        if (this != &other) {
            stop();
            pid_ = std::exchange(other.pid_, -1);
            status_ = std::exchange(other.status_, -1);
            started_ = std::exchange(other.started_, false);
            leadsGroup_ = std::exchange(other.leadsGroup_, false);
        }
        return *this;
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    // Whether it started (it may have ended since).
    bool started() const { return started_; }
    // Its process while the test owns it, started and not yet reaped;
    // -1 before and after.
    pid_t pid() const { return pid_; }

    // Whether it still runs; once it has ended it is reaped and its status
    // kept.
    bool running()
    {
        reap(WNOHANG);
        return pid_ > 0;
    }
    // Sends the signal while it runs (a zombie is still the test's own);
    // whether it was sent.
    bool signal(int number) { return pid_ > 0 && kill(pid_, number) == 0; }
    // Sends the signal to the process group it leads, started with
    // Spawn::ownProcessGroup: while it is not reaped, no other group can
    // take that number.
    bool signalGroup(int number) { return pid_ > 0 && leadsGroup_ && kill(-pid_, number) == 0; }

    // Its status once it ended, waited for until the suite's deadline: its
    // exit status, 1000 plus the number of the signal that ended it, -1
    // while it still runs at the deadline or when it never started, and
    // -2 when something else in the test's process reaped it (its status
    // is lost then).
    int exitStatus()
    {
        waiting::Until([&] { return !running(); });
        return status_;
    }
    // Ends it: SIGTERM first, so that it may clean up as it does when a
    // user ends it so, then SIGKILL if it still runs at the deadline.
    // Answers its status as exitStatus() does.
    int stop()
    {
        if (signal(SIGTERM) && !waiting::Until([&] { return !running(); }) && signal(SIGKILL))
            reap(0);
        return status_;
    }

private:
    // Where a child that cannot go on says so: the step it was at and the
    // error.
    enum Step { atSetUp, atIds, atFolder, atExec };
    struct Report
    {
        Step step;
        int error;
    };

    void reap(int options)
    {
        if (pid_ <= 0)
            return;
        int status = 0;
        pid_t got;
        while ((got = waitpid(pid_, &status, options)) < 0 && errno == EINTR) {
        }
        if (got == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
        else if (got < 0)
            status_ = -2;
        else
            return;
        pid_ = -1;
    }

    static std::string resolved(const std::string& name, const std::vector<char*>& envp)
    {
        if (name.find('/') != std::string::npos)
            return name;
        std::string path = "/usr/local/bin:/usr/bin:/bin";
        for (char* const* e = envp.data(); *e; e++)
            if (std::strncmp(*e, "PATH=", 5) == 0)
                path = *e + 5;
        std::istringstream folders(path);
        for (std::string folder; std::getline(folders, folder, ':');) {
            std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        return "";
    }

    // The environment the child gets: this process's less what is left
    // out or set anew, then the settings, the last of a name winning.
    static std::vector<std::string> environment(const Spawn& how)
    {
        auto name = [](const std::string& variable) {
            return variable.substr(0, variable.find('=') + 1);
        };
        std::vector<std::string> settings = how.settings_;
        settings.push_back("ASAN_OPTIONS=" + SpawnedSanitizerOptions());
        std::vector<std::string> all;
        auto setLater = [&](const std::string& variable, std::size_t from) {
            for (std::size_t i = from; i < settings.size(); i++)
                if (name(settings[i]) == name(variable))
                    return true;
            return false;
        };
        for (char** e = environ; *e; e++) {
            const std::string variable = *e;
            bool kept = !setLater(variable, 0);
            for (const std::string& prefix : how.dropped_)
                kept = kept && variable.compare(0, prefix.size(), prefix) != 0;
            if (kept)
                all.push_back(variable);
        }
        for (std::size_t i = 0; i < settings.size(); i++)
            if (!setLater(settings[i], i + 1))
                all.push_back(settings[i]);
        return all;
    }

    void start(const Spawn& how)
    {
        const std::string what = how.argv_.empty() ? std::string("a program") : how.argv_[0];
        std::vector<std::string> variables = environment(how), words = how.argv_;
        std::vector<char*> envp, argv;
        for (std::string& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);

        std::string program;
        int programFd = -1;
        if (!how.code_) {
            program = words.empty() ? "" : resolved(words[0], envp);
            if (program.empty()) {
                ADD_FAILURE() << "cannot start " << what << ": not found";
                return;
            }
            if (how.uid_ != uid_t(-1) &&
                (programFd = open(program.c_str(), O_RDONLY | O_CLOEXEC)) < 0) {
                ADD_FAILURE() << "cannot start " << what << ": " << std::strerror(errno);
                return;
            }
        }
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "cannot start " << what << ": " << std::strerror(errno);
            if (programFd >= 0)
                close(programFd);
            return;
        }
        // What this process's streams still hold would be written again
        // by a child that flushes them.
        std::fflush(nullptr);
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child == 0)
            runChild(how, parent, report[1], program, programFd, argv.data(), envp.data());
        close(report[1]);
        if (programFd >= 0)
            close(programFd);
        if (child < 0) {
            close(report[0]);
            ADD_FAILURE() << "cannot start " << what << ": " << std::strerror(errno);
            return;
        }
        if (how.ownGroup_)
            setpgid(child, child);
        Report failed{};
        ssize_t got;
        while ((got = read(report[0], &failed, sizeof failed)) < 0 && errno == EINTR) {
        }
        close(report[0]);
        pid_ = child;
        leadsGroup_ = how.ownGroup_;
        started_ = got != ssize_t(sizeof failed);
        if (started_)
            return;
        reap(0);
        status_ = -1;
        std::string why = std::strerror(failed.error);
        switch (failed.step) {
        case atSetUp: why = "cannot set up its streams: " + why; break;
        case atIds: why = "cannot take the ids given: " + why; break;
        case atFolder: why = "cannot enter the folder " + how.folder_ + ": " + why; break;
        case atExec: break;
        }
        ADD_FAILURE() << "cannot start " << what << ": " << why;
    }

    // The child's side: only system calls from here to the exec, or to the
    // test's code.
    [[noreturn]] static void runChild(const Spawn& how, pid_t parent, int report,
                                      const std::string& program, int programFd, char** argv,
                                      char** envp)
    {
        auto fail = [report](Step step) {
            const Report said{step, errno};
            ssize_t ignored = write(report, &said, sizeof said);
            (void)ignored;
            _exit(127);
        };
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The test may have gone between the fork and the call above.
        if (getppid() != parent)
            _exit(127);
        if (how.ownGroup_) {
            setpgid(0, 0);
            struct sigaction action{};
            action.sa_handler = SIG_DFL;
            sigaction(SIGINT, &action, nullptr);
        }
        auto openAs = [&](const std::string& file, int flags, int number) {
            if (file.empty())
                return;
            const int fd = open(file.c_str(), flags, 0644);
            if (fd < 0 || dup2(fd, number) < 0)
                fail(atSetUp);
            if (fd != number)
                close(fd);
        };
        openAs(how.input_, O_RDONLY, 0);
        openAs(how.output_, O_WRONLY | O_CREAT | O_TRUNC, 1);
        if (!how.errors_.empty() && how.errors_ == how.output_) {
            if (dup2(1, 2) < 0)
                fail(atSetUp);
        } else
            openAs(how.errors_, O_WRONLY | O_CREAT | (how.appendErrors_ ? O_APPEND : O_TRUNC), 2);
        for (const auto& [own, number] : how.descriptors_)
            if (own == number ? fcntl(own, F_SETFD, 0) < 0 : dup2(own, number) < 0)
                fail(atSetUp);
        if (how.fileSizeLimit_ > 0) {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(how.fileSizeLimit_);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                fail(atSetUp);
        }
        // The groups first: without root, the ids could not change any more.
        if (how.uid_ != uid_t(-1) &&
            (setgroups(how.groups_.size(), how.groups_.data()) != 0 ||
             setresgid(how.gid_, how.gid_, how.gid_) != 0 ||
             setresuid(how.uid_, how.uid_, how.uid_) != 0))
            fail(atIds);
        if (!how.folder_.empty() && chdir(how.folder_.c_str()) != 0)
            fail(atFolder);
        if (how.code_) {
            environ = envp;
            close(report);
            const int status = how.code_();
            std::fflush(nullptr);
            _exit(status);
        }
        if (programFd >= 0)
            fexecve(programFd, argv, envp);
        else
            execve(program.c_str(), argv, envp);
        fail(atExec);
        _exit(127);
    }

    pid_t pid_ = -1;
    int status_ = -1;
    bool started_ = false;
    bool leadsGroup_ = false;
};

// Runs the program to its end; its status as SpawnedProgram::exitStatus
// gives it, the program killed when it still runs at the suite's deadline.
inline int RunProgram(const Spawn& how)
{
    return SpawnedProgram(how).exitStatus();
}

// The line a 3D program writes on its standard error, once, on a server
// that offers no visual GL draws in (an 8-bit one).
inline std::string NoGLVisualLine(const std::string& display)
{
    return "The display " + display +
           " offers no OpenGL visual (RGB, double-buffered, with depth), so the 3D views stay "
           "empty.";
}

// The lines of the text that speak of a visual: that line alone, once.
inline std::vector<std::string> VisualLines(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("visual") != std::string::npos)
            found.push_back(line);
    return found;
}

#endif
