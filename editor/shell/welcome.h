// The welcome window "Welcome aboard !": a lit scene read from
// "movie.tav" in the view port of the panel "mscene.tav", where a movie of
// twelve images plays on the television's "screen" while the lamps of
// layers 1 and 2 blink in turn.  With the movie's first frame the buttons
// appear: "enter" opens the editor, "toons" opens it with the cartoon, and
// the toggle "gs" asks for the getting-started window beside it.
//
// The editor's showLogo builds the window and arms _EdtCreateWelcome,
// which builds the frame list once and hands it to the movie timer;
// createEditor takes the window down.
#ifndef EDITOR_SHELL_WELCOME_H
#define EDITOR_SHELL_WELCOME_H

#include <tav/actor.h>
#include <tav/director.h>

#include <vector>

class EdtEditor;
class TavMakeUp;
class TavScene;
class TavStage;
class TavTheater;

// The editor opens once, from whichever button is pressed first.
class EdtLogoEnter : public TavCallback
{
public:
    explicit EdtLogoEnter(EdtEditor* editor) : editor_(editor) {}
    void activate(TavActor*) override;

private:
    EdtEditor* editor_;
};

class EdtLogoLoadToons : public TavCallback
{
public:
    explicit EdtLogoLoadToons(EdtEditor* editor) : editor_(editor) {}
    void activate(TavActor*) override;

private:
    EdtEditor* editor_;
};

// Runs once, a moment after the window shows: makes the movie's frames
// and the movie timer.
class _EdtCreateWelcome : public TavTimer
{
public:
    _EdtCreateWelcome(EdtEditor* editor, TavStage* stage, TavTheater* theater, TavScene* scene);
    void activate() override;

private:
    EdtEditor* editor_;
    TavStage* stage_;
    TavTheater* theater_;
    TavScene* scene_;
};

// Every 40 ms: the next frame on the screen, and the lamps swapped.
class _EdtMovieFrame : public TavTimer
{
public:
    // Takes the frames' references.
    _EdtMovieFrame(EdtEditor* editor, TavTheater* theater, TavActor* screen, TavScene* scene,
                   TavStage* stage, const std::vector<TavMakeUp*>& frames);
    // Lets go of the frames' references.
    ~_EdtMovieFrame() override;
    void activate() override;

    const std::vector<TavMakeUp*>& frames() const { return frames_; }

private:
    TavTheater* theater_;
    TavScene* scene_;
    std::vector<TavMakeUp*> frames_;
    size_t index_ = 0;
    TavActor* screen_;
    TavActor* enter_;
    TavActor* toons_;
    TavActor* gs_;
    // The buttons show with the first frame.
    bool buttonsShown_ = false;
};

#endif
