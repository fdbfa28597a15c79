// Helpers of the gadget tests: one panel line read through the panel
// reader and written back, pixels of a gadget drawn on a window of the
// test server, and a small panel that moves the keyboard focus and keeps
// a default button as the toolkit's panels and dialogs do.
#ifndef TESTS_ZAMKIT_GADGETS_GADGETTEST_H
#define TESTS_ZAMKIT_GADGETS_GADGETTEST_H

#include "../render/drawtest.h"
#include "../render/viewtest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

ZAM_USE_MODULE(z221contain);

namespace gadgettest {

// A description holding the one object line, read on the display: the
// object, or null when the read failed.
inline std::unique_ptr<ZamGraphic> ReadLine(ZamDisplay* display, const std::string& line,
                                            const char* version = "2.21")
{
    std::istringstream in(std::string("// Zam Version: ") + version +
                          "\n// File generated: Mon Dec 14 10:00:00 2026\n"
                          "// Creator class: ZamOutput\nPalettes 1\n"
                          "0 \"defaultBg\" \"defaultFg\" \"fixed\" 0 solid solid 0 0 0\n"
                          "ZamObjects 1\n{ 0 0 " +
                          line + " }\n");
    ZamInputFile reader(in);
    unsigned long count = 0;
    ZamGraphic* const* objects = reader.readObjects(display, count);
    if (reader.failed() || count != 1) {
        for (unsigned long i = 0; i < count; i++)
            delete objects[i];
        return nullptr;
    }
    return std::unique_ptr<ZamGraphic>(objects[0]);
}

// The class name and the fields the object writes.
inline std::string WriteLine(const ZamGraphic* graphic)
{
    std::ostringstream out;
    ZamOutputFile writer(out);
    out << graphic->getClassInfo()->getName() << ' ';
    graphic->write(writer);
    return out.str();
}

// A window as it shows, one text a row, each pixel value a letter in the
// order met: equal pictures show the same, and a window that shows its
// background alone holds one letter.
inline std::vector<std::string> Picture(const ZamContainer* view)
{
    std::map<unsigned long, char> letters;
    return zamtest::Rows(view, ZamRect(0, 0, view->getWidth(), view->getHeight()),
                         [&letters](unsigned long pixel) {
                             const char next = static_cast<char>('a' + letters.size());
                             return letters.emplace(pixel, next).first->second;
                         });
}

inline std::size_t Colours(const std::vector<std::string>& picture)
{
    std::set<char> letters;
    for (const std::string& row : picture)
        letters.insert(row.begin(), row.end());
    return letters.size();
}

// The window's picture once something shows in it besides its background,
// the display's events dispatched meanwhile; one colour alone when nothing
// did by the suite's deadline.
inline std::vector<std::string> DrawnPicture(ZamDisplay* display, const ZamContainer* view)
{
    std::vector<std::string> picture;
    zamtest::DispatchUntil(display, [&] {
        picture = Picture(view);
        return Colours(picture) > 1;
    });
    return picture;
}

inline unsigned long Pixel(ZamDisplay* display, const char* colour)
{
    return display->getColor(colour, 0)->getIndex();
}

// A panel: focus moves along its focusable gadgets in list order, each
// move sending the gadget a focus-in event with the panel's direction as
// its detail (2 backward, 3 forward); it draws the mark of its default
// button after its objects.
class Panel : public ZamContainer
{
public:
    Panel(ZamDisplay* display, const ZamRect& r, int visible)
        : ZamContainer(display, "gadgettest", "Gadgets", r, 0, visible)
    {
    }

    ZamGraphic* getFocus() const override { return focus_; }
    void setFocus(ZamGraphic* graphic, int) override
    {
        if (focus_ == graphic)
            return;
        if (auto* old = dynamic_cast<ZamGadget*>(focus_)) {
            ZamEvent out;
            out.type = ZamEvFocusOut;
            old->handleEvent(out);
        }
        focus_ = graphic;
        focusMoves.push_back(graphic);
        if (auto* gadget = dynamic_cast<ZamGadget*>(graphic)) {
            ZamEvent in;
            in.type = ZamEvFocusIn;
            in.data.code = detail_;
            gadget->handleEvent(in);
        }
    }
    int isFocusAllowed() const override { return 1; }
    void moveFocusAfter(int redraw) override { moveFocus(+1, redraw); }
    void moveFocusBefore(int redraw) override { moveFocus(-1, redraw); }
    void afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override
    {
        if (default_)
            handler()->drawButtonAsDefault(default_, port, t, clip);
        ZamContainer::afterDraw(port, t, clip);
    }
    void drawFocus(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) override
    {
        if (focus_)
            focus_->drawFocus(port, getDisplay()->getDefaultPalette(), t, clip);
    }

    // As a dialog makes its default button.
    void setDefaultButton(ZamButton* button)
    {
        if (default_)
            default_->setDefault(0);
        default_ = button;
        if (button)
            button->setDefault(1);
    }

    std::vector<ZamGraphic*> focusMoves;

private:
    const ZamButtonLFHandler* handler() const
    {
        return static_cast<const ZamButtonLFHandler*>(
            getDisplay()->getObjectLFHandler(ZamButton::_classinfo));
    }
    void moveFocus(int step, int redraw)
    {
        detail_ = step > 0 ? 3 : 2;
        unsigned long count = 0;
        ZamGraphic* const* objects = getObjects(count);
        std::vector<ZamGraphic*> list(objects, objects + count);
        const long n = static_cast<long>(list.size());
        long at = -1;
        for (long i = 0; i < n; i++)
            if (list[static_cast<size_t>(i)] == focus_)
                at = i;
        for (long k = 1; k <= n; k++) {
            long i = ((at + step * k) % n + n) % n;
            auto* gadget = dynamic_cast<ZamGadget*>(list[static_cast<size_t>(i)]);
            if (gadget && gadget->isFocusable()) {
                setFocus(gadget, redraw);
                return;
            }
        }
    }

    ZamGraphic* focus_ = nullptr;
    ZamButton* default_ = nullptr;
    unsigned short detail_ = 3;
};

} // namespace gadgettest

#endif
