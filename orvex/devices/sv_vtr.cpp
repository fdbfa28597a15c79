// An edit runs in three stages: the preroll brings the tape to the timecode;
// the edit start asks the tape machine for an edit point ahead of it, and the
// host then closes in on that point, sleeping while it is far and polling
// once it is near, so that whatever it must start (the device's own record
// or display, a process waiting on the semaphore) starts in step with the
// tape; the wait then follows the edit to its end.  All sleeping goes through
// sv_sleep, so a caller can run the stages on a clock of its own.
#include <orvex/devices/sv_vtr.h>

#include <orvex/devices/isp_command.h>
#include <orvex/devices/sv_control.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/sem.h>
#include <vector>

namespace orvex {

namespace {

// Drives a tape machine by issuing commands and queries for numbered atoms and then calling
// isp_flush; the answers are used after the flush. The stages meet in the attributes of atom 5: a
// state attribute that reads 1 is still under way, and attribute 2 holds the error that ends a
// wait. sv_vtrsave and sv_vtrload share run_edit and differ by an edit_kind, and sv_vtrwait is
// called afterwards to follow the edit. sv_vtredit chains preroll, save and wait, while sv_wait
// looks at the running states together.
constexpr int vtr_firmware = 5;
constexpr int unsafe_firmware = 8;
constexpr long second = 1000000;

// Bits of the word sent to attribute 0x1B; ASTC and DF together give 3.
constexpr int flag_df = 1;
constexpr int flag_astc = 2;
constexpr int flag_audioedit = 4;
constexpr int flag_unsafe = 8;

constexpr int preroll_state = 0x0D;
constexpr int save_state = 0x0E;
constexpr int load_state = 0x0F;

// Indexed by the error code, 0 to 26, so the order must not change: 12 gives "Edit: Edit preroll
// failed".
constexpr const char* vtr_texts[] = {
    "OK",
    "Fatal: Program error",
    "Fatal: Serial error",
    "Check: Fieldchange during field2",
    "Check: Frameorder wrong",
    "Goto: Couldn't complete move operation",
    "Error: Error reading status",
    "Check: Same timecode in 2 frames during edit",
    "Error: Timeout",
    "Error: Checksum error",
    "Error: No ACK received",
    "Error: No timecode received",
    "Edit: Edit preroll failed",
    "Edit: Timecode on inframe wrong",
    "Edit: Inpoint late",
    "Edit: Inpoint timecode missing",
    "Edit: Timecode on outframe wrong",
    "Edit: Outpoint late",
    "Edit: Outpoint timecode missing",
    "Edit: Endpoint timecode missing",
    "ACK: Received NAK timeout error",
    "ACK: Received NAK framing error",
    "ACK: Received NAK overrun error",
    "ACK: Received NAK parity error",
    "ACK: Received NAK checksum error",
    "ACK: Received NAK undefined command",
    "ACK: NAK unspec error",
};

bool tracing()
{
    return (sv_debug & 32) != 0;
}

// Keeps empty fields, so that positions hold: "a,,ASTC" yields three fields. Even an empty text
// gives one field.
std::vector<std::string> fields_of(const char* text)
{
    std::vector<std::string> fields;
    std::string rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        fields.push_back(rest.substr(0, comma));
        if (comma == std::string::npos)
            break;
        rest.erase(0, comma + 1);
    }
    return fields;
}

bool begins(const std::string& field, const char* keyword)
{
    return field.compare(0, std::strlen(keyword), keyword) == 0;
}

// What the approach reads each time round.
struct vtr_reading {
    std::int32_t page = 0, error = 0, position = 0, preroll = 0, timecode = 0;
};

void poll_vtr(sv_handle* h, vtr_reading* r)
{
    isp_select(h, 1, 0);
    isp_query(h, isp_atom(1, 1), &r->page);
    isp_select(h, 5, 0);
    isp_query(h, isp_atom(5, 2), &r->error);
    isp_query(h, isp_atom(5, 0x13), &r->position);
    isp_query(h, isp_atom(5, preroll_state), &r->preroll);
    isp_query(h, isp_atom(5, 0x12), &r->timecode);
    isp_flush(h);
}

int master_error(const char* who, const sv_handle* h, int code)
{
    std::fprintf(stderr, "%s: Master error %d : %s\n", who, code, sv_vtrerror(h, code));
    return sv_master_error;
}

// SETVAL 0 wakes a process that waits in semop for the value zero. Without a registered semaphore
// nothing happens.
void release_semaphore(const sv_handle* h)
{
    if (h->semaphore_flag)
        semctl(h->semaphore_id, h->semaphore_number, SETVAL, 0);
}

// sv_vtrsave and sv_vtrload differ in the edit they start and in how close
// they come to the edit point before they hand over.
struct edit_kind {
    const char* name;
    int state;        // the atom 5 attribute that starts the edit
    int margin;       // stop sleeping this many frames past one second ahead
    bool final_spin;  // poll without pauses for the last second
    const char* start_trace;
};

// Expects a checked handle. Returns early for old firmware, a failed preroll or an error right
// after the edit is started; otherwise it returns 0 when the tape is about one second before the
// edit point.
int run_edit(sv_handle* h, const edit_kind& kind, std::uint32_t timecode, int frames, std::int32_t* edit)
{
    if (tracing())
        std::fprintf(stderr, "%s: %d frames @ %08x\n", kind.name, frames, timecode);
    if (h->firmware < vtr_firmware)
        return sv_firmware_refuses;
    isp_select(h, 5, 0);
    isp_command(h, isp_atom(5, 0x16), static_cast<std::int32_t>(timecode));
    isp_command(h, isp_atom(5, 0x17), frames);
    isp_command(h, isp_atom(5, preroll_state), 0);
    isp_flush(h);

    vtr_reading r;
    for (;;) {
        poll_vtr(h, &r);
        // A preroll value of 1 means still running; another value or an error ends the wait, and
        // the error is tested after the loop.
        if (r.preroll != 1 || r.error != 0)
            break;
        sv_sleep(second);
    }
    if (tracing())
        std::fprintf(stderr, "%s: preroll done @ %d\n", kind.name, r.position);
    if (r.error != 0)
        return master_error(kind.name, h, r.error);

    std::int32_t fps = 0;
    isp_select(h, 5, 0);
    isp_command(h, isp_atom(5, kind.state), 0);
    isp_flush(h);
    sv_sleep(second);
    isp_select(h, 2, 0);
    isp_query(h, isp_atom(2, 0x15), &fps);
    isp_select(h, 5, 0);
    isp_query(h, isp_atom(5, 0x13), &r.position);
    isp_query(h, isp_atom(5, 0x14), edit);
    isp_query(h, isp_atom(5, 2), &r.error);
    isp_flush(h);
    if (tracing())
        std::fprintf(stderr, "%s: autoedit start wait done @ %d\n", kind.name, r.position);
    if (r.error != 0)
        return master_error(kind.name, h, r.error);
    if (fps <= 0)
        fps = 25;  // a device that does not say: the tape still moves

    // Microseconds for one frame, truncated to whole milliseconds: 40000 at 25 frames per second,
    // 33000 at 30. The fallback above also keeps this division from a zero fps.
    const long frame_time = 1000 * (1000 / fps);
    int ahead = *edit - r.position;
    do {
        // From more than two seconds ahead, a full second's sleep still leaves more than one.
        // Nearer, the sleep covers the distance down to one second plus the margin: saving at 25
        // fps and 48 frames ahead, (48 - 25 - 5) * 40000 is 720 ms, which leaves about 30 frames.
        if (ahead <= 2 * fps)
            sv_sleep((ahead - fps - kind.margin) * frame_time);
        else
            sv_sleep(second);
        poll_vtr(h, &r);
        ahead = *edit - r.position;
    } while (ahead >= fps + kind.margin && r.error == 0);
    // Saving polls without sleeping until one second before the edit: with the edit at 1000 and 25
    // fps, the loop ends once the position reaches 975. The edit point is read again on each pass,
    // and an error ends the loop too.
    while (kind.final_spin && r.error == 0 && r.position + fps < *edit) {
        isp_select(h, 5, 0);
        isp_query(h, isp_atom(5, 2), &r.error);
        isp_query(h, isp_atom(5, 0x14), edit);
        isp_query(h, isp_atom(5, 0x13), &r.position);
        isp_flush(h);
    }
    // Reached after an error in the approach too, so a process waiting on the semaphore is not
    // left blocked.
    release_semaphore(h);
    isp_select(h, 5, 0);
    isp_query(h, isp_atom(5, 0x14), edit);
    isp_query(h, isp_atom(5, 0x13), &r.position);
    isp_flush(h);
    if (tracing())
        std::fprintf(stderr, kind.start_trace, kind.name, r.position, *edit);
    return 0;
}

}  // namespace

// The handle is checked just to print a warning; the text depends on the code alone, so a bad
// handle still gets an answer.
const char* sv_vtrerror(const sv_handle* h, int code)
{
    if (h == nullptr)
        std::fputs("sv_vtrerror: NULL sv handle\n", stderr);
    else if (h->magic != sv_magic)
        std::fputs("sv_vtrerror: bad sv magic number\n", stderr);
    constexpr int count = static_cast<int>(sizeof vtr_texts / sizeof vtr_texts[0]);
    return code >= 0 && code < count ? vtr_texts[code] : "Unknown VTR error code";
}

int sv_semaphore(sv_handle* h, int set_id, int number)
{
    if (int bad = sv_check(h))
        return bad;
    h->semaphore_flag = 1;
    h->semaphore_id = set_id;
    h->semaphore_number = number;
    return 0;
}

// The operation is the index into steps. Operation 7 with value 3 clears the error and sends 3 to
// attribute 9, in one flush; operation 17 sends nothing and returns 1.
int sv_vtrmaster(sv_handle* h, int operation, int value)
{
    if (int bad = sv_check(h))
        return bad;
    struct step {
        int attribute;  // 0: nothing to send
        bool clear;     // clear the error first
        bool valued;    // send the value, else 0
        int result;
    };
    static constexpr step steps[26] = {
        {0, false, false, 0},     {3, true, false, 0},      {4, true, false, 0},     {5, true, false, 0},
        {6, true, false, 0},      {7, true, false, 0},      {8, true, false, 0},     {9, true, true, 0},
        {0, false, false, 3},     {0x0A, true, false, 0},   {0x0C, true, true, 0},   {0, false, false, 3},
        {0, false, false, 3},     {0x1E, true, true, 0},    {0x1F, true, true, 0},   {0x20, true, true, 0},
        {0x21, true, false, 0},   {0, false, false, 1},     {0, false, false, 3},    {0, false, false, 3},
        {0x18, false, true, 0},   {0x19, false, true, 0},   {0x1A, false, true, 0},  {0, false, false, 3},
        {0, false, false, 3},     {0, false, false, 3},
    };
    if (operation < 0 || operation > 25)
        return sv_parameter_error;
    const step& s = steps[operation];
    if (s.attribute == 0)
        return s.result;
    isp_select(h, 5, 0);
    if (s.clear)
        isp_command(h, isp_atom(5, 2), 0);
    isp_command(h, isp_atom(5, s.attribute), s.valued ? value : 0);
    isp_flush(h);
    return 0;
}

// Starts the preroll and returns without waiting for it. The whole setting is parsed before the
// first command, so a bad one is refused with nothing sent to the device.
int sv_vtrpreroll(sv_handle* h, std::uint32_t timecode, int live, int black)
{
    if (int bad = sv_check(h))
        return bad;
    if (tracing())
        std::fprintf(stderr, "sv_vtrpreroll: %08x\n", timecode);
    if (h->firmware < vtr_firmware)
        return sv_firmware_refuses;

    int flags = 0;
    std::int32_t preroll = 0;
    std::uint32_t master = 0;
    if (const char* setting = std::getenv("SCSIVIDEO_MASTER")) {
        if (tracing())
            std::fprintf(stderr, "sv_vtrpreroll: master: %s\n", setting);
        const std::vector<std::string> fields = fields_of(setting);
        const std::size_t n = fields.size();
        if (n < 1 || n > 6) {
            std::fprintf(stderr, "SCSIVIDEO_MASTER bad: %s\n", setting);
            return sv_master_error;
        }
        // Each word counts at its own position: timecode, preroll, ASTC, DF, UNSAFE, AUDIOEDIT. DF
        // as the third field is ignored.
        if (n >= 6 && begins(fields[5], "AUDIOEDIT")) {
            flags |= flag_audioedit;
            if (h->firmware < unsafe_firmware)
                return sv_firmware_refuses;
        }
        if (n >= 5 && begins(fields[4], "UNSAFE")) {
            flags |= flag_unsafe;
            if (h->firmware < unsafe_firmware)
                return sv_firmware_refuses;
        }
        if (n >= 4 && begins(fields[3], "DF"))
            flags |= flag_df;
        if (n >= 3 && begins(fields[2], "ASTC"))
            flags |= flag_astc;
        if (n >= 2)
            preroll = std::atoi(fields[1].c_str());
        if (int bad = sv_asc2tc(fields[0].c_str(), &master)) {
            std::fprintf(stderr, "SCSIVIDEO_MASTER preroll bad: %s\n", setting);
            return bad;
        }
    }

    if (live)
        isp_command(h, isp_atom(0, 0x13), 0);
    else if (black)
        isp_command(h, isp_atom(0, 0x21), 0);
    isp_flush(h);
    sv_sleep(second / 10);

    isp_select(h, 5, 0);
    // Clears an old error first; otherwise the error tests in run_edit and sv_vtrwait could stop
    // on it.
    isp_command(h, isp_atom(5, 2), 0);
    // A zero preroll or master is not sent, so values set earlier with sv_vtrmaster operations 22
    // and 20 are not overwritten. The flags are sent even when 0, which replaces those of an
    // earlier call.
    if (preroll != 0)
        isp_command(h, isp_atom(5, 0x1A), preroll);
    if (master != 0)
        isp_command(h, isp_atom(5, 0x18), static_cast<std::int32_t>(master));
    isp_command(h, isp_atom(5, 0x1B), flags);
    isp_command(h, isp_atom(5, 0x16), static_cast<std::int32_t>(timecode));
    isp_command(h, isp_atom(5, preroll_state), 0);
    isp_flush(h);
    return 0;
}

int sv_vtrsave(sv_handle* h, std::uint32_t timecode, int frames, std::int32_t* edit)
{
    if (int bad = sv_check(h))
        return bad;
    static constexpr edit_kind save{"sv_vtrsave", save_state, 5, true, "%s: start display @ %d edit @ %d\n"};
    return run_edit(h, save, timecode, frames, edit);
}

int sv_vtrload(sv_handle* h, std::uint32_t timecode, int frames, std::int32_t* edit)
{
    if (int bad = sv_check(h))
        return bad;
    // Without a margin or a final spin, control returns as soon as a poll finds the tape less than
    // one second from the edit point, or an error.
    static constexpr edit_kind load{"sv_vtrload", load_state, 0, false, "%s: start record @ %d edit @ %d\n"};
    return run_edit(h, load, timecode, frames, edit);
}

int sv_vtrwait(sv_handle* h, int record_mode)
{
    if (int bad = sv_check(h))
        return bad;
    if (tracing())
        std::fputs("sv_vtrwait: Enter\n", stderr);
    std::int32_t page = 0, error = 0, timecode = 0, recording = 0, editing = 0;
    for (;;) {
        isp_select(h, 1, 0);
        isp_query(h, isp_atom(1, 1), &page);
        isp_select(h, 5, 0);
        isp_query(h, isp_atom(5, 2), &error);
        isp_query(h, isp_atom(5, 0x12), &timecode);
        // A load is followed by load_state and a save by save_state. recording stays 0 when
        // record_mode is off, which disables the outpoint test below.
        if (record_mode) {
            isp_query(h, isp_atom(0, 0x12), &recording);
            isp_query(h, isp_atom(5, load_state), &editing);
        } else {
            isp_query(h, isp_atom(5, save_state), &editing);
        }
        isp_flush(h);
        if (editing != 1 || error != 0)
            break;
        sv_sleep(second);
    }
    sv_status_info status{};
    sv_status(h, &status);
    // A recording still reported at the end must stand at the outpoint. This test comes before the
    // error test, so its message takes the place of the tape's error text.
    if (record_mode && recording != 0 && page != status.outpoint) {
        std::fputs("sv_vtrwait: Record failed\n", stderr);
        return sv_master_error;
    }
    if (error != 0)
        return master_error("sv_vtrwait", h, error);
    if (tracing())
        std::fputs("sv_vtrwait: Leave\n", stderr);
    return 0;
}

int sv_vtredit(sv_handle* h, std::uint32_t timecode, int frames)
{
    if (int failed = sv_vtrpreroll(h, timecode, 0, 0))
        return failed;
    std::int32_t edit = 0;
    // The result is not kept: the preroll has already checked handle and firmware, and sv_vtrwait
    // reads the tape's error again and reports it.
    sv_vtrsave(h, timecode, frames, &edit);
    return sv_vtrwait(h, 0);
}

int sv_wait(sv_handle* h, int poll_only)
{
    if (int bad = sv_check(h))
        return bad;
    std::int32_t loading = 0, recording = 0, saving = 0, error = 0;
    isp_select(h, 5, 0);
    isp_query(h, isp_atom(5, load_state), &loading);
    isp_query(h, isp_atom(0, 0x12), &recording);
    isp_query(h, isp_atom(5, save_state), &saving);
    isp_query(h, isp_atom(5, 2), &error);
    isp_flush(h);
    if (!poll_only)
        return sv_vtrwait(h, loading == 1);
    // Running takes precedence over an error, so a polling caller sees the error once none of the
    // three states is 1.
    if (loading == 1 || recording == 1 || saving == 1)
        return -1;
    return error != 0 ? sv_master_error : 0;
}

}  // namespace orvex
