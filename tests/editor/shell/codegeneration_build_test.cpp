// The generated application over one theater (two classes sharing a
// callback, a callback "Quit", two actors named "box"): the header and the
// source byte for byte for four choices of switches, each compiling with
// g++ against the toolkit's headers, and the UNIX makefile, run by make
// with g++ and TAVHOME on a folder laid out as an installed toolkit,
// building a program that shows the theater in a window of its class's
// name and ends with status 0 when the window is closed.
#include "tests/editor/editortest.h"

#include "editor/shell/codegeneration.h"

#include <tav/actor2d.h>
#include <tav/theater.h>

#include <regex>

namespace codegeneration_build_test {

using editortest::TempDir;
using editortest::readAll;

namespace {

// A director on a private server, the code panel on it and the fixture's
// theater, generating in a folder of the test's own.
class Generator
{
public:
    Generator()
    {
        setenv("TAVHOME", ZAM_SOURCE_DIR "/data/tav", 1);
        unsetenv("TAVPATH");
        director = new TavDirector("codegen", server.name().c_str(), 0, nullptr);
        panel = new EdtCodeGeneration(director, "Code panel", 0);
        theater = new TavTheater(director);
        theater->read(ZAM_FIXTURES "/codegen.tav");
    }
    ~Generator()
    {
        delete theater;
        delete panel;
        delete director;
    }

    void set(const char* field, const char* text)
    {
        dynamic_cast<TavTextField*>(panel->object(field))->setText(text);
    }
    void set(const char* toggle, bool on)
    {
        dynamic_cast<TavToggle*>(panel->object(toggle))->setInverted(on);
    }
    // Generates into the folder, the switches as given.
    int generate(const std::string& root, bool callbacks, bool names, bool main, bool makefile)
    {
        set("class", "DemoClass");
        set("file", "demo");
        set("root", root.c_str());
        set("source", "src");
        set("include", "include");
        set("data", "data");
        set("extension", ".cpp");
        set("platform", "");
        set("callbacks", callbacks);
        set("names", names);
        set("main", main);
        set("makefile", makefile);
        for (const char* folder : {"/src", "/include", "/data"})
            mkdir((root + folder).c_str(), 0755);
        return panel->saveCode3d(theater, nullptr);
    }

    PrivateServer server;
    TavDirector* director;
    EdtCodeGeneration* panel;
    TavTheater* theater;
};

// The file with its date line, which changes from run to run, made fixed.
std::string withoutDate(const std::string& text)
{
    static const std::regex date("// File generated: [^\n]+\n");
    EXPECT_TRUE(std::regex_search(text, date));
    return std::regex_replace(text, date, "// File generated: (date)\n");
}

int run(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The generated code is built by the compiler of the tree, with the same
// checks in the sanitizer build, so that it links against its libraries.
std::string compiler()
{
#if defined(ZAM_SANITIZED)
    return ZAM_CXX " -fsanitize=address,undefined";
#else
    return ZAM_CXX;
#endif
}

TEST(GeneratedApplication, HeaderAndSourceForEachChoiceOfSwitchesCompile)
{
    struct Case
    {
        const char* name;
        bool callbacks, names, main;
    } cases[] = {
        {"plain", false, false, false},
        {"callbacks", true, false, false},
        {"names", false, true, false},
        {"all", true, true, true},
    };
    Generator generator;
    for (const Case& c : cases) {
        TempDir folder;
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        ASSERT_EQ(generator.generate(".", c.callbacks, c.names, c.main, false), 1) << c.name;
        std::string golden = std::string(ZAM_FIXTURES "/generated/") + c.name;
        EXPECT_EQ(withoutDate(readAll("include/demo.h")), readAll(golden + ".h")) << c.name;
        EXPECT_EQ(withoutDate(readAll("src/demo.cpp")), readAll(golden + ".cpp")) << c.name;
        EXPECT_EQ(run(compiler() + " -std=c++17 -Wall -Werror -c -I" ZAM_SOURCE_DIR
                       "/platform/tavkit -Iinclude src/demo.cpp -o demo.o"),
                  0)
            << c.name;
        ASSERT_EQ(chdir("/"), 0);
    }
}

TEST(GeneratedApplication, TheUnixMakefileBuildsAProgramThatShowsTheTheater)
{
    Generator generator;
    TempDir folder, toolkit;
    std::string root = folder.path();
    ASSERT_EQ(generator.generate(root, true, true, true, true), 1);
    // The toolkit as installed: its headers under include, its library
    // under lib and the folder of the makefile's platform.
    std::string lib = toolkit.path() + "/lib/sgi_5.3_4";
    ASSERT_EQ(run("mkdir -p " + lib + " && ln -s " ZAM_SOURCE_DIR "/platform/tavkit " +
                  toolkit.path() + "/include && ln -s " ZAM_BINARY_DIR "/lib/libtavkit.so " +
                  lib + "/libtavkit.so"),
              0);
    std::string log = root + "/make.log";
    ASSERT_EQ(run("cd " + root + " && timeout 300 make -f demo.mak 'CCC=" + compiler() +
                  "' TAVHOME=" + toolkit.path() + " >" + log + " 2>&1"),
              0)
        << readAll(log);

    pid_t program = fork();
    if (program == 0) {
        setenv("DISPLAY", generator.server.name().c_str(), 1);
        setenv("LD_LIBRARY_PATH", lib.c_str(), 1);
        setenv("ASAN_OPTIONS", SpawnedSanitizerOptions().c_str(), 1);
        if (chdir(root.c_str()) == 0)
            execl((root + "/demo").c_str(), "demo", nullptr);
        _exit(127);
    }
    editortest::Screen screen(generator.server.x());
    ::Window window = 0;
    ASSERT_TRUE(editortest::waitUntil([&] { return (window = screen.find("DemoClass")) != 0; }));
    XRectangle box = screen.box(window);
    EXPECT_EQ(box.width, 200);
    EXPECT_EQ(box.height, 200);
    screen.close(window);
    int status = -1;
    EXPECT_TRUE(editortest::waitUntil([&] { return waitpid(program, &status, WNOHANG) == program; }));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace

}  // namespace codegeneration_build_test
