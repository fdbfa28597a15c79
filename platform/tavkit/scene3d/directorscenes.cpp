// The scenes and theaters of a director: the 3D room's part in every
// director.  A director going deletes its theaters, then its scenes; its
// deferred work runs its theaters' producers; and the events of a scene's
// window go to that scene, while a scene follows the resizing of the
// window it sits in.
#include "core/directorroom.h"

#include <tav/director.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <X11/Xlib.h>

TavTopScene* TavDirector::sceneOfWindow(Window window) const
{
    for (TavScene* s : scenes_)
        if (auto* top = dynamic_cast<TavTopScene*>(s); top && top->window() == window)
            return top;
    return nullptr;
}

namespace {

class SceneRoom : public tavkit::DirectorRoom
{
public:
    void release(TavDirector* director) override
    {
        while (!director->theaters().empty())
            delete director->theaters().back();
        while (!director->scenes().empty())
            delete director->scenes().back();
    }

    int idle(TavDirector* director) override
    {
        // By index: a producer's work may change the list.
        int busy = 0;
        for (std::size_t i = 0; i < director->theaters().size(); i++)
            busy |= director->theaters()[i]->idle();
        return busy;
    }

    int dispatch(TavDirector* director, XEvent* event) override
    {
        if (TavTopScene* scene = director->sceneOfWindow(event->xany.window)) {
            scene->handle(event);
            return 1;
        }
        if (event->type == ConfigureNotify)
            for (TavScene* s : director->scenes())
                if (auto* top = dynamic_cast<TavTopScene*>(s);
                    top && top->parent() == event->xconfigure.window)
                    top->parentResized(event->xconfigure.width, event->xconfigure.height);
        return 0;
    }
};

SceneRoom sceneRoom;

} // namespace
