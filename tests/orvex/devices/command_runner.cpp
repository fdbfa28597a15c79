#include "command_runner.h"

#include "device_simulator.h"

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvex_test {

namespace {

std::string text(const std::string& value)
{
    return value.empty() ? "\"\"" : value;
}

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
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::vector<std::string> env = {"IRIX_PAUSE_SCALE=0.001"};
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).compare(0, 17, "IRIX_PAUSE_SCALE=") != 0)
            env.push_back(*e);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    scratch_dir dir;
    const std::string errors = dir.file("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    command_result result;
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    const std::vector<unsigned char> bytes = read_bytes(errors);
    result.errors.assign(bytes.begin(), bytes.end());
    return result;
}

}  // namespace orvex_test
