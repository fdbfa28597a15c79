// TavFrame: a sunken border on a stage around a stage of its own, the
// inner view, whose window lies inside the outer stage's.  Programs use
// the inner stage as a drawing area: it has its own actors, producer,
// hooks and background, and its coordinates start at its top left corner.
// The panel file keeps the frame, its border, its background's name, the
// name of the file its contents come from and its three switches below;
// the inner stage's actors are the program's, which reads that file into
// it when it wants it shown.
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

    // The inner stage: made when the frame is first put on a stage, kept
    // with its actors while the frame is off a stage (out of sight) and
    // deleted with the frame.  Null until the frame was on a stage.
    TavStage* getView() const { return inner_; }
    int thickness() const { return thickness_; }
    // The inner stage's background; its name is what is saved.
    void setBackground(TavColor* color);
    // Where the inner stage lies in the outer one.
    Tav2dRect innerRect() const;

    // The panel file of the contents; null for none.
    void file(const char* name);
    const char* getFile() const { return file_.empty() ? nullptr : file_.c_str(); }
    // The inner stage shows while the frame does, unless hidden here.
    void show();
    void hide();
    int isInteriorVisible() const { return interior_; }
    // A plain outline in place of the sunken border.
    void outlined(int on);
    int isOutlined() const { return outlined_; }
    // The inner stage draws through an off-screen buffer.
    void doubleBuffer(int on);
    int isDoubleBuffered() const { return doubleBuffer_; }

    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void attached(TavStage* stage) override;
    void detached() override;
    void moved() override;
    // The inner stage shows while the frame does.
    void shown(int on) override;

private:
    int thickness_;
    std::string background_;
    std::string file_;
    int interior_ = 1;
    int outlined_ = 0;
    int doubleBuffer_ = 0;
    TavStage* inner_ = nullptr;
};

#endif
