// ZamDisplay: the toolkit's connection to one X server and the owner of
// everything shared on it: graphic resources and their tables, views, the
// search path, looks and the message database.  Every drawing call, every
// resource lookup and every event passes through a display.  Each started
// display is registered in a process-wide table from X connection to
// display and waited on by the application context.
//
// The implementation is split by concern: display.cpp (the connection, X
// resources and the registry), displaystartup.cpp (start-up and teardown),
// displaypath.cpp (home directory and search path), displaymessages.cpp
// (message database and language).
#ifndef ZAMKIT_BASE_DISPLAY_H
#define ZAMKIT_BASE_DISPLAY_H

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ZamAbstractView;
class ZamAList;
class ZamHashTable;
class ZamList;
class ZamMessageDatabase;
class ZamPathName;
class ZamStringHashTable;
class ZamSymbol;

class ZamDisplay
{
public:
    // Construction and teardown.

    // Opens its own connection: to the display name when it is non-empty,
    // else to the word after "-display" in argv, else to $DISPLAY.  On
    // failure "Can't Open Display \n" is printed and the display stays
    // without connection (getXDisplay() is null).
    ZamDisplay(const char* applicationName, const char* displayName, int argc, char** argv);
    // Uses a connection opened elsewhere and never closes it; with a null
    // connection it opens $DISPLAY itself (and then closes it).
    ZamDisplay(Display* connection, const char* applicationName);
    ~ZamDisplay();
    ZamDisplay(const ZamDisplay&) = delete;
    ZamDisplay& operator=(const ZamDisplay&) = delete;

    // Start-up: 1 when the display works, 0 when no connection could be had.
    int init();
    // Opens the connection if needed and reads the default screen.
    void displayInit();
    void displayClose();

    // The connection and its default screen.

    Display* getXDisplay() const { return xdisplay_; }
    int isInitialised() const { return initialised_; }
    int ownsConnection() const { return ownsConnection_; }
    // Null when none was given to the constructor.
    const char* getDisplayName() const { return displayName_ ? displayName_->c_str() : nullptr; }
    // "Zamkit" when none was given.
    const char* getApplicationName() const { return applicationName_.c_str(); }
    // -1 when start-up failed.
    int getConnectionNumber() const { return connectionNumber_; }
    int getScreenNumber() const { return screenNumber_; }
    int getScreenWidth() const { return screenWidth_; }
    int getScreenHeight() const { return screenHeight_; }
    unsigned short getScreenDepth() const { return screenDepth_; }
    Window getRootWindow() const { return rootWindow_; }
    Colormap getColormap() const { return colormap_; }
    // A GC for drawing on depth-1 bitmaps.
    GC getBitmapGC() const { return bitmapGC_; }
    // The plain display has no top shell.
    ZamAbstractView* topShell() const { return nullptr; }

    // X resources, looked up with the application name as instance and
    // "Zamkit" as class.  Trailing blanks are cut from a value.

    // The value, or the default when it is not set or blank.
    const char* getResource(const char* name, const char* defaultValue) const;
    // Three levels: application, container, object (null stands for the
    // empty name).  The value even when empty; null when not set.
    const char* getResource(const char* name, const char* objectName, const char* objectClass,
                            const char* containerName, const char* containerClass) const;
    // The environment variable when it is set (even empty), else the
    // resource (the variable's name when name is null) or the default.
    const char* getEnvOrResource(const char* variable, const char* name,
                                 const char* defaultValue) const;

    // Views: X window id to ZamAbstractView.
    ZamHashTable* getViews() const { return views_; }

    // Home directory and search path.  Every data file is found through
    // the path: first the user path (the resource "ZamPath", then
    // $ZAMPATH, then what the program adds), then the built-in path, the
    // home's "data/zam/", "data/icon/" and "data/images/".  Entries are
    // directories; a text names several, separated by ":".

    // The home directory as text, ending with "/".
    const char* getHome() const { return home_.c_str(); }
    const ZamPathName* getHomePath() const { return homePath_; }
    // The user path becomes the single directory (none when it is empty).
    void setPath(const ZamPathName& directory);
    void setPath(const char* text);
    void appendToPath(const ZamPathName& directory);
    void appendToPath(const char* text);
    // Directories of a text keep their order in front of the old ones.
    void prependToPath(const ZamPathName& directory);
    void prependToPath(const char* text);
    // The user path as text, or null when it is empty; valid until the
    // next call.
    const char* getPath() const;
    // Entries of the user and built-in paths; null when empty.
    const ZamList* getUserPath() const { return userPath_; }
    const ZamList* getBuiltinPath() const { return builtinPath_; }
    // The first existing file the name designates: the name itself, then
    // the name in each user directory, then in each built-in one (a
    // relative name is appended to the directory, an absolute one stands
    // alone).  Null when there is none.  The text lives in the shared
    // buffer of ZamPathName values; copy it at once.  The flag is unused.
    const char* findInPath(const ZamPathName& name, int flag = 0) const;
    const char* findInPath(const char* name, int flag = 0) const;

    // Message database and language.  Texts shown to the user are keys
    // that the display translates for the current language.

    // The language from $ZAMLANG, the resource "lang" or "english"; the
    // database file from $ZAMDB, the resource "messageDB" or "zamkit.dbm",
    // found through the search path.  A missing file leaves the database
    // empty.  Start-up calls it.
    void initDatabase();
    ZamMessageDatabase* getMessageDatabase() const { return messageDatabase_; }
    // The key's text in the current language, or the key itself.
    const char* getMessage(const char* key) const;
    // The key's text for use as a printf format: the translation only when
    // its conversions are those of the model (the key itself when null),
    // otherwise the key.  Callers whose key names the arguments it takes
    // without holding their conversions give the model, such as "%s".
    const char* getMessageFormat(const char* key, const char* model = nullptr) const;
    ZamSymbol* getCurrentLanguage() const { return language_; }
    // Sets the language, then calls each change-language callback once, in
    // the order they were added.
    void setCurrentLanguage(ZamSymbol* language);
    void addChangeLanguageCallback(void (*function)(void*), void* arg);

private:
    void initialiseMembers(const char* applicationName);
    void registerWithContext();
    void makeResourceTables();
    void destroyResourceTables();
    // The process-wide registry of started displays.
    void enterRegistry();
    void leaveRegistry();

    // The connection.
    Display* xdisplay_;
    std::optional<std::string> displayName_;
    std::string applicationName_;
    int ownsConnection_;
    int initialised_;
    int connectionNumber_;

    // The default screen.
    int screenNumber_;
    int screenWidth_;
    int screenHeight_;
    unsigned short screenDepth_;
    Window rootWindow_;
    Colormap colormap_;
    GC bitmapGC_;

    // Views.
    ZamHashTable* views_;

    // Tables of shared graphic resources.
    ZamStringHashTable* colors_;
    ZamList* mutableColors_;
    ZamStringHashTable* fontsByName_;
    ZamStringHashTable* fontsByAlias_;
    ZamList* patterns_;
    ZamList* colorPatterns_;
    ZamList* bitmaps_;
    ZamList* cursors_;
    ZamList* lineStyles_;

    // Home directory and search path (displaypath.cpp).
    void initHome();
    void initSearchPath();
    void destroySearchPath();
    void destroyHome();
    void emptyUserPath();
    std::string home_;
    ZamPathName* homePath_ = nullptr;
    // Lists of owned ZamPathName directories.
    ZamList* userPath_ = nullptr;
    ZamList* builtinPath_ = nullptr;
    mutable std::string pathText_;

    // Message database and language (displaymessages.cpp).
    void destroyMessageDatabase();
    ZamSymbol* language_ = nullptr;
    ZamMessageDatabase* messageDatabase_ = nullptr;
    std::vector<std::pair<void (*)(void*), void*>> languageCallbacks_;
};

// The display registered for an X connection, or null.
ZamDisplay* ZamGetDisplay(Display* connection);
// X connection to display, for every started display; null when none is.
ZamAList* ZamGetAllDisplays();

// The home directory of every display started later, before $ZAMHOME and
// the resources; null or empty clears it.
void ZamSetDefaultHome(const char* home);
const char* ZamGetDefaultHome();

#endif
