// The names the code generator may write, and the quoting of texts in its
// string literals.  The generated files carry names and paths as they are
// typed; a name is refused here when the code it lands in would not
// compile or would mean something else, a path when it holds a control
// character.
#ifndef EDITOR_SHELL_CODECHECKS_H
#define EDITOR_SHELL_CODECHECKS_H

#include <editor/shell/codemodel.h>

#include <optional>
#include <string>

// The first name or path of the model that the generated files cannot
// carry, or none when every one can.  Refused are: a class name, or with
// callbacks a callback name, that is no identifier, a keyword, reserved to
// the compiler or the toolkits, a member of the theater it derives from,
// or that clashes with the generated code's own names; two callbacks alike
// but for the case of their first letter (they would name one class); with
// names, an actor name of other characters than letters, digits and "_";
// a file name or extension of other characters than letters, digits, ".",
// "_" and "-", or a file name that starts with "-"; a directory holding a
// control character.
std::optional<std::string> EdtRefusedCodeName(const EdtCodeModel& model);

// True for a C++ identifier: a letter or "_", then letters, digits, "_".
bool EdtIsCodeIdentifier(const std::string& name);

// The text as the inside of a C++ string literal: backslashes and double
// quotes escaped.
std::string EdtCodeLiteral(const std::string& text);
// The same for a literal that is a printf format: "%" doubled as well.
std::string EdtCodeFormatLiteral(const std::string& text);

#endif
