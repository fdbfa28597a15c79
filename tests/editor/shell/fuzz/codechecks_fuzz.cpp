// Names and paths of any bytes handed to the code generator: each model is
// refused, or the header, source and makefile written from it hold only
// well-formed string literals, identifiers where the code names something,
// and make variables that carry no character make or the shell would read.
//
// The input is split at newlines into the class name, the file name, the
// extension, the root, source, include and data directories, the platform
// and a switch byte, then pairs of actor name and callback name.
#include <editor/shell/codechecks.h>
#include <editor/shell/makefilewriter.h>
#include <editor/shell/sourcewriter.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every string literal of the line is closed on it and holds only the
// escapes \\, \" and \n; outside literals and comments no quote, backslash
// or control character stands.
void checkCodeLine(const std::string& line)
{
    bool inLiteral = false;
    for (size_t i = 0; i < line.size(); i++) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        require(c >= 0x20 || c == '\t');
        if (inLiteral) {
            if (c == '\\') {
                require(i + 1 < line.size() && std::string("\\\"n").find(line[i + 1]) !=
                                                   std::string::npos);
                i++;
            } else if (c == '"') {
                inLiteral = false;
            }
            continue;
        }
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
            return;
        require(c != '\\' && c != '\'' && c != '`' && c != '$' && c != '@');
        if (c == '"')
            inLiteral = true;
    }
    require(!inLiteral);
}

void checkCode(const std::string& text)
{
    std::istringstream lines(text);
    // The class, member, accessor and definition names, and the callback
    // names the actors carry, which need not be identifiers.
    static const std::regex named(R"re(^(?:class ([^ ]*) : |    virtual void ([^(]*)\(|)re"
                                  R"re(    [^ ]*\* (get[^(]*)\(\) const|)re"
                                  R"re(    registerCallback\("[^"]*", new ([^(]*)\(|)re"
                                  R"re(([^ :]*)::([^(]*)\())re");
    static const std::regex registered(R"re(^    registerCallback\("([^"]*)")re");
    static const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    for (std::string line; std::getline(lines, line);) {
        checkCodeLine(line);
        std::smatch m;
        if (std::regex_search(line, m, named))
            for (size_t i = 1; i < m.size(); i++)
                if (m[i].matched)
                    require(std::regex_match(m[i].str(), identifier));
        if (std::regex_search(line, m, registered))
            require(std::regex_match(m[1].str(), std::regex("[A-Za-z0-9_]+")));
        if (line.compare(0, 10, "#include <") == 0)
            require(std::regex_match(line, std::regex(R"(#include <[A-Za-z0-9._/-]+\.h>)")));
    }
}

// The head's directory lines carry no blank, "$" other than the variable
// references, "#", ";" or quote.
void checkMakefile(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        for (char c : line)
            require(static_cast<unsigned char>(c) >= 0x20 || c == '\t');
        for (const char* variable : {"ROOTDIR=", "SRCDIR=$(ROOTDIR)", "INCDIR=$(ROOTDIR)"})
            if (line.compare(0, std::strlen(variable), variable) == 0) {
                std::string value = line.substr(std::strlen(variable));
                require(value.find_first_of(" $#;\"'`") == std::string::npos);
                require(value.empty() || value.back() != '\\');
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = 0; i < size; i++) {
        if (data[i] == '\n') {
            fields.push_back(field);
            field.clear();
        } else {
            field += char(data[i]);
        }
    }
    fields.push_back(field);
    fields.resize(std::max<size_t>(fields.size(), 9));

    EdtCodeModel model;
    model.className = fields[0];
    model.baseName = "TavTheater";
    model.fileName = fields[1];
    model.extension = fields[2];
    model.rootDir = fields[3];
    model.sourceDir = fields[4];
    model.includeDir = fields[5];
    model.dataDir = fields[6];
    model.platform = fields[7];
    unsigned switches = fields[8].empty() ? 15 : static_cast<unsigned char>(fields[8][0]);
    model.callbacks = switches & 1;
    model.names = switches & 2;
    model.main = switches & 4;
    model.makefile = switches & 8;
    model.version = "1";
    model.date = "today";
    const char* types[] = {"Tav3dShape", "Tav3dLabel", "Tav3dCone"};
    for (size_t i = 9; i + 1 < fields.size(); i += 2)
        model.actors.push_back({types[i % 3], fields[i], fields[i + 1]});

    if (EdtRefusedCodeName(model) || model.fileName.empty())
        return 0;
    std::ostringstream header, source;
    EdtSourceWriter writer(model);
    writer.writeHeader(header);
    writer.writeSource(source);
    checkCode(header.str());
    checkCode(source.str());
    if (model.makefile && !MakefileRefusedDirectory(model)) {
        std::ostringstream makefile;
        WriteMakefile(makefile, model);
        checkMakefile(makefile.str());
    }
    return 0;
}
