#include <orvex/app/image_wait.h>

#include <orvex/app/message_log.h>

#include <fcntl.h>
#include <unistd.h>

namespace orvex {

namespace {

bool can_open(const char* name)
{
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

}  // namespace

int user_aborted()
{
    return can_open("stop") ? 1 : 0;
}

int wait_for_image(const char* name, int verbose)
{
    while (!can_open(name)) {
        wprint("waiting for %s  Create a file named stop to abort gracefully.\n", name);
        for (int i = 0; i < 6; ++i) {
            if (user_aborted())
                return -1;
            sleep(5);
        }
    }
    if (verbose)
        wprint("%s now exists.\n", name);
    return 1;
}

}  // namespace orvex
