/*
 * Turns a command's settings into the flat list of words that orvex_command takes, runs the
 * program and hands back its exit status and error output. The order of the words is the whole
 * protocol: the source side, the target side, then twelve flags. Errors go through a file in a
 * scratch folder, which is read before the folder is removed on return.
 */
#include "command_runner.h"

#include "device_simulator.h"
#include "spawned_program.h"

#include <string>

namespace orvex_test {

namespace {

// An empty base or extension becomes two quote characters, so that the field still has a visible
// word in its place.
std::string text(const std::string& value)
{
    return value.empty() ? "\"\"" : value;
}

// Adds ten words whose order carries their meaning; a field added or moved here shifts all the
// words after it.
void add_side(std::vector<std::string>* words, const orvex::sequence_settings& s)
{
    for (int v : {s.format, s.start, s.end, s.increment})
        words->push_back(std::to_string(v));
    words->push_back(text(s.base));
    words->push_back(text(s.ext));
    for (int v : {s.pad, s.width, s.height, s.depth})
        words->push_back(std::to_string(v));
}

}  // namespace

orvex::sequence_settings side(int format, int first, int last, const std::string& base, const std::string& ext,
                              int width, int height, int depth)
{
    return {format, first, last, 1, base, ext, 3, width, height, depth};
}

command_result run_orvex_command(const orvex::command_settings& c, const std::vector<std::string>& environment,
                                 int fd3)
{
    std::vector<std::string> words = {std::string(ZAM_BINARY_DIR) + "/bin/orvex_command"};
    add_side(&words, c.from);
    add_side(&words, c.to);
    for (int v : {c.verbose, c.delete_source, c.wait, c.make_icon, c.rotate180, c.use_rcp, c.ddr_mode_625,
                  c.short_hd, c.tall_hd, c.field, c.scale, c.resize})
        words.push_back(std::to_string(v));
    Spawn how(words);
    how.set("IRIX_PAUSE_SCALE", "0.001");
    for (const std::string& setting : environment) {
        // The split is at the first equals sign, so the value may hold more of them:
        // SCSIVIDEO_CMD=SCSI,dev=x sets SCSIVIDEO_CMD to SCSI,dev=x.
        const std::size_t equals = setting.find('=');
        how.set(setting.substr(0, equals), setting.substr(equals + 1));
    }
    scratch_dir dir;
    const std::string errors = dir.file("stderr");
    how.errors(errors);
    if (fd3 >= 0)
        how.descriptor(fd3, 3);
    command_result result;
    const int status = RunProgram(how);
    // Results of 1000 and above are folded into -1, so they can't be taken for an exit status such
    // as 1 or 255.
    result.status = status < 1000 ? status : -1;
    const std::vector<unsigned char> bytes = read_bytes(errors);
    result.errors.assign(bytes.begin(), bytes.end());
    return result;
}

}  // namespace orvex_test
