// tavrevo: draw a profile, see the surface it sweeps about a vertical
// axis.  Ends with status 0 through "quit", the window's close, or a
// panel that lacks its scene or frame.
#include "demos/revo/revo.h"

int main(int argc, char** argv)
{
    auto* director = new TavDirector("Revolution ", nullptr, argc, argv);
    // The director has said why it has no display.
    if (!director->isValid())
        return 1;
    RevoHandler* handler = revoMake(director);
    if (!handler) {
        delete director;
        return 0;
    }
    handler->stage->show();
    TavPlay();
}
