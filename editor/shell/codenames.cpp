// The base name is taken before the cut, so that a path with folders gives
// the name of its file, not what comes before its first slash.
#include "editor/shell/codenames.h"

void EdtCodeNames(const char* fileName, std::string& file, std::string& className)
{
    std::string name = fileName ? fileName : "";
    name = name.substr(name.rfind('/') + 1);
    name = name.substr(0, name.find_first_of(" .;,\\"));
    file = name.empty() ? "noname" : name;
    className = name.empty() ? "NoName" : name + "Class";
}
