// ZamGadgetContainer's objects, reading and resizing.  Every pointer member
// names a graphic the container holds; removing a graphic clears them
// before the container lets it go, so that no event or focus move can
// reach a graphic that left.
#include <zamkit/panels/gadgetcontainer.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/graphics/attachment.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/simplegraphic.h>
#include <zamkit/panels/application.h>
#include <zamkit/panels/gadgetviewinputfile.h>
#include <zamkit/panels/viewrectangle.h>
#include <zamkit/render/region.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

ZAM_DEFINE_CLASS_INFO(ZamGadgetContainer, ZamPropClassInfo);

// One value shared by all containers, not one per panel.
int ZamGadgetContainer::_focusDetail = ZamGadgetContainer::focusAnyhow;

// The layout size starts as the size at creation, so the first resize is scaled from there. The
// other two constructors do the same.
ZamGadgetContainer::ZamGadgetContainer(ZamDisplay* display, const char* name, const char* title,
                                       const ZamRect& r, int useAccelerators, int visible)
    : ZamContainer(display, name, title, r, useAccelerators, visible),
      _layoutWidth(getWidth()), _layoutHeight(getHeight())
{
}

ZamGadgetContainer::ZamGadgetContainer(ZamDisplay* display, const char* name, const char* title,
                                       const ZamRect& r, unsigned long properties,
                                       int useAccelerators, int visible, void* transientFor)
    : ZamContainer(display, name, title, r, properties, useAccelerators, visible, transientFor),
      _layoutWidth(getWidth()), _layoutHeight(getHeight())
{
}

ZamGadgetContainer::ZamGadgetContainer(ZamAbstractView* parent, const ZamRect& r,
                                       int useAccelerators, int visible)
    : ZamContainer(parent, r, useAccelerators, visible),
      _layoutWidth(getWidth()), _layoutHeight(getHeight())
{
}

ZamGadgetContainer::~ZamGadgetContainer()
{
    // The application must forget the panel while its objects are still whole.
    if (_application)
        _application->removePanel(this, 0);
    // The container part deletes the graphics next: nothing may lead to them.
    _pointed = _focus = _lastFocus = _requestedFocus = nullptr;
    _grab = _pressed = _keyGraphic = _selectionOwner = nullptr;
}

// Objects.

void ZamGadgetContainer::addObject(ZamGraphic* graphic, int redraw)
{
    // A view rectangle gets its view before the base class takes it and may draw it.
    if (auto* rectangle = dynamic_cast<ZamViewRectangle*>(graphic))
        rectangle->makeView(this, getTransformer());
    auto* simple = dynamic_cast<ZamSimpleGraphic*>(graphic);
    // Resources go only to simple graphics with class information, since the class name is part of
    // the lookup. Other graphics go straight to the base class.
    if (_resourcesOnAdd && simple && graphic->getClassInfo()) {
        // Keeps the named form below from applying them a second time.
        _resourcesOnAdd = 0;
        graphic->applyResources(getName(), "ZamGadgetContainer", nullptr,
                                graphic->getClassInfo()->getName(), nullptr);
        ZamContainer::addObject(graphic, redraw);
        // The flag was non-zero on entry to this branch, so setting it to 1 turns resources on
        // again for the next graphic.
        _resourcesOnAdd = 1;
        return;
    }
    ZamContainer::addObject(graphic, redraw);
}

void ZamGadgetContainer::addObject(const char* name, ZamGraphic* graphic, int redraw)
{
    if (auto* rectangle = dynamic_cast<ZamViewRectangle*>(graphic))
        rectangle->makeView(this, getTransformer());
    auto* simple = dynamic_cast<ZamSimpleGraphic*>(graphic);
    // A null name skips the resources here, as the lookup below passes the name.
    if (_resourcesOnAdd && simple && graphic->getClassInfo() && name) {
        // Switched off during the base call, so that the unnamed form, if reached from there, does
        // not apply resources again without the name.
        _resourcesOnAdd = 0;
        graphic->applyResources(getName(), "ZamGadgetContainer", name,
                                graphic->getClassInfo()->getName(), nullptr);
        ZamContainer::addObject(name, graphic, redraw);
        _resourcesOnAdd = 1;
        return;
    }
    ZamContainer::addObject(name, graphic, redraw);
}

int ZamGadgetContainer::removeObject(ZamGraphic* graphic, int redraw)
{
    // One graphic can fill several roles at once, such as focus and grab, so the loop checks every
    // member and does not stop at the first match.
    for (ZamGraphic** member : {&_selectionOwner, &_pressed, &_keyGraphic, &_pointed, &_focus,
                                &_lastFocus, &_requestedFocus, &_grab})
        if (*member == graphic)
            *member = nullptr;
    getHolder()->removeFromHolder(graphic);
    if (!ZamContainer::removeObject(graphic, redraw))
        return 0;
    // Done only when the base class really removed the graphic. The graphic is still alive here:
    // removal does not destroy it.
    graphic->removeProperties();
    return 1;
}

void ZamGadgetContainer::removeObjects(int destroy, int redraw)
{
    // All roles are cleared before the base call, which may destroy the graphics, so nothing it
    // triggers can follow a pointer to a dead one.
    _pointed = _focus = _lastFocus = _requestedFocus = nullptr;
    _grab = _pressed = _keyGraphic = _selectionOwner = nullptr;
    getHolder()->resetGuideHandlers();
    ZamContainer::removeObjects(destroy, redraw);
}

// Reading.

ZamViewInputFile* ZamGadgetContainer::createInputFile(std::istream& stream)
{
    // The caller owns the reader, and read deletes it. A derived container can override this to
    // read its panels with another reader.
    return new ZamGadgetViewInputFile(stream);
}

int ZamGadgetContainer::readFile(const char* fileName)
{
    // A null name is handled like a file that was not found, and is reported as an empty name.
    const char* found = fileName ? getDisplay()->findInPath(fileName, 0) : nullptr;
    if (!found) {
        ZamFatalError("ZamGadgetContainer::readFile: Couldn't open file '%s' (check ZAMHOME and "
                      "ZAMPATH)",
                      fileName ? fileName : "");
        return 0;
    }
    // The copy keeps the path usable in the later messages, whatever reading the panel asks of the
    // display.
    const std::string path = found;
    std::ifstream stream(path);
    if (!stream) {
        ZamFatalError("ZamGadgetContainer::readFile: Couldn't open file '%s' (check ZAMHOME and "
                      "ZAMPATH)",
                      path.c_str());
        return 0;
    }
    if (!read(stream)) {
        ZamFatalError("ZamGadgetContainer::readFile: Couldn't read file '%s'", path.c_str());
        return 0;
    }
    return 1;
}

int ZamGadgetContainer::read(std::istream& stream)
{
    ZamViewInputFile* reader = createInputFile(stream);
    // Cleared first so that guides read from an earlier file do not count for this one. If it is
    // still zero after a successful read, the holder's guide handlers start from the container's
    // present size.
    _guidesRead = 0;
    const int ok = reader->readAll(this);
    if (ok && !_guidesRead)
        getHolder()->initializeGuideHandlers(getWidth(), getHeight());
    delete reader;
    return ok;
}

// Resizing.

void ZamGadgetContainer::setLayoutSize(unsigned int width, unsigned int height)
{
    // The layout size is set before resizing, so that handleResize finds the size it already knows
    // and scales nothing. The graphics keep their places, and later resizes are measured from this
    // size.
    _layoutWidth = width;
    _layoutHeight = height;
    resize(width, height);
}

void ZamGadgetContainer::handleResize(ZamRect& r)
{
    ZamContainer::handleResize(r);
    const unsigned int oldWidth = _layoutWidth;
    const unsigned int oldHeight = _layoutHeight;
    if (r.width == oldWidth && r.height == oldHeight)
        return;
    // Stored before the graphics move, so that a nested resize to the same size returns at the
    // test above and does not scale them twice.
    _layoutWidth = r.width;
    _layoutHeight = r.height;
    // An old width or height of zero gives no ratio, so the graphics stay put and the new size
    // becomes the base for the next resize. Otherwise, going from 200 x 100 to 300 x 100 passes
    // 1.5 and 1.0.
    if (oldWidth && oldHeight)
        applyResize(static_cast<float>(r.width) / static_cast<float>(oldWidth),
                    static_cast<float>(r.height) / static_cast<float>(oldHeight), 1);
    getHolder()->applyResize(r, oldWidth, oldHeight);
}

void ZamGadgetContainer::addFocusRegion(ZamRegion& region) const
{
    if (!_focus)
        return;
    // Collected in a region of its own and then added, so the rectangles already in the caller's
    // region are kept.
    ZamRegion focus(4);
    _focus->computeFocusRegion(focus, getTransformer());
    for (unsigned short i = 0; i < focus.count(); i++)
        region.add(focus.rects()[i]);
}

namespace {

// Window coordinates are 16-bit: a layout that scales a graphic past them
// keeps it at their edge rather than overflowing the transformations.
void fitToServer(ZamRect& box)
{
    constexpr long low = -32768, high = 32767;
    box.x = static_cast<int>(std::clamp<long>(box.x, low, high));
    box.y = static_cast<int>(std::clamp<long>(box.y, low, high));
    // Sizes have a lower limit of 1, so a graphic shrunk to nothing keeps one pixel: 0 becomes 1
    // and 40000 becomes 32767.
    box.width = static_cast<unsigned int>(std::clamp<long>(box.width, 1, high));
    box.height = static_cast<unsigned int>(std::clamp<long>(box.height, 1, high));
}

} // namespace

void ZamGadgetContainer::applyResize(float sx, float sy, int redraw)
{
    const ZamRect view(0, 0, getWidth(), getHeight());
    ZamRegion region(8);
    // The focus area is added here at its old place and again after the moves at its new one, so
    // the old mark is erased and the new one drawn.
    if (redraw)
        addFocusRegion(region);
    unsigned long count = 0;
    ZamGraphic* const* objects = getObjects(count);
    // The shared buffer is reused by whatever the moves call.
    std::vector<ZamGraphic*> list(objects, objects + count);
    for (ZamGraphic* graphic : list) {
        ZamRect box;
        // A null transformer gives the box in the graphic's own coordinates, the ones moveResize
        // takes.
        graphic->boundingBox(box, nullptr);
        const ZamRect old = box;
        // A zero answer leaves the graphic where it is and adds nothing to the region.
        if (!ZamApplyAttachments(graphic, box, sx, sy, view))
            continue;
        fitToServer(box);
        graphic->moveResize(box);
        // The box is read again because a graphic may settle on a size other than the one asked
        // for. The repaint must cover what it really occupies as well as the old box.
        graphic->boundingBox(box, nullptr);
        if (redraw) {
            region.add(old);
            region.add(box);
        }
    }
    if (redraw)
        addFocusRegion(region);
    if (redraw && region.count() != 0)
        reDraw(&region);
}

// The same steps for a single graphic. Hidden graphics are left alone, and the focus area counts
// only when this graphic has the focus.
void ZamGadgetContainer::applyResize(ZamGraphic* graphic, float sx, float sy, int redraw)
{
    if (!isVisible(graphic))
        return;
    const ZamRect view(0, 0, getWidth(), getHeight());
    const bool focused = redraw && graphic == _focus;
    ZamRegion region(8);
    if (focused)
        addFocusRegion(region);
    ZamRect box;
    graphic->boundingBox(box, nullptr);
    const ZamRect old = box;
    if (ZamApplyAttachments(graphic, box, sx, sy, view)) {
        fitToServer(box);
        graphic->moveResize(box);
        graphic->boundingBox(box, nullptr);
        if (redraw) {
            region.add(old);
            region.add(box);
        }
    }
    if (focused)
        addFocusRegion(region);
    // A graphic with the focus can be redrawn even if it did not move, because its focus area is
    // already in the region.
    if (redraw && region.count() != 0)
        reDraw(&region);
}

ZAM_MODULE_INITIALIZER(z221gadcontain)
{
    // The container's module runs first, since its class information is the parent given below.
    z221contain();
    ZamGadgetContainer::_classinfo =
        new ZamPropClassInfo("ZamGadgetContainer", ZamContainer::_classinfo);
}
