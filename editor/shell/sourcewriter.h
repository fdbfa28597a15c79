// Writes the header and the source of a generated application: a theater
// subclass that reads the saved data file, with one virtual member and one
// callback class per callback name, one accessor per named actor and,
// when asked, a main that shows the theater in a scene of its own.  The
// texts are a file format: every line is fixed but for the model's names,
// which EdtRefusedCodeName has passed.
#ifndef EDITOR_SHELL_SOURCEWRITER_H
#define EDITOR_SHELL_SOURCEWRITER_H

#include <editor/shell/codemodel.h>

#include <iosfwd>

class EdtSourceWriter
{
public:
    explicit EdtSourceWriter(const EdtCodeModel& model) : model_(model) {}

    void writeHeader(std::ostream& out) const;
    void writeSource(std::ostream& out) const;

private:
    void writeHead(std::ostream& out, const std::string& path, const char* kind) const;
    void writeCallbackClass(std::ostream& out, const EdtCodeCallback& callback) const;
    void writeCallbackBody(std::ostream& out, const EdtCodeCallback& callback) const;
    void writeMain(std::ostream& out) const;

    const EdtCodeModel& model_;
};

#endif
