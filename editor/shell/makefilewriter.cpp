// The makefile writer.  The platform name picks two things separately: the
// body by its first characters (a name starting "bc4_32" is Borland, one
// starting "msvc4" Microsoft, anything else UNIX) and the head's row by an
// exact match, falling back to the first row; so "bc4_32x" gets the
// Borland body under the first row's head.  Every line ends in one "\n",
// for the Windows bodies too.
#include <editor/shell/makefilewriter.h>

#include <cctype>
#include <cstring>
#include <ostream>

// Order matters twice: the first row is what FindPlatform falls back to, and the row of null
// pointers ends its search, so new rows go between them. The second string is written after
// SYSTEM= as it stands, which is why msvc4's already holds a backslash.
const EdtPlatform EditorPlatformTable[] = {
    {"sgi_5.3_4", "sgi_5.3_4", "CC -DFUNCPROTO -fullwarn", "-ltavkit -lX11 -lGL", "-lm"},
    {"sgi64_6.2", "sgi64_6.2", "CC -64 -fullwarn -woff 1174,1209,1233,1314,1430,1506,1552",
     "-ltavkit -lX11 -lGL", "-lm"},
    {"sgi64_6.1", "sgi64_6.1", "CC -64 -fullwarn -woff 1174,1209,1233,1314,1430,1506,1552",
     "-ltavkit -lX11 -lGL", "-lm"},
    {"sgi32_6.2", "sgi32_6.2", "CC -32 -fullwarn", "-ltavkit -lX11 -lGL", "-lm"},
    {"sgi32_6.1", "sgi32_6.1", "CC -32 -fullwarn", "-ltavkit -lX11 -lGL", "-lm"},
    // Its libraries start with blanks: LDOPT= is followed by two.
    {"alpha_3", "alpha_3", "cxx -call_shared", "  -ltavkit -lX11 -lGL", "-lbsd -ldnet_stub -lm"},
    {"hp700", "hp700", "/usr/bin/CC -I/usr/include/X11R5", "-L/usr/lib/X11R5 -ltavkit -lX11 -lGL",
     "-lm"},
    {"rs6000", "rs6000", "xlC -+", "-ltavkit -lX11 -lGL", ""},
    {"sparc_5_4.0", "sparc_5_4.0", "CC -DSYSV", "-ltavkit -lX11 -lGL -ldga",
     "-lnsl -lsocket -lgen -lC"},
    {"bc4_32", "bc4_32", "bcc32 -c -Pcc -3 -WE -u", "", nullptr},
    {"msvc4", "msvc4\\stat_md", "cl /c /nologo /W3 /O2 /G3", "", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr}};

namespace {

enum class Body { unixLike, borland, microsoft };

Body bodyOf(const std::string& platform)
{
    // compare() cuts the range to the string's length, so a shorter name such as "bc4", or an
    // empty one, is simply unequal and goes on to the UNIX body.
    if (platform.compare(0, 6, "bc4_32") == 0)
        return Body::borland;
    if (platform.compare(0, 5, "msvc4") == 0)
        return Body::microsoft;
    return Body::unixLike;
}

// True for a directory with a character that make or the shell would read as syntax, or with a
// separator at its end on Windows. An empty directory passes.
bool refusedDirectory(const std::string& directory, bool windows, bool mayHaveDrive)
{
    for (size_t i = 0; i < directory.size(); i++) {
        // Unsigned, so that bytes from 0x80 up do not count as below the blank. A zero byte is
        // caught by the first test, before strchr could match it with the list's terminator.
        unsigned char c = static_cast<unsigned char>(directory[i]);
        if (c <= ' ' || c == 0x7f || std::strchr("$#;\"'`", c))
            return true;
        // The colon splits a rule's target from its prerequisites, so only a drive's is let
        // through: "c:/work" passes, "c:/a:b" is refused at the second colon.
        bool drive = windows && mayHaveDrive && i == 1 &&
                     std::isalpha(static_cast<unsigned char>(directory[0]));
        if (c == ':' && !drive)
            return true;
        if (c == '\\' && !windows)
            return true;
    }
    // A backslash at the end of a makefile line joins the next line to it, and a final slash would
    // become one in ConvertPathSeparators.
    char last = directory.empty() ? 0 : directory.back();
    return windows && (last == '/' || last == '\\');
}

// The head's directory line: the separator and the directory, or nothing.
std::string underRoot(const std::string& directory, char separator)
{
    // With '\\', "src" gives "\src" and the line reads SRCDIR=$(ROOTDIR)\src; an empty directory
    // leaves the root itself.
    return directory.empty() ? std::string() : separator + directory;
}

// Uses the head's SYSTEM, CCC, SRCDIR and INCDIR, so it has to follow them. The extension is
// joined straight to the file name and must bring its own dot. The null test is there because
// streaming a null char pointer is undefined.
void writeUnixBody(std::ostream& out, const EdtPlatform& row, const std::string& file,
                   const std::string& ext)
{
    out << "\n"
        << "CCFLAGS=-I$(TavkitDir)/include -I$(INCDIR)\n"
        << "\n"
        << "\n"
        << "LD=$(CCC)\n"
        << "LDOPT=" << row.toolkitLibraries << " "
        << (row.systemLibraries ? row.systemLibraries : "") << "\n"
        << "\n"
        << file << ": " << file << ".o \n"
        << "\t$(LD) " << file << ".o -o " << file << "\t-L$(TavkitDir)/lib/$(SYSTEM) $(LDOPT)\n"
        << file << ".o: $(SRCDIR)/" << file << ext << "\n"
        << "\t$(CCC) -c $(CCFLAGS) $(SRCDIR)/" << file << ext << "\n"
        << "\n"
        << "clean: \n"
        << "\t-rm -f *.o core " << file << "\n";
}

// The link goes through a response file: the first echo creates tavkit.lnk with a single >, the
// later ones append, and it is deleted after the link. For "scene" its second and third lines are
// "scene" and "scene,,tavkit import32 cw32 opengl32". The compile rule adds no -c, as the bc4_32
// row's compiler command has it.
void writeBorlandBody(std::ostream& out, const std::string& file, const std::string& ext)
{
    out << "\n"
        << "CCFLAGS=-I$(TavkitDir)\\include;$(INCDIR)\n"
        << "\n"
        << "TavkitLibDir=$(TavkitDir)\\lib\\$(SYSTEM)\n"
        << "LD=tlink32 /x\n"
        << "LDOPT=/L$(TavkitLibDir);$(BC_HOME)\\lib\n"
        << "\n"
        << file << ": " << file << ".exe\n"
        << file << ".exe: " << file << ".obj\n"
        << "\t@echo $(BC_HOME)\\lib\\c0w32 +>tavkit.lnk\n"
        << "\t@echo " << file << ">>tavkit.lnk\n"
        << "\t@echo " << file << ",,tavkit import32 cw32 opengl32 >> tavkit.lnk\n"
        << "\t@echo $(TavkitDir)\\lib\\$(SYSTEM)\\tavkit>> tavkit.lnk\n"
        << "\t$(LD) $(LDOPT) @tavkit.lnk\n"
        << "\t@del tavkit.lnk\n"
        << file << ".obj: $(SRCDIR)\\" << file << ext << "\n"
        << "\t$(CCC) $(CCFLAGS) $(SRCDIR)\\" << file << ext << "\n";
}

// CCFLAGS must end in /Tp, which takes the file name after it as a C++ source. The backslashes at
// the line ends make the four link lines one command, so the last has none.
void writeMicrosoftBody(std::ostream& out, const std::string& file, const std::string& ext)
{
    out << "\n"
        << "CCFLAGS=-I$(TavkitDir)\\include -I$(INCDIR) /MD /Tp\n"
        << "\n"
        << "TavkitLibDir=$(TavkitDir)\\lib\\$(SYSTEM)\n"
        << "LD=link kernel32.lib user32.lib gdi32.lib comdlg32.lib opengl32.lib advapi32.lib "
           "shell32.lib uuid.lib\n"
        << "LDOPT=/NOLOGO /PDB:NONE /SUBSYSTEM:WINDOWS /MACHINE:I386 /INCREMENTAL:NO "
           "/NODEFAULTLIB:library\n"
        << "\n"
        << file << ": " << file << ".exe\n"
        << file << ".exe: " << file << ".obj\n"
        << "\t$(LD) $(LDOPT)\\\n"
        << "\t\t$(TavkitLibDir)\\tavkit.lib \\\n"
        << "\t\t-out:" << file << ".exe\\\n"
        << "\t\t" << file << "\n"
        << file << ".obj: $(SRCDIR)\\" << file << ext << "\n"
        << "\t$(CCC) $(CCFLAGS) $(SRCDIR)\\" << file << ext << "\n";
}

} // namespace

// The match is exact, and a null name skips the loop and gets the first row. The reference is to
// the static table, so it stays valid.
const EdtPlatform& FindPlatform(const char* name)
{
    for (const EdtPlatform* row = EditorPlatformTable; name && row->name; row++)
        if (std::strcmp(row->name, name) == 0)
            return *row;
    return EditorPlatformTable[0];
}

// Only '/' is replaced: "c:/work/demo" becomes "c:\work\demo" with '\\', and backslashes already
// there stay.
std::string ConvertPathSeparators(const std::string& path, char separator)
{
    std::string converted = path;
    for (char& c : converted)
        if (c == '/')
            c = separator;
    return converted;
}

// The result points into the model and lasts no longer than it; null means that all three
// directories pass. An empty platform counts as UNIX here, which agrees with WriteMakefile's
// default.
const std::string* MakefileRefusedDirectory(const EdtCodeModel& model)
{
    bool windows = bodyOf(model.platform) != Body::unixLike;
    if (refusedDirectory(model.rootDir, windows, true))
        return &model.rootDir;
    // These two are written behind $(ROOTDIR), where a drive cannot stand, so each colon in them
    // is refused.
    for (const std::string* directory : {&model.sourceDir, &model.includeDir})
        if (refusedDirectory(*directory, windows, false))
            return directory;
    return nullptr;
}

// Directories are written without a check, so MakefileRefusedDirectory has to be asked first. The
// stream's state is not looked at either: a failed write shows only in the caller's stream.
void WriteMakefile(std::ostream& out, const EdtCodeModel& model)
{
    // Body and row are both chosen from this one string, so the default has to be put in before
    // either.
    std::string platform = model.platform.empty() ? "sgi_5.3_4" : model.platform;
    Body body = bodyOf(platform);
    char separator = body == Body::unixLike ? '/' : '\\';
    const EdtPlatform& row = FindPlatform(platform.c_str());

    // For msvc4 with root "c:/demo" and source "src" this gives SYSTEM=msvc4\stat_md,
    // ROOTDIR=c:\demo and SRCDIR=$(ROOTDIR)\src.
    out << "TavkitDir= $(TAVHOME)\n"
        << "SYSTEM=" << row.libraryDir << "\n"
        << "CCC=" << row.compiler << "\n"
        << "ROOTDIR=" << ConvertPathSeparators(model.rootDir, separator) << "\n"
        << "SRCDIR=$(ROOTDIR)"
        << underRoot(ConvertPathSeparators(model.sourceDir, separator), separator) << "\n"
        << "INCDIR=$(ROOTDIR)"
        << underRoot(ConvertPathSeparators(model.includeDir, separator), separator) << "\n";

    // Only the UNIX body needs the row again, for its libraries; the Windows bodies name theirs
    // themselves.
    switch (body) {
    case Body::unixLike:
        writeUnixBody(out, row, model.fileName, model.extension);
        break;
    case Body::borland:
        writeBorlandBody(out, model.fileName, model.extension);
        break;
    case Body::microsoft:
        writeMicrosoftBody(out, model.fileName, model.extension);
        break;
    }
}
