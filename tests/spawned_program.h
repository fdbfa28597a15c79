// What the tests hand the programs they start, besides their own settings.
#ifndef TESTS_SPAWNED_PROGRAM_H
#define TESTS_SPAWNED_PROGRAM_H

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// The sanitizer options of a started program: leaks are not checked there.
// A program ends through exit() with what its X connection and the GL
// driver still hold; the toolkits' own leaks are checked by the tests that
// run them in process.
inline std::string SpawnedSanitizerOptions()
{
    const char* options = std::getenv("ASAN_OPTIONS");
    std::string all = options && *options ? std::string(options) + ":" : "";
    return all + "detect_leaks=0";
}

// Starts the program without arguments, its output and errors written to
// the file (thrown away by default), in this process's environment less
// the variables whose names begin with one of the prefixes, with the
// settings ("NAME=value") and the sanitizer options above added; -1 when
// it could not start.
inline pid_t SpawnProgram(const char* program, const std::vector<std::string>& dropped,
                          std::vector<std::string> settings, const char* output = "/dev/null")
{
    auto kept = [&](const char* variable) {
        if (std::strncmp(variable, "ASAN_OPTIONS=", 13) == 0)
            return false;
        for (const std::string& prefix : dropped)
            if (std::strncmp(variable, prefix.c_str(), prefix.size()) == 0)
                return false;
        return true;
    };
    for (char** e = environ; *e; e++)
        if (kept(*e))
            settings.push_back(*e);
    settings.push_back("ASAN_OPTIONS=" + SpawnedSanitizerOptions());
    std::vector<char*> envp;
    for (std::string& s : settings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The line a 3D program writes on its standard error, once, on a server
// that offers no visual GL draws in (an 8-bit one).
inline std::string NoGLVisualLine(const std::string& display)
{
    return "The display " + display +
           " offers no OpenGL visual (RGB, double-buffered, with depth), so the 3D views stay "
           "empty.";
}

// The lines of the text that speak of a visual: that line alone, once.
inline std::vector<std::string> VisualLines(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("visual") != std::string::npos)
            found.push_back(line);
    return found;
}

#endif
