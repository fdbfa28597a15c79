// The code model's paths and name lists.  Callback and accessor lists are
// built by one walk over the actors each, keeping the first occurrence: the
// generated sections all list the same names, so they share the result.
// A callback's member and class suffix are made unique separately: two
// callbacks may differ only in the case of their first letter.
#include <editor/shell/codemodel.h>

#include <editor/shell/codechecks.h>

#include <set>

std::string EdtComposePath(const std::string& root, const std::string& directory,
                           const std::string& name, const std::string& ending)
{
    if (name.empty())
        return std::string();
    std::string path;
    if (!root.empty())
        path += root + "/";
    if (!directory.empty())
        path += directory + "/";
    return path + name + ending;
}

std::string EdtCapitalized(const std::string& name)
{
    std::string result = name;
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

std::string EdtCodeModel::dataPath() const
{
    return EdtComposePath(rootDir, dataDir, fileName, ".tav");
}

std::string EdtCodeModel::sourcePath() const
{
    return EdtComposePath(rootDir, sourceDir, fileName, extension);
}

std::string EdtCodeModel::headerPath() const
{
    return EdtComposePath(rootDir, includeDir, fileName, ".h");
}

std::string EdtCodeModel::makefilePath() const
{
    return EdtComposePath(rootDir, std::string(), fileName, ".mak");
}

std::vector<EdtCodeCallback> EdtCodeModel::distinctCallbacks() const
{
    std::vector<EdtCodeCallback> callbacks;
    std::set<std::string> seen, members, suffixes;
    for (const EdtCodeActor& actor : actors) {
        if (actor.callback.empty() || !seen.insert(actor.callback).second)
            continue;
        EdtCodeCallback callback{actor.callback, actor.type, actor.callback,
                                 EdtCapitalized(actor.callback)};
        // A name no prefix makes an identifier is refused by the checks.
        if (EdtIsCodeIdentifier("on" + callback.member)) {
            while (!EdtIsFreeMemberName(callback.member, className) ||
                   !members.insert(callback.member).second)
                callback.member = "on" + EdtCapitalized(callback.member);
            while (!suffixes.insert(callback.classSuffix).second)
                callback.classSuffix = "On" + callback.classSuffix;
        }
        callbacks.push_back(callback);
    }
    return callbacks;
}

std::vector<EdtCodeActor> EdtCodeModel::accessorActors() const
{
    std::vector<EdtCodeActor> named;
    std::set<std::string> seen;
    for (const EdtCodeActor& actor : actors)
        if (!actor.name.empty() && seen.insert(EdtCapitalized(actor.name)).second)
            named.push_back(actor);
    return named;
}
