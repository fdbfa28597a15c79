// ZamPathName: the toolkit's portable file path.  It keeps a path's parts apart
// (a DOS drive letter as device, directory, file name, extension), parses and
// formats both the Unix spelling (slashes, no drive) and the DOS one (an
// optional drive letter and colon, backslashes).  Its directory is stored the
// Unix way, canonical and always ending in "/".  It also relates paths to each
// other (equality, wildcard matching, merging) and to the file system
// (existence, permissions, directory reading).
//
// A part is either absent or a non-empty text.  In every setter the int is a
// length: -1 (or any negative value) takes the whole string, any other value
// at most that many characters from its start.
//
// Formatted values (whole values, DOS directory, base name, DOS directory
// name) are built in two process-wide text buffers: the next formatting
// into the same buffer, by any path name, overwrites them, so callers copy
// what they keep.  Parsing never reads from those buffers after it has
// started writing, so a formatted value may be handed straight back to a
// setter.
//
// Operations marked virtual call each other through their virtual slots, so
// a subclass that overrides one changes the behaviour of the others.
#ifndef ZAMKIT_BASE_PATHNAME_H
#define ZAMKIT_BASE_PATHNAME_H

#include <dirent.h>

#include <string>

class ZamDisplay;

// The text form of a path: the default is the Unix form.
enum ZamPathType
{
    ZamDefaultPath = 0,
    ZamUnixPath = 1,
    ZamDosPath = 2
};

class ZamPathName
{
public:
    // Construction.

    ZamPathName();
    // Reads the text in Unix form (setValue).
    explicit ZamPathName(const char* text);
    // Takes the other's parts, never its open directory.
    ZamPathName(const ZamPathName& other);
    // Takes the other's parts; a directory open on this path is closed.
    ZamPathName& operator=(const ZamPathName& other);
    // Closes an open directory.
    virtual ~ZamPathName();

    // Reading the parts.  Absent parts read as "" (device, file name,
    // extension) or "./" (directory).

    virtual const char* getDevice() const;
    const char* getFileName() const;
    const char* getExtension() const;
    // The stored directory, or "./".
    const char* getUnixDirectory() const;
    // The directory with backslashes, or "./" (second buffer).
    const char* getDosDirectory() const;
    virtual const char* getDirectory(ZamPathType type = ZamDefaultPath) const;
    // The file name, then "." and the extension when there is one (first
    // buffer).
    virtual const char* getBaseName() const;
    // DOS: device, ":" and DOS directory (first buffer); otherwise the Unix
    // directory without device.
    virtual const char* getDirName(ZamPathType type = ZamDefaultPath) const;
    // The directory (shown only when there is one, or when there is no base
    // name), then the base name.  The Unix form never shows the device.
    // First buffer.
    const char* getUnixValue() const;
    const char* getDosValue() const;
    virtual const char* getValue(ZamPathType type = ZamDefaultPath) const;
    // The DOS value with every name cut to eight characters and every
    // extension to three (first buffer).
    const char* get83DosValue() const;
    // 1 when no part is present.
    int isEmpty() const;

    // Setting the parts.  Null, empty or length 0 makes a part absent.

    void setFileName(const char* text, int length = -1);
    void setExtension(const char* text, int length = -1);
    virtual void setDevice(const char* text, int length = -1);
    // Splits at the first ".": file name before, extension after; "." and
    // ".." stay whole file names.
    virtual void setBaseName(const char* text, int length = -1);
    // Sets and normalises the directory (a trailing "/" is added).
    void setUnixDirectory(const char* text, int length = -1);
    virtual void setDirectory(const char* text, int length = -1);
    void setDosDirectory(const char* text, int length = -1);
    // Device and directory from DOS or Unix text: a leading drive letter
    // and ":" becomes the device; without one the device is kept.
    virtual void setDirName(const char* text, int length = -1);
    // A text beginning with "/" replaces the directory, any other is
    // appended to it.
    void addUnixDirectory(const char* text, int length = -1);
    virtual void addDirectory(const char* text, int length = -1);
    void addDosDirectory(const char* text, int length = -1);
    // The whole path from Unix text; the device is cleared.
    void setUnixValue(const char* text, int length = -1);
    virtual void setValue(const char* text, int length = -1);
    // The whole path from DOS text; a leading drive letter and ":" becomes
    // the device, otherwise the device is cleared.
    void setDosValue(const char* text, int length = -1);
    void forceAbsolute();
    void forceRelative();
    // Removes "." components and each ".." with the component before it;
    // leading ".." components stay.
    virtual void normalize();

    // Comparison and matching.  An absent part equals only an absent part;
    // texts compare case-sensitively.

    virtual int operator==(const ZamPathName& other) const;
    int operator!=(const ZamPathName& other) const { return !(*this == other); }
    // File names are case-sensitive.
    int isSensitive() const { return 1; }
    // Device, directory and base name each match the pattern's, with "?"
    // for one character and "*" for any run.
    virtual int match(const ZamPathName& pattern) const;
    static int matchWildcards(const char* text, const char* pattern);
    // 1 when both name directories only and other's lies inside this one.
    virtual int isSubDirectory(const ZamPathName& other) const;

    // Combining paths; each answers this path.

    // Adds other's directory to this one and takes other's base name;
    // nothing when other has a device this path does not share.
    ZamPathName& merge(const ZamPathName& other);
    // Puts other's directory (and device) in front of this path.
    ZamPathName& prepend(const ZamPathName& other);
    // Keep or remove what this path shares with other from its start or
    // from its end.
    ZamPathName& getSameLeading(const ZamPathName& other);
    ZamPathName& getDifferLeading(const ZamPathName& other);
    ZamPathName& getSameTrailing(const ZamPathName& other);
    ZamPathName& getDifferTrailing(const ZamPathName& other);

    // The file system.  The drive arguments are kept for DOS callers and
    // ignored.

    // The working directory with a trailing "/", at most size - 1
    // characters; an empty text when it cannot be read.
    static void getCurrentDirectory(char* buffer, unsigned short size, char drive = 0);
    // Device and directory become the working directory; the base name is
    // kept.  Nothing changes when it cannot be read.
    void getCurrentDirectory(char drive = 0);
    static int doesExist(const char* name);
    int isSystemDirectory() const;
    // An existing file by its owner-write bit, a new one by its directory's.
    // When not writable: rings the display's bell, and with fatal non-zero
    // reports "## Cannot open %s for writing".
    int isWritable(int fatal = 0, const ZamDisplay* display = nullptr) const;
    int isExecutable() const;

    // Reading the directory this path names: openDir, then readDir while it
    // answers 1.

    int openDir();
    // 0 when closing failed (the directory stays open).
    int closeDir();
    // The next entry, relative to this directory: "name/" for a
    // subdirectory, the bare name for anything else.  0 at the end.
    int readDir(ZamPathName& entry);
    void rewindDir();

private:
    void setInternalVal(const char* text, int length);
    void setInternalDir(const char* text, int length);
    void takeParts(const ZamPathName& other);
    void clearParts();

    std::string device_;
    std::string directory_;
    std::string fileName_;
    std::string extension_;
    DIR* openDirectory_;
};

// Lowercases the string in place and answers it; null stays null.
char* strlwr(char* text);

#endif
