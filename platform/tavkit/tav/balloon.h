// Balloons: a few lines of help, and an icon, that a 3D actor shows beside
// the pointer while the pointer rests on it.  A TavBalloon is attached to
// an actor (the actor does not own it), which takes its text and icon as
// its balloon's; a TavBalloonHelp installed on a theater as an accelerator
// follows the pointer over the theater's scenes and shows the balloon of
// the actor under it (TavActor::setBalloonData), in a small window of its
// own above the others, until the pointer leaves that actor.
#ifndef TAV_BALLOON_H
#define TAV_BALLOON_H

#include <tav/actor.h>

#include <string>

class TavBitmap;

class TavBalloon
{
public:
    // The text's lines are split at '\n'.  The icon (null for none) is
    // locked while the balloon holds it.  position and value are kept for
    // the files of the programs that give them.
    TavBalloon(const char* text, TavBitmap* icon, int position, int value);
    ~TavBalloon();
    TavBalloon(const TavBalloon&) = delete;
    TavBalloon& operator=(const TavBalloon&) = delete;

    const char* getText() const { return text_.c_str(); }
    TavBitmap* getIcon() const { return icon_; }
    int position() const { return position_; }
    int value() const { return value_; }

    // The actor's balloon, null when it has none.
    static void attach(TavActor* actor, TavBalloon* balloon);
    static TavBalloon* of(const TavActor* actor);

private:
    std::string text_;
    TavBitmap* icon_;
    int position_, value_;
};

class TavBalloonHelp : public TavAccelerator
{
public:
    TavBalloonHelp();
    // Takes the balloon's window down.
    ~TavBalloonHelp() override;

    // Pointer moves and leaving the scene's window.
    int match(const TavEvent& event) const override;
    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;

    // The balloon attached to the actor whose balloon shows, null when
    // none shows or the actor has none attached.
    const TavBalloon* shown() const { return shown_; }
    // The actor whose balloon shows, or null.
    const TavActor* shownActor() const { return shownActor_; }
    // Its window, 0 when none is shown.
    Window xWindow() const { return window_; }
    void hide();

private:
    void show(TavScene* scene, TavActor* actor, const TavEvent& event);

    const TavBalloon* shown_ = nullptr;
    const TavActor* shownActor_ = nullptr;
    Display* display_ = nullptr;
    Window window_ = 0;
    unsigned long picture_ = 0;
    unsigned long paper_ = 0;
};

#endif
