// One context per open device, found from the request's private word and,
// for the check that a descriptor is not registered twice, from a table keyed
// by descriptor.  The table is a map rather than an array indexed by the
// descriptor, so that no descriptor, however high, reaches past it.
//
// The trace prints addresses with %p and never dumps more bytes than the
// buffer in question holds, whatever count the device reports.
#include <orvex/devices/devscsi.h>

#include <platform/irix/device_file.h>
#include <platform/irix/pause.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace orvex {

// Packs SCSI commands into byte blocks, passes them to the driver with one DS_ENTER call and turns
// the outcome into a status byte or -1. A command routine hands its bytes to send_g0 or send_g1,
// which store them in the context's command block; send then fills in the data side and calls
// doscsireq, which does the retrying. dsopen has to come first and dsclose last. The one request
// of a device is reused by each command, so ds_ret, the status and the sense bytes must be read
// before the next command overwrites them.
int dsdebug = 0;
std::uint32_t dsreqflags = 0;

namespace {

constexpr int command_size = 16;
constexpr int sense_size = 100;
constexpr int attempts = 3;
constexpr unsigned busy_pause = 2;

// One allocation holds the request handed to the caller and the command and sense buffers it
// points at, so all of them stay valid until dsclose frees the whole. A copy of the struct would
// not work: its ds_private, ds_cmdbuf and ds_sensebuf would still point into the old one.
struct ds_context {
    dsreq request;
    unsigned char command[command_size];
    unsigned char sense[sense_size];
    int fd;
};

// A static inside the function is built on the first call, so dsopen can be used even while the
// globals of other files are still being initialised.
std::unordered_map<int, ds_context*>& ds_contexts()
{
    static std::unordered_map<int, ds_context*> contexts;
    return contexts;
}

ds_context* context_of(const dsreq* request)
{
    return static_cast<ds_context*>(request->ds_private);
}

// Masking keeps wide or negative arguments to one byte: 300 (0x12C) gives 0x2C and -1 gives 0xFF.
// The command routines rely on this when they pass a block or length unshifted to get its low
// byte.
int lowbyte(long value)
{
    return static_cast<int>(value & 0xFF);
}

// Sends the block already in the context with the data given.
int send(dsreq* request, unsigned char* data, std::uint32_t length, std::uint32_t flags, std::uint32_t timeout)
{
    filldsreq(request, data, length, flags | irix::DSRQ_SENSE);
    // Set after filldsreq, which puts ds_default_timeout into ds_time; in the other order the tape
    // routines would lose their 30 seconds.
    request->ds_time = timeout;
    return doscsireq(getfd(request), request);
}

// Builds in the context's own block, so the request stops pointing at any other buffer the caller
// gave to fillg0cmd. A negative length becomes 0 for the transfer, because the cast to unsigned
// alone would turn -1 into 4294967295 bytes.
int send_g0(dsreq* request, int b0, int b1, int b2, int b3, int b4, int b5, unsigned char* data, int length,
            std::uint32_t flags, std::uint32_t timeout = ds_default_timeout)
{
    fillg0cmd(request, cmdbuf(request), b0, b1, b2, b3, b4, b5);
    return send(request, data, static_cast<std::uint32_t>(std::max(length, 0)), flags, timeout);
}

// The block address goes out most significant byte first, as SCSI orders it, in bytes 2 to 5:
// block 0x00012345 is sent as 00 01 23 45.
int send_g1(dsreq* request, int b0, int b1, std::uint32_t block, int b6, int b7, int b8, int b9,
            unsigned char* data, int length, std::uint32_t flags)
{
    fillg1cmd(request, cmdbuf(request), b0, b1, lowbyte(block >> 24), lowbyte(block >> 16), lowbyte(block >> 8),
              lowbyte(block), b6, b7, b8, b9);
    return send(request, data, static_cast<std::uint32_t>(std::max(length, 0)), flags, ds_default_timeout);
}

// Only the low two bits of vu count: 1 gives 0x40, 3 gives 0xC0, and 4 gives 0.
int vendor(int vu)
{
    return (vu & 3) << 6;
}

}  // namespace

const ds_name dsrtnametab[] = {
    {0x21, "error during status phase"}, {0x22, "error during command phase"}, {0x23, "host memory error"},
    {0x24, "parity error on SCSI bus"},  {0x25, "message reject"},             {0x26, "busy dropped unexpectedly"},
    {0x27, "misc. protocol failure"},    {0x30, "target overran data bounds"}, {0x31, "request timed out"},
    {0x32, "cmd w/status, error w/ sense"}, {0x33, "cmd w/ status, sense gotten"}, {0x34, "cmd complete, no errors"},
    {0x35, "incomplete xfer"},           {0x36, "no response to select"},     {0x37, "misc. host failure"},
    {0x43, "Retry--transient error"},    {0x44, "s/w version mismatch"},      {0x45, "lower request cancelled"},
    {0x46, "request rejected by host"},  {0x47, "misc. devscsi error"},       {0, nullptr},
};

// Zero is a real status here, as it is a real sense key and opcode in the tables below, so the end
// of a table can only be told by its null text, not by its value.
const ds_name cmdstatustab[] = {
    {0x00, "GOOD"}, {0x02, "CHECK CONDITION"}, {0x08, "BUSY"}, {0x10, "INTERM/GOOD"}, {0x18, "RESERV CONFL"},
    {0, nullptr},
};

const ds_name sensekeytab[] = {
    {0, "No Sense Information"}, {2, "Not Ready"}, {4, "Hardware Error"}, {5, "Illegal Request"},
    {6, "Unit Attention"},       {9, "Other Error"}, {0, nullptr},
};

// Some opcodes have several rows, since a SCSI opcode can mean different things on different
// device types. The search stops at the first, so the trace calls 0x08 "Read/Receive" and does not
// reach "Receive"; a new name for a listed opcode shows only if it is placed above the others.
const ds_name cmdnametab[] = {
    {0x00, "Test Unit"},          {0x01, "Rewind/Rezero Unit"}, {0x01, "Rezero"},
    {0x02, "Download"},           {0x03, "Request Sense"},      {0x04, "Format Unit"},
    {0x05, "Read Block Limits"},  {0x05, "Draw Bits"},          {0x06, "Clear Bits"},
    {0x07, "Reassign Blocks"},    {0x08, "Read/Receive"},       {0x08, "Receive"},
    {0x0A, "Write/Print"},        {0x0A, "Print"},              {0x0B, "Seek"},
    {0x0B, "Slew & Print"},       {0x0B, "Track Select"},       {0x0F, "Read Reverse"},
    {0x10, "Write Filemark"},     {0x10, "Flush Buffer"},       {0x11, "Space"},
    {0x12, "Inquiry"},            {0x13, "Verify"},             {0x14, "Recover Buf Data"},
    {0x15, "Mode Select"},        {0x16, "Reserve Unit"},       {0x17, "Release Unit"},
    {0x18, "Copy"},               {0x19, "Erase"},              {0x1A, "Mode Sense"},
    {0x1B, "Start/Stop Unit"},    {0x1B, "Load/Unload"},        {0x1B, "Stop"},
    {0x1B, "Scan"},               {0x1C, "Read Diag Response"}, {0x1D, "Send Diagnostic"},
    {0x1E, "Media Removal"},      {0x1F, "Read Log"},           {0x24, "Define Window Parms"},
    {0x24, "Get Window Parms"},   {0x25, "Read Capacity"},      {0x27, "Reassign Blocks"},
    {0x28, "Read Extended"},      {0x2A, "Write/Send"},         {0x2A, "Write Extended"},
    {0x2B, "Seek Extended"},      {0x2B, "Locate"},             {0x2B, "Seek"},
    {0x2E, "Write & Verify"},     {0x2F, "Verify"},             {0x30, "Search Data High"},
    {0x31, "Search Data Equal"},  {0x32, "Search Data Low"},    {0x32, "Medium Position"},
    {0x33, "Set Limits"},         {0x34, "Pre-Fetch"},          {0x34, "Read Position"},
    {0x34, "Get Data Status"},    {0x35, "Flush Cache"},        {0x36, "Lock/Unlock Cache"},
    {0x37, "Read Defect Data"},   {0x39, "Compare"},            {0x3A, "Copy & Verify"},
    {0x3B, "Write Buffer"},       {0x3C, "Read Buffer"},        {0x3E, "Read Long"},
    {0x3F, "Write Long"},         {0, nullptr},
};

// A miss gives an empty string rather than null, so that the trace can pass the result straight to
// %s.
const char* ds_vtostr(long value, const ds_name* table)
{
    for (; table->text != nullptr; ++table)
        if (table->value == value)
            return table->text;
    return "";
}

const char* ds_ctostr(long value, const ds_name* table)
{
    return ds_vtostr(value, table);
}

void ds_zot(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
    std::exit(1);
}

// The caller gets the address of the request inside the context and gives it back with dsclose,
// not with free. A path that does not open is the caller's to handle through the null result,
// whereas a clash in the table or a lack of memory ends the process.
dsreq* dsopen(const char* path, int flags)
{
    if (dsdebug)
        std::fprintf(stderr, "dsopen(%s,%x) ", path, static_cast<unsigned>(flags));
    int fd = irix::device_open(path, flags);
    if (fd < 0)
        return nullptr;
    if (irix::is_ordinary_file(fd)) {
        irix::device_close(fd);
        // Set after device_close, since a close may change errno itself.
        errno = ENODEV;
        return nullptr;
    }
    // Entries leave the table only in dsclose, so a descriptor just handed out by the system but
    // still listed was closed some other way. Going on would overwrite the entry and lose its old
    // context.
    if (ds_contexts().count(fd) != 0)
        ds_zot("dsopen: fd already in use");
    // calloc leaves the fields not assigned below at zero, so the result fields read as zero
    // before the first command.
    auto* context = static_cast<ds_context*>(std::calloc(1, sizeof(ds_context)));
    if (context == nullptr)
        ds_zot("dsopen: can't allocate space");
    ds_contexts()[fd] = context;
    dsreq& r = context->request;
    r.ds_flags = 0;
    r.ds_time = ds_default_timeout;
    r.ds_private = context;
    r.ds_cmdbuf = context->command;
    // The whole block size is only a starting value; fillg0cmd or fillg1cmd sets the real length
    // of 6 or 10 before a command is sent.
    r.ds_cmdlen = command_size;
    r.ds_databuf = nullptr;
    r.ds_datalen = 0;
    r.ds_sensebuf = context->sense;
    r.ds_senselen = sense_size;
    context->fd = fd;
    if (dsdebug)
        std::fprintf(stderr, "=>cp %p, dsp %p\n", static_cast<void*>(context), static_cast<void*>(&r));
    return &r;
}

void dsclose(dsreq* request)
{
    if (request == nullptr)
        ds_zot("dsclose: dsp is NULL");
    ds_context* context = context_of(request);
    if (context == nullptr)
        ds_zot("dsclose: private is NULL");
    // The entry goes while the descriptor is still open: once closed, the number may be given out
    // again, and a leftover entry would make the next dsopen end the process. The free comes last
    // because both steps before it read context->fd.
    ds_contexts().erase(context->fd);
    irix::device_close(context->fd);
    std::free(context);
}

// Follows the private word without a check, so the request must come from dsopen and not have been
// closed yet.
int getfd(const dsreq* request)
{
    return context_of(request)->fd;
}

unsigned char* cmdbuf(dsreq* request)
{
    return context_of(request)->command;
}

// The request keeps the pointer and not a copy, so buffer needs room for 6 bytes and must stay
// alive and unchanged until doscsireq returns.
unsigned char* fillg0cmd(dsreq* request, unsigned char* buffer, int b0, int b1, int b2, int b3, int b4, int b5)
{
    if (dsdebug)
        std::fprintf(stderr, "fillg0cmd(%p,%p, %02x %02x %02x %02x %02x %02x)\n", static_cast<void*>(request),
                     static_cast<void*>(buffer), lowbyte(b0), lowbyte(b1), lowbyte(b2), lowbyte(b3), lowbyte(b4),
                     lowbyte(b5));
    const int values[] = {b0, b1, b2, b3, b4, b5};
    for (int i = 0; i < 6; ++i)
        buffer[i] = static_cast<unsigned char>(lowbyte(values[i]));
    request->ds_cmdbuf = buffer;
    request->ds_cmdlen = 6;
    return buffer + 5;
}

// The same contract as fillg0cmd, but buffer needs room for 10 bytes.
unsigned char* fillg1cmd(dsreq* request, unsigned char* buffer, int b0, int b1, int b2, int b3, int b4, int b5,
                         int b6, int b7, int b8, int b9)
{
    if (dsdebug)
        std::fprintf(stderr, "fillg1cmd(%p,%p, %02x %02x %02x %02x %02x %02x %02x %02x %02x %02x)\n",
                     static_cast<void*>(request), static_cast<void*>(buffer), lowbyte(b0), lowbyte(b1), lowbyte(b2),
                     lowbyte(b3), lowbyte(b4), lowbyte(b5), lowbyte(b6), lowbyte(b7), lowbyte(b8), lowbyte(b9));
    const int values[] = {b0, b1, b2, b3, b4, b5, b6, b7, b8, b9};
    for (int i = 0; i < 10; ++i)
        buffer[i] = static_cast<unsigned char>(lowbyte(values[i]));
    request->ds_cmdbuf = buffer;
    request->ds_cmdlen = 10;
    return buffer + 9;
}

// Leaves the command block and sense buffer as they are, so only the data side is renewed.
// Clearing ds_ret drops the result of the previous command. A caller with a time-out of its own
// must set ds_time after this call.
void filldsreq(dsreq* request, unsigned char* data, std::uint32_t length, std::uint32_t flags)
{
    if (dsdebug)
        std::fprintf(stderr, "filldsreq(%p,%p,%u,%x) cmdlen %d\n", static_cast<void*>(request),
                     static_cast<void*>(data), length, flags, request->ds_cmdlen);
    std::uint32_t all = flags;
    if (dsdebug & 2)
        all |= irix::DSRQ_PRINT;
    if (dsdebug & 1)
        all |= irix::DSRQ_TRACE;
    request->ds_flags = all | dsreqflags;
    request->ds_time = ds_default_timeout;
    request->ds_link = 0;
    request->ds_synch = 0;
    request->ds_ret = 0;
    request->ds_databuf = data;
    request->ds_datalen = length;
}

// Attempts lost to a missed selection and to a busy or reserved target share one budget: one
// missed selection and two busy answers already give -1. A check condition is not retried; its
// status 2 goes back to the caller, who finds the details in the sense buffer.
int doscsireq(int fd, dsreq* request)
{
    const bool reading = (request->ds_flags & irix::DSRQ_READ) != 0;
    if (dsdebug)
        std::fprintf(stderr, "doscsireq(%d,%p) %x ---- %s\n", fd, static_cast<void*>(request),
                     request->ds_cmdbuf[0], ds_vtostr(request->ds_cmdbuf[0], cmdnametab));
    for (int left = attempts; left > 0;) {
        if (dsdebug) {
            if (request->ds_datalen != 0)
                std::fprintf(stderr, "data xfer %s, ", reading ? "in" : "out");
            std::fputs("cmdbuf   =  ", stderr);
            bprint(request->ds_cmdbuf, std::min<int>(request->ds_cmdlen, command_size), 16, 1);
            // Outgoing data is dumped before the call and incoming data after it, when the buffer
            // has been filled; 50 and 256 bytes cap the two dumps.
            if (!reading && request->ds_databuf != nullptr)
                bprint(request->ds_databuf, static_cast<int>(std::min<std::uint32_t>(request->ds_datalen, 50)), 16,
                       1);
            std::fprintf(stderr, "databuf datalen %p %u\n", static_cast<void*>(request->ds_databuf),
                         request->ds_datalen);
        }
        int result = irix::ds_ioctl(fd, irix::DS_ENTER, request);
        // A failed driver call ends the loop at once. Storing DSRT_DEVSCSI lets the caller tell
        // this -1 from the one given when the attempts ran out.
        if (result < 0) {
            request->ds_ret = irix::DSRT_DEVSCSI;
            return -1;
        }
        if (dsdebug) {
            std::fprintf(stderr, "cmdlen after ioctl=%d\n", request->ds_cmdlen);
            std::fprintf(stderr, "ioctl=%d ret=%x %s", result, request->ds_ret,
                         request->ds_ret != 0 ? ds_vtostr(request->ds_ret, dsrtnametab) : "");
            if (request->ds_sensesent != 0)
                std::fprintf(stderr, " sensesent=%d", request->ds_sensesent);
            std::fprintf(stderr, " cmdsent=%d datasent=%u sbyte=%x %s\n", request->ds_cmdsent,
                         request->ds_datasent, request->ds_status, ds_vtostr(request->ds_status, cmdstatustab));
            if (reading && request->ds_databuf != nullptr)
                bprint(request->ds_databuf,
                       static_cast<int>(std::min({request->ds_datasent, request->ds_datalen, 256u})), 16, 1);
        }
        // Tested before the status byte, because a target that did not answer the selection has
        // sent none. The next attempt follows without a pause.
        if (request->ds_ret == irix::DSRT_NOSEL) {
            if (--left == 0)
                return -1;
            continue;
        }
        if (dsdebug) {
            if (request->ds_sensesent != 0 && request->ds_sensebuf != nullptr) {
                std::fprintf(stderr, "sense key %x - %s\n", request->ds_sensebuf[2] & 0x0F,
                             ds_ctostr(request->ds_sensebuf[2] & 0x0F, sensekeytab));
                bprint(request->ds_sensebuf,
                       std::min({static_cast<int>(request->ds_sensesent), static_cast<int>(request->ds_senselen),
                                 sense_size}),
                       16, 1);
            }
            std::fprintf(stderr, "sbyte %x\n", request->ds_status);
        }
        // The pause falls only between attempts: three busy answers cost two pauses, 4 seconds in
        // all, and the third returns directly.
        if (request->ds_status == irix::STA_BUSY || request->ds_status == irix::STA_RESERV) {
            if (--left == 0)
                return -1;
            irix::pause_seconds(busy_pause);
            continue;
        }
        return request->ds_status;
    }
    return -1;
}

// Six bytes with 16 a line and spacing set come out as "12 00 00 00  24 00 " and a newline. When
// count is a multiple of per_line, the closing newline leaves a blank line. A per_line of 0 turns
// line breaks off.
void bprint(const unsigned char* buffer, int count, int per_line, int spacing)
{
    const char* separator = spacing ? " " : "";
    for (int i = 0; i < count; ++i) {
        std::fprintf(stderr, "%02X%s", buffer[i], separator);
        if (i % 4 == 3)
            std::fputs(separator, stderr);
        if (per_line > 0 && i % per_line == per_line - 1)
            std::fputc('\n', stderr);
    }
    if (spacing)
        std::fputc('\n', stderr);
}

// Nothing is transferred, hence the null buffer and zero length; DSRQ_READ merely fills the
// direction.
int testunitready00(dsreq* request)
{
    return send_g0(request, 0x00, 0, 0, 0, 0, 0, nullptr, 0, irix::DSRQ_READ);
}

int rewind01(dsreq* request)
{
    return send_g0(request, 0x01, 0, 0, 0, 0, 0, nullptr, 0, irix::DSRQ_READ);
}

int requestsense03(dsreq* request, unsigned char* data, int length, int vu)
{
    return send_g0(request, 0x03, 0, 0, 0, length, vendor(vu), data, length, irix::DSRQ_READ);
}

// The block number travels in bytes 2 and 3, high byte first: 300 is sent as 01 2C. Byte 1 stays
// 0, so the numbers that can be expressed end at 65535.
int read08(dsreq* request, unsigned char* data, int length, int block, int vu)
{
    return send_g0(request, 0x08, 0, block >> 8, block, length, vendor(vu), data, length, irix::DSRQ_READ,
                   ds_tape_timeout);
}

int write0a(dsreq* request, unsigned char* data, int length, int block, int vu)
{
    return send_g0(request, 0x0A, 0, block >> 8, block, length, vendor(vu), data, length, irix::DSRQ_WRITE,
                   ds_tape_timeout);
}

int inquiry12(dsreq* request, unsigned char* data, int length, int vu)
{
    return send_g0(request, 0x12, 0, 0, 0, length, vendor(vu), data, length, irix::DSRQ_READ);
}

int modeselect15(dsreq* request, unsigned char* data, int length, int save, int vu)
{
    return send_g0(request, 0x15, save & 1, 0, 0, length, vendor(vu), data, length, irix::DSRQ_WRITE);
}

// Byte 1 packs three fields: third_party 1, device 5 and extent 1 give 0x10 | 0x0A | 0x01 = 0x1B.
// The masks keep an oversized argument from spilling into its neighbours.
int reservunit16(dsreq* request, unsigned char* data, int length, int third_party, int device, int extent, int id,
                 int vu)
{
    return send_g0(request, 0x16, (third_party & 1) << 4 | (device & 7) << 1 | (extent & 1), id, length >> 8,
                   length, vendor(vu), data, length, irix::DSRQ_WRITE);
}

// Byte 1 and id are packed as in reservunit16, so the same arguments name the same reservation.
int releaseunit17(dsreq* request, int third_party, int device, int extent, int id, int vu)
{
    return send_g0(request, 0x17, (third_party & 1) << 4 | (device & 7) << 1 | (extent & 1), id, 0, 0, vendor(vu),
                   nullptr, 0, irix::DSRQ_READ);
}

// Byte 2 holds the page control in its top two bits and the page below: control 1 and page 3 give
// 0x43.
int modesense1a(dsreq* request, unsigned char* data, int length, int page_control, int page, int vu)
{
    return send_g0(request, 0x1A, 0, (page_control & 3) << 6 | (page & 63), 0, length, vendor(vu), data, length,
                   irix::DSRQ_READ);
}

// The three switches share byte 1: self_test and unit_offline set, device_offline clear, give
// 0x05.
int senddiagnostic1d(dsreq* request, unsigned char* data, int length, int self_test, int device_offline,
                     int unit_offline, int vu)
{
    return send_g0(request, 0x1D, (self_test & 1) << 2 | (device_offline & 1) << 1 | (unit_offline & 1), 0,
                   length >> 8, length, vendor(vu), data, length, irix::DSRQ_WRITE);
}

// The command itself carries no length; length only bounds the data the driver may store.
int readcapacity25(dsreq* request, unsigned char* data, int length, std::uint32_t block, int pmi, int vu)
{
    return send_g1(request, 0x25, 0, block, 0, 0, pmi & 1, vendor(vu), data, length, irix::DSRQ_READ);
}

// Takes all 32 bits of block, where read08 sends 16, and runs under the default time-out.
int readextended28(dsreq* request, unsigned char* data, int length, std::uint32_t block, int vu)
{
    return send_g1(request, 0x28, 0, block, 0, length >> 8, length, vendor(vu), data, length, irix::DSRQ_READ);
}

int writeextended2a(dsreq* request, unsigned char* data, int length, std::uint32_t block, int vu)
{
    return send_g1(request, 0x2A, 0, block, 0, length >> 8, length, vendor(vu), data, length, irix::DSRQ_WRITE);
}

}  // namespace orvex
