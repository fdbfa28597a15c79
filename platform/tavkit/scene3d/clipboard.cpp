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

namespace {

using Layered = std::vector<std::pair<TavActor*, int>>;

// Copies of the actors with their layers, those that joined actors copied
// with them joining the copies.
Layered copiesOf(const Layered& actors)
{
    Layered all;
    std::map<unsigned long, unsigned long> serials;
    for (const auto& a : actors)
        if (TavActor* copy = a.first->copy()) {
            all.emplace_back(copy, a.second);
            serials.emplace(a.first->serial(), copy->serial());
        }
    for (const auto& copy : all)
        copy.first->joinCopies(serials);
    return all;
}

} // namespace

void Clipboard::keep(const std::vector<TavActor*>& actors)
{
    if (actors.empty())
        return;
    Layered layered;
    for (TavActor* a : actors)
        layered.emplace_back(a, a->layer());
    actors_.clear();
    for (const auto& copy : copiesOf(layered))
        actors_.emplace_back(copy.first, copy.second);
}

std::vector<std::pair<TavActor*, int>> Clipboard::copies() const
{
    Layered kept;
    for (const auto& a : actors_)
        kept.emplace_back(a.first.get(), a.second);
    return copiesOf(kept);
}

std::vector<const TavActor*> Clipboard::placing(const Layered& copies)
{
    std::vector<const TavActor*> others, links;
    for (const auto& copy : copies)
        (copy.first->followsOthers() ? links : others).push_back(copy.first);
    return others.empty() ? links : others;
}

} // namespace tavkit
