// The read-out under the pointer, read from the screen: the field "info"
// is compared with a field of the same palette and size that the toolkit
// draws, in a panel of this test on the program's server.
#include <gtest/gtest.h>

#include "programsession.h"

#include <zamkit/base/display.h>
#include <zamkit/panels/gadgetcontainer.h>
#include <zamkit/panels/textfield.h>
#include <zamkit/render/mainloop.h>

#include <memory>
#include <sstream>

ZAM_USE_MODULE(z221graphic);
ZAM_USE_MODULE(z221gadget);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221contain);
ZAM_USE_MODULE(z221textfd);
ZAM_USE_MODULE(z221mlftextfd);
ZAM_USE_MODULE(z221wlftextfd);
ZAM_USE_MODULE(z221w95lftextfd);

namespace readout_test {

namespace {

using namespace chemapp;

// These four numbers repeat the place and size of "info" in the panel text below and must change
// with it. The same box is cut out of the reference panel and of the program's window, so a
// mismatch would make the comparisons fail.
const XRectangle infoBox{500, 423, 145, 22};

// The viewer's field alone, at its place in a panel like the viewer's.
const char* const fieldPanel = R"panel(// Zam Version: 2.21
// File generated: Wed Sep 11 10:02:41 1996
// Creator class: ZamGadgetManagerOutput
Palettes 4
"ZamStMenu" 2 "lightgrey" "black" "-adobe-helvetica-bold-r-*-*-12-*-*-*-*-*-*-*" 0 solid solid 0 0 0
3 "Gray" "Black" "normal" "%helvetica-12-" 0 solid solid 0 0 0
1 "Gray" "Black" "bold" "%helvetica-12-B" 0 solid solid 0 0 0
0 "Dim Gray" "Dim Gray" "fixed" 0 solid solid 0 0 0
ZamObjects 1
1 { 0 3 ZamTextField 500 423 145 22 F7 2 1 -1 0 "" } 32 "info" 0
Size 653 500
Background "grey75"
)panel";

// Draws a text with the toolkit in a panel of its own and returns the pixels from the screen. The
// test compares these with the program's field, so no font or colour has to be written down as
// expected values.
class ReferenceField
{
public:
    explicit ReferenceField(const std::string& server)
    {
        display_ = std::make_unique<ZamDisplay>("chemscope", server.c_str(), 0, nullptr);
        if (!display_->getXDisplay())
            return;
        panel_ = std::make_unique<ZamGadgetContainer>(display_.get(), "Reference", "Reference",
                                                      ZamRect(0, 0, 653, 500), 0, 0, 1, nullptr);
        std::istringstream in(fieldPanel);
        panel_->read(in);
        pump();
    }

    // The field showing the text, as the screen shows it.
    Picture showing(const char* text)
    {
        auto* field = dynamic_cast<ZamTextField*>(panel_->getObject("info"));
        field->setLabel(text, 1);
        panel_->show();
        pump();
        Picture shown;
        // Waits until two grabs in a row are equal and the panel is mapped, so a half-drawn field
        // is not taken as the reference. The pump inside the condition is needed because this
        // process draws the panel itself, in answer to its events.
        WaitFor([&] {
            pump();
            Picture now = Grab(x(), panel_->getSystemView(), infoBox.x, infoBox.y,
                               infoBox.width, infoBox.height);
            bool same = now == shown;
            shown = now;
            return same && IsMapped(x(), panel_->getSystemView());
        });
        // The panel is taken off the screen again, as grabs read the screen and a panel left there
        // could cover the program's window.
        panel_->hide();
        pump();
        return shown;
    }

private:
    Display* x() const { return display_->getXDisplay(); }
    void pump()
    {
        // The round trip brings in the events caused by earlier requests before the queue is
        // checked.
        XSync(x(), False);
        while (XPending(x())) {
            XEvent event;
            XNextEvent(x(), &event);
            ZamDispatchEvent(&event);
        }
    }

    // Members are destroyed in reverse order, so the panel goes before the display it was made on.
    // Keep this order.
    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<ZamGadgetContainer> panel_;
};

TEST(ChemscopeReadOut, NamesTheElementOfTheSphereUnderThePointerAndNothingElse)
{
    PrivateServer server{"1280x1024x24"};
    ZAM_REQUIRE_SERVER(server.x());
    Display* x = server.x();
    ReferenceField reference(server.name());
    // All the references are drawn before the program starts, while the screen is free for the
    // panel.
    const Picture initial = reference.showing("No information available"),
                  nothing = reference.showing("No Information Available"),
                  oxygen = reference.showing("Oxygen");
    // The two texts differ only in their capitals. If they looked the same, the later checks could
    // not tell the starting text from the one for an empty spot.
    ASSERT_NE(initial, nothing);

    Program program({{"DISPLAY", server.name()}, {"TAVHOME", ZAM_SOURCE_DIR "/data/tav"}});
    Window main = 0;
    // The title alone is not enough: a window can have its name before it is mapped, and a grab
    // would then show whatever else is at that place.
    ASSERT_TRUE(WaitFor([&] {
        main = FindWindow(x, "Molecule Viewer");
        return main && IsMapped(x, main);
    })) << program.output();
    auto field = [&] { return Grab(x, main, infoBox.x, infoBox.y, infoBox.width, infoBox.height); };
    EXPECT_TRUE(WaitFor([&] { return field() == initial; }));

    // Aspirin in spheres: the pointer over the middle of a red disc.
    Click(x, main, 558, 29);
    Window popup = 0;
    ASSERT_TRUE(WaitFor([&] {
        popup = FindWindow(x, "ZamPopupMenu");
        return popup && IsMapped(x, popup);
    }));
    Click(x, popup, Geometry(x, popup).width / 2, 12 + 20 * 1);
    // The title proves that the menu click chose the right molecule and that it has loaded. The
    // mode is clicked only after that, since loading returns the view to lines.
    ASSERT_TRUE(WaitFor([&] { return WindowName(x, main) == "Molecule Viewer : 21 atoms, 21 bonds"; }));
    Click(x, main, 557, 250 + 22 * 2);
    const int left = 2, top = 2, width = 464, height = 494;
    // Green and blue must each be under a third of red, in whole numbers: 240, 60, 60 passes
    // because 60 is less than 80, while 90, 30, 30 does not.
    auto red = [](const RGB& p) { return p.r > 80 && p.g < p.r / 3 && p.b < p.r / 3; };
    int ox = -1, oy = -1;
    ASSERT_TRUE(WaitFor([&] {
        Picture shown = Grab(x, main, left, top, width, height);
        // The margin of 6 keeps the arms of 5 pixels inside the picture, which at() does not
        // check. With a width of 464, px runs from 6 to 457 and the columns read from 1 to 462.
        for (int py = 6; py < height - 6 && ox < 0; py++)
            for (int px = 6; px < width - 6 && ox < 0; px++) {
                bool inside = true;
                // Tests a cross of 11 by 11 pixels, so a thin red line does not count as a disc.
                for (int d = -5; d <= 5 && inside; d++)
                    inside = red(shown.at(px + d, py)) && red(shown.at(px, py + d));
                if (inside)
                    ox = px, oy = py;
            }
        return ox >= 0;
    })) << "no oxygen disc drawn";

    // The disc was found in the grabbed rectangle, so left and top are added to get back to window
    // coordinates.
    MoveTo(x, main, left + ox, top + oy);
    EXPECT_TRUE(WaitFor([&] { return field() == oxygen; }));
    MoveTo(x, main, left + 3, top + 3);
    EXPECT_TRUE(WaitFor([&] { return field() == nothing; }));

    // Going back to the disc shows that the field also changes from the empty text to an element,
    // and not only from its starting text.
    MoveTo(x, main, left + ox, top + oy);
    EXPECT_TRUE(WaitFor([&] { return field() == oxygen; }));
}

} // namespace

}  // namespace readout_test
