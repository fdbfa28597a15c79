// zamdemo: opens a display with the toolkit and a top-level window holding
// a drawing view.  The view draws what the display found (the screen, and
// every X resource and environment setting the toolkit reads), a row of
// colour swatches, and the last input event it was handed, decoded.  The
// report also goes to standard output.  The program ends on "q" or Escape,
// when the window is closed, or after the time given with -seconds.
//
// The drawing goes through Xlib on the view's window with a graphics
// context of its own, until the toolkit's text and shape primitives exist.
//
//   zamdemo [-display NAME] [-seconds N]
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/render/drawingview.h>
#include <zamkit/render/event.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/region.h>
#include <zamkit/render/timer.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

const char* const swatches[] = {"red", "orange", "yellow", "green", "cyan", "blue", "magenta"};

constexpr int lineHeight = 16;
constexpr int margin = 16;
constexpr int swatchHeight = 40;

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

std::string describe(const ZamEvent& event)
{
    static const char* const names[] = {
        "",           "key up",     "key down",     "button down", "button up",  "enter",
        "leave",      "pointer",    "drag",         "expose",      "resize",     "visibility",
        "map",        "unmap",      "reparent",     "focus in",    "focus out",  "destroy",
        "message",    "double click"};
    const char* name = event.type == ZamEvMultiClick ? "multiple click"
                       : event.type > 0 && event.type < 20 ? names[event.type]
                                                           : "other";
    char text[160];
    std::snprintf(text, sizeof text, "last event: %s (type %d), code %u, modifiers 0x%04x, at %d, %d",
                  name, event.type, event.data.code, event.modifiers, event.x, event.y);
    if (event.count)
        std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), ", count %d",
                      event.count);
    return text;
}

class DemoView : public ZamDrawingView
{
public:
    DemoView(ZamAbstractView* parent, const ZamRect& r, std::vector<std::string> lines, bool& quit)
        : ZamDrawingView(parent, r, 1), lines_(std::move(lines)), status_("last event: none"),
          quit_(quit)
    {
        Display* x = display_->getXDisplay();
        gc_ = XCreateGC(x, drawable_, 0, nullptr);
        if (ZamFont* font = display_->getDefaultFont(); font && font->getXFontStruct())
            XSetFont(x, gc_, font->getXFontStruct()->fid);
    }
    ~DemoView() override { XFreeGC(display_->getXDisplay(), gc_); }

    static unsigned int heightFor(std::size_t lines)
    {
        return static_cast<unsigned int>(margin + swatchHeight + margin +
                                         (lines + 2) * lineHeight + margin);
    }

    void draw(const ZamRegion* region) override
    {
        Display* x = display_->getXDisplay();
        clipTo(region);
        int left = margin;
        int width = (static_cast<int>(width_) - 2 * margin) / static_cast<int>(std::size(swatches));
        for (const char* name : swatches) {
            if (ZamColor* color = display_->getColor(name))
                XSetForeground(x, gc_, color->getIndex());
            XFillRectangle(x, drawable_, gc_, left, margin, static_cast<unsigned int>(width - 4),
                           swatchHeight);
            left += width;
        }
        XSetForeground(x, gc_, display_->getDefaultForeground()->getIndex());
        XDrawRectangle(x, drawable_, gc_, margin / 2, margin / 2, width_ - margin,
                       swatchHeight + margin);
        int y = margin + swatchHeight + margin + lineHeight;
        for (const std::string& line : lines_) {
            XDrawString(x, drawable_, gc_, margin, y, line.data(), static_cast<int>(line.size()));
            y += lineHeight;
        }
        y += lineHeight;
        XDrawString(x, drawable_, gc_, margin, y, status_.data(), static_cast<int>(status_.size()));
        XSetClipMask(x, gc_, None);
    }

    void handleInput(ZamEvent& event) override
    {
        if (event.type == ZamEvKeyDown && (event.data.code == 'q' || event.data.code == ZamKeyEscape))
            quit_ = true;
        if (event.type == ZamEvPointerMoved || event.type == ZamEvButtonDragged)
            return;
        status_ = describe(event);
        std::printf("%s\n", status_.c_str());
        std::fflush(stdout);
        ZamRegion line(ZamRect(0, statusTop(), width_, lineHeight + 4));
        reDraw(&line);
    }

private:
    int statusTop() const
    {
        return margin + swatchHeight + margin +
               static_cast<int>(lines_.size() + 1) * lineHeight + 4;
    }

    void clipTo(const ZamRegion* region)
    {
        if (!region)
            return;
        std::vector<XRectangle> rects;
        for (unsigned short i = 0; i < region->count(); i++) {
            const ZamRect& r = region->rects()[i];
            rects.push_back({static_cast<short>(r.x), static_cast<short>(r.y),
                             static_cast<unsigned short>(r.width),
                             static_cast<unsigned short>(r.height)});
        }
        XSetClipRectangles(display_->getXDisplay(), gc_, 0, 0, rects.data(),
                           static_cast<int>(rects.size()), Unsorted);
    }

    std::vector<std::string> lines_;
    std::string status_;
    bool& quit_;
    GC gc_;
};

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

    ZamRect frame(40, 40, 600, DemoView::heightFor(lines.size()));
    auto* top = new ZamView(&display, "zamdemo", "Zamkit demo", frame, 0);
    top->setResizeChild(1);
    top->setDestroyCallback([](ZamView*, void*) { quit = true; }, nullptr);
    new DemoView(top, ZamRect(0, 0, frame.width, frame.height), lines, quit);
    top->show();

    ZamTimer stop(&display, seconds, 0, [](ZamTimer*, void*) { quit = true; }, nullptr);
    stop.run();
    while (!quit)
        _ZamProcessInput();
    delete top;
    return 0;
}
