// Track: a 2D actor of a stage that marks a moving object: its position,
// a trail of its six last positions, the end of its speed vector and a
// label, with switches for what is shown.  It moves by whole map units;
// its box on the stage follows what it draws, so that the stage finds it
// under the pointer and redraws it where it was and where it is.
//
// The label is either a copy the track owns or a view into text that
// someone else keeps (a scrolling window over shared characters); either
// way it has a length of its own and is never read as a C string.
#ifndef DEMOS_ATC_TRACK_H
#define DEMOS_ATC_TRACK_H

#include <tav/actor2d.h>

#include <string>

class TavRasterFont;
class ZamTransformer;

class Track : public Tav2dActor
{
public:
    enum { trailLength = 6 };

    Track(TavDirector* director, const Tav2dPoint& position, const char* label,
          TavMakeUp* makeUp);
    Track(const Track& other);
    // The 2D actor's record; the track stands at the origin, unlabelled.
    explicit Track(TavIStream& in);
    ~Track() override;

    TavActor* copy() const override { return new Track(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Track(in); }

    // Copies the label; every point becomes the position; the trail, the
    // speed and the label are shown, the bounding box is not.
    void init(const Tav2dPoint& position, const char* label);

    // Place.  newPosition shifts the trail towards its start (entry 5 the
    // newest); the speed end runs as far again as the last move.
    void newPosition(const Tav2dPoint& p);
    void translatePosition(const Tav2dPoint& delta) { newPosition(position_ + delta); }
    // Maps every point through the transformer.
    using Tav2dActor::apply2d;
    void apply2d(const ZamTransformer& t);
    const Tav2dPoint& position() const { return position_; }
    const Tav2dPoint& previous(unsigned i) const { return previous_[i % trailLength]; }
    const Tav2dPoint& speedEnd() const { return speedEnd_; }

    // Switches: a change is drawn, an equal value does nothing.
    void showLastPositions(unsigned long on) { setSwitch(showLastPositions_, on); }
    void showSpeed(unsigned long on) { setSwitch(showSpeed_, on); }
    void showLabel(unsigned long on) { setSwitch(showLabel_, on); }
    void drawBoundingBox(unsigned long on) { setSwitch(boundingBox_, on); }
    int lastPositionsShown() const { return showLastPositions_; }
    int speedShown() const { return showSpeed_; }
    int labelShown() const { return showLabel_; }
    int boundingBoxDrawn() const { return boundingBox_; }

    // Label: its text, which may be null, and its length.
    const char* label() const { return label_; }
    unsigned labelLength() const { return labelLength_; }
    // The pixel widths of the label's three thirds in the make-up's font.
    int partWidth(unsigned i) const { return partWidths_[i % 3]; }
    // The actor's font changes the part widths too.
    void setFont(TavRasterFont* font);

    // The raster font the track measures and draws with: its make-up's,
    // else the director's default.
    TavRasterFont* measuringFont() const;
    // Fits the track's box on its stage to what it draws, after a move or
    // a change of the stage's transformer.
    void updatePlace();

protected:
    // Shows the text without copying it; the owned copy, if any, goes.
    void viewLabel(const char* text, unsigned length);
    void computePartWidths();
    // A drawing batch on the track's stage, which closes by asking for a
    // redraw of the track's box, old and new.
    void openBatch();
    void closeBatch();
    // The track's box on the stage, in map units: its drawing's pixels
    // mapped back through the stage's transformer.
    virtual Tav2dRect pixelBox(const ZamTransformer* t) const;
    // Asks the stage to redraw the track's pixels.
    void redrawPixels() const;
    // The transformer from map units to the stage window's pixels, or null.
    const ZamTransformer* stageTransformer() const;

    Tav2dPoint position_;
    Tav2dPoint previous_[trailLength];
    Tav2dPoint speedEnd_;
    int showLastPositions_ = 1;
    int showSpeed_ = 1;
    int showLabel_ = 1;
    int boundingBox_ = 0;

private:
    void setSwitch(int& field, unsigned long on);
    std::string owned_;
    const char* label_ = nullptr;
    unsigned labelLength_ = 0;
    short partWidths_[3] = {0, 0, 0};
    int batches_ = 0;
};

// The stage-coordinate point of a track point, and the window pixel it
// shows on.
Tav2dPoint trackPixel(const Tav2dPoint& p, const ZamTransformer* t);

#endif
