// The bridge between the GUI toolkit and the 3D toolkit: both share one X
// connection and one event loop.  The viewers build their panels with the
// GUI toolkit, hand the connection to a TavDirector and run TavZamPlay.
//
// Every event goes to the GUI toolkit first, then to the 3D toolkit, then the
// 3D toolkit's due timers and idle work run.  While the 3D toolkit has a timer
// armed or work pending (a spinning track ball), the loop also wakes for it
// without waiting for input, so an animation never stalls for want of events.
#ifndef BRIDGE_BRIDGE_H
#define BRIDGE_BRIDGE_H

class TavDirector;
class ZamAbstractView;
class ZamDisplay;

// The joint event loop; never returns.  The program ends from a callback.
[[noreturn]] void TavZamPlay();

// The first director, in creation order, on the display's X connection;
// null when there is none.
TavDirector* TavDirectorFromDisplay(ZamDisplay* display);
// Always null: a director keeps its own display to itself.
ZamDisplay* TavDisplayFromDirector(TavDirector* director);

// Makes a top-level view exactly width by height for the window manager and
// transient for the owner view, which must not be null.
void FixedSizeAndTransient(ZamAbstractView* view, unsigned width, unsigned height,
                           ZamAbstractView* owner);

#endif
