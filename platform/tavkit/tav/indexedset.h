// TavIndexedSet: a 2D actor that owns other 2D actors and finds them by
// place through a quadtree of their boxes.  A program that draws many
// still actors (a map under moving ones) keeps them here, off the stage,
// and draws only those that meet the damaged area, or all of them into a
// bitmap once.  Saved as its own record followed by its actors' records.
#ifndef TAV_INDEXEDSET_H
#define TAV_INDEXEDSET_H

#include <tav/actor2d.h>

#include <memory>
#include <vector>

class TavIndexedSet : public Tav2dActor
{
public:
    // The integer and the make-up are kept for callers that pass them.
    TavIndexedSet(TavDirector* director, int, TavMakeUp* makeUp);
    explicit TavIndexedSet(TavIStream& in);
    // A copy holds copies of the actors.
    TavIndexedSet(const TavIndexedSet& other);
    // Deletes the actors.
    ~TavIndexedSet() override;

    TavActor* copy() const override { return new TavIndexedSet(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavIndexedSet(in); }

    // The set takes the actor, which must stand on no stage; actors that
    // are not 2D are refused (0) and stay the caller's.
    int add(TavActor* actor);
    unsigned cardinal() const { return unsigned(actors_.size()); }
    Tav2dActor* actor(unsigned i) const { return actors_[i]; }
    // The actors whose boxes meet the rectangle, in the order they came.
    std::vector<Tav2dActor*> meeting(const Tav2dRect& area) const;

    // Draws the actors that meet the clip (all of them without one), in
    // the order they came, placed by the transformer.
    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

private:
    struct Node;
    void index(unsigned i);
    std::vector<Tav2dActor*> actors_;
    std::unique_ptr<Node> root_;
};

#endif
