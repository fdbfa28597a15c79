// The gadget data of panel descriptions and the blocks only panels have.
// The values of an object's gadget data come in the order of the flag
// table (callback, secondary callback, next focus, previous focus, then
// the attachments) and take effect in that order, so that a first-of-chain
// mark replaces a previous-focus name given in the same line.
#include <zamkit/panels/gadgetviewinputfile.h>

#include <zamkit/base/color.h>
#include <zamkit/base/palettestream.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/attachment.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/panels/gadgetcontainer.h>

#include <cstring>
#include <string>

namespace {

// The attachments a flag word announces; ZamReadAttachments reads them.
constexpr unsigned long attachmentFlags = 0x03F0;
// The farthest a side may be from the window's edge.
constexpr unsigned int maxDistance = 32767;

} // namespace

int ZamGadgetViewInputFile::readName(const char* what, ZamSymbol*& name)
{
    std::istream& in = stream();
    in >> std::ws;
    if (in.peek() != '"') {
        fail("readObject", "Quoted %s expected", what);
        return 0;
    }
    const char* text = ZamReadString(in);
    if (!in && !in.eof()) {
        fail("readObject", "Bad quoted %s", what);
        return 0;
    }
    name = *text ? ZamGetSymbol(text, 1) : nullptr;
    return 1;
}

int ZamGadgetViewInputFile::readGadgetData(ZamGraphic* graphic)
{
    long word = 0;
    if (!readNumber("readObject", word))
        return 0;
    if (word < 0) {
        fail("readObject", "Bad gadget data flags %ld", word);
        return 0;
    }
    const auto flags = static_cast<unsigned long>(word);
    ZamSymbol* callback = nullptr;
    ZamSymbol* secondary = nullptr;
    ZamSymbol* next = nullptr;
    ZamSymbol* previous = nullptr;
    if (((flags & callbackFlag) && !readName("callback name", callback)) ||
        ((flags & secondaryCallbackFlag) && !readName("callback name", secondary)) ||
        ((flags & nextFocusFlag) && !readName("object name", next)) ||
        ((flags & previousFocusFlag) && !readName("object name", previous)))
        return 0;

    if (flags & insensitiveFlag)
        graphic->setSensitive(0);
    if (flags & callbackFlag)
        graphic->setCallback(ZamGraphic::_callbackSymbol, callback);
    if (flags & secondaryCallbackFlag)
        graphic->setCallback(ZamGraphic::_sCallbackSymbol, secondary);
    // A null name removes the property: "" names no graphic.
    if (flags & nextFocusFlag) {
        if (next)
            graphic->setProperty(ZamGraphic::_nextFocusSymbol, next);
        else
            graphic->removeProperty(ZamGraphic::_nextFocusSymbol);
    }
    if (flags & previousFocusFlag) {
        if (previous)
            graphic->setProperty(ZamGraphic::_prevFocusSymbol, previous);
        else
            graphic->removeProperty(ZamGraphic::_prevFocusSymbol);
    }
    if (flags & firstFocusFlag)
        graphic->setFirstFocusGraphic();
    if (flags & lastFocusFlag)
        graphic->setLastFocusGraphic();
    if (flags & attachmentFlags) {
        ZamReadAttachments(graphic, stream(), flags);
        if (!stream()) {
            fail("readObject", "Bad attachment");
            return 0;
        }
        // A negative distance reads as a huge unsigned one: no window has
        // room for it.
        for (ZamPosition side : {ZamPosLeft, ZamPosTop, ZamPosRight, ZamPosBottom})
            if (ZamGetAttachmentDistance(graphic, side) > maxDistance) {
                ZamRemoveAttachments(graphic);
                fail("readObject", "Bad attachment distance %u",
                     ZamGetAttachmentDistance(graphic, side));
                return 0;
            }
    }
    return 1;
}

ZamGraphic* ZamGadgetViewInputFile::readObject()
{
    ZamGraphic* graphic = ZamViewInputFile::readObject();
    if (!graphic || failed() || !std::strstr(getCreator(), "Gadget"))
        return graphic;
    // An object only referred to has no object fields, so no gadget data.
    if (!ZamContainer::getContainer(graphic))
        return graphic;
    readGadgetData(graphic);
    return graphic;
}

int ZamGadgetViewInputFile::parseBlock(const char* keyword)
{
    auto* panel = dynamic_cast<ZamGadgetContainer*>(_container);
    const std::string block = keyword;
    if (!panel || (block != "Size" && block != "Background" && block != "GeometryHandlers"))
        return ZamViewInputFile::parseBlock(keyword);

    if (block == "Size") {
        long width = 0, height = 0;
        if (!readNumber("parseBlock", width) || !readNumber("parseBlock", height))
            return 0;
        if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
            fail("parseBlock", "Bad size %ld x %ld", width, height);
            return 0;
        }
        if (panel->isSizeFromFile())
            panel->setLayoutSize(static_cast<unsigned int>(width),
                                 static_cast<unsigned int>(height));
        return 1;
    }
    if (block == "Background") {
        ZamColor* colour = ZamReadColor(stream(), getDisplay());
        if (!stream()) {
            fail("parseBlock", "Bad Background colour");
            return 0;
        }
        if (colour != panel->getBackground())
            panel->setBackground(colour);
        return 1;
    }
    panel->_guidesRead = 1;
    if (!panel->getHolder()->readGuideHandlers(*this)) {
        if (!failed())
            fail("parseBlock", "Bad GeometryHandlers block");
        return 0;
    }
    return 1;
}
