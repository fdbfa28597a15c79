// Opening, status and frame transfers of the SCSI/Video library.  A frame
// transfer is two command batches and the data: the first batch reads the
// device's sample depth and page geometry so that the request can be checked
// before anything moves; the second prepares and starts the transfer; then
// the frame goes over the data path, converted on the way when the host's
// format is not the device's.  Where the host hands over 8-bit samples for
// 8-bit video the device reads from or writes into the caller's buffer
// directly.
#include <orvex/devices/sv_handle.h>

#include <orvex/app/message_log.h>
#include <orvex/devices/isp_command.h>
#include <orvex/devices/mem_transfer.h>
#include <orvex/devices/sv_convert.h>
#include <orvex/devices/sv_fatal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <unistd.h>
#include <utility>
#include <vector>

namespace orvex {

namespace {

// The index is the result code, so an entry may not be moved or dropped: 6 must stay "Wrong video
// mode" and 34 the disk format text. Codes that sv_code does not name, such as 5 and 33, keep
// their place for the same reason.
constexpr const char* error_texts[] = {
    "OK",
    "Program: Parameter error",
    "Program: Memory allocation\tfailed",
    "Program: Not implemented function called",
    "Program: Buffer to small",
    "VideoDevice: Not in external sync",
    "VideoDevice: Wrong video mode",
    "Host: Couldn't open file",
    "Host: Couldn't create file",
    "VideoDevice: Data lost during transfer",
    "Program: SV handle null",
    "Program: SV magic number wrong",
    "Host: Couldn't read from file",
    "Host: Couldn't write to file",
    "Host: Couldn't close file",
    "Host: Couldn't set direct access (only on SGI)",
    "Host: Couldn't seek",
    "Host: Couldn't truncate file",
    "Program: Svj: Framenumber not in file",
    "Program: Svj: Null svj handle",
    "Host: SCSI transfer error",
    "Host: Illegal timecode, format is 01:00:00:00",
    "VideoDevice: Master control error",
    "Program: Mem: Null mem handle",
    "Program: Mem: Memory buffer too small",
    "VideoDevice: Non excisting video page",
    "Program: Transfer failed",
    "VideoDevice: No input signal connected",
    "VideoDevice: Genlock option not available",
    "VideoDevice: DRAM option not available",
    "VideoDevice: The firmware does not support request",
    "VideoDevice: AC quant values lost during compression",
    "VideoDevice: Error during record operation",
    "VideoDevice: Device in remote control mode",
    "VideoDevice: Unappropriate disk format for requested videomode",
};

// Each of these is compared with the handle's firmware number. Below 8 a frame transfer is
// refused; below 12 the sample depth is not asked for and counts as 8 bits; below 11 the status
// reports option_4 as 1, whatever the device answered.
constexpr int frame_transfer_firmware = 8;
constexpr int depth_query_firmware = 12;
constexpr int option_4_firmware = 11;

void real_sleep(long microseconds)
{
    // Zero and negative times return at once, so the split below never yields negative fields.
    if (microseconds <= 0)
        return;
    // Whole seconds and the rest in nanoseconds: 1500000 microseconds become 1 s and 500000000 ns,
    // which keeps the second field under the limit that nanosleep accepts.
    timespec wait{microseconds / 1000000, (microseconds % 1000000) * 1000};
    // When a signal interrupts it, nanosleep stores the time left in wait, so the next round
    // sleeps only the remainder. Any other error ends the loop.
    while (nanosleep(&wait, &wait) < 0 && errno == EINTR) {
    }
}

// One for the whole process, not one per handle. It is never null, because sv_set_sleeper puts
// real_sleep in place of a null.
sv_sleeper current_sleeper = real_sleep;

// Lets a unique_ptr end a handle through sv_close, which closes the link as well, where a plain
// delete would only free the object. It runs on early returns and when a lost device unwinds the
// call.
struct handle_closer {
    void operator()(sv_handle* h) const { sv_close(h); }
};
using key_handle = std::unique_ptr<sv_handle, handle_closer>;

// What a frame transfer moves, worked out from the request and the device.
struct frame_request {
    // Not owned here: for a key picture it points into the key_handle of send_frame or
    // receive_frame, which must outlive this record.
    sv_handle* device;  // the handle itself, or the key device's
    int type;           // transfer type on the device
    bool words;         // a word transfer (types 64 and 65)
    std::int32_t video_bits = 0;
    std::int32_t page_width = 0, page_height = 0, pages = 0, word_count = 0;
};

// Steps shared by both directions: the key device, the arguments, the
// device's geometry and the checks against it.  0 or a result code.
int prepare(sv_handle* h, const unsigned char* buffer, int xsize, int ysize, int page, int count, int mode,
            bool reading, key_handle* key, frame_request* r)
{
    if (int bad = sv_check(h))
        return bad;
    if (h->firmware < frame_transfer_firmware)
        return sv_firmware_refuses;
    // The mask removes the sign bits that the shift may bring in. A mode of 0x03000000 gives
    // 0x0300, the key picture.
    const int kind = (mode >> 16) & 0xFFFF;
    r->device = h;
    // A key picture goes to a second device, named by its own environment variable. It is opened
    // here and handed to the caller's key_handle, so that it stays open until the data has moved.
    if (kind == sv_kind_key) {
        const char* setup = std::getenv("SCSIVIDEO_KEY");
        if (setup == nullptr)
            return sv_parameter_error;
        key->reset(sv_open(setup));
        // sv_open has a guard of its own, so a key device lost while opening arrives here as null,
        // not as an unwinding.
        if (*key == nullptr)
            return sv_null_handle;
        r->device = key->get();
    }
    // A kind that is none of the three known ones is treated as an ordinary picture, type 5.
    r->type = kind == sv_kind_words_64 ? 64 : kind == sv_kind_words_65 ? 65 : kind == sv_kind_key ? 1 : 5;
    r->words = r->type == 64 || r->type == 65;
    if (buffer == nullptr || count != 1)
        return sv_parameter_error;

    // From here on everything is asked of the device that will carry the frame, including the
    // firmware test, since a key device may differ from h.
    sv_handle* d = r->device;
    if (d->firmware >= depth_query_firmware) {
        isp_select(d, 2, 0);
        isp_query(d, isp_atom(2, 0x27), &r->video_bits);
    } else {
        r->video_bits = 8;
    }
    // Queries only queue an address for the answer. The fields of r, and this local, must stay in
    // place until isp_flush, and none may be tested before it.
    std::int32_t layout = 0;
    isp_select(d, 3, 2);
    isp_query(d, isp_atom(3, 1), &layout);
    isp_query(d, isp_atom(3, 2), &r->page_width);
    isp_query(d, isp_atom(3, 3), &r->page_height);
    isp_query(d, isp_atom(3, 4), &r->pages);
    isp_select(d, 4, 0);
    isp_command(d, isp_atom(4, 8), page);
    isp_query(d, isp_atom(4, 9), &r->word_count);
    isp_flush(d);
    // Only a read takes depth 0 as 8 bits. A send keeps the 0, so an ordinary picture is then not
    // handled as direct 8-bit data.
    if (reading && r->video_bits == 0)
        r->video_bits = 8;

    if (r->pages == 0)
        return sv_no_dram;
    // The conditional covers the whole test: a word transfer compares xsize with the word count
    // and ignores ysize, while a picture must match the page in both width and height.
    if (r->words ? xsize != r->word_count : xsize != r->page_width || ysize != r->page_height)
        return r->words ? sv_parameter_error : sv_wrong_video_mode;
    // Pages are numbered from 0: the number of pages is already beyond.
    if (page < 0 || page >= r->pages)
        return sv_no_such_page;
    return 0;
}

// The device-side size of the frame, and whether the caller's buffer can
// serve as the transfer buffer itself.
std::size_t device_bytes(const frame_request& r, int xsize, int ysize, int mode, bool* direct)
{
    const int format = mode & sv_format_mask;
    if (r.words) {
        *direct = format == 3 || format == 4;
        // Word transfers count 32-bit words, so xsize 1000 gives 4000 bytes whatever ysize and the
        // video depth are.
        return static_cast<std::size_t>(xsize) * 4;
    }
    *direct = r.video_bits == 8 && format == 0;
    // Two samples per pixel, chroma and luma: 720 by 576 gives 829440 bytes at 8 bits. A key
    // picture, type 1, has half of that, 414720.
    std::size_t n = static_cast<std::size_t>(xsize) * 2 * static_cast<std::size_t>(ysize);
    if (r.type == 1)
        n /= 2;
    // Three 10-bit samples fill four bytes, so 829440 samples take 1105920 bytes. Multiplying
    // first keeps the integer division from losing more than the final fraction.
    if (r.video_bits == 10)
        n = n * 4 / 3;
    return n;
}

// Sends the second batch, which must be flushed before the caller uses the data path. A send does
// not repeat the page command, because the batch in prepare has already given it; a read gives it
// again.
void start_transfer(const frame_request& r, int xsize, int ysize, int page, bool to_host)
{
    sv_handle* d = r.device;
    isp_select(d, 4, 0);
    isp_command(d, isp_atom(4, 1), 2);
    isp_command(d, isp_atom(4, 5), xsize);
    isp_command(d, isp_atom(4, 6), ysize);
    isp_command(d, isp_atom(4, 7), 1);
    if (to_host)
        isp_command(d, isp_atom(4, 8), page);
    isp_command(d, isp_atom(4, 3), to_host ? 1 : 0);
    isp_command(d, isp_atom(4, 2), r.type);
    isp_command(d, isp_atom(0, 5), 0);
    isp_flush(d);
}

// sv_status's work; sv_open runs it inside its own guard.
int read_status(sv_handle* h, sv_status_info* s)
{
    // Runs under the caller's guard and has none itself, so a lost device unwinds past it to
    // sv_open or sv_status.
    if (int bad = sv_check(h))
        return bad;
    isp_select(h, 2, 0);
    isp_query(h, isp_atom(2, 0x12), &s->xsize);
    isp_query(h, isp_atom(2, 0x13), &s->ysize);
    isp_query(h, isp_atom(2, 0x14), &s->sync_mode);
    if (h->firmware >= depth_query_firmware)
        isp_query(h, isp_atom(2, 0x27), &s->video_bits);
    else
        s->video_bits = 8;

    // Receives one answer that holds two status fields, which are separated after the flush.
    std::int32_t flags = 0;
    isp_select(h, 5, 0);
    const std::pair<int, std::int32_t*> vtr[] = {
        {0x12, &s->vtr_timecode}, {0x1C, &s->vtr_1c}, {0x02, &s->vtr_error}, {0x1E, &s->vtr_1e},
        {0x26, &s->vtr_26},       {0x27, &s->vtr_27}, {0x1A, &s->preroll},   {0x24, &s->vtr_24},
        {0x23, &s->vtr_23},       {0x1B, &flags},     {0x25, &s->vtr_25},    {0x1D, &s->vtr_1d},
        {0x16, &s->edit_timecode}, {0x17, &s->edit_frames}};
    // Each pair joins an attribute number with the field for its answer. A new entry needs only a
    // target that lives until the flush below.
    for (const auto& [attribute, field] : vtr)
        isp_query(h, isp_atom(5, attribute), field);

    isp_select(h, 8, 0);
    isp_query(h, isp_atom(8, 3), &s->genlock_option);
    isp_query(h, isp_atom(8, 1), &s->dram_option);
    isp_query(h, isp_atom(8, 2), &s->option_2);
    isp_query(h, isp_atom(8, 6), &s->option_6);
    isp_query(h, isp_atom(8, 4), &s->option_4);
    isp_query(h, isp_atom(8, 7), &s->option_7);
    isp_query(h, isp_atom(0, 0x25), &s->preset);
    isp_query(h, isp_atom(8, 9), &s->option_9);
    isp_query(h, isp_atom(8, 8), &s->option_8);

    isp_select(h, 1, 0);
    isp_query(h, isp_atom(1, 2), &s->inpoint);
    isp_query(h, isp_atom(1, 3), &s->outpoint);
    isp_query(h, isp_atom(1, 1), &s->position);
    isp_query(h, isp_atom(1, 8), &s->speed);
    isp_query(h, isp_atom(1, 0x0B), &s->position_0b);
    isp_query(h, isp_atom(1, 0x0D), &s->position_0d);
    isp_query(h, isp_atom(1, 0x0C), &s->position_0c);
    isp_query(h, isp_atom(0, 0x23), &s->slave);
    // The answers are in place only after this, so every correction of a field has to follow it.
    isp_flush(h);

    // Bit 0 is copied and bit 1 is inverted: flags 1 gives drop_frame 1 and no_astc 1, flags 2
    // gives 0 and 0.
    s->drop_frame = flags & 1 ? 1 : 0;
    s->no_astc = flags & 2 ? 0 : 1;
    // The field is reported as a positive number: 0 becomes 65536 and -500 becomes 500.
    if (s->position_0b == 0)
        s->position_0b = 65536;
    else if (s->position_0b < 0)
        s->position_0b = -s->position_0b;
    if (h->firmware < option_4_firmware)
        s->option_4 = 1;
    return 0;
}

// One frame each way, inside the guard of sv_host2sv and sv_sv2host.
int send_frame(sv_handle* h, unsigned char* buffer, std::size_t size, int xsize, int ysize, int page, int count,
               int mode)
{
    // Declared ahead of everything that uses the device, so that a key device is closed last, on
    // every way out.
    key_handle key;
    frame_request r{};
    if (int refused = prepare(h, buffer, xsize, ysize, page, count, mode, false, &key, &r))
        return refused;
    bool direct = false;
    const std::size_t n = device_bytes(r, xsize, ysize, mode, &direct);
    // A direct frame needs the full device size in the caller's buffer, otherwise only what the
    // conversion touches. A mode without a conversion may need 0 bytes here and is refused by the
    // conversion instead.
    if (size < (direct ? n : sv_host_bytes(n, r.video_bits, mode)))
        return sv_buffer_too_small;

    std::vector<unsigned char> converted;
    unsigned char* data = buffer;
    // Without a direct frame the device's form of the data needs a buffer of its own. With one,
    // data stays equal to buffer, and the conversion below is still called.
    if (!direct) {
        try {
            converted.assign(n, 0);
        } catch (const std::bad_alloc&) {
            // Caught here because sv_guarded catches only device_lost; a bad_alloc would otherwise
            // leave the library.
            return sv_no_memory;
        }
        data = converted.data();
    }
    // Converted before the device is told to expect the frame, so that a
    // mode without a conversion sends nothing.
    if (int unconverted = sv_convert_host2sv(buffer, data, n, r.video_bits, mode))
        return unconverted;
    start_transfer(r, xsize, ysize, page, false);
    // An error that the data path reports gives sv_transfer_failed, while a device lost on the way
    // unwinds and gives sv_transport_error.
    return isp_host2isp(r.device, data, n) != 0 ? sv_transfer_failed : 0;
}

// Mirrors send_frame with the conversion last, since it needs the received data. Unless the frame
// is direct, a failed transfer leaves the caller's buffer untouched.
int receive_frame(sv_handle* h, unsigned char* buffer, std::size_t size, int xsize, int ysize, int page, int count,
                  int mode)
{
    key_handle key;
    frame_request r{};
    if (int refused = prepare(h, buffer, xsize, ysize, page, count, mode, true, &key, &r))
        return refused;
    bool direct = false;
    const std::size_t n = device_bytes(r, xsize, ysize, mode, &direct);
    if (size < (direct ? n : sv_host_bytes(n, r.video_bits, mode)))
        return sv_buffer_too_small;

    std::vector<unsigned char> received;
    unsigned char* data = buffer;
    if (!direct) {
        try {
            received.assign(n, 0);
        } catch (const std::bad_alloc&) {
            return sv_no_memory;
        }
        data = received.data();
    }
    start_transfer(r, xsize, ysize, page, true);
    if (isp_isp2host(r.device, data, n) != 0)
        return sv_transfer_failed;
    // The conversion's code is the result of the whole call, so a format it does not know is
    // reported although the frame has arrived.
    return sv_convert_sv2host(buffer, data, n, r.video_bits, mode);
}

}  // namespace

void sv_set_sleeper(sv_sleeper sleeper)
{
    current_sleeper = sleeper != nullptr ? sleeper : real_sleep;
}

void sv_sleep(long microseconds)
{
    current_sleeper(microseconds);
}

int sv_check(const sv_handle* h)
{
    // Tested first because the magic can only be read through a valid pointer.
    if (h == nullptr)
        return sv_null_handle;
    return h->magic == sv_magic ? 0 : sv_bad_magic;
}

const char* sv_error_text(int code)
{
    // Taken from the table itself, so the bound follows when a text is added. Codes such as -1 or
    // 35 give null.
    constexpr int count = static_cast<int>(sizeof error_texts / sizeof error_texts[0]);
    return code >= 0 && code < count ? error_texts[code] : nullptr;
}

sv_handle* sv_open(const char* setup)
{
    // An empty string counts as no name, both for the argument and for the environment variable.
    if (setup == nullptr || *setup == '\0') {
        const char* named = std::getenv("SCSIVIDEO_CMD");
        setup = named != nullptr && *named != '\0' ? named : "SCSI";
    }
    // Read again at each open, also when prepare opens a key device, and it sets the level for the
    // whole library; an unset variable puts it back to 0. Bit 128 silences the notice: 1 prints
    // it, 129 does not.
    if (const char* debug = std::getenv("SCSIVIDEO_DEBUG")) {
        sv_debug = std::atoi(debug);
        if ((sv_debug & 128) == 0)
            std::fprintf(stderr, "sv_debug set to %x (%s)\n", sv_debug, debug);
    } else {
        sv_debug = 0;
    }
    std::unique_ptr<sv_handle> h(new (std::nothrow) sv_handle);
    if (h == nullptr) {
        std::fputs("sv_open: Out of memory\n", stderr);
        return nullptr;
    }
    // h keeps ownership until release, so an open that unwinds frees the handle and answers null.
    // The status batch is read only for its effect: a device that is lost during it fails the open
    // and not some later call.
    return sv_guarded<sv_handle*>(nullptr, [&] {
        isp_open(h.get(), setup);
        sv_status_info scratch;
        read_status(h.get(), &scratch);
        return h.release();
    });
}

int sv_close(sv_handle* h)
{
    if (int bad = sv_check(h))
        return bad;
    // mem_close and isp_close both work on the handle, so they come before the delete, and the
    // memory transfer goes before the link.
    if (h->memory != nullptr)
        mem_close(h);
    isp_close(h);
    h->magic = 0;
    delete h;
    return 0;
}

// Only validates the handle; nothing is sent.
int sv_setup(sv_handle* h)
{
    return sv_check(h);
}

int sv_status(sv_handle* h, sv_status_info* s)
{
    // When this gives sv_transport_error, the fields of s may not have been filled and should not
    // be used.
    return sv_guarded<int>(sv_transport_error, [&] { return read_status(h, s); });
}

int sv_host2sv(sv_handle* h, unsigned char* buffer, std::size_t size, int xsize, int ysize, int page, int count,
               int mode)
{
    return sv_guarded<int>(sv_transport_error,
                           [&] { return send_frame(h, buffer, size, xsize, ysize, page, count, mode); });
}

int sv_sv2host(sv_handle* h, unsigned char* buffer, std::size_t size, int xsize, int ysize, int page, int count,
               int mode)
{
    return sv_guarded<int>(sv_transport_error,
                           [&] { return receive_frame(h, buffer, size, xsize, ysize, page, count, mode); });
}

void sv_errorprint(const sv_handle* h, int code)
{
    // The handle serves only for these two warnings. The text of the code is logged after them in
    // any case.
    if (h == nullptr)
        wprint("sv_errorprint: NULL sv handle\n");
    else if (h->magic != sv_magic)
        wprint("sv_errorprint: Bad sv magic number\n");
    if (const char* text = sv_error_text(code))
        wprint("%s\n", text);
    else
        wprint("VideoDevice Error code %d\n", code);
}

// Takes two batches, because the number of characters has to be known before one query for each
// can be queued.
int sv_debugprint(sv_handle* h, char* text, int maximum, int* count)
{
    if (int bad = sv_check(h))
        return bad;
    std::int32_t available = 0;
    isp_query(h, isp_atom(0, 9), &available);
    isp_flush(h);
    // With 300 available and a maximum of 80 this gives 80; a negative number on either side gives
    // 0.
    const int n = std::max(0, std::min(available, maximum));
    std::vector<std::int32_t> characters;
    try {
        // Sized once before the queries, which keep the addresses of its elements: resizing it
        // before the flush would leave them dangling.
        characters.assign(static_cast<std::size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        return sv_no_memory;
    }
    for (std::int32_t& c : characters)
        isp_query(h, isp_atom(0, 8), &c);
    isp_flush(h);
    for (int i = 0; i < n; ++i)
        text[i] = static_cast<char>(characters[static_cast<std::size_t>(i)] & 0xFF);
    // Written even when n is 0, so text needs room for maximum + 1 characters.
    text[n] = '\0';
    *count = n;
    return 0;
}

// Rounds down to whole ticks: at 100 ticks a second, 25000 microseconds become 2 ticks or 20000,
// and anything under 10000 becomes 0. The handle is neither used nor checked.
int sv_usleep(sv_handle*, long microseconds)
{
    const long ticks_per_second = ::sysconf(_SC_CLK_TCK);
    const long ticks = microseconds * ticks_per_second / 1000000;
    sv_sleep(ticks * 1000000 / ticks_per_second);
    return 0;
}

}  // namespace orvex
