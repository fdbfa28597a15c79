// TavLinkImage: a line on a stage joining two of its actors, from the edge
// of one's rectangle to the edge of the other's; an oriented link ends in
// an arrow head at the second actor.  The link follows its ends wherever
// they go, and draws nothing while one is missing.  An end is an actor,
// whatever its name and however many share it; a link given names joins
// the first actors of those names on its stage, looked up at each use, but
// one read from a file that names its ends only joins the file's own.
// The line takes the colour, width and style of the link's make-up, and
// the look's colour where the make-up gives none.  Tav3dLinkImage draws
// the same link in relief.
#ifndef TAV_LINKIMAGE_H
#define TAV_LINKIMAGE_H

#include <tav/actor2d.h>

#include <string>
#include <vector>

class ZamPalette;

class TavLinkImage : public Tav2dActor
{
public:
    TavLinkImage(TavDirector* director, const char* from, const char* to, int oriented);
    TavLinkImage(TavDirector* director, const TavActor* from, const TavActor* to, int oriented);
    explicit TavLinkImage(TavIStream& in);
    TavActor* copy() const override { return new TavLinkImage(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavLinkImage(in); }

    // The names of the ends: an actor's as it is now.
    const char* getFrom() const { return nameOf(ends_[0]); }
    const char* getTo() const { return nameOf(ends_[1]); }
    // Joins the first actors of the names.
    void setEnds(const char* from, const char* to);
    int isOriented() const { return oriented_; }
    void setOriented(int on);

    // The end points on the stage, from the ends' rectangles; 0 when an
    // end is missing, or both are one actor.
    int ends(Tav2dPoint& from, Tav2dPoint& to) const;
    // Fits the rectangle to the end points, or empties it without them.
    void follow();

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void attached(TavStage*) override { follow(); }
    int followsOthers() const override { return 1; }
    // An end joins the actor its serial or name finds on the stage now;
    // an end is lost when the actor of its serial has gone, or when it has
    // neither serial nor name, as the end of a file's link whose actor
    // had gone when the file was written.
    int joins(const TavActor* actor) const override;
    int lostAnEnd() const override;
    void otherMoved(const Tav2dActor* actor) override;
    int overhang() const override;
    void joinCopies(const std::map<unsigned long, unsigned long>& copies) override;
    void joinFileActors(const std::vector<TavActor*>& actors) override;

protected:
    // The line and its head, moved by the offset in pixels, in the look's
    // palette given: in its colour when own is 0, else in the make-up's.
    void drawLink(ZamPort* port, const ZamTransformer* t, const ZamPalette* look, int own,
                  int dx, int dy) const;

private:
    // An actor by its serial, or, for a serial of 0, by its name; read
    // from a file, by its number there until the file is read whole.
    struct End
    {
        std::string name;
        unsigned long serial = 0;
        long number = -1;
    };
    const Tav2dActor* actorOf(const End& end) const;
    // How far the line drawn now reaches beyond the box, in pixels.
    int reach() const;
    const char* nameOf(const End& end) const;
    End ends_[2];
    int oriented_;
    // How far the line last drawn reached beyond the box, so that a redraw
    // wipes it all after the make-up narrowed it.
    mutable int drawnReach_ = 0;
    // Set while the link follows, so that links joining each other stop.
    bool following_ = false;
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
