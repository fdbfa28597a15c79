// TavEventPlayer: records the input of the director's stage windows, saves
// the recording to an event file, loads one back and replays it on the
// windows of the same names.  It is the GUI toolkit's event player under a
// 3D-toolkit face: the event file is that toolkit's, so recordings made by
// programs of either toolkit replay in the other.
//
// Only windows of the GUI toolkit (stages, dialogs) are recorded and
// replayed; a window is known by its name, so with several stages open the
// replay reaches the first of that name.
#ifndef TAV_EVENTPLAYER_H
#define TAV_EVENTPLAYER_H

#include <memory>

class TavDirector;

class TavEventPlayer
{
public:
    TavEventPlayer();
    // Stops recording and replaying with this player.
    ~TavEventPlayer();
    TavEventPlayer(const TavEventPlayer&) = delete;
    TavEventPlayer& operator=(const TavEventPlayer&) = delete;

    // Forgets the recording and records from now on: the player becomes
    // the current one (as TavCurrentEventPlayer(player) does).
    void start();
    // Ends the recording or the replay of this player.
    void stop();
    // Replays the recording on the director's windows, serving the
    // display between events: each waits the pause that preceded it, delay
    // microseconds per recorded millisecond (1000 is the recorded pace, 0
    // or less does not wait), at most one second of it.
    void play(TavDirector* director, int delay);
    int isPlaying() const;
    // The recorded events.
    unsigned long count() const;

    // The event file.  save writes the recording beside the file and then
    // puts it in the file's place, so that a failure keeps the old file;
    // load finds the file through the director's path, else as named, and
    // keeps the recording when the file is missing or not an event file.
    // Both answer 1 on success, 0 with a message on failure.
    int save(const char* fileName) const;
    int load(TavDirector* director, const char* fileName);

private:
    friend TavEventPlayer* TavCurrentEventPlayer();
    friend TavEventPlayer* TavCurrentEventPlayer(TavEventPlayer* player);
    class Recorder;
    std::unique_ptr<Recorder> recorder_;
};

// The player recording or replaying now; null when none.
TavEventPlayer* TavCurrentEventPlayer();
// Makes the player the one that records (null: none records) and answers
// it.
TavEventPlayer* TavCurrentEventPlayer(TavEventPlayer* player);

#endif
