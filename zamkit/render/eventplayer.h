// Recording and replay of the input that reaches the views.  While a player
// is the process-wide recorder, the event loop hands it every input event
// of a sensitive view; the player keeps a copy of each key, button and
// pointer event with the name of its view, saves them to an event file and
// loads them back, and replays them to the views that carry those names,
// with the recorded pauses.  Views are known by name so that a recording
// outlives them and replays in a later run that makes views of the same
// names.
//
// The event file is text in the "C" locale:
//   //ZamEvents
//   //<date and time of writing>
//   <number of event lines>
//   < 3 1520 1 0 214 180 14 22 > "v3"
// one line per event, oldest first: the event's numbers between "<" and
// ">" (type, milliseconds since the first event, then by type the data,
// modifiers, root and window positions, click count), and the view's name
// as a quoted string.
//
// The implementation is split: eventplayer.cpp (recording and replay),
// eventplayerfile.cpp (the event file).
#ifndef ZAMKIT_RENDER_EVENTPLAYER_H
#define ZAMKIT_RENDER_EVENTPLAYER_H

#include <zamkit/render/event.h>

#include <istream>
#include <ostream>

class ZamAbstractView;
class ZamDisplay;
class ZamLink;
class ZamList;
class ZamView;
struct ZamRect;

// View names the event file carries, at most this many characters.
constexpr unsigned long ZamMaxEventViewName = 511;

// One recorded event and the name of its view.
class ZamEventStruct
{
public:
    // The view's own name, valid while the view lives and keeps it.
    ZamEventStruct(ZamView* view, ZamEvent& event);
    // The name as given, not copied.
    ZamEventStruct(const char* name, ZamEvent& event);
    virtual ~ZamEventStruct() = default;

    // The graphic object the event was aimed at, for players that record
    // at gadget level; null here.
    virtual const char* getObjectName() const { return nullptr; }

    const char* name;
    // A copy of the whole event, without its X event.  Loaded from a file,
    // its time counts from the first event of the recording.
    ZamEvent event;
};

// An event recorded at gadget level: besides its view, the named graphic
// it was aimed at and where in that graphic's box, as fractions of the
// box's width and height.  A replay can then aim the event at the graphic
// wherever the graphic has moved since.
class ZamEventGadgetStruct : public ZamEventStruct
{
public:
    // The view's and the graphic's names as given, not copied.
    ZamEventGadgetStruct(const char* viewName, ZamEvent& event, const char* objectName, float fx,
                         float fy);

    const char* getObjectName() const override { return objectName; }

    const char* objectName;
    float fx;
    float fy;
};

class ZamEventPlayer
{
public:
    ZamEventPlayer();
    // Stops recording and replaying with this player.
    virtual ~ZamEventPlayer();
    ZamEventPlayer(const ZamEventPlayer&) = delete;
    ZamEventPlayer& operator=(const ZamEventPlayer&) = delete;

    // The working player (the one replaying) and the recorder; null when
    // none.
    static ZamEventPlayer* getPlayer();
    static ZamEventPlayer* getRecorder();

    // Recording.  A program calls start(), then makes the player the
    // recorder with ZamCurrentEventPlayer.

    // Forgets the recorded events and any replay in progress.
    virtual void start();
    // Keeps a copy of the event when its type is recorded.
    void recordEvent(ZamView* view, ZamEvent& event);
    // 1 for the types recorded and saved: key up and down, button down and
    // up, pointer moved, button dragged, double and multiple click.
    static int isRecorded(int type);
    // Takes the newest event out of the list and hands it to the caller,
    // who deletes it; null when there is none.
    ZamEventStruct* removeLast();
    // The recorded events, oldest first, as ZamEventStruct pointers.
    const ZamList* getEvents() const { return events_; }
    // Puts each distinct view name of the events at the front of the list,
    // unless the list already holds it.
    void addCurrentViewNames(ZamList* names) const;
    // The shared copy of the view's name.
    const char* getViewName(ZamView* view);
    // The string of the list equal to the name, appended as a new copy
    // when there is none.  The player frees the strings of its own list.
    static const char* getCopyName(const char* name, ZamList* list);

    // Replay.  Each event waits the pause that preceded it in the
    // recording, speed microseconds per recorded millisecond (1000 is real
    // time, 0 does not wait) and at most one second of it, then goes to
    // the first view of the display's grab list, or else to the view of
    // its name; events of views that do not exist are skipped.  With warp
    // set, the pointer first moves to the event's place in its view.  The
    // recorder is suspended meanwhile.  Replayed events are the recorded
    // copies and bypass the event loop's filters.

    // Replays the whole recording, serving the display's events between
    // the replayed ones.
    virtual void play(ZamDisplay* display, unsigned long speed, int warp);
    // Makes this the working player, positioned on the first event; for
    // loops that replay one event at a time (modal dialogs).
    void init(ZamDisplay* display, unsigned long speed);
    // Replays the event at the position and moves on; answers 0.
    int playOnce(ZamDisplay* display, int warp);
    // 1 while a replay has events left.
    int isPlaying() const { return position_ != nullptr; }
    // Ends the replay of the working player and brings the recorder back.
    void stop();
    // Hands the event to the view.
    virtual void playOneEvent(ZamAbstractView* view, ZamEvent& event);
    // Dispatches what the display received meanwhile, between the replayed
    // events.  A player on a connection shared with another toolkit serves
    // that toolkit's windows too, whose events the display drops.
    virtual void serve(ZamDisplay* display);
    // Waits the pause before a replayed event, then serves the display.
    // A player whose program runs timers keeps them running meanwhile.
    virtual void pause(ZamDisplay* display, unsigned long microseconds);

    // Gadget-level recording, for players that keep it: the gadget panels
    // report the named graphic an event was aimed at, and ask for the
    // gadget event that goes with the event being replayed.  Here nothing
    // is kept and there is no gadget event.
    virtual void addEventObject(const char* name, ZamEvent* event, const ZamRect& box);
    virtual ZamEventGadgetStruct* getCurrentGadgetEvent();

    // The event file.

    // Writes the recorded events; 1 when the file was written whole.  0
    // without events, or when a view name is longer than
    // ZamMaxEventViewName, the file cannot be opened or the writing fails,
    // each but the first reported through ZamFatalError.
    virtual int save(const char* fileName) const;
    // The file's text: the header, then the recorded events.
    void write(std::ostream& out) const;
    // One event line, its time counted from the time base of the writing.
    virtual void saveEvent(ZamEventStruct* event, std::ostream& out) const;
    // Replaces the events by those of the file, found through the
    // display's search path; 1 when it is an event file, even when it
    // holds fewer events than it announces.
    virtual int load(ZamDisplay* display, const char* fileName);
    // The same from a stream holding the file's text.
    int read(std::istream& in);
    // Reads one event line; 0 when an event was read, 1 when reading must
    // stop: at the end of the text, or with a warning for a line that is
    // not an event line.  A line of an unknown event type is reported
    // with ZamFatalError and skipped.
    virtual int loadEvent(std::istream& in);

protected:
    // The time of the first event, while the events are written.
    unsigned long getTimeBase() const { return timeBase_; }

private:
    unsigned long recordedCount() const;
    void destroyList();
    static void destroyNames(ZamList* names);

    ZamList* events_;
    ZamLink* position_ = nullptr;
    ZamList* copyNames_;
    ZamEventPlayer* savedRecorder_ = nullptr;
    unsigned long lastTime_ = 0;
    unsigned long speed_ = 1000;
    mutable unsigned long timeBase_ = 0;
};

// The recorder; null when none records.
ZamEventPlayer* ZamCurrentEventPlayer();
// Makes the player the recorder (null stops recording) and answers it.
ZamEventPlayer* ZamCurrentEventPlayer(ZamEventPlayer* player);
// The player that is replaying; null when none.
ZamEventPlayer* ZamGetWorkingEventPlayer();
// 1 when a recorder is set.
int ZamRecordingEvents();
// Hands the event of the view to the recorder, when one is set.
void ZamAddEventRecord(ZamView* view, ZamEvent& event);
// Sleeps the given number of microseconds.
void ZamUSleep(unsigned long microseconds);

#endif
