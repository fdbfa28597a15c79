// What the code generator writes an application from: the names, paths
// and switches of the code panel and, for each actor of the theater in the
// theater's order, its class, name and callback name.  The writers take
// the model as it stands; EdtRefusedCodeName tells whether it is fit to
// write.
#ifndef EDITOR_SHELL_CODEMODEL_H
#define EDITOR_SHELL_CODEMODEL_H

#include <string>
#include <vector>

// One actor as the generated code sees it; an empty name or callback
// means the actor has none.
struct EdtCodeActor
{
    std::string type;
    std::string name;
    std::string callback;
};

// A callback name, the class of the first actor that carries it, the name
// of its member function in the generated class and what ends the name of
// its callback class there.
struct EdtCodeCallback
{
    std::string name;
    std::string type;
    std::string member;
    std::string classSuffix;
};

struct EdtCodeModel
{
    // The generated class and the class of the saved theater it derives
    // from.
    std::string className;
    std::string baseName;
    // Base name of every file, and the source file's ending as typed.
    std::string fileName;
    std::string extension;
    // Directories as typed in the panel; empty for none.
    std::string rootDir;
    std::string sourceDir;
    std::string includeDir;
    std::string dataDir;
    // The platform typed, empty for none.
    std::string platform;
    // The toolkit's version and the date written in the file heads.
    std::string version;
    std::string date;

    bool callbacks = false;
    bool main = false;
    bool names = false;
    bool makefile = false;

    std::vector<EdtCodeActor> actors;

    // The four generated paths, "/" between the parts; empty without a
    // file name.
    std::string dataPath() const;
    std::string sourcePath() const;
    std::string headerPath() const;
    std::string makefilePath() const;

    // Each callback name once, in the theater's order, with the class of
    // its first actor.  The member is the callback name itself, and the
    // class suffix the name with its first letter raised; where code could
    // not be made of them, they take a prefix, as often as needed: "on"
    // before the member when the name is not free as one ("save" gives
    // onSave, "3d" on3d), "On" before the suffix when an earlier callback
    // has it ("Quit" after "quit" gives the suffix OnQuit).
    std::vector<EdtCodeCallback> distinctCallbacks() const;
    // The named actors that get an accessor: the first of each name, two
    // names alike but for the case of their first letter counting as one.
    std::vector<EdtCodeActor> accessorActors() const;
};

// The root, the directory, the name and the ending joined: each present
// part of the first two followed by "/".  Empty when there is no name.
std::string EdtComposePath(const std::string& root, const std::string& directory,
                           const std::string& name, const std::string& ending);

// The name with its first letter raised when it is a lower-case a to z.
std::string EdtCapitalized(const std::string& name);

#endif
