// The part a room above the core plays in every director.  The core's
// director knows nothing of scenes, theaters or stages; a room that makes
// such things on a director holds one static DirectorRoom, which joins
// when the library loads, and through it frees what it made when the
// director goes, does its deferred work with the director's, and handles
// the events of its own windows first.
#ifndef TAVKIT_DIRECTORROOM_H
#define TAVKIT_DIRECTORROOM_H

#include <tav/types.h>

#include <vector>

class TavDirector;

namespace tavkit {

class DirectorRoom
{
public:
    // Joins the rooms every director consults, for the life of the process.
    DirectorRoom();

    // The director is going: free what the room made on it, before the
    // director's own colours, make-ups and rendering context go.
    virtual void release(TavDirector*) {}
    // Deferred work; 1 while some remains.
    virtual int idle(TavDirector*) { return 0; }
    // 1 when the event was the room's to handle, and it handled it.
    virtual int dispatch(TavDirector*, XEvent*) { return 0; }

    // Every room that joined, in the order they joined.
    static const std::vector<DirectorRoom*>& all();

protected:
    // Rooms are static objects; the list never lets them go.
    ~DirectorRoom() = default;
};

} // namespace tavkit

#endif
