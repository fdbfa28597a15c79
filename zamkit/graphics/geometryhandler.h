// ZamGeometryHandler: the layout of objects between two guides of one
// direction.  Its span is cut into glue, object, glue, ... always starting
// and ending with glue; when the span changes, the change is shared among
// the pieces by their weights, which gives each object its new position
// and size.  The first guide owns the handler; a handler left without
// objects deletes itself.
#ifndef ZAMKIT_GRAPHICS_GEOMETRYHANDLER_H
#define ZAMKIT_GRAPHICS_GEOMETRYHANDLER_H

#include <zamkit/graphics/ghabstracthandler.h>

class ZamDisplay;
class ZamGHGraphic;
class ZamGHGuide;
class ZamGraphic;
class ZamGuideHandler;
class ZamInputFile;
class ZamOutputFile;

class ZamGeometryHandler : public ZamGHAbstractHandler
{
public:
    // One glue of weight 0 over the span; joins the first guide.
    ZamGeometryHandler(ZamGHGuide* first, ZamGHGuide* last, ZamPosition direction);
    // Reads one handler starting at the guide of the guide handler and
    // joins the guide; null after a message that fails the read.
    static ZamGeometryHandler* Read(ZamInputFile& file, ZamDisplay* display,
                                    ZamGuideHandler* guides, ZamGHGuide* first);
    // Leaves the first guide.
    ~ZamGeometryHandler() override;

    long getInitialSize() const override;
    // Spreads the change of the span, as the guides now lie, over the
    // pieces; the size is not used.
    void resize(unsigned int size, ZamGadgetHolder* holder) override;

    ZamGHGuide* getFirstGuide() const { return _first; }
    // The guide's own list is the caller's to change.
    void setFirstGuide(ZamGHGuide* first) { _first = first; }
    ZamGHGuide* getLastGuide() const { return _last; }
    void setLastGuide(ZamGHGuide* last) { _last = last; }
    long getCurrentSize() const;

    // Objects.  A new piece goes into a glue, which it cuts in two where
    // the object's box lies.
    void addElement(ZamGraphic* graphic, long weight);
    void insertElementPrevious(ZamGraphic* reference, ZamGraphic* graphic, long weight);
    void insertElementNext(ZamGraphic* reference, ZamGraphic* graphic, long weight);
    void insertElement(ZamGHGlue* glue, ZamGHGraphic* element);
    // 1 when the handler deleted itself, being left without objects.
    int removeElement(ZamGraphic* graphic);
    ZamGHGraphic* getElement(const ZamGraphic* graphic) const;
    ZamGHGlue* getPreviousElement(const ZamGraphic* graphic) const;
    ZamGHGlue* getNextElement(const ZamGraphic* graphic) const;

    // The initial sizes from the objects' present boxes.
    void resetInitialSizes();
    // The same, limits brought within the sizes, and every elastic piece
    // weighted by its size.
    void resetValues();
    // " pieces piece ... lastGuide" and a line end.
    void write(ZamOutputFile& file, const ZamGuideHandler* guides) const;

private:
    ZamGeometryHandler(ZamGHGuide* first, ZamPosition direction);
    long indexOf(const ZamGraphic* graphic) const;

    ZamGHGuide* _first;
    ZamGHGuide* _last;
};

#endif
