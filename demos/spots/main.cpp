// tavspots: three coloured spot lights swing over a floor while the view
// turns; closing the window ends the program.
#include "demos/spots/spotswindow.h"

int main(int argc, char** argv)
{
    auto* director = new TavDirector("TavSpots", nullptr, argc, argv);
    // The director has said why it has no display.
    if (!director->isValid())
        return 1;
    SpotsWindow window(director);
    window.show();
    TavPlay();
}
