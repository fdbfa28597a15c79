// The keyboard and mouse shortcuts of the editing buffers.  Each class is
// one toolkit accelerator carrying one action; the buffer creates them in
// its install operations and hands them to its stage or theater, which
// keeps them.  Key codes are the toolkit's: control characters for the
// Ctrl+letter keys, 127 for Delete, 550 to 553 for the arrows; buttons are
// 1 left, 2 middle, 4 right.
#ifndef EDITOR_BUFFERS_ACCELERATORS_H
#define EDITOR_BUFFERS_ACCELERATORS_H

#include <tav/actor.h>

class EdtBuffer;
class TavPopupMenu;
class TavTrackBallProducer;

// Directions of the pan and look-at shortcuts.
enum EdtDirection : unsigned long {
    EdtLeft = 1,
    EdtRight = 2,
    EdtTop = 4,
    EdtBottom = 8,
    EdtFront = 128,
    EdtBack = 256
};

// The arrow key of a direction (0 for front, back and anything else), and
// the digit key "1" to "6" of a look-at direction ("1" for front and
// anything unknown).
unsigned short DirectionToArrowKey(unsigned long direction);
unsigned short DirectionToDigitKey(unsigned long direction);
// Selects the actor when it is not selected; what select-all applies.
void SelectIfUnselected(TavActor* actor, void* data);

// One layer up (up 1) or down for the first selected actor.
class EdtPushPopAccelerator : public TavAccelerator
{
public:
    EdtPushPopAccelerator(unsigned short key, EdtBuffer* buffer, unsigned long up);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
    unsigned long up_;
};

// Zooms a stage about its visible centre, or a scene's camera, by the
// factor.
class EdtZoomAccelerator : public TavAccelerator
{
public:
    EdtZoomAccelerator(unsigned short key, float factor, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    float factor_;
    EdtBuffer* buffer_;
};

// Pans by a divisor's share of the view towards the direction.
class EdtTranslateAccelerator : public TavAccelerator
{
public:
    EdtTranslateAccelerator(unsigned long direction, float divisor, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    unsigned long direction_;
    float divisor_;
    EdtBuffer* buffer_;
};

// Takes a stage's transformation away, or resets the scene's camera.
class EdtIdentityAccelerator : public TavAccelerator
{
public:
    EdtIdentityAccelerator(unsigned short key, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
};

// Copies the selected actors: on a stage 10 pixels right of and below
// them, on a theater in place; the copies end up selected, and a link
// copied with its ends joins their copies.  A view port's copy shows its
// world.
class EdtDuplicateAccelerator : public TavAccelerator
{
public:
    EdtDuplicateAccelerator(unsigned short key, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
};

// Frames the contents: a stage's transformation, or the scene's camera.
class EdtFitTransformerAccelerator : public TavAccelerator
{
public:
    EdtFitTransformerAccelerator(unsigned short key, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
};

// Turns a stage's drawing a quarter turn about its visible centre.
class EdtRotateAccelerator : public TavAccelerator
{
public:
    explicit EdtRotateAccelerator(unsigned short key);
    void input2d(TavStage* stage, const TavEvent& event) override;
};

// Selects every actor of the view (select 1), or none.
class EdtSelectAccelerator : public TavAccelerator
{
public:
    EdtSelectAccelerator(unsigned short key, unsigned long select);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    unsigned long select_;
};

// Deletes the selected actors.
class EdtDeleteAccelerator : public TavAccelerator
{
public:
    EdtDeleteAccelerator(unsigned short key, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
};

// Cut, copy and paste through the toolkit's clipboard; view ports take
// their worlds along.
class EdtCutAccelerator : public TavAccelerator
{
public:
    EdtCutAccelerator(unsigned short key, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
};

class EdtCopyAccelerator : public TavAccelerator
{
public:
    EdtCopyAccelerator(unsigned short key, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
};

class EdtPasteAccelerator : public TavAccelerator
{
public:
    EdtPasteAccelerator(unsigned short key, EdtBuffer* buffer);
    void input2d(TavStage* stage, const TavEvent& event) override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
};

// Shows the scene from one of six sides.
class EdtLooakAtAccelerator : public TavAccelerator
{
public:
    EdtLooakAtAccelerator(EdtBuffer* buffer, unsigned long direction);
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    EdtBuffer* buffer_;
    unsigned long direction_;
};

// Switches the track-ball selection of the selected actors.
class EdtTrackBallAccelerator : public TavAccelerator
{
public:
    explicit EdtTrackBallAccelerator(unsigned short key);
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;
};

// The right button turns the scene with a track ball of its own, whatever
// producer the buffer has installed and whatever modifiers are held.
class EdtTrackBallProducerAccelerator : public TavAccelerator
{
public:
    // Takes the producer over.
    EdtTrackBallProducerAccelerator(TavTrackBallProducer* producer, unsigned short button);
    ~EdtTrackBallProducerAccelerator() override;
    EdtTrackBallProducerAccelerator(const EdtTrackBallProducerAccelerator&) = delete;
    EdtTrackBallProducerAccelerator& operator=(const EdtTrackBallProducerAccelerator&) = delete;
    int match(const TavEvent& event) const override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

private:
    TavTrackBallProducer* producer_;
    unsigned short button_;
};

// Switches the scene's double buffering.
class EdtUseDoubleBufferingAccelerator : public TavAccelerator
{
public:
    explicit EdtUseDoubleBufferingAccelerator(unsigned short key);
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;
};

// The key 'k' restarts the scene's performance meter.
class MyAccelerator : public TavAccelerator
{
public:
    MyAccelerator();
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;
};

#endif
