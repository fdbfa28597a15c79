// The code panel: its fields and path builders, the summary the base
// panel prints, its warnings, the checks that refuse a generation before
// anything is written, and the panel file's absence.
#include "tests/editor/editortest.h"
#include "tests/temporary_folder.h"

#include "editor/shell/codegeneration.h"

#include <tav/actor2d.h>
#include <tav/theater.h>

#include <cstdio>
#include <sys/stat.h>

namespace codegeneration_test {

using editortest::TempDir;
using editortest::readAll;

namespace codegeneration_test {

// A code panel on a private X server, with helpers that fill its fields and close its warnings.
// The tests set fields and toggles by name, call the panel directly and read what happened from
// its return values, the trace or the output. The destructor deletes the panel and then the
// director, while the server and the trace, being members, still exist.
class Panel
{
public:
    explicit Panel(const char* home = ZAM_SOURCE_DIR "/data/tav")
    {
        // The environment has to be ready before the panel is made, because the panel looks for
        // its file during construction. The setting stays in the process afterwards, and each new
        // Panel replaces it.
        setenv("TAVHOME", home, 1);
        // A TAVPATH from the tester's own environment could otherwise lead the search to another
        // folder.
        unsetenv("TAVPATH");
        director = new TavDirector("codepanel", server.name().c_str(), 0, nullptr);
        panel = new EdtCodeGeneration(director, "Code panel", 0);
    }
    ~Panel()
    {
        delete panel;
        delete director;
    }

    void set(const char* field, const char* text)
    {
        // The name must be that of a text field; for another type the cast gives null and the call
        // crashes. String arguments choose this overload over the bool one, as they need no
        // conversion to bool.
        dynamic_cast<TavTextField*>(panel->object(field))->setText(text);
    }
    void set(const char* toggle, bool on)
    {
        dynamic_cast<TavToggle*>(panel->object(toggle))->setInverted(on);
    }
    // Closes each warning as it shows, while the panel waits on it.
    std::unique_ptr<editortest::Answerer> dismissWarnings()
    {
        // The lambda keeps a pointer to this Panel, so the Answerer must go first. The tests
        // ensure that by declaring it after the Panel.
        return std::make_unique<editortest::Answerer>([this] {
            editortest::Screen screen(server.x());
            if (::Window w = screen.find("Question"))
                screen.close(w);
            return false;
        });
    }

    stagetest::Trace trace;
    PrivateServer server;
    TavDirector* director;
    EdtCodeGeneration* panel;
};

// What the standard output receives while the function runs.
std::string printed(const std::function<void()>& function)
{
    // Empties the buffer first, so that text printed earlier goes to the real output and not into
    // the file.
    std::fflush(stdout);
    std::string name = TemporaryName("edtprinted-");
    int fd = mkstemp(name.data());
    // Keeps a second descriptor for the real output, from which descriptor 1 is restored at the
    // end.
    int saved = dup(1);
    dup2(fd, 1);
    function();
    // Must come before the output is restored, or text still in the buffer would miss the file and
    // reach the real output.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    close(fd);
    std::string text = readAll(name);
    unlink(name.c_str());
    return text;
}

TEST(CodePanel, TheBasePanelPrintsTheSettings)
{
    Panel p;
    // Clears every field and, below, every toggle, so that the first expected text does not depend
    // on what the panel starts with.
    for (const char* field : {"class", "file", "root", "source", "include", "data", "extension",
                              "platform"})
        p.set(field, "");
    for (const char* toggle : {"callbacks", "main", "names", "makefile"})
        p.set(toggle, false);
    EXPECT_EQ(printed([&] { p.panel->apply(); }),
              "\nClass  name : Not specified \nFile   name : Not specified \n"
              "Data   file : Not specified \nC++    file : Not specified \n"
              "Header file : Not specified \nPaltform    : Not specified \n"
              "->Callbacks : No \n->Main      : No \n->Names     : No \n->Makefile  : No \n");
    p.set("class", "Demo");
    p.set("file", "demo");
    p.set("root", "/u/app");
    p.set("source", "src");
    p.set("include", "inc");
    p.set("data", "data");
    p.set("extension", ".cc");
    p.set("platform", "linux");
    // With one toggle on and the others off, the expected text shows that the Yes lands on the
    // Names line and not on a neighbour's.
    p.set("names", true);
    EXPECT_EQ(printed([&] { p.panel->apply(); }),
              "\nClass  name : Demo \nFile   name : demo \nData   file : /u/app/data/demo.tav \n"
              "C++    file : /u/app/src/demo.cc \nHeader file : /u/app/inc/demo.h \n"
              "Paltform    : linux \n->Callbacks : No \n->Main      : No \n->Names     : Yes \n"
              "->Makefile  : No \n");
}

TEST(CodePanel, PathsJoinTheRootTheFolderAndTheFileName)
{
    Panel p;
    // An empty root or folder adds no slash, so "demo" alone gives "demo.tav". The makefile goes
    // directly into the root whatever the data folder is, and without a file name both builders
    // answer null.
    struct Case
    {
        const char *root, *data, *file, *dataFile, *makeFile;
    } cases[] = {
        {"/u/app", "data", "demo", "/u/app/data/demo.tav", "/u/app/demo.mak"},
        {"", "", "demo", "demo.tav", "demo.mak"},
        {"", "data", "demo", "data/demo.tav", "demo.mak"},
        {"/u/app", "data", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        p.set("root", c.root);
        p.set("data", c.data);
        p.set("file", c.file);
        const char* data = p.panel->dataFile();
        // The data path is compared before makeFile() is called, since that call writes over the
        // same buffer. The null check is needed because a std::string cannot be made from null.
        EXPECT_STREQ(data ? std::string(data).c_str() : nullptr, c.dataFile) << c.file;
        EXPECT_STREQ(p.panel->makeFile(), c.makeFile) << c.file;
    }
    // The builders share one buffer.
    p.set("file", "demo");
    // The root is still "/u/app" from the last row of the table, and the header path expected
    // below depends on it.
    p.set("include", "inc");
    const char* data = p.panel->dataFile();
    // Both calls return the same address, and the text there is now the header's path. A caller
    // that needs two paths must copy the first.
    EXPECT_EQ(p.panel->headerFile(), data);
    EXPECT_STREQ(data, "/u/app/inc/demo.h");
}

TEST(CodePanel, WarningsShowTheDetailOnASecondLine)
{
    Panel p;
    // Has to be in place before the first warning, because printWarning does not return until its
    // dialog is closed.
    auto answering = p.dismissWarnings();
    p.panel->printWarning("Need a class name.", nullptr);
    p.panel->printWarning("Bad data file.", "");
    p.panel->printWarning("Bad data file.", "/ro/demo.tav");
    std::string trace = p.trace.text();
    EXPECT_EQ(editortest::countLines(trace, "dialog shown \"Need a class name.\""), 1);
    // Only the warning with the empty detail counts here. The third has a line break where this
    // text has its closing quote, so its first line does not match; the multi-line search below
    // finds it.
    EXPECT_EQ(editortest::countLines(trace, "dialog shown \"Bad data file.\""), 1);
    EXPECT_NE(trace.find("dialog shown \"Bad data file.\n/ro/demo.tav\""), std::string::npos);
}

// A folder that nobody may write in, root included: the process's own
// entry of /proc in its place.
void makeReadOnly(const std::string& folder)
{
    // The name must be free before the link can take it, and rmdir removes only an empty folder,
    // so call this before anything is put in it.
    rmdir(folder.c_str());
    ASSERT_EQ(symlink("/proc/self", folder.c_str()), 0);
}

// Each refusal warns, writes nothing, keeps the panel and answers 0.
TEST(CodePanel, AGenerationThatCannotBeCompletedWritesNothing)
{
    // Each row starts from settings that would generate and spoils one of them. The change
    // receives the root because every row has a folder of its own; in the expected warning
    // "(root)" stands for that path.
    struct Case
    {
        const char* what;
        std::function<void(Panel&, const std::string&)> change;
        const char* warning;
    } cases[] = {
        {"no class", [](Panel& p, const std::string&) { p.set("class", ""); },
         "dialog shown \"Need a class name.\""},
        {"no file", [](Panel& p, const std::string&) { p.set("file", ""); },
         "dialog shown \"Bad data file.\""},
        {"a class that is no identifier",
         [](Panel& p, const std::string&) { p.set("class", "My App"); },
         "dialog shown \"Bad name.\nMy App\""},
        {"a data folder that is not there",
         [](Panel& p, const std::string&) { p.set("data", "missing"); },
         "dialog shown \"Bad data file.\n(root)/missing/demo.tav\""},
        {"a read-only data folder",
         [](Panel&, const std::string& root) { makeReadOnly(root + "/data"); },
         "dialog shown \"Bad data file.\n(root)/data/demo.tav\""},
        {"a read-only source folder",
         [](Panel&, const std::string& root) { makeReadOnly(root + "/src"); },
         "dialog shown \"Cannot generate source file.\n(root)/src/demo.cpp\""},
        {"a source taking the header's place",
         [](Panel& p, const std::string&) {
             // Together these make the source path inc/demo.h, which is the header's own path.
             p.set("source", "inc");
             p.set("extension", ".h");
         },
         "dialog shown \"Cannot generate source file.\n(root)/inc/demo.h\""},
        {"a read-only include folder",
         [](Panel&, const std::string& root) { makeReadOnly(root + "/inc"); },
         "dialog shown \"Cannot generate include file.\n(root)/inc/demo.h\""},
        {"a folder where the makefile goes",
         [](Panel& p, const std::string& root) {
             // The loop switches the makefile off for each row, so the rows about it must switch
             // it on.
             p.set("makefile", true);
             mkdir((root + "/demo.mak").c_str(), 0755);
         },
         "dialog shown \"Cannot generate make file.\n(root)/demo.mak\""},
        {"a source folder make cannot carry",
         [](Panel& p, const std::string& root) {
             p.set("makefile", true);
             p.set("source", "my src");
             // The folder is really made, so the refusal comes from the blank in its name and not
             // from a missing folder. The warning shows the folder as entered, without the root.
             mkdir((root + "/my src").c_str(), 0755);
         },
         "dialog shown \"Cannot generate make file.\nmy src\""},
    };
    // One panel serves all the rows, which is why the loop sets again every field and toggle that
    // a row may have changed.
    Panel p;
    auto answering = p.dismissWarnings();
    TavTheater theater(p.director);
    ASSERT_TRUE(theater.read(ZAM_FIXTURES "/codegen.tav"));
    for (const Case& c : cases) {
        // A new folder for each row, as some rows replace a subfolder with a link or add a folder
        // where a file should go.
        TempDir folder;
        std::string root = folder.path();
        for (const char* sub : {"/src", "/inc", "/data"})
            mkdir((root + sub).c_str(), 0755);
        p.set("class", "Demo");
        p.set("file", "demo");
        p.set("root", root.c_str());
        p.set("source", "src");
        p.set("include", "inc");
        p.set("data", "data");
        p.set("extension", ".cpp");
        p.set("makefile", false);
        c.change(p, root);
        // Cleared just before the call, so that a warning from an earlier row cannot satisfy this
        // one.
        p.trace.clear();
        EXPECT_EQ(p.panel->saveCode3d(&theater, nullptr), 0) << c.what;
        std::string warning = c.warning;
        size_t at = warning.find("(root)");
        // Six is the length of "(root)". Warnings that name no path have no such marker and are
        // compared as written.
        if (at != std::string::npos)
            warning.replace(at, 6, root);
        EXPECT_NE(p.trace.text().find(warning + "\n"), std::string::npos)
            << c.what << ": " << p.trace.text();
        // The command succeeds when find lists nothing. It looks for regular files only and does
        // not follow links, so neither the links to /proc/self nor the folder named demo.mak count
        // as something written.
        EXPECT_EQ(std::system(("test -z \"$(find " + root + " -type f)\"").c_str()), 0)
            << c.what;
    }
}

TEST(CodePanel, WithoutAFileItCanReadThePanelSaysWhereToLookAndStaysEmpty)
{
    // The panel file left out, and one that cannot be read.
    for (const char* panelFile :
         {static_cast<const char*>(nullptr),
          "TAV 1\nstage 0 0 0 0\nmakeups 0\nactors 1\nactor \"NoSuchClass\"\n"}) {
        // Names the variant in each failure message, since both run the same checks.
        SCOPED_TRACE(panelFile ? "unreadable" : "missing");
        TempDir home;
        if (panelFile)
            editortest::writeAll(home.file("edtcode.tav"), panelFile);
        std::string errors;
        {
            // The capture must begin before the Panel is made, because the messages come from its
            // construction.
            tavtest::CapturedStderr captured;
            Panel p(home.path().c_str());
            EXPECT_EQ(p.panel->object("apply"), nullptr);
            EXPECT_EQ(p.panel->cardinal(), 0u);
            EXPECT_EQ(p.trace.count("window shown \"Code panel\""), 0);
            // Copied out while the capture still exists; it ends with this block.
            errors = captured.text();
        }
        EXPECT_NE(errors.find("## Can't find file 'edtcode.tav' !.\n"
                              "## Check your TAVHOME (or TavPATH) variable.\n"),
                  std::string::npos)
            << errors;
    }
}

// The generated files are made as an editor makes files: a new one with
// 0666 less the umask, a replaced one with the mode it had.
TEST(CodePanel, GeneratedFilesHaveTheModeOfFilesWrittenInPlace)
{
    Panel p;
    TavTheater theater(p.director);
    ASSERT_TRUE(theater.read(ZAM_FIXTURES "/codegen.tav"));
    TempDir folder;
    std::string root = folder.path();
    p.set("class", "Demo");
    p.set("file", "demo");
    p.set("root", root.c_str());
    // With no subfolders given, all four files land in the root, where their modes and number are
    // easy to check.
    for (const char* field : {"source", "include", "data", "platform"})
        p.set(field, "");
    p.set("extension", ".cpp");
    for (const char* toggle : {"callbacks", "main", "names", "makefile"})
        p.set(toggle, true);
    // A fixed mask makes the expected mode certain: 0666 without the bits of 022 is 0644. The
    // previous mask is kept and put back after the second generation.
    mode_t mask = umask(022);
    auto modeOf = [&](const char* name) {
        struct stat info;
        // A file that is missing yields 0, which matches none of the expected modes.
        return stat((root + "/" + name).c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    };
    const char* files[] = {"demo.tav", "demo.h", "demo.cpp", "demo.mak"};
    EXPECT_EQ(p.panel->saveCode3d(&theater, nullptr), 1);
    for (const char* name : files)
        EXPECT_EQ(modeOf(name), 0644u) << name;
    chmod((root + "/demo.tav").c_str(), 0600);
    // Under a mask of 022 a newly made file could not have 0664, so finding that mode after the
    // second run shows that it was kept and not worked out anew.
    chmod((root + "/demo.h").c_str(), 0664);
    EXPECT_EQ(p.panel->saveCode3d(&theater, nullptr), 1);
    umask(mask);
    EXPECT_EQ(modeOf("demo.tav"), 0600u);
    EXPECT_EQ(modeOf("demo.h"), 0664u);
    EXPECT_EQ(modeOf("demo.cpp"), 0644u);
    // No temporary is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root),
                            std::filesystem::directory_iterator()),
              4);
}

} // namespace codegeneration_test

// The editor's command opens one panel for its current 3D buffer, named
// after the buffer's file, and keeps it for the next use.
TEST(CodePanel, TheEditorsCommandNamesThePanelAfterTheBuffersFile)
{
    editortest::InProcess e;
    e.editor->create3dBuffer(ZAM_FIXTURES "/cube.tav", 0);
    e.editor->cpp();
    EdtBrondelCodeGeneration* panel = e.editor->codePanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buffer, e.editor->current);
    // The names come from the buffer's path without folder and extension: cube.tav gives the file
    // name "cube" and, with "Class" added, the class name "cubeClass".
    EXPECT_STREQ(panel->fileName(), "cube");
    EXPECT_STREQ(panel->className(), "cubeClass");
    // The editor runs in the test's own process, so its events are pumped while waiting for the
    // window to appear.
    EXPECT_TRUE(editortest::waitUntil([&] { return e.screen().find("Code panel") != 0; },
                                      [&] { e.pump(); }));
    e.editor->cpp();
    // The same pointer after a second command shows that the open panel was used again and no
    // other took its place.
    EXPECT_EQ(e.editor->codePanel, panel);
}

}  // namespace codegeneration_test
