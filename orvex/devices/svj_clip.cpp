// A clip is read through one transfer buffer of two data blocks.  Sending
// fills the first block with the header and the start of the frames, then
// passes whole blocks, and sends the rest with the end marker behind it
// (which may run into the second block).  Receiving keeps the block before
// the latest in the first half, so that a trailer split across two blocks
// can still be read whole.
#include <orvex/devices/svj_clip.h>

#include <orvex/devices/isp_command.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {

// Reads and writes JPEG clip files whose last 64 bytes are a trailer with the frame count, the
// picture size, the header length and the place of a table of field offsets and lengths. svj_open
// loads and checks both, and svj_size and svj_host2isp turn a frame range into bytes through the
// table. svj_create makes a clip for svj_isp2host to fill from the device's stream. Both transfer
// functions use the clip's buffer as scratch, so a clip serves one transfer at a time.
// svj_indexate works from the file name alone and looks for markers instead.
const std::array<unsigned char, 260> svj_end_marker = [] {
    // svj_host2isp sends these 260 bytes after the last frame and svj_size counts them; the
    // closing four form the word 0xFFFFFFE2, on which svj_indexate stops.
    std::array<unsigned char, 260> marker{};
    marker[0] = 0xFF;
    marker[1] = 0xFE;
    marker[2] = 0x00;
    marker[3] = 0xFE;
    marker[256] = marker[257] = marker[258] = 0xFF;
    marker[259] = 0xE2;
    return marker;
}();

namespace {

constexpr std::size_t block = isp_data_block;
constexpr std::size_t buffer_size = 2 * isp_data_block;
constexpr std::size_t trailer_size = 64;
constexpr int fatal_status = -1;
constexpr std::int64_t largest_side = 65535;  // no video is wider or taller

bool tracing()
{
    return (sv_debug & 16) != 0;
}

// Big-endian whatever the host: 00 00 01 02 gives 258. The bytes are widened to unsigned 32 bits
// first, so a top byte of 0x80 or more does not shift into a sign bit.
std::uint32_t get_word(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// read may deliver less than asked, hence the loop. End of file before n bytes counts as failure,
// and an n of 0 succeeds without a read.
bool read_all(int fd, unsigned char* into, std::size_t n)
{
    std::size_t got = 0;
    while (got < n) {
        const ssize_t k = ::read(fd, into + got, n - got);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        got += static_cast<std::size_t>(k);
    }
    return true;
}

bool write_all(int fd, const unsigned char* from, std::size_t n)
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t k = ::write(fd, from + done, n - done);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        done += static_cast<std::size_t>(k);
    }
    return true;
}

svj_handle* new_clip(const char* name, const char* who)
{
    svj_handle* clip = new (std::nothrow) svj_handle;
    if (clip == nullptr) {
        std::fprintf(stderr, "%s: Malloc of svj_handle failed\n", who);
        return nullptr;
    }
    clip->name = name;
    return clip;
}

bool allocate_buffer(svj_handle* clip)
{
    try {
        clip->buffer.assign(buffer_size, 0);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void discard(svj_handle* clip)
{
    if (clip->descriptor >= 0)
        ::close(clip->descriptor);
    delete clip;
}

// The trailer and table make sense for a file of this size: every offset
// and length lies inside the data before the trailer.
bool consistent(const svj_handle* clip)
{
    // svj_open calls this twice: with the table still empty it checks the trailer alone, and after
    // loading it checks each pair as well.
    const svj_trailer t = svj_read_trailer(clip);
    const std::int64_t data_end = clip->file_size - static_cast<std::int64_t>(trailer_size);
    if (t.width > largest_side || t.height > largest_side)
        return false;
    // svj_host2isp reads the header into the first block and subtracts its length from the block
    // size, so a longer header would make that unsigned difference wrap round.
    if (t.header_length < 0 || t.header_length > static_cast<std::int64_t>(block) || t.header_length > data_end)
        return false;
    // Sixteen bytes for each frame. The table must fit before the trailer, which also bounds the
    // memory svj_open allocates for it by the size of the file.
    if (t.frames < 0 || t.table_offset < 0 || t.table_offset + t.frames * 16 > data_end)
        return false;
    // Words come in pairs of offset and length, two pairs for each frame; a pair may end exactly
    // at the trailer.
    for (std::size_t f = 0; f < clip->table.size(); f += 2) {
        const std::int64_t offset = clip->table[f], length = clip->table[f + 1];
        if (offset + length > data_end)
            return false;
    }
    return true;
}

// Bytes of uncompressed 4:2:2 video per byte of clip, whole.
int compression_ratio(const svj_trailer& t, std::int64_t file_size)
{
    if (file_size <= 0)
        return 0;
    // Two bytes for each pixel: 25 frames of 720 by 576 are 20736000 bytes, and a clip of 2000000
    // gives 10.368, returned as 10. Floating point keeps the product from overflowing, and the
    // result is capped at INT_MAX.
    const long double ratio = 2.0L * t.width * t.height * t.frames / file_size;
    return ratio < INT_MAX ? static_cast<int>(ratio) : INT_MAX;
}

// The frames' byte range in the file, or false when the table does not give
// one.
bool frame_range(const svj_handle* clip, int first, int last, std::int64_t* start, std::int64_t* end)
{
    *start = clip->table[4 * static_cast<std::size_t>(first)];
    *end = std::int64_t{clip->table[4 * static_cast<std::size_t>(last) + 2]} +
           clip->table[4 * static_cast<std::size_t>(last) + 3];
    // A frame takes four words, offset and length of its first field and then of its second.
    // Frames 1 to 2 therefore start at the offset in word 4 and end at the sum of words 10 and 11.
    // Equal ends are accepted as an empty range.
    return *start <= *end;
}

}  // namespace

// Takes six words from bytes 16 to 39, in the order of the members of svj_trailer. It decodes the
// copy held in the clip, so the file is not read.
svj_trailer svj_read_trailer(const svj_handle* clip)
{
    const unsigned char* t = clip->trailer.data();
    return {get_word(t + 16), get_word(t + 20), get_word(t + 24),
            get_word(t + 28), get_word(t + 32), get_word(t + 36)};
}

svj_handle* svj_create(const char* name)
{
    if (tracing())
        std::fprintf(stderr, "svj_create: %s\n", name);
    svj_handle* clip = new_clip(name, "svj_create()");
    if (clip == nullptr)
        return nullptr;
    // Without O_TRUNC an existing file keeps its old content until svj_isp2host overwrites it from
    // the start and cuts it at the end of the stream.
    clip->descriptor = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (clip->descriptor < 0) {
        std::fprintf(stderr, "svj_create(): Error creating svj file %s : %s\n", name, std::strerror(errno));
        discard(clip);
        return nullptr;
    }
    if (!allocate_buffer(clip)) {
        std::fprintf(stderr, "svj_create(): Malloc of buffer failed (%zu)\n", buffer_size);
        discard(clip);
        return nullptr;
    }
    return clip;
}

svj_handle* svj_open(const char* name)
{
    if (tracing())
        std::fprintf(stderr, "svj_open: %s\n", name);
    svj_handle* clip = new_clip(name, "svj_open");
    if (clip == nullptr)
        return nullptr;
    clip->descriptor = ::open(name, O_RDONLY | O_CLOEXEC);
    if (clip->descriptor < 0) {
        std::fprintf(stderr, "svj_open: Error opening svj file %s : %s", name, std::strerror(errno));
        discard(clip);
        return nullptr;
    }
    clip->file_size = ::lseek(clip->descriptor, 0, SEEK_END);
    if (clip->file_size < static_cast<std::int64_t>(trailer_size) ||
        ::lseek(clip->descriptor, clip->file_size - static_cast<off_t>(trailer_size), SEEK_SET) < 0 ||
        !read_all(clip->descriptor, clip->trailer.data(), trailer_size)) {
        std::fprintf(stderr, "svj_open: Error reading header in %s : %s\n", name,
                     errno != 0 ? std::strerror(errno) : "file too short");
        discard(clip);
        return nullptr;
    }
    // The trailer is checked before the table is allocated, since the frame count it holds sets
    // the size of that allocation.
    if (std::memcmp(clip->trailer.data(), "DVS1", 4) != 0 || !consistent(clip)) {
        std::fprintf(stderr, "svj_open: Not svj file %s\n", name);
        discard(clip);
        return nullptr;
    }
    const svj_trailer t = svj_read_trailer(clip);
    try {
        clip->table.assign(static_cast<std::size_t>(t.frames) * 4, 0);
    } catch (const std::bad_alloc&) {
        std::fputs("svj_open: Malloc for table failed\n", stderr);
        discard(clip);
        return nullptr;
    }
    if (::lseek(clip->descriptor, t.table_offset, SEEK_SET) < 0) {
        std::fprintf(stderr, "svj_open: Seek for header information failed: %s\n", std::strerror(errno));
        discard(clip);
        return nullptr;
    }
    std::vector<unsigned char> raw(clip->table.size() * 4);
    if (!read_all(clip->descriptor, raw.data(), raw.size())) {
        std::fprintf(stderr, "svj_open(): Error reading table information: %s\n", std::strerror(errno));
        discard(clip);
        return nullptr;
    }
    for (std::size_t i = 0; i < clip->table.size(); ++i)
        clip->table[i] = get_word(raw.data() + 4 * i);
    // Checked again now that the offsets are loaded, so that svj_host2isp does not seek or read
    // past the start of the trailer.
    if (!consistent(clip)) {
        std::fprintf(stderr, "svj_open: Not svj file %s\n", name);
        discard(clip);
        return nullptr;
    }
    if (!allocate_buffer(clip)) {
        std::fprintf(stderr, "svj_open: Malloc buffer failed (%zu)\n", buffer_size);
        discard(clip);
        return nullptr;
    }
    return clip;
}

int svj_close(svj_handle* clip)
{
    if (clip == nullptr) {
        std::fputs("ERROR: svj_close() called with NULL\n", stderr);
        std::exit(fatal_status);
    }
    if (tracing())
        std::fprintf(stderr, "svj_close: %p\n", static_cast<void*>(clip));
    discard(clip);
    return 0;
}

int svj_info(const svj_handle* clip, int code)
{
    const svj_trailer t = svj_read_trailer(clip);
    switch (code) {
    case 0:
        return 0;
    case 1:
    case 8:
        return static_cast<int>(t.frames);
    case 2:
        return compression_ratio(t, clip->file_size);
    case 6:
        return static_cast<int>(t.width);
    case 7:
        return static_cast<int>(t.height);
    case 9:
        return static_cast<int>(t.ac_count);
    default:
        std::fprintf(stderr, "svj_info(): Illegal code %d\n", code);
        return 0;
    }
}

// Gives the number of bytes svj_host2isp sends for the same range: header, frames and end marker.
// -1 stands for a bad range, a table out of order or a size beyond an int.
int svj_size(const svj_handle* clip, int first, int count)
{
    if (clip == nullptr) {
        std::fputs("svj_size(): Called with NULL\n", stderr);
        std::exit(fatal_status);
    }
    if (tracing())
        std::fprintf(stderr, "svj_size: %p %d %d\n", static_cast<const void*>(clip), first, count);
    const svj_trailer t = svj_read_trailer(clip);
    if (first < 0 || first >= t.frames) {
        std::fputs("svj_size(): To large start frame\n", stderr);
        return -1;
    }
    // From frame 10 a count of 5 ends at 14, while a count of 0 ends at 9 and is refused below.
    // The sum is made in 64 bits, so a large count cannot overflow it.
    const std::int64_t last = count == -1 ? t.frames - 1 : std::int64_t{first} + count - 1;
    if (last < first || last >= t.frames) {
        std::fputs("svj_size(): To large endframe\n", stderr);
        return -1;
    }
    std::int64_t start = 0, end = 0;
    if (!frame_range(clip, first, static_cast<int>(last), &start, &end))
        return -1;
    const std::int64_t result = t.header_length + end - start + static_cast<std::int64_t>(svj_end_marker.size());
    if (tracing())
        std::fprintf(stderr, "svj_size: res = %lld\n", static_cast<long long>(result));
    return result > INT_MAX ? -1 : static_cast<int>(result);
}

int svj_host2isp(sv_handle* h, svj_handle* clip, int first, int count)
{
    if (tracing())
        std::fprintf(stderr, "svj_host2isp: %p %p %d %d\n", static_cast<void*>(h), static_cast<void*>(clip), first,
                     count);
    const svj_trailer t = svj_read_trailer(clip);
    if (first < 0 || first >= t.frames) {
        std::fprintf(stderr, "svj_host2isp(): First frame %d, max %lld\n", first, static_cast<long long>(t.frames));
        return sv_frame_not_in_file;
    }
    const std::int64_t last = count == -1 ? t.frames - 1 : std::int64_t{first} + count - 1;
    std::int64_t start = 0, end = 0;
    if (last < 0 || last >= t.frames || !frame_range(clip, first, static_cast<int>(last), &start, &end)) {
        std::fprintf(stderr, "svj_host2isp(): End frame %lld, max %lld\n", static_cast<long long>(last),
                     static_cast<long long>(t.frames));
        return sv_frame_not_in_file;
    }

    const int fd = clip->descriptor;
    unsigned char* buffer = clip->buffer.data();
    const std::size_t header = static_cast<std::size_t>(t.header_length);
    if (::lseek(fd, 0, SEEK_SET) < 0) {
        std::fprintf(stderr, "svj_host2isp(): Seek to 0 failed: %s\n", std::strerror(errno));
        return sv_cannot_seek;
    }
    if (!read_all(fd, buffer, header)) {
        std::fprintf(stderr, "svj_host2isp(): Read JFIF header failed: %s\n", std::strerror(errno));
        return sv_cannot_read_file;
    }
    if (::lseek(fd, start, SEEK_SET) < 0) {
        std::fprintf(stderr, "svj_host2isp(): Seek to datastart failed: %s\n", std::strerror(errno));
        return sv_cannot_seek;
    }
    std::size_t remaining = static_cast<std::size_t>(end - start);
    // The frames follow the header in the same block, so a full first record has block - header
    // bytes of them. A shorter range leaves remaining at 0, and the whole stream goes out in the
    // one send at the end.
    const std::size_t opening = std::min(remaining, block - header);
    if (tracing())
        std::fprintf(stderr, "read(%x, %p, %zx)\n", fd, static_cast<void*>(buffer + header), opening);
    if (!read_all(fd, buffer + header, opening)) {
        std::fprintf(stderr, "svj_host2isp(): Read 1 failed @ 0: %s\n", std::strerror(errno));
        return sv_cannot_read_file;
    }
    remaining -= opening;
    std::size_t filled = header + opening;
    if (remaining > 0) {
        if (isp_host2isp(h, buffer, block) != 0)
            return sv_transport_error;
        filled = 0;
        // A remainder that is a multiple of the block leaves nothing for the last read; filled is
        // then 0 and the last record is the marker alone.
        for (; remaining >= block; remaining -= block) {
            if (!read_all(fd, buffer, block)) {
                std::fprintf(stderr, "svj_host2isp(): Read 2 failed @ %llx :%s\n",
                             static_cast<long long>(::lseek(fd, 0, SEEK_CUR)), std::strerror(errno));
                return sv_cannot_read_file;
            }
            if (isp_host2isp(h, buffer, block) != 0)
                return sv_transport_error;
        }
        if (!read_all(fd, buffer, remaining)) {
            std::fprintf(stderr, "svj_host2isp(): Read 3 failed @ %llx : %s\n",
                         static_cast<long long>(::lseek(fd, 0, SEEK_CUR)), std::strerror(errno));
            return sv_cannot_read_file;
        }
        filled = remaining;
    }
    // When header and frames fill the block exactly, filled equals block and the marker lies
    // wholly in the second half.
    std::copy(svj_end_marker.begin(), svj_end_marker.end(), buffer + filled);
    return isp_host2isp(h, buffer, filled + svj_end_marker.size()) != 0 ? sv_transport_error : 0;
}

// Takes blocks until one ends in four 0xFF bytes and writes each to the file as it comes, so a
// failure midway leaves the file with what had arrived.
int svj_isp2host(sv_handle* h, svj_handle* clip, int frames)
{
    if (clip == nullptr) {
        std::fputs("svj_isp2host: Called with NULL svj handle\n", stderr);
        std::exit(fatal_status);
    }
    if (tracing())
        std::fprintf(stderr, "svj_isp2host: %p %p %d\n", static_cast<void*>(h), static_cast<void*>(clip), frames);
    unsigned char* previous = clip->buffer.data();
    unsigned char* latest = previous + block;
    if (isp_isp2host(h, latest, block) != 0) {
        std::fputs("svj_isp2host: Error during SCSI transport 1\n", stderr);
        return sv_transport_error;
    }
    if (!write_all(clip->descriptor, latest, block)) {
        std::fprintf(stderr, "svj_isp2host: write 1: %s\n", std::strerror(errno));
        return sv_cannot_write_file;
    }
    if (latest[0] != 0xFF || latest[1] != 0xD8) {
        std::fputs("svj_isp2host: Not SCSIVideo JPEG file\n", stderr);
        return sv_data_lost;
    }
    // Blocks after the first: further + 1 have arrived, and the limit test adds the one about to
    // be read.
    std::int64_t further = 0;
    auto ends_in_fill = [&] {
        return latest[block - 4] == 0xFF && latest[block - 3] == 0xFF && latest[block - 2] == 0xFF &&
               latest[block - 1] == 0xFF;
    };
    while (!ends_in_fill()) {
        // Offsets in the trailer are 32-bit: a longer stream cannot be a clip.
        if ((further + 2) * static_cast<std::int64_t>(block) > INT32_MAX) {
            std::fputs("svj_isp2host: Stream longer than a clip can hold\n", stderr);
            return sv_data_lost;
        }
        // Saved before latest is overwritten, so that after the loop the two halves hold the last
        // two blocks in stream order.
        std::memcpy(previous, latest, block);
        if (isp_isp2host(h, latest, block) != 0) {
            std::fputs("svj_isp2host: Error during SCSI transport 2\n", stderr);
            return sv_transport_error;
        }
        if (!write_all(clip->descriptor, latest, block)) {
            std::fprintf(stderr, "svj_isp2host: Error write 2: %s\n", std::strerror(errno));
            return sv_cannot_write_file;
        }
        ++further;
    }

    // Counts back over the fill. If 20 bytes remain, reach is block + 20 and the trailer starts 44
    // bytes before the end of the previous block.
    std::size_t last = block;
    while (last > 0 && latest[last - 1] == 0xFF)
        --last;
    // The trailer is the 64 bytes ending at the last byte that is not fill;
    // it may begin in the block before, never before the stream.
    const std::int64_t stream_end = further * static_cast<std::int64_t>(block) + static_cast<std::int64_t>(last);
    const std::size_t reach = block + last;  // bytes of the two blocks up to the end
    // last is 0 when the block is nothing but fill. With a single block the first half holds no
    // part of this stream, so the trailer must lie wholly in the latest one.
    if (last == 0 || stream_end < static_cast<std::int64_t>(trailer_size) ||
        (further == 0 && last < trailer_size) ||
        std::memcmp(clip->buffer.data() + reach - trailer_size, "DVS", 3) != 0) {
        std::fputs("svj_isp2host: Couldn't find DVS id\n", stderr);
        return sv_data_lost;
    }
    // Cutting off the fill puts the trailer in the last 64 bytes, where svj_open looks for it.
    if (::ftruncate(clip->descriptor, stream_end) < 0) {
        std::fprintf(stderr, "svj_isp2host: truncate : %s\n", std::strerror(errno));
        return sv_cannot_truncate;
    }
    // Refreshes trailer and size so that svj_info answers for the new stream. The table is not
    // loaded, so svj_size, svj_host2isp and svj_dumpsize need the clip opened again with svj_open.
    std::memcpy(clip->trailer.data(), clip->buffer.data() + reach - trailer_size, trailer_size);
    clip->file_size = stream_end;
    const svj_trailer t = svj_read_trailer(clip);
    const std::int64_t received = (further + 1) * static_cast<std::int64_t>(block);
    if (t.table_offset > received) {
        std::fprintf(stderr, "svj_isp2host: Data lost during compression %lld %lld\n",
                     static_cast<long long>(t.table_offset), static_cast<long long>(received));
        return sv_data_lost;
    }
    if (t.ac_count != 0) {
        std::fprintf(stderr, "svj_isp2host: AC components lost during compression %lld\n",
                     static_cast<long long>(t.ac_count));
        return sv_ac_lost;
    }
    return 0;
}

// Lists the fields by scanning the bytes, with no use of trailer or table, and prints when verbose
// is set. The result is 0 in every case, a file that cannot be opened included.
int svj_indexate(const char* name, int verbose)
{
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::vector<unsigned char> piece(32768);
    std::uint32_t recent = 0;  // the last four bytes seen
    std::int64_t offset = 0, started = -1;
    int field = 0;
    for (;;) {
        const ssize_t n = ::read(fd, piece.data(), piece.size());
        if (n <= 0) {
            if (verbose)
                std::fputs("End of file reached: read\n", stdout);
            break;
        }
        for (ssize_t i = 0; i < n; ++i, ++offset) {
            // recent carries over from one piece to the next, so a marker split between two reads
            // is still found.
            recent = recent << 8 | piece[static_cast<std::size_t>(i)];
            // Two more 0xFF bytes are required in front of the start of scan marker 0xFFDA. offset
            // is that of its last byte. Two fields make a frame, so field 5 prints as 2:1.
            if (recent == 0xFFFFFFDAu) {
                started = offset;
                if (verbose)
                    std::printf("Found field start %5d:%d @ %08llx\n", field / 2, field % 2,
                                static_cast<unsigned long long>(offset));
                ++field;
            } else if ((recent & 0xFFFF) == 0xFFD9 && started >= 0) {
                // field has already moved on, hence the - 1. The length runs from the last byte of
                // the start marker to the last byte of 0xFFD9.
                if (verbose)
                    std::printf("                  %5d:%d   %08llx\n", (field - 1) / 2, (field - 1) % 2,
                                static_cast<unsigned long long>(offset - started));
                started = -1;
            } else if (recent == 0xFFFFFFE2u) {
                if (verbose)
                    std::fputs("End of file reached: marker\n", stdout);
                ::close(fd);
                return 0;
            }
        }
    }
    ::close(fd);
    return 0;
}

int svj_dumpsize(const svj_handle* clip, const char* name)
{
    std::FILE* out = std::fopen(name, "w");
    if (out == nullptr) {
        std::fprintf(stderr, "svj_dumpsize: Couldn't create dump file %s\n", name);
        return sv_cannot_create_file;
    }
    const svj_trailer t = svj_read_trailer(clip);
    std::fputs("0 0.0\n", out);
    for (std::size_t f = 0; f * 4 < clip->table.size(); ++f)
        for (int half = 0; half < 2; ++half) {
            const std::int64_t length = clip->table[f * 4 + 2 * static_cast<std::size_t>(half) + 1];
            // An empty field has no ratio to give: 0.
            const std::int64_t r = length > 0 ? t.width * t.height * 100 / length : 0;
            // r is in hundredths: a field of a 720 by 576 picture holds 414720 bytes uncompressed,
            // so at 30000 compressed bytes r is 1382 and prints as 13.82. The padded remainder
            // keeps 1305 as 13.05.
            std::fprintf(out, "%zu %lld.%02lld\n", f, static_cast<long long>(r / 100),
                         static_cast<long long>(r % 100));
        }
    std::fclose(out);
    return 0;
}

}  // namespace orvex
