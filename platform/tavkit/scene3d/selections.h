// What stages and theaters answer about their selected actors, from the
// list of actors each keeps in drawing order.
#ifndef TAVKIT_SELECTIONS_H
#define TAVKIT_SELECTIONS_H

#include <tav/actor.h>

#include <algorithm>
#include <vector>

namespace tavkit {

// The selected actor of that rank in the list, or null.
inline TavActor* nthSelected(const std::vector<TavActor*>& actors, unsigned n)
{
    for (TavActor* a : actors)
        if (a->isSelected() && n-- == 0)
            return a;
    return nullptr;
}

// The selected actors in an array of their own, which the caller deletes
// with delete[]; null, with a count of 0, when none is selected.
inline TavActor** selectedArray(const std::vector<TavActor*>& actors, unsigned& count)
{
    std::vector<TavActor*> chosen;
    for (TavActor* a : actors)
        if (a->isSelected())
            chosen.push_back(a);
    count = unsigned(chosen.size());
    if (chosen.empty())
        return nullptr;
    auto** list = new TavActor*[chosen.size()];
    std::copy(chosen.begin(), chosen.end(), list);
    return list;
}

} // namespace tavkit

#endif
