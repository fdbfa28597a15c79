// Name checks of the code generator.  A generated class derives from the
// toolkit's theater, so its name must be an identifier that neither the
// language nor the toolkits use, nor the theater members that the
// generated code calls (the class's name would hide them there), nor a
// macro of the generated code's headers or of its compiler, which would
// put something else in its place.  The toolkits' names are listed from
// their headers by the build, and the macros from the compiler; the
// generated code sees the 3D toolkit's, and the program links the
// libraries that hold both toolkits' classes.  Callback names become
// members only when they are free (see EdtIsFreeMemberName), and a prefix
// before them otherwise, so they need only be made of the characters of
// an identifier.  Actor names
// are only glued after "get" and quoted, so the same suffices.  File names
// land in #include lines, make rules and "rm -f", hence the short alphabet
// and no leading "-".
#include <editor/shell/codechecks.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// C++ keywords and alternative tokens, with those of later standards, so
// that generated code stays valid when compiled with them.
const char* const keywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "co_await",
    "co_return", "co_yield", "compl", "concept", "const", "consteval", "constexpr",
    "constinit", "const_cast", "continue", "decltype", "default", "delete", "do", "double",
    "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "final", "float",
    "for", "friend", "goto", "if", "import", "inline", "int", "long", "module", "mutable",
    "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq",
    "override", "private", "protected", "public", "register", "reinterpret_cast", "requires",
    "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq"};

// The theater's members: a callback member of the same name would hide
// them from the generated code and from the program's own.  Kept in step
// with <tav/theater.h> by the generator's tests.
const char* const theaterMembers[] = {
    "abortDrawing", "acceleratorsCardinal", "actorOfSerial", "add", "append", "apply",
    "beginDrawing", "callback", "cardinal", "changed", "className", "connect", "contains",
    "contains3d", "contentsBBox", "contentsChanged", "copy", "count", "cut", "deSelect", "director",
    "disconnect", "dispatchToActors", "drawActors", "drawAll", "empty", "fileText", "flushDrawing",
    "getFocus", "getProducer", "grab", "hasInvariantActors", "idle", "input", "install",
    "installAccelerators", "isContents", "isDrawingOpen", "layer", "layersCardinal", "object",
    "objects", "paste", "producer", "read", "registerCallback", "remove", "removeAccelerators",
    "runHooks", "save", "scene", "scenes", "selection", "selections", "setFocus", "setProducer",
    "ungrab"};

// The theater members the generated code calls, which a class of the same
// name would hide.
const char* const calledMembers[] = {"connect", "installAccelerators", "object", "read",
                                     "registerCallback"};

// The names of the 3D and GUI toolkits.
const char* const toolkitNames[] = {
#include "toolkitnames.inc"
};

// The macros that the generated code sees, the compiler's own among them.
const char* const compilerMacros[] = {
#include "compilermacros.inc"
};

// The generated main and its locals, which a class name would clash with
// where main names them; "std" is taken everywhere.
const char* const mainNames[] = {"main",  "director", "scene", "theater",
                                 "light", "top",      "argc",  "argv"};

// What the generated callback classes' activate names besides the class.
const char* const activateNames[] = {"activate", "g", "_userData"};

bool listed(const std::string& name, const char* const* first, const char* const* last)
{
    return std::any_of(first, last, [&](const char* word) { return name == word; });
}

template <size_t N>
bool listed(const std::string& name, const char* const (&words)[N])
{
    return listed(name, std::begin(words), std::end(words));
}

bool usableClassName(const EdtCodeModel& model)
{
    const std::string& name = model.className;
    return EdtIsCodeIdentifier(name) && !listed(name, keywords) &&
           !listed(name, toolkitNames) && !listed(name, compilerMacros) &&
           !listed(name, calledMembers) && name != "std" &&
           !(model.main && listed(name, mainNames)) &&
           !(model.callbacks && listed(name, activateNames));
}

bool inAlphabet(const std::string& text, const char* extra)
{
    return std::all_of(text.begin(), text.end(), [extra](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               (c != 0 && std::strchr(extra, c));
    });
}

bool hasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

} // namespace

bool EdtIsCodeIdentifier(const std::string& name)
{
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    return inAlphabet(name, "_");
}

bool EdtIsFreeMemberName(const std::string& name, const std::string& className)
{
    return EdtIsCodeIdentifier(name) && !listed(name, keywords) &&
           !listed(name, theaterMembers) && !listed(name, toolkitNames) &&
           !listed(name, compilerMacros) && name != className;
}

std::optional<std::string> EdtRefusedCodeName(const EdtCodeModel& model)
{
    if (!usableClassName(model))
        return model.className;
    if ((!model.fileName.empty() && model.fileName[0] == '-') ||
        !inAlphabet(model.fileName, "._-"))
        return model.fileName;
    if (!inAlphabet(model.extension, "._-"))
        return model.extension;
    for (const std::string* directory :
         {&model.rootDir, &model.sourceDir, &model.includeDir, &model.dataDir})
        if (hasControlCharacter(*directory))
            return *directory;
    if (model.callbacks)
        for (const EdtCodeActor& actor : model.actors)
            if (!inAlphabet(actor.callback, "_"))
                return actor.callback;
    if (model.names)
        for (const EdtCodeActor& actor : model.accessorActors())
            if (!inAlphabet(actor.name, "_") ||
                "get" + EdtCapitalized(actor.name) == model.className)
                return actor.name;
    return std::nullopt;
}

std::string EdtCodeLiteral(const std::string& text)
{
    std::string quoted;
    for (char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}

std::string EdtCodeFormatLiteral(const std::string& text)
{
    std::string doubled;
    for (char c : text) {
        if (c == '%')
            doubled += '%';
        doubled += c;
    }
    return EdtCodeLiteral(doubled);
}
