// The bitmap selector.  The preview is an icon in the gadget container of
// a scrolled gadget-container rectangle: the inner container takes the
// larger of the picture's and the area's size, so that the scrolled view
// scrolls exactly over the picture, and the icon sits centred in each
// direction where it is the smaller.  The same placing runs again when the
// dialog is resized.
#include <zamkit/panels/bitmapselector.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/graphics/icon.h>
#include <zamkit/panels/dialogpanels.h>
#include <zamkit/panels/gadgetcontainer.h>
#include <zamkit/panels/scgadgetcontainerrectangle.h>
#include <zamkit/panels/scrolledview.h>
#include <zamkit/panels/textfield.h>

#include <algorithm>

// The preview area's class must be known before the panel is read.
ZAM_USE_MODULE(z221rectscgc);
// The icon is created by this selector's own constructor rather than by a panel description, so
// its module is pulled in here as well.
ZAM_USE_MODULE(z221icon);

ZamIBitmapSelector::ZamIBitmapSelector(ZamDisplay* display, const char* directory,
                                       const char* filter, const char* description,
                                       void* transientFor)
    : ZamIFileSelector(display, directory, filter,
                       description ? description : ZamDialogPanels::bitmapSelector,
                       transientFor)
{
    // A description without a "viewer" object gives a selector without a preview: no icon is
    // created, and setResult, hideIcon and place return early while file selection goes on as
    // usual.
    if (ZamSCGadgetContainerRectangle* viewer = getViewer())
        if (ZamGadgetContainer* inner = viewer->getGadgetContainer()) {
            ZamBitmap* bitmap = display->getDefaultBitmap();
            ZamPalette* palette = display->getDefaultPalette();
            auto* icon = new ZamIcon(display, ZamPoint(0, 0), bitmap, palette);
            inner->addObject("icon", icon, 1);
            // Until setResult has read a picture, the icon holds the display's default bitmap and
            // stays hidden.
            inner->setVisible(icon, 0, 0);
        }
    setResizeCallback(resized, this);
    reset();
    // The base constructor made this call too, but a virtual call made there reaches
    // ZamIFileSelector::setResult. Only here does the override run, with the icon already in
    // place.
    setResult(nullptr);
}

ZamIBitmapSelector::~ZamIBitmapSelector()
{
    // The callback carries this as its argument, so it has to go before the object does; the pair
    // repeats the one given to setResizeCallback.
    removeResizeCallback(resized, this);
}

ZamSCGadgetContainerRectangle* ZamIBitmapSelector::getViewer() const
{
    return dynamic_cast<ZamSCGadgetContainerRectangle*>(getObject("viewer"));
}

ZamIcon* ZamIBitmapSelector::getIcon() const
{
    ZamSCGadgetContainerRectangle* viewer = getViewer();
    ZamGadgetContainer* inner = viewer ? viewer->getGadgetContainer() : nullptr;
    return inner ? dynamic_cast<ZamIcon*>(inner->getObject("icon")) : nullptr;
}

void ZamIBitmapSelector::hideIcon()
{
    ZamIcon* icon = getIcon();
    if (!icon)
        return;
    // A non-null icon was found through the viewer and its inner container, so neither needs a
    // test here.
    ZamGadgetContainer* inner = getViewer()->getGadgetContainer();
    inner->setVisible(icon, 0, 0);
    inner->reDrawObj(icon);
}

void ZamIBitmapSelector::setResult(const char* name)
{
    ZamIFileSelector::setResult(name);
    ZamSCGadgetContainerRectangle* viewer = getViewer();
    ZamIcon* icon = getIcon();
    // While the viewer is hidden the file is not even read.
    if (!viewer || !icon || !isVisible(viewer))
        return;
    if (!name) {
        hideIcon();
        return;
    }
    // The base call has merged name with the listed directory into the text field, so the full
    // path is read back from there.
    ZamBitmap* bitmap = getDisplay()->readBitmap(getResult());
    if (!bitmap) {
        hideIcon();
        return;
    }
    ZamGadgetContainer* inner = viewer->getGadgetContainer();
    // Marks the old picture's area before setBitmap can change the icon's extent.
    inner->reDrawObj(icon);
    icon->setBitmap(bitmap);
    inner->setVisible(icon, 1, 0);
    place(false);
}

void ZamIBitmapSelector::writtenChoice()
{
    ZamIFileSelector::writtenChoice();
    hideIcon();
}

void ZamIBitmapSelector::place(bool barAtEqualSize)
{
    ZamSCGadgetContainerRectangle* viewer = getViewer();
    ZamIcon* icon = getIcon();
    if (!viewer || !icon)
        return;
    ZamGadgetContainer* inner = viewer->getGadgetContainer();
    ZamRect area;
    viewer->boundingBox(area, nullptr);
    ZamRect picture;
    icon->boundingBox(picture, nullptr);
    auto offset = [&](unsigned int room, unsigned int size, ZamPosition direction) {
        // With 278 pixels of room, a picture 100 wide is offset by 89 and one 400 wide by 0 with a
        // bar. The unsigned subtraction is reached only when size does not exceed room, so it
        // cannot wrap. At equal sizes the offset is 0 either way and the flag decides only the
        // bar.
        const bool scrolls = barAtEqualSize ? size >= room : size > room;
        if (scrolls)
            viewer->showScrollBar(direction);
        else
            viewer->hideScrollBar(direction);
        return scrolls ? 0L : static_cast<long>((room - size) / 2);
    };
    const long x = offset(area.width, picture.width, ZamHorizontal);
    const long y = offset(area.height, picture.height, ZamVertical);
    // Both the old and the new place need repainting, hence a redraw on each side of the move.
    if (x != picture.x || y != picture.y) {
        inner->reDrawObj(icon);
        icon->move(x, y);
        inner->reDrawObj(icon);
    }
    inner->ZamView::resize(std::max(area.width, picture.width),
                           std::max(area.height, picture.height));
    inner->ZamView::move(ZamPoint(0, 0));
    if (ZamScrolledView* scrolled = viewer->getScrolledView())
        scrolled->handleResize(area);
}

void ZamIBitmapSelector::resized(ZamView*, ZamRect&, void* arg)
{
    static_cast<ZamIBitmapSelector*>(arg)->place(true);
}
