// The Accom digital disk recorder on its GIO bus board, a character device
// that takes text commands in 4096-byte blocks and moves whole frames of
// 32-bit pixels (A, B, G, R on the bus).  The device is opened by the first
// call that needs it and kept until a failure or the end of the program
// closes it; meanwhile each call works on that device and ignores the name
// it is given.
#ifndef ORVEX_DEVICES_ACCOM_GIO_H
#define ORVEX_DEVICES_ACCOM_GIO_H

#include <string>

namespace orvex {

constexpr int accom_gio_block = 4096;
constexpr long accom_gio_frame_525 = 1400832;  // 720 x 486 x 4, in whole pages
constexpr long accom_gio_frame_625 = 1662976;  // 720 x 576 x 4

// The open device's descriptor, 0 while none is open.
extern int wsd_gio;
// The name the open device was opened by, empty while none is open.
const std::string& accom_gio_device();

// The open device, or opens device; -1 after "Can't open device".  An
// ordinary file is refused: the recorder's commands and frames would be
// written into it.
int open_accom_gio_wsd(const char* device);
void close_accom_gio(int fd);
// At quit: closes the device and frees the command buffer.
void cleanup_accom_gio();

// Packs a command two characters to a word, each word 5F 5F and the two
// characters (an odd last one alone), then a 0 byte.  False when it does not
// fit the block.
bool pack_accom_gio_command(const char* text, unsigned char* block);

// Sends one command and reads the recorder's answer block.  0 or -1.
int accom_gio_cmd(const char* device, const char* command);

// One read or write of count bytes; fewer is a failure that closes the
// device.  0 or -1.
int xfer_from_accom_gio(const char* device, unsigned char* buffer, long count);
int xfer_to_accom_gio(const char* device, const unsigned char* buffer, long count);

// Bus pixels A B G R to R G B A, and back; interleave also takes R G B
// (depth 3) and sends 0 B G R.
void uninterleave(const unsigned char* source, unsigned char* destination, int width, int height, int depth);
void interleave(const unsigned char* source, unsigned char* destination, int width, int height, int depth);

// A frame of the line standard into destination as RGBA, through the bus
// buffer; sets 720, 486 or 576, 4.  0 or -1.
int read_gio_ACCOM_525_image(const char* device, unsigned char* destination, unsigned char* bus, int* width,
                             int* height, int* depth);
int read_gio_ACCOM_625_image(const char* device, unsigned char* destination, unsigned char* bus, int* width,
                             int* height, int* depth);
// The source frame (depth 3 or 4) packed into the bus buffer and sent.
int write_gio_ACCOM_525_image(const char* device, unsigned char* bus, const unsigned char* source, int width,
                              int height, int depth);
int write_gio_ACCOM_625_image(const char* device, unsigned char* bus, const unsigned char* source, int width,
                              int height, int depth);

}  // namespace orvex

#endif
