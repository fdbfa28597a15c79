// The X connection of a display: opening it, the process-wide X error
// handlers, the registry from connection to display, X resource lookup and
// closing.
#include <zamkit/base/display.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/error.h>
#include <zamkit/render/appcontext.h>

#include <X11/XKBlib.h>
#include <X11/Xresource.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

ZamAList* registry = nullptr;
int protocolErrors = 0;

// Prints the failure and lets Xlib end the process, as it must after
// losing its connection.
int ioErrorHandler(Display* connection)
{
    int failure = errno;
    std::printf("## IO Error on X display %lx\n",
                static_cast<unsigned long>(reinterpret_cast<uintptr_t>(connection)));
    std::printf("## Error: %s\n", std::strerror(failure));
    std::fflush(stdout);
    return 0;
}

// Counts and prints a protocol error; the program goes on.
int protocolErrorHandler(Display* connection, XErrorEvent* error)
{
    char text[256];
    char request[256];
    char code[16];
    XGetErrorText(connection, error->error_code, text, sizeof text);
    std::snprintf(code, sizeof code, "%d", error->request_code);
    XGetErrorDatabaseText(connection, "XRequest", code, code, request, sizeof request);
    protocolErrors++;
    std::printf("X error [%d] %s (%d) %s (%xd . %xd)\n", protocolErrors, request,
                error->minor_code, text, static_cast<unsigned int>(error->resourceid >> 16) & 0xFFFF,
                static_cast<unsigned int>(error->resourceid & 0xFFFF));
    std::fflush(stdout);
    return 0;
}

// The name to open: the given one when non-empty, else the word after the
// first "-display" of argv (never the last word), else null for $DISPLAY.
const char* nameToOpen(const char* displayName, int argc, char** argv)
{
    if (displayName && *displayName)
        return displayName;
    for (int i = 0; argv && i < argc - 1; i++)
        if (argv[i] && std::strcmp(argv[i], "-display") == 0)
            return argv[i + 1];
    return nullptr;
}

// Cuts trailing blanks from a value in the database's own copy, never the
// first character, and answers the value.
const char* cutTrailingBlanks(const XrmValue& value)
{
    if (!value.addr || value.size == 0)
        return nullptr;
    char* text = value.addr;
    std::size_t length = strnlen(text, value.size);
    if (length == value.size)
        return nullptr;
    while (length > 1 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
        text[--length] = '\0';
    return text;
}

// Xlib loads the database lazily; asking for any default makes it do so.
XrmDatabase database(Display* connection)
{
    if (!connection)
        return nullptr;
    XrmDatabase db = XrmGetDatabase(connection);
    if (!db) {
        XGetDefault(connection, "null", "null");
        db = XrmGetDatabase(connection);
    }
    return db;
}

// The value of the resource under the instance and class names, each list
// ended by NULLQUARK, in the database's own copy; null when it is not set.
const char* searchResource(Display* connection, XrmQuark* names, XrmQuark* classes,
                           const char* name)
{
    XrmDatabase db = database(connection);
    if (!db || !name)
        return nullptr;
    // Room for every table a three-level search can visit.
    XrmHashTable list[100];
    if (!XrmQGetSearchList(db, names, classes, list, 100))
        return nullptr;
    XrmRepresentation type;
    XrmValue value;
    if (!XrmQGetSearchResource(list, XrmStringToQuark(name), NULLQUARK, &type, &value))
        return nullptr;
    return cutTrailingBlanks(value);
}

std::string applicationNameOr(const char* name)
{
    return name && *name ? name : "Zamkit";
}

bool isBlank(const char* text)
{
    for (; *text; text++)
        if (*text != ' ' && *text != '\t')
            return false;
    return true;
}

} // namespace

ZamDisplay* ZamGetDisplay(Display* connection)
{
    if (!registry)
        registry = new ZamAList;
    return static_cast<ZamDisplay*>(registry->get(connection));
}

ZamAList* ZamGetAllDisplays()
{
    return registry;
}

void ZamDisplay::enterRegistry()
{
    if (!registry)
        registry = new ZamAList;
    registry->insert(xdisplay_, this, 0);
}

void ZamDisplay::leaveRegistry()
{
    if (!registry)
        return;
    registry->remove(xdisplay_, this);
    if (registry->length() == 0) {
        delete registry;
        registry = nullptr;
    }
}

ZamDisplay::ZamDisplay(const char* applicationName, const char* displayName, int argc, char** argv)
    : applicationName_(applicationNameOr(applicationName))
{
    if (displayName)
        displayName_ = displayName;
    xdisplay_ = XOpenDisplay(nameToOpen(displayName, argc, argv));
    ownsConnection_ = 1;
    if (init())
        registerWithContext();
}

ZamDisplay::ZamDisplay(Display* connection, const char* applicationName)
    : xdisplay_(connection), applicationName_(applicationNameOr(applicationName))
{
    if (init())
        registerWithContext();
}

void ZamDisplay::registerWithContext()
{
    ZamGetApplicationContext()->addDisplay(this, connectionNumber_);
}

void ZamDisplay::displayInit()
{
    if (!xdisplay_ && !ownsConnection_) {
        // Handed no connection: open the default one, and so own it.
        xdisplay_ = XOpenDisplay(displayName_ ? displayName_->c_str() : nullptr);
        ownsConnection_ = xdisplay_ != nullptr;
    }
    if (!xdisplay_) {
        std::printf("Can't Open Display \n");
        std::fflush(stdout);
        return;
    }
    XSetIOErrorHandler(ioErrorHandler);
    XSetErrorHandler(protocolErrorHandler);
    // A held key then repeats its press alone: the release the server
    // would send before each repeat reads as the key let go, and a button
    // or a menu that acts on the release would act at every repeat.
    XkbSetDetectableAutoRepeat(xdisplay_, True, nullptr);

    screenNumber_ = DefaultScreen(xdisplay_);
    rootWindow_ = RootWindow(xdisplay_, screenNumber_);
    screenWidth_ = XDisplayWidth(xdisplay_, screenNumber_);
    screenHeight_ = XDisplayHeight(xdisplay_, screenNumber_);
    screenDepth_ = static_cast<unsigned short>(DefaultDepth(xdisplay_, screenNumber_));
    colormap_ = DefaultColormap(xdisplay_, screenNumber_);
    connectionNumber_ = ConnectionNumber(xdisplay_);

    Pixmap pixmap = XCreatePixmap(xdisplay_, rootWindow_, 1, 1, 1);
    bitmapGC_ = XCreateGC(xdisplay_, pixmap, 0, nullptr);
    XFreePixmap(xdisplay_, pixmap);

    makeScreenBitmap();
    drawingPort_ = nullptr;

    // Without any resources Xlib keeps no database and looks for the
    // resource files again at every query, one file system search per
    // graphic added to a panel: asked once, the answer is kept.
    noResources_ = database(xdisplay_) == nullptr;
}

void ZamDisplay::displayClose()
{
    ZamGetApplicationContext()->removeDisplay(this);
    if (!xdisplay_)
        return;
    destroyScreenBitmap();
    if (bitmapGC_)
        XFreeGC(xdisplay_, bitmapGC_);
    bitmapGC_ = nullptr;
    XSetCloseDownMode(xdisplay_, DestroyAll);
    if (ownsConnection_)
        XCloseDisplay(xdisplay_);
    xdisplay_ = nullptr;
}

const char* ZamDisplay::getResource(const char* name, const char* defaultValue) const
{
    if (noResources_)
        return defaultValue;
    XrmQuark names[] = {XrmStringToQuark(applicationName_.c_str()), NULLQUARK};
    XrmQuark classes[] = {XrmStringToQuark("Zamkit"), NULLQUARK};
    const char* text = searchResource(xdisplay_, names, classes, name);
    return text && !isBlank(text) ? text : defaultValue;
}

const char* ZamDisplay::getResource(const char* name, const char* objectName,
                                    const char* objectClass, const char* containerName,
                                    const char* containerClass) const
{
    if (noResources_)
        return nullptr;
    auto quark = [](const char* text) { return XrmStringToQuark(text ? text : ""); };
    XrmQuark names[] = {XrmStringToQuark(applicationName_.c_str()), quark(containerName),
                        quark(objectName), NULLQUARK};
    XrmQuark classes[] = {XrmStringToQuark("Zamkit"), quark(containerClass), quark(objectClass),
                          NULLQUARK};
    return searchResource(xdisplay_, names, classes, name);
}

const char* ZamDisplay::getEnvOrResource(const char* variable, const char* name,
                                         const char* defaultValue) const
{
    if (variable) {
        const char* value = std::getenv(variable);
        if (value)
            return value;
    }
    return getResource(name ? name : variable, defaultValue);
}
