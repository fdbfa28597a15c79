// ZamGuideHandler: the guides of one direction of a window, consecutive
// from position 0, among which a change of the window's size is shared by
// their weights.  After laying the guides out, every geometry handler of
// every guide lays its own pieces out over its span.  A gadget holder owns
// one guide handler per direction; the "GeometryHandlers" block of a panel
// description holds both.
#ifndef ZAMKIT_GRAPHICS_GUIDEHANDLER_H
#define ZAMKIT_GRAPHICS_GUIDEHANDLER_H

#include <zamkit/graphics/ghabstracthandler.h>

class ZamDisplay;
class ZamGHGuide;
class ZamGraphic;
class ZamInputFile;
class ZamOutputFile;
class ZamPalette;
class ZamPort;

class ZamGuideHandler : public ZamGHAbstractHandler
{
public:
    // One guide of weight 100 and limit 0 over the whole size.
    ZamGuideHandler(unsigned int size, ZamPosition direction);
    // The guides, then each guide's geometry handlers.  Null, after a
    // message that fails the read, when the text is not a sound guide
    // handler: a count past the input, an even number of pieces, an object
    // number naming no object read, a last guide out of range.
    static ZamGuideHandler* Read(ZamInputFile& file, ZamDisplay* display,
                                 ZamPosition direction);

    // The sum of the guides' sizes.
    long getInitialSize() const override;
    // Lays the guides out for the window's new size, then every geometry
    // handler over its span.
    void resize(unsigned int size, ZamGadgetHolder* holder) override;

    unsigned long getGuideCount() const { return _pieces.size(); }
    ZamGHGuide* getGuide(unsigned long index) const;
    // Splits the guide under the position; the new guide's index, or -1.
    long addGuide(long position);
    // A new guide of the size before the guide of the index (the last one
    // for an index past it), which shrinks by the size; answers the guide
    // that moved.
    ZamGHGuide* addGuide(unsigned long index, unsigned int size, long limit, long weight);
    // Merges the guide into the one before it; 0 for guide 0 or an index
    // past the last.
    int removeGuide(unsigned long index);
    // The last guide whose current position is not past the position,
    // while it lies within the current span; -1 outside or without guides.
    long whichGuide(long position) const;
    // Takes the graphic out of every geometry handler.
    void removeElement(ZamGraphic* graphic);
    // Makes the current layout the initial one.
    void resetValues();
    void write(ZamOutputFile& file) const;
    // A line at each guide and one at the end of the last, across the port.
    void draw(ZamPort* port, const ZamPalette* palette) const;
    void draw(long position, ZamPort* port, const ZamPalette* palette) const;

private:
    explicit ZamGuideHandler(ZamPosition direction) : ZamGHAbstractHandler(direction) {}
    ZamGHGuide* guide(unsigned long index) const;
    // Handlers ending at one guide end at another from now on.
    void moveLastGuide(ZamGHGuide* from, ZamGHGuide* to);
};

#endif
