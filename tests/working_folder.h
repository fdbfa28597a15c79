// The process's working folder changed for a scope: the folder it left is
// entered again when the scope ends, however it ends (a failed assertion
// returns early), so that no test leaves the checks after it in a folder
// of its own that is removed.  The way back is a descriptor of that folder
// kept open, which needs no right to search the folders of its path: a
// process that took another user's ids may not reach a clone lying in a
// folder only its owner enters.
#ifndef TESTS_WORKING_FOLDER_H
#define TESTS_WORKING_FOLDER_H

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

class WorkingFolder
{
public:
    explicit WorkingFolder(const std::string& folder)
        : previous_(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
        entered_ = previous_ >= 0 && chdir(folder.c_str()) == 0;
    }
    ~WorkingFolder()
    {
        // A process left in the wrong folder would fail every check after
        // this one, each for a reason of its own.
        if (entered_ && fchdir(previous_) != 0)
            std::abort();
        if (previous_ >= 0)
            close(previous_);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Whether the folder was entered.
    bool entered() const { return entered_; }

private:
    int previous_;
    bool entered_ = false;
};

#endif
