// The toolkit's version and date, as generated files name them, and the
// check a program makes before it writes a file.  A file can be written
// when it is a regular file the process may write, or, when it is not
// there yet, when its folder exists and the process may make files in it;
// the folder is checked as the path names it, symbolic links followed.
#include <tav/director.h>

#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

const char* TavVersion()
{
    return "1.0";
}

const char* TavDate()
{
    static std::string text;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char buffer[64] = {};
    if (localtime_r(&now, &local) && std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y",
                                                   &local))
        text = buffer;
    else
        text.clear();
    return text.c_str();
}

TavBoolean TavIsFileWritable(const char* path, int)
{
    if (!path || !*path || path[std::strlen(path) - 1] == '/')
        return TavFalse;
    struct stat st;
    if (stat(path, &st) == 0)
        return S_ISREG(st.st_mode) && access(path, W_OK) == 0 ? TavTrue : TavFalse;
    std::string folder = path;
    std::size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
                   access(folder.c_str(), W_OK | X_OK) == 0
               ? TavTrue
               : TavFalse;
}
