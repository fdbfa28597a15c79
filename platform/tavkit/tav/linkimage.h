// TavLinkImage: a line on a stage joining two of its actors, named, from
// the edge of one's rectangle to the edge of the other's; an oriented link
// ends in an arrow head at the second actor.  The link follows its ends:
// follow() fits it to where they are now, and a stage's hook that hears
// of changes can call it.  Tav3dLinkImage draws the same link in relief.
#ifndef TAV_LINKIMAGE_H
#define TAV_LINKIMAGE_H

#include <tav/actor2d.h>

#include <string>

class ZamPalette;

class TavLinkImage : public Tav2dActor
{
public:
    TavLinkImage(TavDirector* director, const char* from, const char* to, int oriented);
    explicit TavLinkImage(TavIStream& in);
    TavActor* copy() const override { return new TavLinkImage(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavLinkImage(in); }

    const char* getFrom() const { return from_.c_str(); }
    const char* getTo() const { return to_.c_str(); }
    void setEnds(const char* from, const char* to);
    int isOriented() const { return oriented_; }
    void setOriented(int on);

    // The end points on the stage, from the ends' rectangles; 0 when an
    // end is missing.
    int ends(Tav2dPoint& from, Tav2dPoint& to) const;
    // Fits the rectangle to the end points.
    void follow();

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void attached(TavStage*) override { follow(); }

protected:
    // The line and its head in the palette, moved by the offset in pixels.
    void drawLink(ZamPort* port, const ZamTransformer* t, const ZamPalette* palette, int dx,
                  int dy) const;

private:
    std::string from_, to_;
    int oriented_;
};

// A link raised from the stage: a light edge above and to the left of the
// line, a dark one below and to the right, as reliefs have.
class Tav3dLinkImage : public TavLinkImage
{
public:
    using TavLinkImage::TavLinkImage;
    TavActor* copy() const override { return new Tav3dLinkImage(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Tav3dLinkImage(in); }

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
};

#endif
