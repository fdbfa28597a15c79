// Reading and writing the frames of a command.  A format code picks the
// reader or writer of an image file, of a device or of a digital tape; this
// is the one place that turns a code into such a call.  A frame is read or
// written as one file, or as the two field files of a frame held one after
// the other in the buffer (field-sequential, see frame_buffers.h).
//
// Every function answers 0 for success.  A code without a reader or writer
// is logged ("Unknown image type %d", or that the format is not available in
// this version) and answers -1; readers' and writers' own failures are
// logged by them and passed up unchanged.
#ifndef ORVEX_APP_FRAME_IO_H
#define ORVEX_APP_FRAME_IO_H

#include <orvex/app/command_settings.h>
#include <orvex/app/format_table.h>

#include <string>

namespace orvex {

// Image files -----------------------------------------------------------------

// Reads one image file into buffer and gives its size.  The formats that
// cannot tell their size (raw, YUV, Y) take *width, *height and, for raw,
// *depth as input; YUV sets *depth to 2 first and Y to 1.  The writers of YUV
// and Y store 2 and 1 bytes a pixel whatever depth they are given.
int new_read_image(format_code code, const char* name, unsigned char* buffer, int* width, int* height, int* depth);
int read_frame(format_code code, unsigned char* buffer, int* width, int* height, int* depth, const char* name);

// Reads into inbuf.
int read_image(format_code code, const char* name, int* width, int* height, int* depth);

// Writes one image file.  scratch is a second frame buffer that a writer may
// work in.
int new_write_image(format_code code, const char* name, const unsigned char* buffer, int width, int height,
                    int depth, unsigned char* scratch);
int write_frame(format_code code, const unsigned char* buffer, int width, int height, int depth, const char* name,
                unsigned char* scratch);
int write_image(const unsigned char* image, format_code code, const char* name, int width, int height, int depth,
                unsigned char* scratch);

// Fields ----------------------------------------------------------------------

// Reads the two field files of a frame into buffer, the top field first, and
// gives the frame's size: both fields as wide and deep, the second as tall as
// the first or one line shorter.  The second field of a file that tells its
// own size passes through scratch, a whole frame buffer, so that no file can
// write beyond buffer.
int read_fields(format_code code, unsigned char* buffer, int* width, int* height, int* depth, const char* first,
                const char* second, unsigned char* scratch);

// Writes a field-sequential frame as its two field files.
int write_fields(format_code code, const unsigned char* buffer, int width, int height, int depth, const char* first,
                 const char* second, unsigned char* scratch);

// Whether the top field is in the first field file: ORVEX_FIRST_FIELD_ON_TOP
// unset or "yes" (any case), read once per process.
int is_top_first();

// 1 for the formats whose field files are named with "e" and "o" (Alias).
int is_even_odd(format_code code);

// 1 for the formats that store frames field after field.
int is_sequential_format(format_code code);

// Whether a frame must go from fields to interleaved lines, or back, on its
// way from one format to the other; from_fields and to_fields say that a side
// is read or written as field files.  At most one answers 1.
int new_need_to_interlace(format_code from, format_code to, int from_fields, int to_fields);
int new_need_to_de_interlace(format_code from, format_code to, int from_fields, int to_fields);

// The size a format gives an image: (width, height, 3) for SGI RGB, 4 for
// SGI RGBA, the size given for the raw formats (unchanged beside a tape) and
// all three for the others.  -1 with a message for a code without a size.
int set_to_dims(format_code other, int width, int height, int depth, format_code code, int* width_out,
                int* height_out, int* depth_out);

// Devices ---------------------------------------------------------------------

// 1 for the recorders, frame stores and video boards that the engine reads
// and writes frame by frame: Accom GIO, SDL Quickframe, MountainGate VDR,
// MMS Prontvideo and the working codes of Accom SCSI and Abekas SCSI.
int is_device(format_code code);

// Where one frame of a device is.
struct device_frame {
    const char* device;      // the side's base: the device node or host
    int number;              // frame number on the device
    int mode_625;            // 625-line standard, else 525
    unsigned char* scratch;  // the other frame buffer
};

// The device that a side of the code named base reaches: base, but for the
// Accom GIO board the device already open, which every call uses whatever
// name it is given.
std::string device_reached(format_code code, const std::string& base);

int read_device_frame(format_code code, const device_frame& where, unsigned char* image, int* width, int* height,
                      int* depth);
int write_device_frame(format_code code, const device_frame& where, const unsigned char* image, int width,
                       int height, int depth);

// Digital tapes ---------------------------------------------------------------

// A command from or to a tape is carried out whole by the tape's reader or
// writer.  device_flag is 0 for a tape drive ("/dev..."), 2 for a file.
int read_tape(const command_settings& command, int device_flag);
int write_tape(const command_settings& command, int device_flag);

}  // namespace orvex

#endif
