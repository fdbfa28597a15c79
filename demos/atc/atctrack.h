// AtcTrack: a radar track that flies a fixed route round its origin and
// draws itself: a triangle at its position, its trail as shrinking
// circles, its speed vector, a leader line turning round it and a label
// of the call sign over lines of random characters that scroll each step.
// It draws with fourteen make-ups: 0 for the figure, 1 to 3 for the
// chunks of a many-coloured label, and one of 1 to 13 for the call sign.
#ifndef DEMOS_ATC_ATCTRACK_H
#define DEMOS_ATC_ATCTRACK_H

#include "demos/atc/track.h"

class AtcTrackCommonData;
class TavCanvas;
class TavColor;

// Where the label stands: right of the leader's end (1) or left of it.
enum labelMargin { atcLabelLeft = 0, atcLabelRight = 1 };

class AtcTrack : public Track
{
public:
    enum { makeUpCount = 14 };

    // The route and the label's characters come from the common data,
    // which the track does not own.  Without a font, labels are measured
    // in the director's default font.  Draws on rand() in a fixed order,
    // so that unseeded runs give the same traffic.
    AtcTrack(TavDirector* director, const char* name, unsigned columns, unsigned lines,
             unsigned chunk, AtcTrackCommonData* common, TavRasterFont* font);
    // A whole track of its own, on the same route and shared data.
    AtcTrack(const AtcTrack& other);
    // A track read from a panel: named after the actor, unlabelled, at the
    // origin; it draws and goes like any other.
    explicit AtcTrack(TavIStream& in);
    ~AtcTrack() override;

    TavActor* copy() const override { return new AtcTrack(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new AtcTrack(in); }

    // One step along the route; batch 1 draws the change at once.  0 when
    // the track does not move.
    int updateTrack(unsigned long batch);

    // Make-ups, index 0 to 13; a bad index is reported and changes
    // nothing (null from getTrackMakeUp).
    void setTrackMakeUp(unsigned i, TavMakeUp* makeUp);
    void setTrackColor(unsigned i, TavColor* color);
    void setTrackFont(unsigned i, TavRasterFont* font);
    TavMakeUp* getTrackMakeUp(unsigned i) const;
    // Passed to all fourteen make-ups: in xor, drawing a track twice
    // leaves the map as it was.
    void setMode(TavDrawMode mode) override;
    void setOverwrite(unsigned long overwrite) override;

    // Switches; a change is drawn.
    // A font name the server lacks changes nothing.
    void setLabelFont(const char* name);
    void labelMonoColor(unsigned long on);
    void rotateLabel(unsigned long on);
    void moveTrack(unsigned long on);
    void setSpeedRatio(float ratio);
    void setLabelMargin(labelMargin margin);

    void rotateOrientation();
    void computeLabelSize(TavRasterFont* font);
    virtual void randomLabel();
    virtual void drawLabel(TavCanvas* canvas, const Tav2dPoint& anchor) const;
    // Draws with every point placed by the transformer (the stage's when
    // drawn on it); sizes stay in pixels.
    virtual void draw2d(TavCanvas* canvas, const ZamTransformer* t) const;
    // The pixels draw2d covers, the label included when shown.
    virtual Tav2dRect bbox2d(const ZamTransformer* t) const;
    using Tav2dActor::bbox2d;
    using Tav2dActor::draw2d;
    void draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

    // State.
    const char* name() const { return name_.c_str(); }
    unsigned orientation() const { return orientation_; }
    labelMargin margin() const { return margin_; }
    unsigned routeStep() const { return step_; }
    const Tav2dPoint& routeOrigin() const { return origin_; }
    unsigned labelOffset() const { return labelOffset_; }
    int labelWidth() const { return labelWidth_; }
    int labelHeight() const { return labelHeight_; }
    int lineHeight() const { return lineHeight_; }
    int characterWidth() const { return characterWidth_; }
    unsigned labelMakeUpIndex() const { return labelMakeUp_; }
    int monoColor() const { return monoColor_; }
    int rotating() const { return rotateLabel_; }
    int moving() const { return move_; }
    float speedRatio() const { return speedRatio_; }
    unsigned columns() const { return columns_; }
    unsigned lines() const { return lines_; }
    unsigned chunk() const { return chunk_; }

protected:
    Tav2dRect pixelBox(const ZamTransformer* t) const override;

private:
    void makeMakeUps();
    void release(unsigned i);
    void setFlag(int& field, unsigned long on);

    std::string name_;
    int rotateLabel_ = 1;
    int move_ = 1;
    unsigned orientation_ = 0;
    labelMargin margin_ = atcLabelRight;
    unsigned columns_ = 10, lines_ = 3, chunk_ = 5;
    AtcTrackCommonData* common_ = nullptr;
    float speedRatio_ = 2.5f;
    TavMakeUp* makeUps_[makeUpCount] = {};
    int characterWidth_ = 0, lineHeight_ = 0, labelWidth_ = 0, labelHeight_ = 0;
    int monoColor_ = 0;
    unsigned labelMakeUp_ = 1;
    Tav2dPoint origin_;
    unsigned step_ = 0;
    unsigned labelOffset_ = 0;
    Tav2dPoint route_[200];
};

// Registers "Track" and "AtcTrack" for reading panels; once.
void atcRegisterTrackClasses();

#endif
