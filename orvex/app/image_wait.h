// Waiting for an image that another program (a renderer) is still writing.
// The user ends a wait by creating a file named "stop" in the working
// directory.
#ifndef ORVEX_APP_IMAGE_WAIT_H
#define ORVEX_APP_IMAGE_WAIT_H

namespace orvex {

// 1 as soon as the file opens for reading; -1 when the user said stop.
// Says every 30 seconds what it waits for, and looks for "stop" every 5.
int wait_for_image(const char* name, int verbose);

// 1 when a file named "stop" can be opened in the working directory.
int user_aborted();

}  // namespace orvex

#endif
