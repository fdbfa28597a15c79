// What the files a buffer or a view port's world was read from or saved
// to held at that moment, so that a save can tell a file that another
// buffer or program wrote since, and ask before it replaces that.  Files
// are known by their full paths, links followed, so that every name of
// one file finds what it held.
#ifndef EDITOR_BUFFERS_KNOWNFILES_H
#define EDITOR_BUFFERS_KNOWNFILES_H

#include <map>
#include <string>

class EdtKnownFiles
{
public:
    // Keeps what the file holds now; false, with errno set, when it
    // cannot be read, and nothing is kept.
    bool remember(const std::string& file);
    // Keeps the bytes just written into the file.
    void remember(const std::string& file, std::string bytes);
    void forget(const std::string& file);

    bool knows(const std::string& file) const;
    // Whether a save may replace the file without losing what another
    // writer put there: it is absent, or holds what it was known to hold.
    // A file that is there but cannot be read may hold anything.
    bool unchanged(const std::string& file) const;

private:
    std::map<std::string, std::string> held_;
};

// The file's full path, whether it is there or not, its links followed:
// the same text for every name of one file.
std::string EdtFullPath(const std::string& name);

#endif
