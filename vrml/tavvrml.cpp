// tavvrml: the VRML 1.0 viewer.  It takes no options of its own; the
// toolkit reads its standard ones (-display) from the command line.
#include <vrml/vrmlview.h>

#include <tav/director.h>
#include <tav/tavinit.h>

int main(int argc, char** argv)
{
    auto* director = new TavDirector("VRML reader", nullptr, argc, argv);
    if (!director->isValid())
        return 1;
    new VrmlView(director);
    TavPlay();
}
