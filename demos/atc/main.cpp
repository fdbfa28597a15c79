// atc: an air-traffic-control radar.  The map window shows thirty tracks
// flying over a still map, the 3D view the aircraft of the tracks clicked
// on the map, and the info window toggles what is shown.  Closing any
// window ends the program.
#include "demos/atc/atcprogram.h"

#include <tav/director.h>

int main(int argc, char** argv)
{
    auto* director = new TavDirector("Atc", "", argc, argv);
    // The director has said why it has no display.
    if (!director->isValid())
        return 1;
    // The program ends through the toolkit's exit, never deleting it.
    auto* program = new AtcProgram(director);
    program->start();
    TavPlay();
}
