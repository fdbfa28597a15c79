// The clipboards, kept by the 3D room for each director and its kind of
// actors, and freed when the director goes.
#include "scene3d/clipboard.h"

#include "core/directorroom.h"

#include <map>

namespace tavkit {

namespace {

class ClipboardRoom : public DirectorRoom
{
public:
    void release(TavDirector* director) override
    {
        boards.erase({director, 0});
        boards.erase({director, 1});
    }
    std::map<std::pair<TavDirector*, int>, Clipboard> boards;
};

ClipboardRoom clipboardRoom;

} // namespace

Clipboard& Clipboard::of(TavDirector* director, int planar)
{
    return clipboardRoom.boards[{director, planar ? 1 : 0}];
}

void Clipboard::keep(const std::vector<TavActor*>& actors)
{
    if (actors.empty())
        return;
    actors_.clear();
    for (TavActor* a : actors)
        if (TavActor* copy = a->copy())
            actors_.emplace_back(copy, a->layer());
}

std::vector<std::pair<TavActor*, int>> Clipboard::copies() const
{
    std::vector<std::pair<TavActor*, int>> all;
    for (const auto& kept : actors_)
        if (TavActor* copy = kept.first->copy())
            all.emplace_back(copy, kept.second);
    return all;
}

} // namespace tavkit
