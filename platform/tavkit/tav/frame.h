// TavFrame: a sunken border on a stage around a stage of its own, the
// inner view, whose window lies inside the outer stage's.  Programs use
// the inner stage as a drawing area: it has its own actors, producer,
// hooks and background, and its coordinates start at its top left corner.
// The panel file keeps the frame, its border and its background's name;
// the inner stage's actors are the program's.
#ifndef TAV_FRAME_H
#define TAV_FRAME_H

#include <tav/actor2d.h>

#include <string>

class TavColor;

class TavFrame : public Tav2dActor
{
public:
    TavFrame(TavDirector* director, const Tav2dRect& rect, int thickness);
    explicit TavFrame(TavIStream& in);
    // A copy has an inner stage of its own, empty.
    TavFrame(const TavFrame& other);
    ~TavFrame() override;
    TavActor* copy() const override { return new TavFrame(*this); }
    TavClassInfo* classInfo() const override;
    void write(TavOStream& out) const override;
    static TavActor* read(TavIStream& in) { return new TavFrame(in); }

    // The inner stage: made when the frame is put on a stage, deleted with
    // its actors when it is taken off.  Null off a stage.
    TavStage* getView() const { return inner_; }
    int thickness() const { return thickness_; }
    // The inner stage's background; its name is what is saved.
    void setBackground(TavColor* color);
    // Where the inner stage lies in the outer one.
    Tav2dRect innerRect() const;

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void attached(TavStage* stage) override;
    void detached() override;
    void moved() override;
    // The inner stage shows while the frame does.
    void shown(int on) override;

private:
    int thickness_;
    std::string background_;
    TavStage* inner_ = nullptr;
};

#endif
