// The names the code panel starts from: the file name of the generated
// files and the class name of the generated application, both taken from
// the base name of the buffer's file up to its first blank, '.', ';', ','
// or backslash.
#ifndef EDITOR_SHELL_CODENAMES_H
#define EDITOR_SHELL_CODENAMES_H

#include <string>

// "noname" and "NoName" for a file name that is null, empty or leaves
// nothing; otherwise the cut name and the same followed by "Class".
void EdtCodeNames(const char* fileName, std::string& file, std::string& className);

#endif
