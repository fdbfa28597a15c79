// The code model's paths and name lists.  Callback and accessor lists are
// built by one walk over the actors each, keeping the first occurrence: the
// generated sections all list the same names, so they share the result.
#include <editor/shell/codemodel.h>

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
    std::set<std::string> seen;
    for (const EdtCodeActor& actor : actors)
        if (!actor.callback.empty() && seen.insert(actor.callback).second)
            callbacks.push_back({actor.callback, actor.type});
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
