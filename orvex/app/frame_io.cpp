/*
 * Moves frames between buffers and files, either whole or as two field files, and decides when
 * lines must be rearranged and what size a format gives. The file calls hand their work to
 * new_read_image and new_write_image and pass a failure straight back. For fields, the top one
 * comes first in the buffer, and is_top_first chooses which file name it belongs to, so reading
 * and writing agree on the order.
 */
#include <orvex/app/frame_io.h>

#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace orvex {

namespace {

std::size_t image_bytes(int width, int height, int depth)
{
    // Each factor is widened before multiplying, so the product is not formed in int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(depth);
}

// Field files and sequential formats count alike, since both hold one whole field ahead of the
// other.
bool in_fields(format_code code, int fields)
{
    return fields != 0 || is_sequential_format(code);
}

// The formats whose files cannot tell their size, so that both fields of a
// frame have the size the caller gives (or the cameras' fixed one).
bool sized_by_caller(format_code code)
{
    // read_fields trusts this list when it reads a second field directly into the frame, so a
    // format whose file can set its own size must not be added.
    switch (code) {
    case 0:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 31:
        return true;
    default:
        return false;
    }
}

bool fields_fit(int width, int height, int depth)
{
    // The height passed in is that of both fields together, not of one.
    if (frame_fits(width, height, depth))
        return true;
    wprint("fields of %d x %d pixels do not fit in a frame buffer together\n", width, height);
    return false;
}

}  // namespace

int read_frame(format_code code, unsigned char* buffer, int* width, int* height, int* depth, const char* name)
{
    return new_read_image(code, name, buffer, width, height, depth);
}

int read_image(format_code code, const char* name, int* width, int* height, int* depth)
{
    return new_read_image(code, name, inbuf, width, height, depth);
}

int write_frame(format_code code, const unsigned char* buffer, int width, int height, int depth, const char* name,
                unsigned char* scratch)
{
    return new_write_image(code, name, buffer, width, height, depth, scratch);
}

int write_image(const unsigned char* image, format_code code, const char* name, int width, int height, int depth,
                unsigned char* scratch)
{
    return new_write_image(code, name, image, width, height, depth, scratch);
}

int read_fields(format_code code, unsigned char* buffer, int* width, int* height, int* depth, const char* first,
                const char* second, unsigned char* scratch)
{
    // The size inputs of the formats that take them are the field's size.
    int w1 = *width, h1 = *height, d1 = *depth;
    // Local copies keep the caller's values intact, both as size inputs for the second read and as
    // unchanged outputs if any step fails.
    int result = new_read_image(code, is_top_first() ? first : second, buffer, &w1, &h1, &d1);
    if (result != 0)
        return result;
    // A second field whose size is known goes straight after the first; any
    // other passes through scratch until its size is known to fit.
    const bool known = sized_by_caller(code);
    // This test has to precede the second read, which writes into buffer itself. It counts the
    // second field as tall as the first.
    if (known && !fields_fit(w1, 2 * h1, d1))
        return -1;
    // For fields of 720 x 288 at depth 2, the second one starts at byte 414720.
    unsigned char* second_field = known ? buffer + image_bytes(w1, h1, d1) : scratch;
    int w2 = *width, h2 = *height, d2 = *depth;
    result = new_read_image(code, is_top_first() ? second : first, second_field, &w2, &h2, &d2);
    if (result != 0)
        return result;
    if (w1 != w2) {
        wprint("fields must have same width.\n");
        return -1;
    }
    if (d1 != d2) {
        wprint("fields must have same depth.\n");
        return -1;
    }
    // Heights 243 and 242 join into a frame of 485 lines, while 243 and 244 are refused.
    if (h2 != h1 && h2 != h1 - 1) {
        wprint("fields must be same height, or the second field one less.\n");
        return -1;
    }
    if (!known) {
        // Only now are both heights known, so the room is checked with their real sum before the
        // copy.
        if (!fields_fit(w1, h1 + h2, d1))
            return -1;
        std::memcpy(buffer + image_bytes(w1, h1, d1), scratch, image_bytes(w2, h2, d2));
    }
    *width = w1;
    *height = h1 + h2;
    *depth = d1;
    return 0;
}

int write_fields(format_code code, const unsigned char* buffer, int width, int height, int depth, const char* first,
                 const char* second, unsigned char* scratch)
{
    // An odd height gives its extra line to the top field: 485 splits into 243 and 242, a pair
    // that read_fields accepts.
    const int h1 = (height + 1) / 2;
    const int h2 = height / 2;
    int result = new_write_image(code, is_top_first() ? first : second, buffer, width, h1, depth, scratch);
    if (result != 0)
        return result;
    return new_write_image(code, is_top_first() ? second : first, buffer + image_bytes(width, h1, depth), width, h2,
                           depth, scratch);
}

int is_top_first()
{
    static const int top_first = [] {
        const char* value = std::getenv("ORVEX_FIRST_FIELD_ON_TOP");
        // A variable set to anything but "yes", even to an empty string, puts the top field in the
        // second file.
        return value == nullptr || strcasecmp(value, "yes") == 0 ? 1 : 0;
    }();
    return top_first;
}

int is_even_odd(format_code code)
{
    return code == 10;
}

int is_sequential_format(format_code code)
{
    return code == 13 || code == 20 || code == 22;
}

int new_need_to_interlace(format_code from, format_code to, int from_fields, int to_fields)
{
    // Two sides with the same arrangement need no reordering. With both flags 0, going from 13 to
    // 3 answers 1, but from 13 to 20 answers 0.
    return in_fields(from, from_fields) && !in_fields(to, to_fields);
}

int new_need_to_de_interlace(format_code from, format_code to, int from_fields, int to_fields)
{
    return !in_fields(from, from_fields) && in_fields(to, to_fields);
}

int set_to_dims(format_code other, int width, int height, int depth, format_code code, int* width_out,
                int* height_out, int* depth_out)
{
    switch (code) {
    case 1:
    case 2:
        *width_out = width;
        *height_out = height;
        *depth_out = code == 1 ? 3 : 4;
        return 0;
    case 0:
    case 31:
        // depth_out is not written for the raw codes, and beside a tape none of the three outputs
        // is, so the caller must have set them beforehand.
        if (!reading_abekas_tape(other)) {
            *width_out = width;
            *height_out = height;
        }
        return 0;
    default:
        // Codes 17 and 19 are refused here, but the codes 27 to 30 that update_working_format
        // gives for them are accepted.
        if ((code >= 3 && code <= 5) || (code >= 8 && code <= 13) || (code >= 20 && code <= 30)) {
            *width_out = width;
            *height_out = height;
            *depth_out = depth;
            return 0;
        }
        wprint("Unknown or unexpected image type %d in set_to_dims\n", code);
        return -1;
    }
}

}  // namespace orvex
