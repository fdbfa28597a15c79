// Name checks of the code generator.  A generated class derives from the
// toolkit's theater and gets one member per callback, so a class or
// callback name must be an identifier that neither the language, nor the
// compiler and the toolkits, nor the theater already use; the class name
// must also differ from the locals of the generated main.  Actor names are
// only glued after "get" and quoted, so letters, digits and "_" suffice.
// File names land in #include lines, make rules and "rm -f", hence the
// short alphabet and no leading "-".
#include <editor/shell/codechecks.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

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

// The theater's members: a callback of the same name would hide them from
// the generated constructor and accessors.  Kept in step with
// <tav/theater.h> by the generator's tests.
const char* const theaterMembers[] = {
    "abortDrawing", "acceleratorsCardinal", "add", "append", "apply", "beginDrawing",
    "callback", "cardinal", "changed", "className", "connect", "contains", "contains3d",
    "contentsBBox", "contentsChanged", "copy", "count", "cut", "deSelect", "director",
    "disconnect", "dispatchToActors", "drawActors", "drawAll", "empty", "flushDrawing",
    "getFocus", "getProducer", "grab", "hasInvariantActors", "idle", "input", "install",
    "installAccelerators", "isDrawingOpen", "layer", "layersCardinal", "object", "objects",
    "paste", "producer", "read", "registerCallback", "remove", "removeAccelerators", "runHooks",
    "save", "scene", "scenes", "selection", "selections", "setFocus", "setProducer", "ungrab"};

// Global names the generated files and the toolkit headers they include
// declare, and the locals of the generated main, which a class name would
// clash with.
const char* const generatedNames[] = {"main", "std", "Display", "Window", "XEvent",
                                      "director", "scene", "theater", "light", "top",
                                      "argc", "argv"};

bool listed(const std::string& name, const char* const* first, const char* const* last)
{
    return std::any_of(first, last, [&](const char* word) { return name == word; });
}

template <size_t N>
bool listed(const std::string& name, const char* const (&words)[N])
{
    return listed(name, std::begin(words), std::end(words));
}

// Names the compiler keeps for itself ("_" first, or "__" anywhere) and
// the toolkits' prefixes.
bool reserved(const std::string& name)
{
    return name[0] == '_' || name.find("__") != std::string::npos ||
           name.compare(0, 3, "Tav") == 0 || name.compare(0, 3, "tav") == 0 ||
           name.compare(0, 3, "Zam") == 0;
}

bool usableMemberName(const std::string& name)
{
    return EdtIsCodeIdentifier(name) && !listed(name, keywords) && !reserved(name) &&
           !listed(name, theaterMembers);
}

bool usableClassName(const std::string& name)
{
    return usableMemberName(name) && !listed(name, generatedNames);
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

std::optional<std::string> EdtRefusedCodeName(const EdtCodeModel& model)
{
    if (!usableClassName(model.className))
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
    if (model.callbacks) {
        std::set<std::string> classNames;
        for (const EdtCodeCallback& callback : model.distinctCallbacks())
            if (!usableMemberName(callback.name) || callback.name == model.className ||
                !classNames.insert(EdtCapitalized(callback.name)).second)
                return callback.name;
    }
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
