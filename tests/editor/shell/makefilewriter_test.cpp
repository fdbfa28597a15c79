// The generated makefiles: the three bodies byte for byte, the head of
// each platform row, the choice of body and row by the platform name, the
// directories a make rule cannot carry, and UNIX makefiles that make
// itself reads.
#include <editor/shell/makefilewriter.h>

#include <gtest/gtest.h>

#include "tests/temporary_folder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace makefilewriter_test {

namespace {

// Every model shares the class DemoClass and the file name demo, so the fixtures and the dry run
// below can count on names such as demo.o. The extension carries its own dot. Only the platform
// and the three directories vary between cases.
EdtCodeModel model(const char* platform, const char* root, const char* source,
                   const char* include)
{
    EdtCodeModel m;
    m.className = "DemoClass";
    m.fileName = "demo";
    m.extension = ".cpp";
    m.platform = platform;
    m.rootDir = root;
    m.sourceDir = source;
    m.includeDir = include;
    m.makefile = true;
    return m;
}

std::string makefile(const EdtCodeModel& m)
{
    std::ostringstream out;
    WriteMakefile(out, m);
    return out.str();
}

// The first line that starts with the text, or "(none)".
std::string lineOf(const std::string& text, const std::string& start)
{
    // getline drops the newline but keeps trailing blanks, so an expected line such as "clean: "
    // must spell out its last space. Callers end a variable's name with "=", which keeps "LD="
    // from matching the LDOPT line.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, start.size(), start) == 0)
            return line;
    return "(none)";
}

std::string fixture(const std::string& name)
{
    // A fixture that cannot be opened yields an empty string rather than an error here, and shows
    // up as a mismatch in the caller's comparison.
    std::ifstream in(std::string(ZAM_FIXTURES) + "/makefiles/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Makefile, EachBodyIsWrittenByteForByte)
{
    EXPECT_EQ(makefile(model("linux", "/u/app", "src", "include")), fixture("unix.mak"));
    EXPECT_EQ(makefile(model("bc4_32", "c:/work", "src", "inc")), fixture("borland.mak"));
    EXPECT_EQ(makefile(model("msvc4", "c:/work", "src", "inc")), fixture("microsoft.mak"));
}

// One expected line of a makefile: the first three fields go into the model, start picks the line
// out of the text, and line is that whole line, trailing blanks included.
struct HeadCase
{
    const char* platform;
    const char* root;
    const char* source;
    const char* start;
    const char* line;
};

TEST(Makefile, HeadsFollowThePlatformRowAndBodiesThePlatformName)
{
    // Row and body are chosen separately. "bc4_32x" names no row, so SYSTEM falls back to
    // sgi_5.3_4, yet its LD line is still the tlink32 one. "Msvc4" gets the same clean line as
    // linux, because case counts. An empty source directory leaves plain $(ROOTDIR), with no
    // separator after it.
    const HeadCase cases[] = {
        {"msvc4", "c:/work", "src", "ROOTDIR=", "ROOTDIR=c:\\work"},
        {"msvc4", "c:/work", "src", "SRCDIR=", "SRCDIR=$(ROOTDIR)\\src"},
        {"msvc4", "c:/work", "src", "SYSTEM=", "SYSTEM=msvc4\\stat_md"},
        {"", "/u", "", "SYSTEM=", "SYSTEM=sgi_5.3_4"},
        {"", "/u", "", "LDOPT=", "LDOPT=-ltavkit -lX11 -lGL -lm"},
        {"linux", "/u", "", "CCC=", "CCC=CC -DFUNCPROTO -fullwarn"},
        {"linux", "/u", "", "clean:", "clean: "},
        {"Msvc4", "/u", "", "clean:", "clean: "},
        {"bc4_32x", "/u", "", "SYSTEM=", "SYSTEM=sgi_5.3_4"},
        {"bc4_32x", "/u", "", "LD=", "LD=tlink32 /x"},
        {"msvc4_2", "/u", "", "LDOPT=", "LDOPT=/NOLOGO /PDB:NONE /SUBSYSTEM:WINDOWS "
                                        "/MACHINE:I386 /INCREMENTAL:NO /NODEFAULTLIB:library"},
        {"alpha_3", "/u", "", "LDOPT=", "LDOPT=  -ltavkit -lX11 -lGL -lbsd -ldnet_stub -lm"},
        {"rs6000", "/u", "", "LDOPT=", "LDOPT=-ltavkit -lX11 -lGL "},
        {"hp700", "/u", "", "CCC=", "CCC=/usr/bin/CC -I/usr/include/X11R5"},
        {"sparc_5_4.0", "/u", "", "LDOPT=",
         "LDOPT=-ltavkit -lX11 -lGL -ldga -lnsl -lsocket -lgen -lC"},
        {"sgi64_6.2", "/u", "", "CCC=",
         "CCC=CC -64 -fullwarn -woff 1174,1209,1233,1314,1430,1506,1552"},
        {"linux", "", "", "ROOTDIR=", "ROOTDIR="},
        {"linux", "", "", "SRCDIR=", "SRCDIR=$(ROOTDIR)"},
        {"linux", "", "", "INCDIR=", "INCDIR=$(ROOTDIR)"},
    };
    for (const HeadCase& c : cases) {
        std::string text = makefile(model(c.platform, c.root, c.source, ""));
        EXPECT_EQ(lineOf(text, c.start), c.line) << c.platform << " " << c.start;
    }
    EXPECT_STREQ(FindPlatform(nullptr).name, "sgi_5.3_4");
    EXPECT_STREQ(FindPlatform("rs6000").compiler, "xlC -+");
    int rows = 0;
    // A row with a null name ends the table and is not counted, so a platform added to the table
    // changes the number expected below.
    while (EditorPlatformTable[rows].name)
        rows++;
    EXPECT_EQ(rows, 11);
}

TEST(Makefile, DirectoriesThatMakeRulesCannotCarryAreRefused)
{
    // The same text can pass on one platform and fail on another: "c:/work" is refused for linux,
    // where a colon separates a rule's targets, but accepted for msvc4. A trailing slash passes
    // for linux, while "c:/work/" is refused for bc4_32: written with backslashes it would end the
    // line in one, which make reads as a continuation.
    struct Case
    {
        const char* platform;
        const char* root;
        const char* source;
        bool refused;
    } cases[] = {
        {"linux", "/u/my app", "", true},      {"linux", "/u/$HOME", "", true},
        {"linux", "/u/a#b", "", true},         {"linux", "/u/a;rm", "", true},
        {"linux", "/u/'a'", "", true},         {"linux", "/u/\"a\"", "", true},
        {"linux", "c:/work", "", true},        {"linux", "/u/a\\", "", true},
        {"linux", "/u/app/", "src/", false},   {"msvc4", "c:/work", "src", false},
        {"msvc4", "c:/work", "d:/src", true},  {"bc4_32", "c:/work/", "src", true},
        {"bc4_32", "c:\\work", "src", false},  {"msvc4", "c:/", "", true},
    };
    for (const Case& c : cases) {
        EdtCodeModel m = model(c.platform, c.root, c.source, "");
        // A null result means that no directory was refused. Only that is checked, not which
        // directory the function names.
        EXPECT_EQ(MakefileRefusedDirectory(m) != nullptr, c.refused) << c.root << " " << c.source;
    }
}

// make reads every UNIX makefile and prints the commands it would run.
TEST(Makefile, UnixMakefilesPassMakeDryRun)
{
    TemporaryFolder folder("edtmake-");
    const std::string& root = folder.path();
    // The source must exist even for a dry run, since make stops when a prerequisite is missing
    // and no rule makes it. The include folder is not needed, as nothing is compiled.
    ASSERT_EQ(mkdir((root + "/src").c_str(), 0755), 0);
    std::ofstream(root + "/src/demo.cpp") << "int main() { return 0; }\n";
    for (const char* platform : {"", "linux", "sgi_5.3_4", "alpha_3", "rs6000", "sparc_5_4.0"}) {
        // The temporary stream closes at the end of this statement, so the makefile is complete on
        // disk before make reads it.
        std::ofstream(root + "/demo.mak") << makefile(model(platform, root.c_str(), "src", "include"));
        // With -n no demo.o is ever made, so each platform prints its compile and link commands
        // afresh. TAVHOME given on the command line overrides any value set in the makefile, which
        // fixes the /opt/tav paths expected below.
        std::string command = "cd " + root + " && timeout 20 make -n -f demo.mak TAVHOME=/opt/tav" +
                              " >out 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << platform;
        std::ifstream out(root + "/out");
        std::stringstream said;
        said << out.rdbuf();
        EXPECT_NE(said.str().find(" -c -I/opt/tav/include -I" + root + "/include " + root +
                                  "/src/demo.cpp"),
                  std::string::npos)
            << said.str();
        // The text sought stops at lib/, so whatever follows it may differ from platform to
        // platform.
        EXPECT_NE(said.str().find("demo.o -o demo\t-L/opt/tav/lib/"), std::string::npos);
    }
}

} // namespace

}  // namespace makefilewriter_test
