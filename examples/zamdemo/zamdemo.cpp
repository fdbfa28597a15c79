// zamdemo: opens a display with the toolkit and reports what it found (the
// screen, and every X resource and environment setting the toolkit reads),
// on standard output and in a window, then waits in the toolkit's
// application context until a key is pressed, the window is closed or the
// time given with -seconds has passed.
//
//   zamdemo [-display NAME] [-seconds N]
#include <zamkit/base/display.h>
#include <zamkit/render/appcontext.h>
#include <zamkit/render/timer.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Resources the toolkit reads, with the environment variable that comes
// first where there is one.
struct Setting
{
    const char* variable;
    const char* resource;
};

const Setting settings[] = {
    {nullptr, "background"}, {nullptr, "foreground"},   {"ZAMHOME", "home"},
    {nullptr, "ZamHome"},    {"ZAMPATH", "ZamPath"},    {"ZAMLOOK", "look"},
    {"ZAMLANG", "lang"},     {"ZAMDB", "messageDB"},    {nullptr, "disableGrab"},
    {nullptr, "font"},       {nullptr, "normalfont"},   {nullptr, "boldfont"},
    {nullptr, "italicfont"}, {nullptr, "largefont"},    {nullptr, "monospacefont"},
};

std::vector<std::string> report(const ZamDisplay& display)
{
    std::vector<std::string> lines;
    char line[512];
    std::snprintf(line, sizeof line, "Zamkit display %s, application \"%s\"",
                  DisplayString(display.getXDisplay()), display.getApplicationName());
    lines.push_back(line);
    std::snprintf(line, sizeof line, "screen %d: %d x %d pixels, depth %u", display.getScreenNumber(),
                  display.getScreenWidth(), display.getScreenHeight(), display.getScreenDepth());
    lines.push_back(line);
    lines.push_back("resources (class \"Zamkit\"):");
    for (const Setting& s : settings) {
        const char* value = s.variable ? display.getEnvOrResource(s.variable, s.resource, nullptr)
                                       : display.getResource(s.resource, nullptr);
        std::string name = s.variable ? std::string(s.variable) + " / " + s.resource : s.resource;
        std::snprintf(line, sizeof line, "  %-22s %s", name.c_str(), value ? value : "(not set)");
        lines.push_back(line);
    }
    return lines;
}

struct ReportWindow
{
    Window id;
    GC gc;
    Atom deleteWindow;
    std::vector<std::string> lines;
};

void draw(Display* x, const ReportWindow& window)
{
    XClearWindow(x, window.id);
    int y = 24;
    for (const std::string& text : window.lines) {
        XDrawString(x, window.id, window.gc, 16, y, text.data(), static_cast<int>(text.size()));
        y += 16;
    }
}

ReportWindow openWindow(ZamDisplay& display, std::vector<std::string> lines)
{
    Display* x = display.getXDisplay();
    int screen = display.getScreenNumber();
    ReportWindow window;
    window.lines = std::move(lines);
    unsigned int height = static_cast<unsigned int>(window.lines.size() * 16 + 24);
    window.id = XCreateSimpleWindow(x, display.getRootWindow(), 40, 40, 560, height, 1,
                                    BlackPixel(x, screen), WhitePixel(x, screen));
    XStoreName(x, window.id, "zamdemo");
    window.deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(x, window.id, &window.deleteWindow, 1);
    XSelectInput(x, window.id, ExposureMask | KeyPressMask);
    window.gc = XCreateGC(x, window.id, 0, nullptr);
    XSetForeground(x, window.gc, BlackPixel(x, screen));
    XMapWindow(x, window.id);
    XFlush(x);
    return window;
}

bool quit = false;

} // namespace

int main(int argc, char** argv)
{
    int seconds = 0;
    for (int i = 1; i < argc - 1; i++)
        if (std::strcmp(argv[i], "-seconds") == 0)
            seconds = std::atoi(argv[i + 1]);

    ZamDisplay display("zamdemo", nullptr, argc, argv);
    if (!display.getXDisplay())
        return 1;

    std::vector<std::string> lines = report(display);
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    std::fflush(stdout);

    ReportWindow window = openWindow(display, lines);
    ZamTimer stop(&display, seconds, 0, [](ZamTimer*, void*) { quit = true; }, nullptr);
    stop.run();

    Display* x = display.getXDisplay();
    while (!quit) {
        ZamDisplay* ready = ZamGetApplicationContext()->waitForSomething();
        while (ready && XPending(x) && !quit) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == Expose && event.xexpose.count == 0)
                draw(x, window);
            else if (event.type == KeyPress)
                quit = true;
            else if (event.type == ClientMessage &&
                     static_cast<Atom>(event.xclient.data.l[0]) == window.deleteWindow)
                quit = true;
        }
    }
    XFreeGC(x, window.gc);
    XDestroyWindow(x, window.id);
    return 0;
}
