/*
 * Polls for a file by name until it can be opened or a file named stop turns up.
 */
#include <orvex/app/image_wait.h>

#include <orvex/app/message_log.h>
#include <orvex/imgproc/files.h>
#include <platform/irix/pause.h>

namespace orvex {

int user_aborted()
{
    return isfile("stop");
}

int wait_for_image(const char* name, int verbose)
{
    while (!isfile(name)) {
        wprint("waiting for %s  Create a file named stop to abort gracefully.\n", name);
        // The name is looked for again only after six pauses, so a new file can go unnoticed for
        // about 30 seconds.
        for (int i = 0; i < 6; ++i) {
            if (user_aborted())
                return -1;
            irix::pause_seconds(5);
        }
    }
    if (verbose)
        wprint("%s now exists.\n", name);
    return 1;
}

}  // namespace orvex
