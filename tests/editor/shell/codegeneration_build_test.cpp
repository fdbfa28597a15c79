// The generated application, built for real.  Over one theater (two
// classes sharing a callback, a callback "Quit", two actors named "box"):
// the header and the source byte for byte for four choices of switches,
// each compiling with the tree's compiler against the toolkit's headers.  Then every scene
// and panel the suite ships, under the names the editor gives it, and the
// same theater with callbacks that clash with the class's own names: with
// every switch on, all of their code compiles with g++ and clang++, and
// the UNIX makefile, run by make with the tree's compiler and TAVHOME on a folder laid out
// as an installed toolkit, builds programs that show their theaters in
// windows of their classes' names and end with status 0 when closed.
// Names that the headers or the compiler define as macros are refused for
// the class and given a prefix as callbacks, so that such an application
// builds too.
#include "tests/editor/editortest.h"
#include "tests/working_folder.h"

#include "editor/shell/codechecks.h"
#include "editor/shell/codegeneration.h"
#include "editor/shell/codenames.h"

#include <tav/actor2d.h>
#include <tav/theater.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sched.h>

using editortest::TempDir;
using editortest::readAll;

namespace codegeneration_build_test {

// What the panel writes: the names and the switches.
struct Choice
{
    std::string className = "DemoClass";
    std::string file = "demo";
    bool callbacks = true, names = true, main = true, makefile = true;
};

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
    // Generates the theater's code into the folder.
    int generate(TavTheater* scene, const std::string& root, const Choice& choice)
    {
        set("class", choice.className.c_str());
        set("file", choice.file.c_str());
        set("root", root.c_str());
        set("source", "src");
        set("include", "include");
        set("data", "data");
        set("extension", ".cpp");
        set("platform", "");
        set("callbacks", choice.callbacks);
        set("names", choice.names);
        set("main", choice.main);
        set("makefile", choice.makefile);
        for (const char* folder : {"/src", "/include", "/data"})
            mkdir((root + folder).c_str(), 0755);
        return panel->saveCode3d(scene, nullptr);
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

// What is built against the tree's libraries is compiled by the tree's
// compiler, with the same checks in the sanitizer build.
std::vector<std::string> compiler()
{
#if defined(ZAM_SANITIZED)
    return {ZAM_CXX, "-fsanitize=address,undefined"};
#else
    return {ZAM_CXX};
#endif
}

// A program run without a shell in a folder, its output kept in a log.
struct Command
{
    std::vector<std::string> argv;
    std::string folder;
    std::string log;
};

// The exit status of each command, run at most as many at once as the
// test has processors, each within the suite's deadline; -1 for one that
// could not run or was ended by a signal.
std::vector<int> runAll(const std::vector<Command>& commands)
{
    cpu_set_t cpus;
    size_t parallel = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    std::vector<SpawnedProgram> started;
    std::vector<int> statuses(commands.size(), -1);
    auto finish = [&](size_t i) {
        const int status = started[i].exitStatus();
        statuses[i] = status < 1000 ? status : -1;
    };
    std::string deadline = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(waiting::Deadline()).count());
    for (const Command& command : commands) {
        if (started.size() >= parallel)
            finish(started.size() - parallel);
        std::vector<std::string> argv = {"timeout", deadline};
        argv.insert(argv.end(), command.argv.begin(), command.argv.end());
        started.push_back(
            SpawnedProgram(Spawn(argv).folder(command.folder).outputAndErrors(command.log)));
    }
    for (size_t i = started.size() > parallel ? started.size() - parallel : 0; i < started.size();
         i++)
        finish(i);
    return statuses;
}

// The toolkit as installed: its headers under include, its library under
// lib and the folder of the makefile's platform.
struct InstalledToolkit
{
    InstalledToolkit()
    {
        std::filesystem::create_directories(lib);
        std::filesystem::create_directory_symlink(ZAM_SOURCE_DIR "/platform/tavkit",
                                                  folder.file("include"));
        std::filesystem::create_symlink(ZAM_BINARY_DIR "/lib/libtavkit.so", lib + "/libtavkit.so");
    }
    TempDir folder;
    std::string lib = folder.file("lib/sgi_5.3_4");
};

// Builds the application of the file with its makefile, by the tree's
// compiler in the makefile's dialect, against the toolkit.
Command makeCommand(const std::string& file, const std::string& root,
                    const InstalledToolkit& toolkit)
{
    std::string compilerFlag = "CCC=";
    for (const std::string& part : compiler())
        compilerFlag += part + " ";
    return {{"make", "-f", file + ".mak", compilerFlag, "TAVHOME=" + toolkit.folder.path()},
            root,
            root + "/" + file + ".log"};
}

// A program built from generated code, started in its folder on the
// server, its standard error kept in a file.
SpawnedProgram startProgram(const std::string& path, const std::string& display,
                            const std::string& lib, const std::string& errors)
{
    return SpawnedProgram(Spawn({path})
                              .folder(path.substr(0, path.rfind('/')))
                              .set("DISPLAY", display)
                              .set("LD_LIBRARY_PATH", lib)
                              .errors(errors));
}

// One application generated from a theater.
struct Application
{
    std::string what;
    Choice choice;
    // Built with the makefile and run, besides being compiled.
    bool built;
};

} // namespace codegeneration_build_test

using codegeneration_build_test::Choice;
using codegeneration_build_test::Command;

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
    codegeneration_build_test::Generator generator;
    TempDir folder;
    std::vector<Command> compiles;
    for (const Case& c : cases) {
        std::string root = folder.file(c.name);
        mkdir(root.c_str(), 0755);
        Choice choice;
        choice.callbacks = c.callbacks;
        choice.names = c.names;
        choice.main = c.main;
        choice.makefile = false;
        // Generated from its folder, so that the paths in the files are the
        // golden files' own.
        {
            WorkingFolder inRoot(root);
            ASSERT_TRUE(inRoot.entered());
            ASSERT_EQ(generator.generate(generator.theater, ".", choice), 1) << c.name;
        }
        std::string golden = std::string(ZAM_FIXTURES "/generated/") + c.name;
        EXPECT_EQ(codegeneration_build_test::withoutDate(readAll(root + "/include/demo.h")),
                  readAll(golden + ".h"))
            << c.name;
        EXPECT_EQ(codegeneration_build_test::withoutDate(readAll(root + "/src/demo.cpp")),
                  readAll(golden + ".cpp"))
            << c.name;
        std::vector<std::string> argv = codegeneration_build_test::compiler();
        argv.insert(argv.end(), {"-std=c++17", "-Wall", "-Werror", "-c",
                                 "-I" ZAM_SOURCE_DIR "/platform/tavkit", "-Iinclude",
                                 "src/demo.cpp", "-o", "demo.o"});
        compiles.push_back({argv, root, root + "/compile.log"});
    }
    std::vector<int> statuses = codegeneration_build_test::runAll(compiles);
    for (size_t i = 0; i < compiles.size(); i++)
        EXPECT_EQ(statuses[i], 0) << cases[i].name << ": " << readAll(compiles[i].log);
}

TEST(GeneratedApplication, EveryShippedSceneMakesAProgramThatCompilesAndRuns)
{
    using codegeneration_build_test::Application;
    codegeneration_build_test::Generator generator;
    TempDir folder;
    std::string root = folder.path();
    // The built ones: each file that holds a theater, the panel whose
    // default class name starts as the toolkit's names do, and the
    // fixture's theater with callbacks that would hide the theater's
    // members, take a keyword, a digit first or the class's name.
    std::vector<std::string> scenes = {"movie", "tav3dtool", "tavray", "tavroller"};
    std::vector<std::string> built = scenes;
    built.push_back("tavrevo");
    std::vector<Application> applications;
    for (const auto& entry : std::filesystem::directory_iterator(ZAM_SOURCE_DIR "/data/tav")) {
        if (entry.path().extension() != ".tav")
            continue;
        Application a;
        a.what = entry.path();
        EdtCodeNames(a.what.c_str(), a.choice.file, a.choice.className);
        a.built = std::count(built.begin(), built.end(), a.choice.file) != 0;
        TavTheater theater(generator.director);
        // A panel holds no theater: its code is that of an empty one.
        bool scene = std::count(scenes.begin(), scenes.end(), a.choice.file) != 0;
        EXPECT_EQ(theater.read(a.what.c_str()) != 0, scene) << a.what;
        EXPECT_EQ(generator.generate(&theater, root, a.choice), 1) << a.what;
        applications.push_back(a);
    }
    ASSERT_GT(applications.size(), 40u);
    EXPECT_EQ(std::count_if(applications.begin(), applications.end(),
                            [](const Application& a) { return a.built; }),
              long(built.size()));
    const char* clashing[] = {"save", "add", "3d", "Clash", "quit", "Quit"};
    unsigned count = 0;
    TavActor** actors = generator.theater->objects(count);
    ASSERT_EQ(count, std::size(clashing));
    for (unsigned i = 0; i < count; i++)
        actors[i]->setCallbackName(clashing[i]);
    delete[] actors;
    Application clashes{"callbacks that clash", Choice(), true};
    clashes.choice.className = "Clash";
    clashes.choice.file = "clash";
    ASSERT_EQ(generator.generate(generator.theater, root, clashes.choice), 1);
    applications.push_back(clashes);

    // Each compiler takes all the sources in one unit, so that the
    // toolkit's headers are read once: each main is renamed after its file.
    std::string all;
    for (const Application& a : applications)
        all += "#define main main_" + a.choice.file + "\n#include \"src/" + a.choice.file +
               ".cpp\"\n#undef main\n";
    editortest::writeAll(root + "/all.cpp", all);
    std::vector<Command> commands;
    for (const char* cxx : {"g++", "clang++"})
        commands.push_back({{cxx, "-std=c++17", "-Wall", "-Werror", "-fsyntax-only",
                             "-I" ZAM_SOURCE_DIR "/platform/tavkit", "-Iinclude", "all.cpp"},
                            root,
                            root + "/" + cxx + ".log"});
    codegeneration_build_test::InstalledToolkit toolkit;
    for (const Application& a : applications)
        if (a.built)
            commands.push_back(codegeneration_build_test::makeCommand(a.choice.file, root, toolkit));
    std::vector<int> statuses = codegeneration_build_test::runAll(commands);
    for (size_t i = 0; i < commands.size(); i++)
        ASSERT_EQ(statuses[i], 0) << commands[i].log << ":\n" << readAll(commands[i].log);

    struct Run
    {
        std::string title, errors;
        SpawnedProgram program;
    };
    std::vector<Run> runs;
    for (const Application& a : applications)
        if (a.built) {
            std::string errors = root + "/" + a.choice.file + ".stderr";
            runs.push_back({a.choice.className, errors,
                            codegeneration_build_test::startProgram(
                                root + "/" + a.choice.file, generator.server.name(),
                                toolkit.lib, errors)});
        }
    editortest::Screen screen(generator.server.x());
    for (const Run& run : runs) {
        ::Window window = 0;
        EXPECT_TRUE(editortest::waitUntil([&] { return (window = screen.find(run.title)) != 0; }))
            << run.title << ": " << readAll(run.errors);
        if (!window)
            continue;
        XRectangle box = screen.box(window);
        EXPECT_EQ(box.width, 200);
        EXPECT_EQ(box.height, 200);
        screen.close(window);
    }
    for (Run& run : runs) {
        EXPECT_EQ(run.program.exitStatus(), 0) << run.title << ": " << readAll(run.errors);
        EXPECT_EQ(readAll(run.errors).find("##"), std::string::npos)
            << run.title << ": " << readAll(run.errors);
    }
}

// Names that the generated code's headers or its compiler, in the dialect
// of the generated makefile, define as macros: the C library's, the
// compiler's own without and with underscores.  A class is refused such a
// name; callbacks of those names get members with a prefix, and the
// application that the makefile builds from them compiles and links.
TEST(GeneratedApplication, NamesDefinedAsMacrosAreRefusedForTheClassAndPrefixedForCallbacks)
{
    const char* macros[] = {"errno",    "NULL",     "EOF",       "stdin",       "offsetof",
                            "linux",    "unix",     "__linux__", "__GNUC__",    "__cplusplus",
                            "_GNU_SOURCE"};
    for (const char* name : macros) {
        EdtCodeModel model;
        model.className = name;
        model.fileName = "demo";
        EXPECT_EQ(EdtRefusedCodeName(model), std::optional<std::string>(name)) << name;
    }

    codegeneration_build_test::Generator generator;
    TavTheater theater(generator.director);
    for (const char* name : macros) {
        auto* actor = new Tav3dActor(generator.director, nullptr);
        actor->setCallbackName(name);
        theater.append(actor, 0);
    }
    TempDir folder;
    std::string root = folder.path();
    Choice choice;
    choice.className = "MacroNames";
    choice.file = "macros";
    ASSERT_EQ(generator.generate(&theater, root, choice), 1);
    codegeneration_build_test::InstalledToolkit toolkit;
    Command make = codegeneration_build_test::makeCommand("macros", root, toolkit);
    EXPECT_EQ(codegeneration_build_test::runAll({make}), std::vector<int>{0})
        << readAll(make.log);
}
