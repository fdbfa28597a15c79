// Device files as orvex's recorder drivers open them: a real node or file, or
// the Unix socket of a device simulator standing in for the machine.  The
// descriptor answered works with ds_ioctl and with the seek, read and write
// below, which carry a simulator's transfers as positioned requests.
#ifndef PLATFORM_IRIX_DEVICE_FILE_H
#define PLATFORM_IRIX_DEVICE_FILE_H

#include <cstddef>
#include <sys/types.h>

namespace irix {

// open(2) for a file or node; a connection for a socket.  -1 with errno set.
int device_open(const char* path, int flags);
int device_close(int fd);

// Whether fd is connected to a simulator.
bool is_simulator(int fd);

// Whether fd is an ordinary file.  No device answers there: a driver that
// opened one would write its command blocks into the user's file.
bool is_ordinary_file(int fd);

// lseek(2) from the start; answers the new position or -1.
off_t device_seek(int fd, off_t offset);

// Move count bytes at the current position and advance it.  Reads loop until
// the full count, the end of the device or an error; writes until the full
// count or an error.  The count moved, or -1 with errno set when nothing
// could be moved.
long device_read(int fd, void* buffer, std::size_t count);
long device_write(int fd, const void* buffer, std::size_t count);

}  // namespace irix

#endif
