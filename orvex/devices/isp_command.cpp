// A command block and its reply share one layout of big-endian 32-bit words:
// a 64-byte head (firmware code, command count, running count, block id)
// then one (code, parameter) pair per command, answered in place by a
// (result, value) pair.  A query's destination never leaves the host: the
// handle keeps it beside the queued command, and the parameter word of a
// query goes out as 0.
#include <orvex/devices/isp_command.h>

#include <orvex/devices/sv_fatal.h>
#include <orvex/devices/sv_transport.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

namespace orvex {

namespace {

constexpr std::size_t head_size = 64;
constexpr std::uint32_t block_marker = 12;
// Caps the block whatever size the transport reports. At this cap 64512 - 64 = 64448 bytes are
// left for commands, which is 8056 pairs of 8 bytes.
constexpr int largest_block = 64512;
constexpr int protocol_status = -1;

std::uint32_t get_word(const unsigned char* p)
{
    // Each byte is widened to 32 bits before its shift, since a byte of 0x80 or more shifted by 24
    // as a plain int would reach the sign bit.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

void put_word(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// Writes one pair into the next free slot and remembers its destination under the same index,
// which is how isp_flush matches answers to callers. The slot is free on entry because a queue
// that reaches command_limit is flushed before this returns.
int queue(sv_handle* h, std::uint32_t code, std::uint32_t parameter, std::int32_t* destination)
{
    const std::size_t k = static_cast<std::size_t>(h->queued);
    put_word(h->command_block.data() + head_size + 8 * k, code);
    put_word(h->command_block.data() + head_size + 8 * k + 4, parameter);
    h->destinations[k] = destination;
    ++h->queued;
    ++h->running_count;
    const int running = h->running_count;
    // The test follows the writes and both counts, so the command that fills the block goes out
    // with it. Its answer is then already stored when the caller gets control back.
    if (h->queued >= h->command_limit)
        isp_flush(h);
    return running;
}

// Serves the trace output only; null marks a firmware code without a known date.
const char* eprom_date(std::uint32_t firmware)
{
    switch (firmware) {
    case 0:
        return "940622";
    case 4:
        return "940726";
    case 5:
        return "940826";
    default:
        return nullptr;
    }
}

// The block that carries a final partial data block.
std::unique_ptr<unsigned char[]> scratch_block()
{
    // The non-throwing form turns a shortage into a null pointer, which both data path functions
    // report as 1.
    std::unique_ptr<unsigned char[]> scratch(new (std::nothrow) unsigned char[isp_data_block]);
    if (scratch == nullptr)
        std::fputs("Out of memory\n", stderr);
    return scratch;
}

}  // namespace

// Null text is accepted: it gives a bare "Aborting" when the failure ends the process and prints
// nothing otherwise. Callers such as isp_open use the checked pointer right afterwards, so they
// depend on this not returning.
void isp_panic(const char* text)
{
    if (sv_failure_ends_process())
        std::fprintf(stderr, "Aborting %s\n", text != nullptr ? text : "");
    else if (text != nullptr)
        std::fprintf(stderr, "%s\n", text);
    sv_fatal(protocol_status);
}

int isp_open(sv_handle* h, const char* setup)
{
    dtm_open(&h->command, &h->data, setup);
    if (h->command == nullptr)
        isp_panic("Failure to open SCSI cmd path");
    if (h->data == nullptr)
        isp_panic("Failure to open SCSI data path");
    h->block_size = std::min(dtm_info(h->command.get(), 1), largest_block);
    // The division rounds down, so the last pair always ends inside the block. With 64512 bytes,
    // slot 8055 starts at 64 + 8 * 8055 = 64504 and ends exactly at the block's end.
    h->command_limit = (h->block_size - static_cast<int>(head_size)) / 8;
    try {
        h->command_block.assign(static_cast<std::size_t>(h->block_size), 0);
        h->reply_block.assign(static_cast<std::size_t>(h->block_size), 0);
        h->destinations.assign(static_cast<std::size_t>(h->command_limit), nullptr);
    } catch (const std::bad_alloc&) {
        isp_panic("isp_open: Out of memory");
    }
    // Word 0 is set once here; queue writes only behind the head and isp_flush fills words 1 to 3,
    // so the marker stays in place for every later block.
    put_word(h->command_block.data(), block_marker);
    put_word(h->reply_block.data(), block_marker);
    return 0;
}

// Sends nothing that is still queued, so a caller that needs those commands carried out must flush
// first. A path that was never opened is skipped.
int isp_close(sv_handle* h)
{
    if (h->data != nullptr)
        dtm_close(h->data.get());
    if (h->command != nullptr)
        dtm_close(h->command.get());
    return 0;
}

// A negative parameter keeps its bit pattern: -1 goes out as FFFFFFFF. The null destination makes
// isp_flush drop the value word of the reply.
int isp_command(sv_handle* h, std::uint32_t code, std::int32_t parameter)
{
    return queue(h, code, static_cast<std::uint32_t>(parameter), nullptr);
}

// The destination is written only when the block is flushed, so it must stay valid until then and
// must not be read earlier. For atom 3, attribute 2 the code 0x00030002 goes out as 0x80030002.
int isp_query(sv_handle* h, std::uint32_t code, std::int32_t* destination)
{
    return queue(h, code | isp_query_bit, 0, destination);
}

int isp_select(sv_handle* h, int atom, std::int32_t selector)
{
    return isp_command(h, isp_atom(atom, 0), selector);
}

int isp_flush(sv_handle* h)
{
    // An empty queue causes no traffic and uses up no block id.
    if (h->queued == 0)
        return 0;
    ++h->block_id;
    h->data->last_direction = dtm_none;

    unsigned char* block = h->command_block.data();
    put_word(block + 4, static_cast<std::uint32_t>(h->queued));
    put_word(block + 8, static_cast<std::uint32_t>(h->running_count));
    put_word(block + 12, static_cast<std::uint32_t>(h->block_id));
    const std::size_t size = static_cast<std::size_t>(h->block_size);
    // The whole block travels however few commands it holds. Pairs left from earlier blocks may
    // follow the queued ones; the count in word 1 tells how many are current.
    dtm_host2isp(h->command.get(), block, size);
    if (dtm_isp2host(h->command.get(), h->reply_block.data(), size) == 1) {
        std::fputs("isp_flush(): Not data block\n", stderr);
        sv_fatal(protocol_status);
    }

    const unsigned char* reply = h->reply_block.data();
    const std::uint32_t firmware = get_word(reply);
    if (sv_debug & 1) {
        if (const char* date = eprom_date(firmware))
            std::fprintf(stderr, "isp_flush: Using SCSI/Video eproms from %s\n", date);
        else
            std::fprintf(stderr, "Using unknown SCSI/Video eproms: %x\n", firmware);
    }
    // The id is compared before any answer is stored, so values from a reply to a different block
    // never reach a caller's destination.
    const int answered = static_cast<int>(get_word(reply + 12));
    if (answered != h->block_id) {
        std::fprintf(stderr, "isp_flush(): block id missmatch %d %d\n", h->block_id, answered);
        sv_fatal(protocol_status);
    }

    for (int k = 0; k < h->queued; ++k) {
        // Command and answer share an offset: for k = 2 the code and its result are at 64 + 16 =
        // 80, the parameter and the value at 84.
        const std::size_t at = head_size + 8 * static_cast<std::size_t>(k);
        const std::uint32_t code = get_word(block + at);
        const std::uint32_t result = get_word(reply + at);
        const std::uint32_t value = get_word(reply + at + 4);
        std::int32_t* destination = h->destinations[static_cast<std::size_t>(k)];
        if (sv_debug & 2) {
            if (code & isp_query_bit)
                std::fprintf(stderr, "atom_query: code %08x reply %08x res %08x\n", code, value, result);
            else
                std::fprintf(stderr, "atom_cmd:   code %08x param %08x res %08x\n", code,
                             get_word(block + at + 4), result);
        }
        // A nonzero result stores 0 instead of the value, so a query's destination is overwritten
        // either way.
        if (destination != nullptr)
            *destination = result == 0 ? static_cast<std::int32_t>(value) : 0;
        h->destinations[static_cast<std::size_t>(k)] = nullptr;
    }
    h->queued = 0;
    h->firmware = static_cast<int>(firmware);
    return 0;
}

int isp_host2isp(sv_handle* h, const void* buffer, std::size_t n)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
    std::size_t done = 0;
    // done never passes n, so the unsigned difference cannot wrap. For n = 100000 one block goes
    // straight from the buffer and 35488 bytes remain.
    for (; n - done >= isp_data_block; done += isp_data_block)
        if (dtm_host2isp(h->data.get(), bytes + done, isp_data_block) < 0)
            return 1;
    if (done == n)
        return 0;
    std::unique_ptr<unsigned char[]> scratch = scratch_block();
    if (scratch == nullptr)
        return 1;
    std::memcpy(scratch.get(), bytes + done, n - done);
    // Zeros fill the rest of the block, 29024 bytes in the case of 35488 remaining, so no
    // uninitialised memory is sent.
    std::memset(scratch.get() + (n - done), 0, isp_data_block - (n - done));
    return dtm_host2isp(h->data.get(), scratch.get(), isp_data_block) < 0 ? 1 : 0;
}

int isp_isp2host(sv_handle* h, void* buffer, std::size_t n)
{
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    for (; n - done >= isp_data_block; done += isp_data_block)
        if (dtm_isp2host(h->data.get(), bytes + done, isp_data_block) < 0)
            return 1;
    if (done == n)
        return 0;
    // The device still delivers a whole block for the tail, more than the caller's buffer has room
    // for. It lands in the scratch block and only the bytes asked for are copied on.
    std::unique_ptr<unsigned char[]> scratch = scratch_block();
    if (scratch == nullptr || dtm_isp2host(h->data.get(), scratch.get(), isp_data_block) < 0)
        return 1;
    std::memcpy(bytes + done, scratch.get(), n - done);
    return 0;
}

}  // namespace orvex
