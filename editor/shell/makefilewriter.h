// The makefile that builds a generated application on one of eleven
// platforms: a head of variables from the platform's row of the table,
// then the UNIX, Borland or Microsoft body.  Directories are written into
// the head with the platform's separator; names come from the code model.
#ifndef EDITOR_SHELL_MAKEFILEWRITER_H
#define EDITOR_SHELL_MAKEFILEWRITER_H

#include <editor/shell/codemodel.h>

#include <iosfwd>
#include <string>

// One target platform: the name the user types, the toolkit's library
// folder for it (SYSTEM), the compiler command (CCC), and the toolkit and
// system libraries that the UNIX body links with (null for none).
struct EdtPlatform
{
    const char* name;
    const char* libraryDir;
    const char* compiler;
    const char* toolkitLibraries;
    const char* systemLibraries;
};

// Eleven rows, ended by a row whose name is null.
extern const EdtPlatform EditorPlatformTable[];

// The row of that exact name, else the first row.
const EdtPlatform& FindPlatform(const char* name);

// The path with every "/" replaced by the separator; empty for an empty
// path.
std::string ConvertPathSeparators(const std::string& path, char separator);

// The directory of the model that a make rule of the platform cannot
// carry unquoted, or null when all can: blanks, control characters, "$",
// "#", ";", quotes, a colon other than a Windows drive's, and a trailing
// separator on Windows (it would join the next line).
const std::string* MakefileRefusedDirectory(const EdtCodeModel& model);

// Writes the makefile for the model's platform (none: the first row).
void WriteMakefile(std::ostream& out, const EdtCodeModel& model);

#endif
