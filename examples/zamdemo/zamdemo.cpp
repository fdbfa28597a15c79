// zamdemo: opens a display with the toolkit and a top-level window holding
// a drawing view.  The view draws what the display found (the screen, and
// every X resource and environment setting the toolkit reads), a row of
// colour swatches, and the last input event it was handed, decoded.  The
// report also goes to standard output.  Below it a panel shows the three
// looks side by side, drawn with the toolkit's relief, label and look
// drawing: buttons with mnemonics, arrows, a scroll bar and a field or a
// toggle each.  The program ends on "q" or Escape typed over its window,
// when the window is closed, or after the time given with -seconds.
//
// The report goes through Xlib on the view's window with a graphics context
// of its own; the panel through the toolkit's drawing calls.
//
//   zamdemo [-display NAME] [-seconds N]
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/drawingview.h>
#include <zamkit/render/event.h>
#include <zamkit/render/looks.h>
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
    // Null where the setting has no environment variable, which makes report() ask for the
    // resource alone.
    const char* variable;
    const char* resource;
};

// Each entry adds one line to the report, so a new entry also makes the window taller through
// heightFor().
const Setting settings[] = {
    {nullptr, "background"}, {nullptr, "foreground"},   {"ZAMHOME", "home"},
    {nullptr, "ZamHome"},    {"ZAMPATH", "ZamPath"},    {"ZAMLOOK", "look"},
    {"ZAMLANG", "lang"},     {"ZAMDB", "messageDB"},    {nullptr, "disableGrab"},
    {nullptr, "font"},       {nullptr, "normalfont"},   {nullptr, "boldfont"},
    {nullptr, "italicfont"}, {nullptr, "largefont"},    {nullptr, "monospacefont"},
};

// Their number divides the width in draw(), so one more name makes every swatch narrower.
const char* const swatches[] = {"red", "orange", "yellow", "green", "cyan", "blue", "magenta"};

// The fixed step between baselines, whatever font the context holds. heightFor(), statusTop() and
// draw() each count in it and have to stay in agreement.
constexpr int lineHeight = 16;
constexpr int margin = 16;
constexpr int swatchHeight = 40;

// Gives three heading lines and one line per setting, 18 with the 15 settings above. The caller
// both prints the lines and sizes the window by their number.
std::vector<std::string> report(const ZamDisplay& display)
{
    std::vector<std::string> lines;
    // snprintf cuts a line that is longer than this, so a very long resource value loses its end
    // and does not overrun the buffer.
    char line[512];
    std::snprintf(line, sizeof line, "Zamkit display %s, application \"%s\"",
                  DisplayString(display.getXDisplay()), display.getApplicationName());
    lines.push_back(line);
    std::snprintf(line, sizeof line, "screen %d: %d x %d pixels, depth %u", display.getScreenNumber(),
                  display.getScreenWidth(), display.getScreenHeight(), display.getScreenDepth());
    lines.push_back(line);
    lines.push_back("resources (class \"Zamkit\"):");
    for (const Setting& s : settings) {
        // The null default lets a setting that is found nowhere be told from one with a value; it
        // is printed as "(not set)" below.
        const char* value = s.variable ? display.getEnvOrResource(s.variable, s.resource, nullptr)
                                       : display.getResource(s.resource, nullptr);
        std::string name = s.variable ? std::string(s.variable) + " / " + s.resource : s.resource;
        // The names are padded to 22 characters to line the values up: "ZAMHOME / home" has 14 and
        // gets 8 blanks.
        std::snprintf(line, sizeof line, "  %-22s %s", name.c_str(), value ? value : "(not set)");
        lines.push_back(line);
    }
    return lines;
}

// Decodes an event into one line of text. The table is indexed by the event type, so its order
// must follow the type numbers.
std::string describe(const ZamEvent& event)
{
    static const char* const names[] = {
        "",           "key up",     "key down",     "button down", "button up",  "enter",
        "leave",      "pointer",    "drag",         "expose",      "resize",     "visibility",
        "map",        "unmap",      "reparent",     "focus in",    "focus out",  "destroy",
        "message",    "double click"};
    // The multiple click is tested by its constant before the table is used. Types 1 to 19 index
    // the table; zero, negative numbers and those from 20 up become "other", which keeps the index
    // inside its 20 entries.
    const char* name = event.type == ZamEvMultiClick ? "multiple click"
                       : event.type > 0 && event.type < 20 ? names[event.type]
                                                           : "other";
    char text[160];
    std::snprintf(text, sizeof text, "last event: %s (type %d), code %u, modifiers 0x%04x, at %d, %d",
                  name, event.type, event.data.code, event.modifiers, event.x, event.y);
    // Appends behind the text already there. The size handed over is what remains of the buffer,
    // so the addition is cut off too when it does not fit.
    if (event.count)
        std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), ", count %d",
                      event.count);
    return text;
}

// The report view. It keeps its text and its last event, and draws them with a context made for
// its own drawable. It is also the parent of the looks panel, which passes its input here.
class DemoView : public ZamDrawingView
{
public:
    // The flag is held by reference and must outlive the view; the lines are the view's own copy.
    DemoView(ZamAbstractView* parent, const ZamRect& r, std::vector<std::string> lines, bool& quit)
        : ZamDrawingView(parent, r, 1), lines_(std::move(lines)), status_("last event: none"),
          quit_(quit)
    {
        Display* x = display_->getXDisplay();
        gc_ = XCreateGC(x, drawable_, 0, nullptr);
        // Without a loaded X font the context keeps the server's default font.
        if (ZamFont* font = display_->getDefaultFont(); font && font->getXFontStruct())
            XSetFont(x, gc_, font->getXFontStruct()->fid);
    }
    // Needs the X connection still open, so the view has to go before the display does.
    ~DemoView() override { XFreeGC(display_->getXDisplay(), gc_); }

    // Static, because main needs the height before there is a view. The two extra lines are the
    // blank one and the status line: 18 lines give 16 + 40 + 16 + 20 * 16 + 16 = 408.
    static unsigned int heightFor(std::size_t lines)
    {
        return static_cast<unsigned int>(margin + swatchHeight + margin +
                                         (lines + 2) * lineHeight + margin);
    }

    void draw(const ZamRegion* region) override
    {
        Display* x = display_->getXDisplay();
        // The context is shared by every draw, so the clip set here is taken off again at the end.
        clipTo(region);
        int left = margin;
        // At a width of 600 this is (600 - 32) / 7 = 81, drawn as 77 pixels of colour and a gap of
        // 4. The cast to int keeps the subtraction signed.
        int width = (static_cast<int>(width_) - 2 * margin) / static_cast<int>(std::size(swatches));
        for (const char* name : swatches) {
            if (ZamColor* color = display_->getColor(name))
                XSetForeground(x, gc_, color->getIndex());
            XFillRectangle(x, drawable_, gc_, left, margin, static_cast<unsigned int>(width - 4),
                           swatchHeight);
            left += width;
        }
        XSetForeground(x, gc_, display_->getDefaultForeground()->getIndex());
        // The frame stands 8 pixels outside the swatches: they cover 16 to 56 from the top, the
        // frame 8 to 64.
        XDrawRectangle(x, drawable_, gc_, margin / 2, margin / 2, width_ - margin,
                       swatchHeight + margin);
        // XDrawString takes the baseline, not the top of the text, hence the added line height:
        // the first baseline is at 88.
        int y = margin + swatchHeight + margin + lineHeight;
        for (const std::string& line : lines_) {
            XDrawString(x, drawable_, gc_, margin, y, line.data(), static_cast<int>(line.size()));
            y += lineHeight;
        }
        // The loop has already moved one line on; this step leaves a blank line before the status.
        // With 18 lines its baseline is 88 + 288 + 16 = 392.
        y += lineHeight;
        XDrawString(x, drawable_, gc_, margin, y, status_.data(), static_cast<int>(status_.size()));
        // clipTo() leaves the context alone for a null region, so without this reset a later full
        // draw would still be cut to the old region.
        XSetClipMask(x, gc_, None);
    }

    // Takes the view's own events and those the panel forwards. Quitting just sets the flag that
    // main's loop tests, so the key that ends the program is still reported.
    void handleInput(ZamEvent& event) override
    {
        if (event.type == ZamEvKeyDown && (event.data.code == 'q' || event.data.code == ZamKeyEscape))
            quit_ = true;
        // Movements would flood the output and push the last key or click off the status line.
        if (event.type == ZamEvPointerMoved || event.type == ZamEvButtonDragged)
            return;
        status_ = describe(event);
        std::printf("%s\n", status_.c_str());
        // Brings the line out at once when standard output is a pipe or a file, where it would
        // otherwise wait in the buffer.
        std::fflush(stdout);
        // Limits the redraw to the status strip, since the swatches and the report lines do not
        // change.
        ZamRegion line(ZamRect(0, statusTop(), width_, lineHeight + 4));
        reDraw(&line);
    }

private:
    // The top of the strip that holds the status line. It must follow draw(): with 18 lines it is
    // 72 + 19 * 16 + 4 = 380, 12 pixels above the baseline at 392, and the strip of 20 ends at
    // 400.
    int statusTop() const
    {
        return margin + swatchHeight + margin +
               static_cast<int>(lines_.size() + 1) * lineHeight + 4;
    }

    // Null means no clipping. An empty region sets an empty list, with which X draws nothing.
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
        // Unsorted promises the server nothing about the order of the rectangles; a wrong promise
        // could give wrong drawing.
        XSetClipRectangles(display_->getXDisplay(), gc_, 0, 0, rects.data(),
                           static_cast<int>(rects.size()), Unsorted);
    }

    std::vector<std::string> lines_;
    std::string status_;
    bool& quit_;
    GC gc_;
};

// The three looks in three columns.  Motif draws with reliefs in colours
// computed from the display's background; the Windows looks draw with their
// own palettes.  A mnemonic's underline follows the display's current look,
// so each column is drawn with its look made current for the while.  The
// panel only shows: its input, keys and clicks, is the report's, so that
// "q" and Escape end the program over it too, and after a click on it.
class LooksPanel : public ZamDrawingView
{
public:
    // Room for the lowest row, which ends at 154 with its frame, and a border below it. main adds
    // this to the report's height.
    static constexpr unsigned int height = 176;

    // Fetches the palettes once for later draws. The two Windows handlers are asked for while
    // their look is current, and the look found at the start is put back afterwards.
    LooksPanel(DemoView* report, const ZamRect& r) : ZamDrawingView(report, r, 1), report_(report)
    {
        ZamColor* face = display_->getDefaultBackground();
        ZamColor* light;
        ZamColor* dark;
        ZamColor* dimmed;
        // Fills in the three colours declared just above from the face colour.
        ZamComputeReliefColors(face, light, dark, dimmed);
        face_ = keep(face, face, nullptr);
        light_ = keep(face, light, nullptr);
        dark_ = keep(face, dark, nullptr);
        label_ = keep(face, display_->getDefaultForeground(), display_->getNormalFont());
        const ZamLookStyle current = display_->getCurrentLook();
        for (int i = 0; i < 2; i++) {
            const ZamLookStyle style = i == 0 ? ZamLookWindows : ZamLookWindows95;
            display_->setCurrentLook(style);
            Windows& w = windows_[i];
            w.look = dynamic_cast<ZamWindowsLFHandler*>(display_->getLookFeelHandler());
            const ZamPalette* text = w.look->getButtonTextPalette();
            w.label = keep(text->getBackground(), text->getForeground(), display_->getNormalFont());
            const ZamPalette* field = w.look->getTextPalette();
            w.entry = keep(field->getBackground(), field->getForeground(),
                           display_->getNormalFont());
        }
        display_->setCurrentLook(current);
    }
    // Gives back one lock for each keep().
    ~LooksPanel() override
    {
        for (ZamPalette* palette : kept_)
            palette->unLock();
    }

    // In the report's coordinates.
    void handleInput(ZamEvent& event) override
    {
        // The panel lies below the report, so with the panel at 0, 408 a click at 10, 20 in it is
        // reported at 10, 428. The caller's event is changed.
        event.x += position_.x;
        event.y += position_.y;
        report_->handleInput(event);
    }

    void draw(const ZamRegion* region) override
    {
        const ZamLookStyle current = display_->getCurrentLook();
        // A width of 600 gives columns of 200, starting at 0, 200 and 400.
        const unsigned int column = width_ / 3;
        display_->setCurrentLook(ZamLookMotif);
        drawMotif(ZamRect(0, 0, column, height), region);
        for (int i = 0; i < 2; i++) {
            display_->setCurrentLook(windows_[i].look->getLookStyle());
            drawWindows(windows_[i], ZamRect((i + 1) * static_cast<int>(column), 0, column, height),
                        region);
        }
        // The look belongs to the display, so leaving it changed would affect whatever is drawn
        // next elsewhere.
        display_->setCurrentLook(current);
    }

private:
    // What one Windows column needs. The palettes are also listed in kept_, which is where their
    // locks are released.
    struct Windows
    {
        const ZamWindowsLFHandler* look = nullptr;
        ZamPalette* label = nullptr;
        ZamPalette* entry = nullptr;
    };

    static constexpr ZamPosition directions[] = {ZamPosLeft, ZamPosRight, ZamPosTop,
                                                 ZamPosBottom};

    // Gets a palette and locks it for the panel's lifetime. Every call locks and records once, so
    // the count stays even if two calls get the same palette.
    ZamPalette* keep(ZamColor* background, ZamColor* foreground, ZamFont* font)
    {
        ZamPalette* palette = display_->getPalette(background, foreground, nullptr, nullptr, font,
                                                   nullptr, 0, ZamFillPattern, ZamArcPie,
                                                   ZamEvenOddRule);
        palette->lock();
        kept_.push_back(palette);
        return palette;
    }

    // Fills the area where the region (null: everywhere) lets the panel
    // draw, as the gadgets drawn over it are: a part of the panel drawn
    // again must leave the rest as it was.
    void fill(const ZamPalette* palette, const ZamRect& area, const ZamRegion* region)
    {
        if (!region) {
            display_->fillRectangle(this, palette, area);
            return;
        }
        // Works on a copy, because the intersection changes the region and the caller's is used
        // again for the gadgets that follow.
        ZamRegion part(*region);
        part.intersection(area);
        for (unsigned short i = 0; i < part.count(); i++)
            display_->fillRectangle(this, palette, part.rects()[i]);
    }

    // The title and the two buttons every column begins with.
    void header(const char* name, const ZamPalette* label, const ZamRect& column,
                const ZamRegion* region, ZamRect& file, ZamRect& edit)
    {
        display_->drawLabel(this, label, name, 0, ZamRect(column.x, 6, column.width, 20), region,
                            ZamPosCenter);
        // With a column of 200 at 0, w is 180: the first button covers 10 to 96, the second 104 to
        // 190, with 8 pixels between them.
        const unsigned int w = column.width - 20;
        file = ZamRect(column.x + 10, 32, w / 2 - 4, 28);
        edit = ZamRect(column.x + 10 + static_cast<int>(w / 2) + 4, 32, w / 2 - 4, 28);
    }

    // The face is filled first, since everything else is drawn over it. Swapping the light and
    // dark palettes turns a raised relief into a sunken one, as the second button shows.
    void drawMotif(const ZamRect& column, const ZamRegion* region)
    {
        const int x = column.x + 10;
        const unsigned int w = column.width - 20;
        fill(face_, column, region);
        ZamRect file, edit;
        header("motif", label_, column, region, file, edit);
        display_->drawReliefRectangle(this, nullptr, face_, light_, dark_, file, 2, region);
        display_->drawReliefRectangle(this, nullptr, face_, dark_, light_, edit, 2, region);
        display_->drawMnemonicLabel(this, label_, "^File", file, region, ZamPosCenter, 1);
        display_->drawMnemonicLabel(this, label_, "^Edit", edit, region, ZamPosCenter, 1);
        for (int i = 0; i < 4; i++)
            display_->drawReliefArrow(this, ZamRect(x + i * 24, 70, 18, 18), 2, directions[i],
                                      face_, light_, dark_, region);
        // The trough is sunken and 18 high. The raised slider inside starts 2 pixels lower and is
        // 14 high, which leaves the trough's relief visible above and below it.
        display_->drawReliefRectangle(this, nullptr, face_, dark_, light_, ZamRect(x, 100, w, 18),
                                      2, region);
        display_->drawReliefRectangle(this, nullptr, face_, light_, dark_,
                                      ZamRect(x + 40, 102, w / 3, 14), 2, region);
        display_->drawReliefDiamond(this, nullptr, face_, dark_, light_, ZamRect(x, 132, 18, 18),
                                    2, region);
        display_->drawMnemonicLabel(this, label_, "^Toggle", ZamRect(x + 26, 132, w - 26, 18),
                                    region, ZamPosLeft, 1);
    }

    // The same layout as drawMotif(), but the look's handler supplies the palettes and draws the
    // gadgets, arrows and thumb.
    void drawWindows(const Windows& windows, const ZamRect& column, const ZamRegion* region)
    {
        const ZamWindowsLFHandler* look = windows.look;
        const int x = column.x + 10;
        const unsigned int w = column.width - 20;
        ZamPalette* face = look->getButtonFacePalette();
        ZamPalette* light = look->getButtonHighlightPalette();
        ZamPalette* dark = look->getButtonShadowPalette();
        ZamPalette* outline = look->getFramePalette();
        fill(face, column, region);
        ZamRect file, edit;
        header(look->getLookName(), windows.label, column, region, file, edit);
        look->drawGadget(this, outline, face, light, dark, file, 2, 0, region);
        look->drawGadget(this, outline, face, light, dark, edit, 2, 1, region);
        display_->drawMnemonicLabel(this, windows.label, "^File", file, region, ZamPosCenter, 1);
        display_->drawMnemonicLabel(this, windows.label, "^Edit", edit, region, ZamPosCenter, 1);
        for (int i = 0; i < 4; i++) {
            const ZamRect box(x + i * 24, 70, 18, 18);
            look->drawGadget(this, outline, face, light, dark, box, 2, 0, region);
            look->drawArrow(this, box, directions[i], look->getButtonTextPalette(), region);
        }
        // The thumb takes the bar's full height here, unlike the Motif one, which is inset by 2.
        fill(look->getScrollBarPalette(), ZamRect(x, 100, w, 18), region);
        look->drawThumbBox(this, outline, face, light, dark, ZamRect(x + 40, 100, w / 3, 18), 2,
                           0, region);
        const ZamRect field(x, 132, w, 20);
        fill(look->getWindowPalette(), field, region);
        display_->drawILabel(this, windows.entry, "Text field", 0,
                             ZamRect(x + 4, field.y, w - 8, field.height), region, ZamPosLeft);
        // The Windows 95 handler draws a frame of its own, 2 pixels outside the field on each
        // side: a field of 132 to 152 is framed from 130 to 154. The other look gets a plain
        // outline on the field itself.
        if (auto* windows95 = dynamic_cast<const ZamWindows95LFHandler*>(look))
            windows95->drawFrame(
                this, ZamRect(field.x - 2, field.y - 2, field.width + 4, field.height + 4), region);
        else
            display_->drawRectangle(this, outline, field);
    }

    // The parent view, not owned; handleInput() forwards to it.
    DemoView* report_;
    std::vector<ZamPalette*> kept_;
    ZamPalette* face_ = nullptr;
    ZamPalette* light_ = nullptr;
    ZamPalette* dark_ = nullptr;
    ZamPalette* label_ = nullptr;
    Windows windows_[2];
};

// At namespace scope because the callbacks in main are lambdas without captures; the report view
// gets it by reference.
bool quit = false;

} // namespace

int main(int argc, char** argv)
{
    int seconds = 0;
    // Stops one short of the end so that argv[i + 1] exists: a "-seconds" without a value is
    // ignored. When it is given twice the last one counts.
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

    // Used twice, for the window's height and for the panel's top edge, so that the panel begins
    // where the report ends.
    const unsigned int reportHeight = DemoView::heightFor(lines.size());
    ZamRect frame(40, 40, 600, reportHeight + LooksPanel::height);
    auto* top = new ZamView(&display, "zamdemo", "Zamkit demo", frame, 0);
    top->setResizeChild(1);
    top->setDestroyCallback([](ZamView*, void*) { quit = true; }, nullptr);
    // Covers the whole frame, including the part under the panel, which is its child.
    auto* report = new DemoView(top, ZamRect(0, 0, frame.width, frame.height), lines, quit);
    new LooksPanel(report, ZamRect(0, static_cast<int>(reportHeight), frame.width,
                                   LooksPanel::height));
    top->show();

    ZamTimer stop(&display, seconds, 0, [](ZamTimer*, void*) { quit = true; }, nullptr);
    stop.run();
    // The flag is looked at between calls, so the event that sets it is handled to its end first.
    while (!quit)
        _ZamProcessInput();
    // Has to come before the display goes out of scope, because the report view frees its context
    // through it.
    delete top;
    return 0;
}
