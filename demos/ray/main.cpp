// tavray: a click of the left button on the model reports what it hit;
// the menus switch the camera and the drawing style.  A panel without its
// scene ends the program at once.
#include "demos/ray/raywindow.h"

int main(int argc, char** argv)
{
    auto* director = new TavDirector("Picking", nullptr, argc, argv);
    // The director has said why it has no display.
    if (!director->isValid())
        return 1;
    auto* window = new RayWindow(director);
    if (!window->isValid()) {
        delete window;
        delete director;
        return 0;
    }
    window->show();
    TavPlay();
}
