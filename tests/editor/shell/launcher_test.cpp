// The program launcher: stand-in programs on the search path record how
// they were started; the editor's buttons and menu entries start them in
// the background without arguments and without a shell, out of the
// editor's process group and terminal, and report a program it cannot
// find or run.
#include "tests/editor/editortest.h"

#include "editor/shell/launcher.h"

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/stat.h>

using editortest::InProcess;

namespace launcher_test {

// A program that appends its name and its number of arguments to the file.
// It starts no other process: on a loaded machine each new one can wait
// long for a processor.
void stub(const std::string& folder, const std::string& name, const std::string& record,
          mode_t mode = 0755)
{
    std::string path = folder + "/" + name;
    editortest::writeAll(path, "#!/bin/sh\necho \"${0##*/} $#\" >> '" + record + "'\n");
    chmod(path.c_str(), mode);
}

// The folder's path made exactly that long, by folders nested in it.
std::string folderOfLength(const std::string& base, std::size_t length)
{
    std::string path = base;
    mkdir(path.c_str(), 0700);
    while (path.size() < length) {
        std::size_t part = std::min<std::size_t>(100, length - path.size() - 1);
        if (length - path.size() - 1 - part == 1)
            part--;
        path += "/" + std::string(part, 'd');
        mkdir(path.c_str(), 0700);
    }
    return path;
}

// The state letter of the process (S sleeping, Z ended and not reaped
// ...), or 0 once it has gone altogether.
char state(pid_t process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
        return 0;
    return line[line.rfind(')') + 2];
}

// While it lives, the orphans of this process's children are this
// process's to reap, as a session's subreaper is given them.
struct Subreaper
{
    Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~Subreaper() { prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

// Children of this process that ended and were not reaped.
int zombies()
{
    int count = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos)
            continue;
        std::istringstream rest(line.substr(line.rfind(')') + 2));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        count += state == 'Z' && parent == getpid();
    }
    if (proc)
        closedir(proc);
    return count;
}

class Launcher : public ::testing::Test
{
protected:
    void SetUp() override { record = e.paths.dir.file("record"); }
    std::string recorded() const { return editortest::readAll(record); }
    bool waitForRecord(const std::string& line)
    {
        return e.waitFor([&] { return editortest::countLines(recorded(), line) > 0; });
    }
    // Runs the command, which must show the question, and answers it.
    void expectQuestion(const std::function<void()>& command, const std::string& text)
    {
        stagetest::Trace trace;
        auto answer = e.reply("Question", true);
        command();
        EXPECT_EQ(trace.count("dialog shown \"" + text + "\""), 1) << trace.text();
    }

    InProcess e;
    std::string record;
};


// A program that records its process id and where its standard input
// comes from, then waits for the file "go" beside the record and records
// that it is still there.
void waitingStub(const std::string& folder, const std::string& record)
{
    std::string path = folder + "/tavvrml";
    std::string go = record + ".go";
    editortest::writeAll(path, "#!/bin/sh\n"
                               "echo \"pid $$\" >> '" + record + "'\n"
                               "echo \"input $(readlink /proc/$$/fd/0)\" >> '" + record + "'\n"
                               "n=0\n"
                               "while [ ! -e '" + go + "' ] && [ $n -lt 1200 ]; do\n"
                               "  sleep 0.05; n=$((n+1))\n"
                               "done\n"
                               "echo alive >> '" + record + "'\n");
    chmod(path.c_str(), 0755);
}

// Lets a waiting stub go on, whatever the test found.
struct Release
{
    ~Release() { editortest::writeAll(go, ""); }
    std::string go;
};

} // namespace launcher_test

using launcher_test::Launcher;
using launcher_test::stub;
using launcher_test::zombies;

TEST_F(Launcher, ButtonsAndMenuStartTheirProgramsWithoutArguments)
{
    struct
    {
        const char* callback;
        const char* program;
    } table[] = {{"cbdemo1", "tavspots"}, {"cbdemo2", "tavcube"},   {"cbdemo3", "tavgraph"},
                 {"cbdemo4", "tavblock"}, {"cbdemo5", "tavrevo"},   {"cbdemo6", "tavroller"},
                 {"cbdemo7", "tavray"},   {"cbdemo8", "chemscope"}, {"cbdemo9", "varnokdemo"},
                 {"cbclassbrowser", "tavbrowse"}, {"cbhand5", "tavvrml"}};
    for (const auto& row : table)
        stub(e.paths.extra, row.program, record);
    for (const auto& row : table) {
        std::string name = row.callback;
        if (name.rfind("cbdemo", 0) == 0)
            e.click(e.editor->stage, ("demo" + name.substr(6)).c_str());
        else if (name == "cbhand5")
            e.click(e.editor->stage, "vrml");
        else
            e.editor->stage->callback(row.callback)->activate(nullptr);
        EXPECT_TRUE(waitForRecord(std::string(row.program) + " 0")) << row.callback;
    }
    EXPECT_EQ(editortest::lines(recorded()).size(), sizeof table / sizeof *table);
    EXPECT_TRUE(e.waitFor([] { return zombies() == 0; })) << zombies();
}

TEST_F(Launcher, ProgramsThatCannotStartAreReported)
{
    for (unsigned short number : {0, 11})
        expectQuestion([&] { e.editor->launchDemo(number); }, "Demo. not found.");
    expectQuestion([&] { e.editor->launchDemo(2); }, "Executable not found.");
    stub(e.paths.extra, "tavblock", record, 0644);
    expectQuestion([&] { e.editor->launchDemo(4); }, "Something wrong with your system.");
    editortest::writeAll(e.paths.extra + "/tavgraph", "not a program\n");
    chmod((e.paths.extra + "/tavgraph").c_str(), 0755);
    expectQuestion([&] { e.editor->launchDemo(3); }, "Something wrong with your system.");
    EXPECT_EQ(recorded(), "");
    EXPECT_TRUE(e.waitFor([] { return zombies() == 0; })) << zombies();
}

TEST_F(Launcher, PathsUpTo509CharactersStart)
{
    // In a folder of 500 characters, tavspots' path has 509, tavroller's
    // 510.
    std::string folder = launcher_test::folderOfLength(e.paths.extra + "/long", 500);
    stub(folder, "tavspots", record);
    stub(folder, "tavroller", record);
    setenv("TAVPATH", folder.c_str(), 1);
    e.editor->launchDemo(1);
    EXPECT_TRUE(waitForRecord("tavspots 0"));
    expectQuestion([&] { e.editor->launchDemo(7); }, "Executable not found.");
    EXPECT_EQ(editortest::countLines(recorded(), "tavroller 0"), 0);
}

TEST_F(Launcher, AFolderNameIsNoCommand)
{
    std::string folder = e.paths.extra + "/a;touch X";
    mkdir(folder.c_str(), 0700);
    stub(folder, "tavrevo", record);
    setenv("TAVPATH", folder.c_str(), 1);
    char here[4096];
    ASSERT_TRUE(getcwd(here, sizeof here));
    unlink((std::string(here) + "/X").c_str());
    e.editor->launchDemo(5);
    EXPECT_TRUE(waitForRecord("tavrevo 0"));
    struct stat made;
    EXPECT_NE(stat((std::string(here) + "/X").c_str(), &made), 0);
    EXPECT_NE(stat((e.paths.extra + "/X").c_str(), &made), 0);
}

TEST(LaunchProgram, AnswersWhetherTheExecSucceeded)
{
    editortest::TempDir dir;
    std::string record = dir.file("record");
    stub(dir.path(), "fine", record);
    EXPECT_EQ(EdtLaunchProgram(dir.file("fine").c_str()), EdtLaunchStarted);
    EXPECT_EQ(EdtLaunchProgram(dir.file("absent").c_str()), EdtLaunchFailed);
    EXPECT_EQ(EdtLaunchProgram(dir.path().c_str()), EdtLaunchFailed);
    EXPECT_TRUE(editortest::waitUntil([&] { return editortest::readAll(record) == "fine 0\n"; }));
    EXPECT_TRUE(editortest::waitUntil([] { return zombies() == 0; }, [] { TavDispatchToTimers(); }))
        << zombies();
}

// A started program is the editor's to reap once it ends, while the loop
// goes on meanwhile: no process adopts it, not even a subreaper above the
// editor that waits for its own child alone (as this test's process is
// made here).  A child that another part of the process waits for is left
// to it.
TEST(LaunchProgram, AProgramThatEndsIsReapedAndOtherChildrenAreLeftAlone)
{
    editortest::TempDir dir;
    std::string record = dir.file("record");
    launcher_test::Release release{record + ".go"};
    launcher_test::waitingStub(dir.path(), record);
    launcher_test::Subreaper subreaper;
    SpawnedProgram other(Spawn("a child that ends at once", [] { return 3; }));
    ASSERT_TRUE(other.started());
    auto pumped = [] { TavDispatchToTimers(); };

    EXPECT_EQ(EdtLaunchProgram(dir.file("tavvrml").c_str()), EdtLaunchStarted);
    int program = 0;
    EXPECT_TRUE(editortest::waitUntil(
        [&] { return std::sscanf(editortest::readAll(record).c_str(), "pid %d", &program) == 1; },
        pumped));
    for (int i = 0; i < 5; i++)
        pumped();
    // Launched, the program runs on.
    char running = launcher_test::state(program);
    EXPECT_TRUE(running != 0 && running != 'Z') << running;
    editortest::writeAll(release.go, "");
    EXPECT_TRUE(editortest::waitUntil([&] { return launcher_test::state(program) == 0; }, pumped))
        << "the program's state: " << launcher_test::state(program);
    EXPECT_EQ(other.exitStatus(), 3) << "-2: reaped by the editor";
}

// The editor runs as the foreground job of a terminal, in a process group
// of its own and reading the terminal (here /dev/zero stands for it):
// Control-C there sends SIGINT to that group, which ends the editor but not
// the program it started, and the program reads nothing of the terminal.
// A shell gives its foreground job SIGINT's default action, whatever the
// test runner was given (a runner started in the background ignores it).
TEST(LaunchedProgram, OutlivesAnInterruptOfTheEditorsProcessGroup)
{
    editortest::Brondel brondel({"-nologo"},
                                [](Spawn& how) { how.ownProcessGroup().input("/dev/zero"); });
    std::string record = brondel.paths.dir.file("record");
    launcher_test::Release release{record + ".go"};
    launcher_test::waitingStub(brondel.paths.extra, record);
    ::Window main = brondel.window("Brondel");
    ASSERT_NE(main, 0u) << brondel.errors();
    // The tool bar's "VRML ..." button.
    brondel.screen().click(main, 58, 173);
    auto recorded = [&](const std::string& line) {
        return editortest::waitUntil(
            [&] { return editortest::countLines(editortest::readAll(record), line) == 1; });
    };
    ASSERT_TRUE(recorded("input /dev/null")) << editortest::readAll(record);
    ASSERT_TRUE(brondel.interrupt());
    EXPECT_EQ(brondel.status(), 1000 + SIGINT);
    editortest::writeAll(release.go, "");
    EXPECT_TRUE(recorded("alive")) << editortest::readAll(record);
}
