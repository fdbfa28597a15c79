// Both views keep their actors in the order appended, so the actors a
// paste or a read added are the last ones.  A link may join another link:
// each pass finds those that the previous one took along or dropped.
#include "editor/buffers/links.h"

#include <tav/actor.h>
#include <tav/stage.h>
#include <tav/theater.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace {

template <class View>
std::vector<TavActor*> actorsOf(View* view)
{
    unsigned count = 0;
    std::unique_ptr<TavActor*[]> all(view->objects(count));
    return std::vector<TavActor*>(all.get(), all.get() + count);
}

template <class View>
void selectLinks(View* view)
{
    const std::vector<TavActor*> all = actorsOf(view);
    auto joinsSelected = [&](const TavActor* link) {
        return std::any_of(all.begin(), all.end(), [&](const TavActor* end) {
            return end->isSelected() && link->joins(end);
        });
    };
    view->beginDrawing();
    for (bool more = true; more;) {
        more = false;
        for (TavActor* a : all)
            if (!a->isSelected() && joinsSelected(a)) {
                a->setSelected(1);
                more = true;
            }
    }
    view->flushDrawing(1);
}

// A link copied with one end only joins the copy of that end and the
// actor of the other, as a link cut with one end comes back; copied
// without either, it joins none of the copies.
template <class View>
void dropLinks(View* view, unsigned first, bool copied)
{
    view->beginDrawing();
    for (bool more = true; more;) {
        const std::vector<TavActor*> all = actorsOf(view);
        const auto appended = all.begin() + std::min<std::size_t>(first, all.size());
        auto joinsAny = [](const TavActor* link, auto from, auto to) {
            return std::any_of(from, to, [&](const TavActor* end) { return link->joins(end); });
        };
        auto withoutEnds = [&](const TavActor* link) {
            return copied && joinsAny(link, all.begin(), appended) &&
                   !joinsAny(link, appended, all.end());
        };
        // Each pass judges every actor before it deletes any, so that none
        // is judged against one already gone.
        std::vector<TavActor*> dropped;
        std::copy_if(appended, all.end(), std::back_inserter(dropped), [&](const TavActor* a) {
            return a->lostAnEnd() || withoutEnds(a);
        });
        for (TavActor* a : dropped)
            view->remove(a, 1);
        more = !dropped.empty();
    }
    view->flushDrawing(1);
}

} // namespace

void EdtSelectLinksOfSelection(TavStage* stage)
{
    selectLinks(stage);
}

void EdtSelectLinksOfSelection(TavTheater* theater)
{
    selectLinks(theater);
}

void EdtDropLinksWithoutEnds(TavStage* stage, unsigned first)
{
    dropLinks(stage, first, false);
}

void EdtDropLinksWithoutEnds(TavTheater* theater, unsigned first)
{
    dropLinks(theater, first, false);
}

void EdtDropCopiedLinksWithoutEnds(TavStage* stage, unsigned first)
{
    dropLinks(stage, first, true);
}

void EdtDropCopiedLinksWithoutEnds(TavTheater* theater, unsigned first)
{
    dropLinks(theater, first, true);
}
