// The tables that turn a format code into a call: image files, devices and
// digital tapes, each a list of {code, reader, writer}.  A listed code with a
// null reader or writer is a format this version of the tool does not carry
// yet: the command fails here, naming the format.  A code missing from every
// table has no reader or writer by design ("Unknown image type").
//
// A format fills its entry with its functions.  Readers of image files take
// (name, buffer, &width, &height, &depth); a writer that takes (name, image,
// width, height, depth) goes in as plain<writer>, one with a trailing option
// as with_option<writer, value>, one that works in a second frame buffer as
// with_scratch<writer>.
#include <orvex/app/frame_io.h>

#include <orvex/devices/abekas_scsi.h>
#include <orvex/devices/accom_gio.h>
#include <orvex/devices/accom_scsi.h>
#include <orvex/devices/mountaingate.h>
#include <orvex/devices/prontovideo.h>
#include <orvex/devices/quickframe.h>
#include <orvex/devices/tape_reader.h>
#include <orvex/devices/tape_writer.h>
#include <orvex/formats/alias_image.h>
#include <orvex/formats/camera_image.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/formats/gif_image.h>
#include <orvex/formats/gif_reader.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/pict_image.h>
#include <orvex/formats/raw_image.h>
#include <orvex/formats/rla_image.h>
#include <orvex/formats/sgirgb_image.h>
#include <orvex/formats/softimage_image.h>
#include <orvex/formats/targa_image.h>
#include <orvex/formats/tiff_image.h>

#include <cstddef>
#include <cstdio>
#include <utility>

namespace orvex {

namespace {

using image_reader = int (*)(const char* name, unsigned char* buffer, int* width, int* height, int* depth);
using image_writer = int (*)(const char* name, const unsigned char* image, int width, int height, int depth,
                             unsigned char* scratch);

struct image_io {
    format_code code;
    image_reader read;
    image_writer write;
};

template <auto writer>
int plain(const char* name, const unsigned char* image, int width, int height, int depth, unsigned char*)
{
    return writer(name, image, width, height, depth);
}

template <auto writer, int option>
int with_option(const char* name, const unsigned char* image, int width, int height, int depth, unsigned char*)
{
    return writer(name, image, width, height, depth, option);
}

template <auto writer>
int with_scratch(const char* name, const unsigned char* image, int width, int height, int depth,
                 unsigned char* scratch)
{
    return writer(name, image, width, height, depth, scratch);
}

// Raw files cannot tell their size: the caller's is used.
int read_raw(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    return read_raw_image(name, buffer, *width, *height, *depth);
}

// YUV files are 4:2:2 and Y files one byte a pixel, whatever depth the
// caller gives: the depth is the format's.
template <int format_depth>
int read_fixed_depth(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    *depth = format_depth;
    return read_raw_image(name, buffer, *width, *height, format_depth);
}

template <int format_depth>
int write_fixed_depth(const char* name, const unsigned char* image, int width, int height, int, unsigned char*)
{
    return write_raw_image(name, image, width, height, format_depth);
}

// The camera readers convert through the frame buffer that buffer is not in.
unsigned char* other_frame_buffer(const unsigned char* buffer)
{
    return buffer >= outbuf && buffer < outbuf + frame_buffer_size ? inbuf : outbuf;
}

// Camera frames have a fixed size: 1024 by 1024, one byte a pixel.
template <int (*reader)(const char*, unsigned char*, int, int, int, unsigned char*)>
int read_camera(const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    *width = *height = camera_size;
    *depth = 1;
    return reader(name, buffer, camera_size, camera_size, 1, other_frame_buffer(buffer));
}

constexpr image_io image_files[] = {
    {0, read_raw, plain<write_raw_image>},
    {1, read_sgirgb_image, with_option<write_sgirgb_image, 0>},
    {2, read_sgirgb_image, with_option<write_sgirgb_image, 0>},
    {3, read_targa_image, plain<write_targa_image>},
    {4, read_tiff_image, with_option<write_tiff_image, 0>},
    {5, read_pict_image, with_option<write_pict_image, 0>},
    {6, read_gif_image, plain<write_gif_image>},
    {8, read_rla_image, plain<write_rla_image>},
    {9, read_softi_image, with_option<write_softi_image, 0>},
    {10, read_alias_image, plain<write_alias_image>},
    {12, read_fixed_depth<2>, write_fixed_depth<2>},
    {13, read_fixed_depth<2>, write_fixed_depth<2>},
    {14, read_fixed_depth<1>, write_fixed_depth<1>},
    {15, read_camera<read_pulnix_image>, plain<write_pulnix_image>},
    {16, read_camera<read_kodak_image>, with_scratch<write_kodak_image>},
    {31, read_raw, plain<write_raw_image>},
};

using device_reader = int (*)(const device_frame& where, unsigned char* image, int* width, int* height, int* depth);
using device_writer = int (*)(const device_frame& where, const unsigned char* image, int width, int height,
                              int depth);

struct device_io {
    format_code code;
    device_reader read;
    device_writer write;
};

// ProntoVideo frames are 4:2:2, whatever depth the form gives; a read fills
// the input frame buffer.
int read_prontovideo(const device_frame& where, unsigned char* image, int* width, int* height, int* depth)
{
    *depth = 2;
    if (mms_read(image, frame_buffer_size, width, height, where.number) != 0) {
        wprint(" returning -1\n");
        return -1;
    }
    return 0;
}

int write_prontovideo(const device_frame& where, const unsigned char* image, int width, int height, int)
{
    if (mms_write(image, width, height, where.number) != 0) {
        wprint("ERROR in writing to ProntoVideo. Giving up.\n");
        return -1;
    }
    return 0;
}

// Selects frame n of a recorder that takes text commands, ended by end.
template <int (*send)(const char*, const char*), char end = '\0'>
int go_to_frame(const char* device, int n)
{
    char command[32];
    std::snprintf(command, sizeof command, "goto %d%c", n, end);
    if (send(device, command) != 0) {
        wprint("unable to go to frame %d on the DDR\n", n);
        return -1;
    }
    return 0;
}

// A recorder frame is 720 pixels of 4:2:2 by the lines of its standard.
void recorder_frame(bool is525, int* width, int* height, int* depth)
{
    *width = 720;
    *height = is525 ? 486 : 576;
    *depth = 2;
}

// The bus frame passes through the other frame buffer.  A read selects its
// frame twice, as the recorder's own tools do.
int read_accom_gio(const device_frame& where, unsigned char* image, int* width, int* height, int* depth)
{
    for (int i = 0; i < 2; ++i)
        if (go_to_frame<accom_gio_cmd, '\n'>(where.device, where.number) != 0)
            return -1;
    int result = where.mode_625 ? read_gio_ACCOM_625_image(where.device, image, where.scratch, width, height, depth)
                                : read_gio_ACCOM_525_image(where.device, image, where.scratch, width, height, depth);
    return result == 0 ? 0 : -1;
}

int write_accom_gio(const device_frame& where, const unsigned char* image, int width, int height, int depth)
{
    if (go_to_frame<accom_gio_cmd, '\n'>(where.device, where.number) != 0)
        return -1;
    int result = where.mode_625
                     ? write_gio_ACCOM_625_image(where.device, where.scratch, image, width, height, depth)
                     : write_gio_ACCOM_525_image(where.device, where.scratch, image, width, height, depth);
    return result == 0 ? 0 : -1;
}

template <bool is525>
int read_accom_scsi(const device_frame& where, unsigned char* image, int* width, int* height, int* depth)
{
    if (go_to_frame<accom_scsi_ddr_cmd>(where.device, where.number) != 0)
        return -1;
    int result = is525 ? read_ACCOM_525_DDR_image(where.device, image, width, height, depth)
                       : read_ACCOM_625_DDR_image(where.device, image, width, height, depth);
    return result == 0 ? 0 : -1;
}

template <bool is525>
int write_accom_scsi(const device_frame& where, const unsigned char* image, int width, int height, int)
{
    if (go_to_frame<accom_scsi_ddr_cmd>(where.device, where.number) != 0)
        return -1;
    int result = is525 ? write_ACCOM_525_DDR_image(where.device, image, width, height)
                       : write_ACCOM_625_DDR_image(where.device, image, width, height);
    return result == 0 ? 0 : -1;
}

template <bool is525>
int read_abekas_scsi(const device_frame& where, unsigned char* image, int* width, int* height, int* depth)
{
    if (xfer_from_abekas_scsi(where.device, image, where.number, is525) != 0)
        return -1;
    recorder_frame(is525, width, height, depth);
    return 0;
}

template <bool is525>
int write_abekas_scsi(const device_frame& where, const unsigned char* image, int width, int height, int)
{
    return xfer_to_abekas_scsi(where.device, image, where.number, width, height, is525) == 0 ? 0 : -1;
}

int read_quickframe(const device_frame& where, unsigned char* image, int* width, int* height, int* depth)
{
    if (xfer_from_quickframe(where.device, image, where.number, !where.mode_625) != 0)
        return -1;
    recorder_frame(!where.mode_625, width, height, depth);
    return 0;
}

int write_quickframe(const device_frame& where, const unsigned char* image, int, int, int)
{
    return xfer_to_quickframe(where.device, image, where.number, !where.mode_625) == 0 ? 0 : -1;
}

int read_mountaingate(const device_frame& where, unsigned char* image, int* width, int* height, int* depth)
{
    const int code = d1rdvdr(image, where.mode_625, where.device);
    if (code != 0) {
        wprint("Error in reading from MountainGate VDR connected at %s: %s\n", where.device,
               rci_vdr_error(code).c_str());
        return -1;
    }
    recorder_frame(!where.mode_625, width, height, depth);
    return 0;
}

int write_mountaingate(const device_frame& where, const unsigned char* image, int, int, int)
{
    const int code = d1wrvdr(image, where.mode_625, where.device);
    if (code != 0) {
        wprint("Error in writing to MountainGate VDR connected at %s: %s\n", where.device,
               rci_vdr_error(code).c_str());
        return -1;
    }
    return 0;
}

constexpr device_io devices[] = {
    {18, read_accom_gio, write_accom_gio},
    {20, read_quickframe, write_quickframe},
    {21, read_mountaingate, write_mountaingate},
    {22, read_prontovideo, write_prontovideo},
    {27, read_accom_scsi<true>, write_accom_scsi<true>},
    {28, read_accom_scsi<false>, write_accom_scsi<false>},
    {29, read_abekas_scsi<true>, write_abekas_scsi<true>},
    {30, read_abekas_scsi<false>, write_abekas_scsi<false>},
};

using tape_command = int (*)(const command_settings& command, int device_flag);

struct tape_io {
    format_code code;
    tape_command read;
    tape_command write;
};

constexpr tape_io tapes[] = {
    {23, read_abekas_tape, write_abekas_tape},
    {24, read_abekas_tape, write_abekas_tape},
    {25, read_abekas_tape, write_abekas_tape},
    {26, read_abekas_tape, write_abekas_tape},
};

template <typename entry, std::size_t count>
const entry* find(const entry (&table)[count], format_code code)
{
    for (const entry& e : table)
        if (e.code == code)
            return &e;
    return nullptr;
}

// The name the window shows for a code, working codes included.
const char* format_name(format_code code)
{
    switch (code) {
    case 27:
    case 28:
        return format_entry_of(17)->name;
    case 29:
    case 30:
        return format_entry_of(19)->name;
    case 31:
        return format_entry_of(0)->name;
    default:
        const format_entry* entry = format_entry_of(code);
        return entry != nullptr ? entry->name : "Undefined";
    }
}

int unknown(format_code code)
{
    wprint("Unknown image type %d\n", code);
    return -1;
}

// what: "Reading", "Writing to the" ...; kind: what follows the name.
int not_available(const char* what, format_code code, const char* kind)
{
    wprint("%s %s%s is not available in this version of ORVEX.\n", what, format_name(code), kind);
    return -1;
}

// Calls the reader or writer that the table holds for the code, or says why
// there is none.  what and kind are as for not_available.
template <typename entry, std::size_t count, typename call, typename... arguments>
int dispatch(const entry (&table)[count], format_code code, call entry::*member, const char* what, const char* kind,
             arguments&&... values)
{
    const entry* io = find(table, code);
    if (io == nullptr)
        return unknown(code);
    if (io->*member == nullptr)
        return not_available(what, code, kind);
    return (io->*member)(std::forward<arguments>(values)...);
}

}  // namespace

int new_read_image(format_code code, const char* name, unsigned char* buffer, int* width, int* height, int* depth)
{
    return dispatch(image_files, code, &image_io::read, "Reading", " images", name, buffer, width, height, depth);
}

int new_write_image(format_code code, const char* name, const unsigned char* buffer, int width, int height,
                    int depth, unsigned char* scratch)
{
    return dispatch(image_files, code, &image_io::write, "Writing", " images", name, buffer, width, height, depth,
                    scratch);
}

int is_device(format_code code)
{
    return find(devices, code) != nullptr;
}

std::string device_reached(format_code code, const std::string& base)
{
    return code == 18 && !accom_gio_device().empty() ? accom_gio_device() : base;
}

int read_device_frame(format_code code, const device_frame& where, unsigned char* image, int* width, int* height,
                      int* depth)
{
    return dispatch(devices, code, &device_io::read, "Reading from the", "", where, image, width, height, depth);
}

int write_device_frame(format_code code, const device_frame& where, const unsigned char* image, int width,
                       int height, int depth)
{
    return dispatch(devices, code, &device_io::write, "Writing to the", "", where, image, width, height, depth);
}

int read_tape(const command_settings& command, int device_flag)
{
    return dispatch(tapes, command.from.format, &tape_io::read, "Reading", " tapes", command, device_flag);
}

int write_tape(const command_settings& command, int device_flag)
{
    return dispatch(tapes, command.to.format, &tape_io::write, "Writing", " tapes", command, device_flag);
}

}  // namespace orvex
