// Memory transfers keep one data block per handle.  Writing fills it and
// sends it when full, sending whole blocks straight from the caller's data
// in between.  Reading receives blocks straight into the caller's buffer and
// looks for frame ends, runs of exactly 252 zeros, in the bytes received so
// far; what follows the last frame asked for is kept in the block for the
// next call.
#include <orvex/devices/mem_transfer.h>

#include <orvex/devices/isp_command.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace orvex {

namespace {

constexpr std::size_t frame_end_run = 252;

bool tracing()
{
    return (sv_debug & 64) != 0;
}

// Frame ends found so far in a buffer being filled.  A run of zeros counts
// once a byte that is not zero has closed it, so a run cut by the end of the
// data is looked at again when more data has arrived.
struct frame_scan {
    std::size_t decided = 0;  // bytes before this are settled
    int found = 0;
};

// Scans data[scan->decided, n) for runs of exactly 252 zeros.  When the
// wanted-th one ends, answers the offset just after it, else 0.
std::size_t check_for_end(const unsigned char* data, std::size_t n, int wanted, frame_scan* scan)
{
    if (tracing())
        std::fprintf(stderr, "mem_check_for_end(): %p   %zu   %zu   %d\n", static_cast<const void*>(data),
                     scan->decided, n, wanted);
    std::size_t i = scan->decided;
    while (i < n) {
        if (data[i] != 0) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < n && data[i] == 0)
            ++i;
        if (i == n) {
            scan->decided = first;
            return 0;
        }
        if (i - first == frame_end_run && ++scan->found == wanted) {
            scan->decided = i;
            return i;
        }
    }
    scan->decided = n;
    return 0;
}

}  // namespace

int mem_open(sv_handle* h, int direction)
{
    if (tracing())
        std::fprintf(stderr, "mem_open, dir=%d\n", direction);
    mem_trans* m = new (std::nothrow) mem_trans;
    if (m == nullptr) {
        std::fputs("mem_open(): Malloc of mem_trans failed\n", stderr);
        return sv_no_memory;
    }
    try {
        m->block.assign(isp_data_block, 0);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "mem_open(): Malloc of buffer failed (%zu)\n", isp_data_block);
        delete m;
        return sv_no_memory;
    }
    m->direction = direction;
    delete h->memory;
    h->memory = m;
    return 0;
}

int mem_close(sv_handle* h)
{
    if (tracing())
        std::fprintf(stderr, "mem_close(): %p\n", static_cast<void*>(h->memory));
    if (h->memory == nullptr) {
        std::fputs("mem_close(): mem_trans is NULL\n", stderr);
        return sv_null_mem_handle;
    }
    delete h->memory;
    h->memory = nullptr;
    return 0;
}

int mem_write(sv_handle* h, const unsigned char* data, std::size_t n)
{
    mem_trans* m = h->memory;
    if (tracing())
        std::fprintf(stderr, "mem_write: %p %p %zu\n", static_cast<void*>(m), static_cast<const void*>(data), n);
    if (m == nullptr) {
        std::fputs("mem_write(): mem_trans is NULL\n", stderr);
        return sv_null_mem_handle;
    }
    if (m->held + n < isp_data_block) {
        std::memcpy(m->block.data() + m->held, data, n);
        m->held += n;
        return 0;
    }
    const std::size_t completing = isp_data_block - m->held;
    std::memcpy(m->block.data() + m->held, data, completing);
    std::size_t done = completing;
    m->held = 0;
    if (isp_host2isp(h, m->block.data(), isp_data_block) != 0) {
        std::fputs("mem_write: Error during SCSI transport 2\n", stderr);
        return sv_transport_error;
    }
    for (; n - done >= isp_data_block; done += isp_data_block)
        if (isp_host2isp(h, data + done, isp_data_block) != 0) {
            std::fputs("mem_write: Error during SCSI transport 2\n", stderr);
            return sv_transport_error;
        }
    m->held = n - done;
    std::memcpy(m->block.data(), data + done, m->held);
    return 0;
}

int mem_read(sv_handle* h, unsigned char* buffer, std::size_t size, int frames, std::size_t* bytes_out)
{
    mem_trans* m = h->memory;
    if (tracing())
        std::fprintf(stderr, "mem_read: %p %p %zu %d\n", static_cast<void*>(m), static_cast<void*>(buffer), size,
                     frames);
    *bytes_out = 0;
    if (m == nullptr) {
        std::fputs("mem_read(): mem_trans is NULL\n", stderr);
        return sv_null_mem_handle;
    }
    frame_scan scan;
    if (m->held > 0) {
        if (m->held > size) {
            std::fputs("mem_read(): buffer size too small\n", stderr);
            return sv_mem_buffer_too_small;
        }
        std::memcpy(buffer, m->block.data() + m->offset, m->held);
        const std::size_t cut = check_for_end(buffer, m->held, frames, &scan);
        if (cut != 0) {
            *bytes_out = cut;
            m->offset += cut;
            m->held -= cut;
            return 0;
        }
        *bytes_out = m->held;
        m->held = 0;
        m->offset = 0;
    }
    while (size - *bytes_out >= isp_data_block) {
        const std::size_t at = *bytes_out;
        if (isp_isp2host(h, buffer + at, isp_data_block) != 0) {
            std::fputs("mem_read: Error during SCSI transport 2\n", stderr);
            return sv_transport_error;
        }
        *bytes_out += isp_data_block;
        const std::size_t cut = check_for_end(buffer, *bytes_out, frames, &scan);
        if (cut != 0) {
            m->held = *bytes_out - cut;
            m->offset = 0;
            std::memcpy(m->block.data(), buffer + cut, m->held);
            *bytes_out = cut;
            return 0;
        }
    }
    std::fputs("mem_read(): buffer size too small\n", stderr);
    return sv_mem_buffer_too_small;
}

}  // namespace orvex
