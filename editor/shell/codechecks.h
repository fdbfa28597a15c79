// The names the code generator may write, and the quoting of texts in its
// string literals.  The generated files carry names and paths as they are
// typed; a name is refused here only when no code could be made of it,
// a path when it holds a control character.  A callback name that would
// clash with a name the generated code already has is not refused: the
// generated code gives its member or its callback class a prefix instead
// (see EdtCodeModel::distinctCallbacks).
#ifndef EDITOR_SHELL_CODECHECKS_H
#define EDITOR_SHELL_CODECHECKS_H

#include <editor/shell/codemodel.h>

#include <optional>
#include <string>

// The first name or path of the model that the generated files cannot
// carry, or none when every one can.  Refused are: a class name that is no
// identifier, a keyword, a name of the toolkits, a macro of the generated
// code's headers or compiler, a member of the theater that the generated
// code calls or, with main, a name main uses; with callbacks, a name the
// callback classes use, and a callback name of other characters than
// letters, digits and "_"; with names, such an actor name, or one whose
// accessor is named as the class; a file name or extension of other
// characters than letters, digits, ".", "_" and "-", or a file name that
// starts with "-"; a directory holding a control character.
std::optional<std::string> EdtRefusedCodeName(const EdtCodeModel& model);

// True for a C++ identifier: a letter or "_", then letters, digits, "_".
bool EdtIsCodeIdentifier(const std::string& name);

// True when the name can be a member function of the generated class as
// it stands: an identifier, no keyword, no macro the generated code sees,
// no member of the theater nor name of the toolkits (which it would hide
// from the class's code) and not the class's own name.
bool EdtIsFreeMemberName(const std::string& name, const std::string& className);

// The text as the inside of a C++ string literal: backslashes and double
// quotes escaped.
std::string EdtCodeLiteral(const std::string& text);
// The same for a literal that is a printf format: "%" doubled as well.
std::string EdtCodeFormatLiteral(const std::string& text);

#endif
