// ZamDisplay: the toolkit's connection to one X server and the owner of
// everything shared on it: graphic resources and their tables, views, the
// search path, looks and the message database.  Every drawing call, every
// resource lookup and every event passes through a display.  Each started
// display is registered in a process-wide table from X connection to
// display and waited on by the application context.
//
// The implementation is split by concern: display.cpp (the connection, X
// resources and the registry), displaystartup.cpp (start-up and teardown).
#ifndef ZAMKIT_BASE_DISPLAY_H
#define ZAMKIT_BASE_DISPLAY_H

#include <X11/Xlib.h>

#include <optional>
#include <string>

class ZamAbstractView;
class ZamAList;
class ZamHashTable;
class ZamList;
class ZamStringHashTable;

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
};

// The display registered for an X connection, or null.
ZamDisplay* ZamGetDisplay(Display* connection);
// X connection to display, for every started display; null when none is.
ZamAList* ZamGetAllDisplays();

#endif
