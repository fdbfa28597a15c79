// Time to read, show, fully draw and delete a 200-gadget panel, against
// FLTK building and drawing the same widgets at the same places, in one
// run on the same server.  The panel (buttons, toggles, message labels,
// text fields, option menus, frames and a scroll bar in a grid, beside two
// scrolled lists of 100 strings) is read from its description each time,
// as the programs read theirs; the FLTK window is built in code.
// Both sides wait for their window to be mapped, draw it whole once, and
// wait for the server (XSync) before the clock stops.  Runs alternate
// between the two sides so that the load of a shared machine falls on
// both alike, and each side's time is the median of its runs, so that a
// run the scheduler held back does not weigh on one side only; each look
// of ours is timed against FLTK's one look.
//
//   panel_bench [runs]      (needs $DISPLAY; 50 runs by default)
#include <zamkit/base/display.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/frame.h>
#include <zamkit/gadgets/messagelabel.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/panels/gadgetcontainer.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrollbarlfhandler.h>
#include <zamkit/panels/scrolledstringlist.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/mainloop.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

ZAM_USE_MODULE(z221gadcontain);
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221msglabel);
ZAM_USE_MODULE(z221optmenu);
ZAM_USE_MODULE(z221frame);
ZAM_USE_MODULE(z221scrollb);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221wlfscrollb);
ZAM_USE_MODULE(z221w95lfscrollb);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221wlftoggle);
ZAM_USE_MODULE(z221w95lftoggle);
ZAM_USE_MODULE(z221mlfmsglabel);
ZAM_USE_MODULE(z221wlfmsglabel);
ZAM_USE_MODULE(z221w95lfmsglabel);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);
ZAM_USE_MODULE(z221mlfoptmenu);
ZAM_USE_MODULE(z221wlfoptmenu);
ZAM_USE_MODULE(z221w95lfoptmenu);
ZAM_USE_MODULE(z221mlfframe);
ZAM_USE_MODULE(z221wlfframe);
ZAM_USE_MODULE(z221w95lfframe);
ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221mlftextfd);
ZAM_USE_MODULE(z221wlftextfd);
ZAM_USE_MODULE(z221w95lftextfd);
ZAM_USE_MODULE(z221sclist);
ZAM_USE_MODULE(z221mlfsclist);
ZAM_USE_MODULE(z221wlfsclist);
ZAM_USE_MODULE(z221w95lfsclist);
ZAM_USE_MODULE(z221mlfslist);
ZAM_USE_MODULE(z221wlfslist);
ZAM_USE_MODULE(z221w95lfslist);

namespace {

using Clock = std::chrono::steady_clock;

constexpr int columns = 10, rows = 20;
constexpr int cellWidth = 100, cellHeight = 30;
constexpr int lists = 2, listWidth = 150, listItems = 100;
constexpr int gridWidth = columns * cellWidth + 10;
constexpr int panelWidth = gridWidth + lists * (listWidth + 10), panelHeight = rows * cellHeight + 10;

enum Kind { button, toggle, label, textField, option, frame, scrollBar, stringList };

struct Cell
{
    Kind kind;
    int x, y, w, h;
    std::string text;
};

// 200 gadgets: in each row of ten, three buttons, three toggles, two
// labels, one option menu and one frame, the kinds shifting row by row,
// one label of every other row a text field; the grid's last cell is a
// scroll bar, and two scrolled lists stand to its right, the height of
// the panel.
std::vector<Cell> layout()
{
    const Kind pattern[columns] = {button, toggle, label, button, option,
                                   toggle, label,  frame, button, toggle};
    std::vector<Cell> cells;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns && cells.size() < std::size_t(rows * columns - lists); c++) {
            Kind kind = pattern[(c + r) % columns];
            if (kind == label && r % 2 == 0 && (c + r) % columns == 2)
                kind = textField;
            cells.push_back({kind, 5 + c * cellWidth, 5 + r * cellHeight, cellWidth - 6,
                             cellHeight - 8, "g" + std::to_string(r * columns + c)});
        }
    cells.back().kind = scrollBar;
    for (int l = 0; l < lists; l++)
        cells.push_back({stringList, gridWidth + l * (listWidth + 10), 5, listWidth,
                         panelHeight - 10, "list" + std::to_string(l)});
    return cells;
}

std::string item(int i)
{
    return "item " + std::to_string(i);
}

std::string description(const std::vector<Cell>& cells)
{
    std::ostringstream text;
    text << "// Zam Version: 2.21\n// File generated: Mon Dec 14 10:00:00 2026\n"
            "// Creator class: ZamGadgetManagerOutput\nPalettes 1\n"
            "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"
         << "ZamObjects " << cells.size() << "\n";
    for (std::size_t i = 0; i < cells.size(); i++) {
        const Cell& c = cells[i];
        text << "{ " << i << " 0 ";
        const std::string box = std::to_string(c.x) + " " + std::to_string(c.y) + " " +
                                std::to_string(c.w) + " " + std::to_string(c.h);
        switch (c.kind) {
        case button: text << "ZamButton " << box << " F1 2 16 Y \"" << c.text << "\""; break;
        case toggle: text << "ZamToggle " << box << " F1 2 1 2 1 0 0 Y \"" << c.text << "\""; break;
        case label: text << "ZamMessageLabel " << box << " 0 \"" << c.text << "\" 1"; break;
        case option:
            text << "ZamOptionMenu " << box << " 2 3 0\n\"one\"\n\"two\"\n\"three\"";
            break;
        case frame: text << "ZamFrame " << box << " 0 \"" << c.text << "\" 1"; break;
        case scrollBar: text << "ZamScrollBar " << box << " 2 0 100 50 10 1 10 32"; break;
        case textField: text << "ZamTextField " << box << " F6 2 1 -1 0 \"" << c.text << "\""; break;
        case stringList:
            text << "ZamScrolledStringList " << box << " F1 2 0 0 0 0 " << listItems;
            for (int i = 0; i < listItems; i++)
                text << "\n\"" << item(i) << "\"";
            text << " Y N";
            break;
        }
        text << " } 32 \"" << c.text << "\" 4 \"changed\"\n";
    }
    text << "Size " << panelWidth << " " << panelHeight << "\nBackground \"grey75\"\n";
    return text.str();
}

double ours(ZamDisplay* display, const std::string& text)
{
    Display* x = display->getXDisplay();
    const auto start = Clock::now();
    auto* panel = new ZamGadgetContainer(display, "bench", "Bench",
                                         ZamRect(0, 0, panelWidth, panelHeight), 0, 0);
    std::istringstream in(text);
    if (!panel->read(in)) {
        std::fprintf(stderr, "panel_bench: the panel could not be read\n");
        std::exit(1);
    }
    panel->show();
    while (!panel->isMapped()) {
        XEvent event;
        XNextEvent(x, &event);
        ZamDispatchEvent(&event);
    }
    panel->reDraw(nullptr);
    XSync(x, False);
    delete panel;
    XSync(x, False);
    while (XPending(x)) {
        XEvent event;
        XNextEvent(x, &event);
        ZamDispatchEvent(&event);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double fltk(const std::vector<Cell>& cells)
{
    const auto start = Clock::now();
    auto* window = new Fl_Window(0, 0, panelWidth, panelHeight, "Bench");
    window->color(fl_rgb_color(191, 191, 191));
    for (const Cell& c : cells) {
        const char* text = c.text.c_str();
        switch (c.kind) {
        case button: new Fl_Button(c.x, c.y, c.w, c.h, text); break;
        case toggle: new Fl_Check_Button(c.x, c.y, c.w, c.h, text); break;
        case label: new Fl_Box(c.x, c.y, c.w, c.h, text); break;
        case option: {
            auto* choice = new Fl_Choice(c.x, c.y, c.w, c.h);
            choice->add("one|two|three");
            choice->value(0);
            break;
        }
        case frame: new Fl_Box(FL_ENGRAVED_FRAME, c.x, c.y, c.w, c.h, text); break;
        case scrollBar: {
            auto* bar = new Fl_Scrollbar(c.x, c.y, c.w, c.h);
            bar->type(FL_HORIZONTAL);
            bar->value(50, 10, 0, 100);
            break;
        }
        case textField: new Fl_Input(c.x, c.y, c.w, c.h); break;
        case stringList: {
            auto* browser = new Fl_Hold_Browser(c.x, c.y, c.w, c.h);
            browser->has_scrollbar(Fl_Browser_::VERTICAL);
            for (int i = 0; i < listItems; i++)
                browser->add(item(i).c_str());
            break;
        }
        }
        // Labels and texts are copied, as our gadgets copy theirs.
        if (c.kind == textField)
            static_cast<Fl_Input*>(window->child(window->children() - 1))->value(text);
        else if (c.kind != option && c.kind != scrollBar && c.kind != stringList)
            window->child(window->children() - 1)->copy_label(text);
    }
    window->end();
    window->show();
    // visible() turns true at show(), before the server maps the window:
    // only the first expose makes FLTK draw it.
    window->wait_for_expose();
    Fl::flush();
    XSync(fl_display, False);
    delete window;
    Fl::flush();
    XSync(fl_display, False);
    while (Fl::ready())
        Fl::check();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> times)
{
    const auto middle = times.begin() + times.size() / 2;
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: panel_bench [runs]\n");
        return 2;
    }
    // FLTK's libraries turn Xlib's locking on; it must be on before the
    // first connection.
    XInitThreads();
    ZamDisplay display("panel_bench", nullptr, 0, nullptr);
    if (!display.getXDisplay()) {
        std::fprintf(stderr, "panel_bench: cannot open the display\n");
        return 1;
    }
    fl_open_display();
    const std::vector<Cell> cells = layout();
    const std::string text = description(cells);
    std::printf("panel of %zu gadgets, %d x %d, %d runs a side\n", cells.size(), panelWidth,
                panelHeight, runs);
    const struct
    {
        ZamLookStyle style;
        const char* name;
    } looks[] = {{ZamLookMotif, "Motif"}, {ZamLookWindows, "Windows"}, {ZamLookWindows95, "Windows 95"}};
    for (const auto& look : looks) {
        display.setCurrentLook(look.style);
        // One run each before the clock, so that fonts and looks are loaded.
        ours(&display, text);
        fltk(cells);
        std::vector<double> ourTimes, theirTimes;
        for (int i = 0; i < runs; i++) {
            if (i % 2) {
                theirTimes.push_back(fltk(cells));
                ourTimes.push_back(ours(&display, text));
            } else {
                ourTimes.push_back(ours(&display, text));
                theirTimes.push_back(fltk(cells));
            }
        }
        const double ourTime = median(ourTimes), theirTime = median(theirTimes);
        std::printf("%-10s  zamkit %7.2f ms/panel   FLTK %7.2f ms/panel   ratio %.2f\n", look.name,
                    ourTime, theirTime, ourTime / theirTime);
    }
    return 0;
}
