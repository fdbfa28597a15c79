#include <orvex/app/script_arguments.h>

#include "outside_tools.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using orvex_test::read_file;
using orvex_test::temp_dir;
using orvex_test::write_file;

std::vector<std::string> words_of(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool parse(const std::vector<std::string>& words, command_settings* settings, std::string* error)
{
    std::vector<const char*> values;
    for (const std::string& w : words)
        values.push_back(w.c_str());
    return parse_script_arguments(static_cast<int>(values.size()), values.data(), settings, error);
}

command_settings sample_command()
{
    command_settings c;
    c.from = {3, 1, 10, 1, "./in/img.", ".tga", 4, 720, 486, 3};
    c.to = {4, 101, 110, 1, "./out/f", "", 3, 640, 480, 4};
    c.verbose = 1;
    c.delete_source = 1;
    c.field = 3;
    c.resize = 1;
    c.rotate180 = 1;
    return c;
}

TEST(ScriptArguments, TheScriptLineReadsBackToTheSameCommand)
{
    const command_settings c = sample_command();
    std::vector<std::string> words = words_of(script_line(c));
    ASSERT_EQ(words.size(), 33u);
    EXPECT_EQ(words[0], "orvex_command");
    EXPECT_EQ(words[16], "\"\"");
    words.erase(words.begin());

    command_settings back;
    std::string error;
    ASSERT_TRUE(parse(words, &back, &error)) << error;
    EXPECT_EQ(script_line(back), script_line(c));
    EXPECT_EQ(back.to.ext, "");

    // A shell hands "" over as an empty argument.
    words[15] = "";
    ASSERT_TRUE(parse(words, &back, &error)) << error;
    EXPECT_EQ(script_line(back), script_line(c));
}

TEST(ScriptArguments, WrongCountsAndNonNumbersAreRefused)
{
    std::vector<std::string> words = words_of(script_line(sample_command()));
    words.erase(words.begin());
    command_settings settings;
    std::string error;

    std::vector<std::string> short_line(words.begin(), words.end() - 1);
    EXPECT_FALSE(parse(short_line, &settings, &error));
    EXPECT_EQ(error, "expected 32 values, got 31");
    words.push_back("0");
    EXPECT_FALSE(parse(words, &settings, &error));
    words.pop_back();

    struct bad {
        std::size_t index;
        const char* value;
        const char* message;
    };
    const bad cases[] = {
        {0, "tga", "value 1 (from_format) is not a whole number: \"tga\""},
        {2, "10x", "value 3 (from_end) is not a whole number: \"10x\""},
        {17, "", "value 18 (to_width) is not a whole number: \"\""},
        {19, "99999999999", "value 20 (to_depth) is not a whole number: \"99999999999\""},
        {29, "1.5", "value 30 (field) is not a whole number: \"1.5\""},
    };
    for (const bad& b : cases) {
        std::vector<std::string> changed = words;
        changed[b.index] = b.value;
        EXPECT_FALSE(parse(changed, &settings, &error));
        EXPECT_EQ(error, b.message);
    }
    // Texts may be anything, and numbers may carry a sign.
    words[4] = "12";
    words[3] = "-1";
    EXPECT_TRUE(parse(words, &settings, &error));
    EXPECT_EQ(settings.from.base, "12");
    EXPECT_EQ(settings.from.increment, -1);
}

// Runs orvex_command in dir with the arguments; gives its exit status and
// what it wrote to each stream.
struct program_run {
    int status = -1;
    std::string out, err;
};

program_run run_script_command(const std::string& dir, const std::vector<std::string>& arguments)
{
    const std::string program = std::string(ZAM_BINARY_DIR) + "/bin/orvex_command";
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(&w[0]);
    argv.push_back(nullptr);

    const std::string out = dir + "/.stdout", err = dir + "/.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The program runs in dir, where the command's relative names lead.
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    pid_t pid;
    program_run run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
    }
    std::filesystem::current_path(old);
    posix_spawn_file_actions_destroy(&actions);
    const bytes o = read_file(out), e = read_file(err);
    run.out.assign(o.begin(), o.end());
    run.err.assign(e.begin(), e.end());
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

std::vector<std::string> arguments_of(const command_settings& c)
{
    std::vector<std::string> words = words_of(script_line(c));
    words.erase(words.begin());
    return words;
}

TEST(ScriptCommand, RunsACommandWithoutAWindow)
{
    temp_dir dir;
    write_file(dir.file("a1.raw"), bytes(4 * 2 * 3, 200));
    write_file(dir.file("a2.raw"), bytes(4 * 2 * 3, 100));
    command_settings c;
    c.from = {0, 1, 2, 1, "./a", ".raw", 1, 4, 2, 3};
    c.to = {14, 1, 2, 1, "./y", "", 1, 4, 2, 1};
    c.verbose = 1;
    program_run run = run_script_command(dir.path(), arguments_of(c));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "To do the same command in a script, type:\n" + script_line(c) +
                           "Beginning ORVEX command. Please wait.\n./a1.raw -> ./y1\n./a2.raw -> ./y2\nDone\n"
                           "ORVEX command successfully completed.\n");
    EXPECT_EQ(read_file(dir.file("y2")).size(), 8u);

    c.from.end = 3;
    run = run_script_command(dir.path(), arguments_of(c));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Can't open ./a3.raw\nORVEX command stopped due to error.\n"), std::string::npos);

    run = run_script_command(dir.path(), {"0", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.find("orvex_command: expected 32 values, got 2\nusage: orvex_command from_format from_start"), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file(".orvex_setup")));
}

}  // namespace
