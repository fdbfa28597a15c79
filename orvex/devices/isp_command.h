// The command layer of the SCSI/Video device.  The device is driven by
// setting and querying numbered attributes of its modules ("atoms").  Such
// commands are batched into a command block; a flush sends the block on the
// command path, reads the reply block, checks that it answers this block and
// stores each query's answer where the caller asked.  Pixel and compressed
// data travel on the data path in blocks of 64512 bytes.
#ifndef ORVEX_DEVICES_ISP_COMMAND_H
#define ORVEX_DEVICES_ISP_COMMAND_H

#include <orvex/devices/sv_handle.h>

#include <cstddef>
#include <cstdint>

namespace orvex {

constexpr std::uint32_t isp_query_bit = 0x80000000u;
constexpr std::size_t isp_data_block = 64512;

constexpr std::uint32_t isp_atom(int atom, int attribute)
{
    return static_cast<std::uint32_t>(atom) << 16 | static_cast<std::uint32_t>(attribute);
}

// Opens both transport paths and the two blocks; failures end the process.
int isp_open(sv_handle* handle, const char* setup);
int isp_close(sv_handle* handle);

// Queue a command (set code to parameter) or a query (answer to
// destination).  A full block is flushed at once.  Both return the number of
// commands queued since open.
int isp_command(sv_handle* handle, std::uint32_t code, std::int32_t parameter);
int isp_query(sv_handle* handle, std::uint32_t code, std::int32_t* destination);
// Sets attribute 0 of an atom, its selector, as each run of the atom starts.
int isp_select(sv_handle* handle, int atom, std::int32_t selector);

// Sends the queued commands and stores the answers.  A reply to another
// block, or a data record in its place, ends the process.
int isp_flush(sv_handle* handle);

// n bytes on the data path in whole data blocks, the last one padded: 0, or
// 1 when a block could not be moved.
int isp_host2isp(sv_handle* handle, const void* buffer, std::size_t n);
int isp_isp2host(sv_handle* handle, void* buffer, std::size_t n);

// Prints "Aborting <text>" and ends the process, or prints the text and
// fails the frame call under way (sv_fatal.h).
[[noreturn]] void isp_panic(const char* text);

}  // namespace orvex

#endif
