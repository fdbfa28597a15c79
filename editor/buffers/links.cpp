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

// The actors among [from, to) that the link joins.
template <class Iterator>
std::vector<const TavActor*> endsAmong(const TavActor* link, Iterator from, Iterator to)
{
    std::vector<const TavActor*> ends;
    std::copy_if(from, to, std::back_inserter(ends),
                 [&](const TavActor* a) { return a != link && link->joins(a); });
    return ends;
}

// A link copied with one end only joins the copy of that end and the
// actor of the other, as a link cut with one end comes back.  Copied
// without either, it joins the very actors of the link it came from: it
// is kept only when no link joins them any more, as after a cut, since
// beside that link it would lie unseen along it.
template <class View>
void dropLinks(View* view, unsigned first, bool copied)
{
    view->beginDrawing();
    for (bool more = true; more;) {
        const std::vector<TavActor*> all = actorsOf(view);
        const auto appended = all.begin() + std::min<std::size_t>(first, all.size());
        auto overAnother = [&](const TavActor* link) {
            if (!copied || !endsAmong(link, appended, all.end()).empty())
                return false;
            const std::vector<const TavActor*> ends = endsAmong(link, all.begin(), appended);
            return !ends.empty() && std::any_of(all.begin(), appended, [&](const TavActor* other) {
                       return endsAmong(other, all.begin(), appended) == ends;
                   });
        };
        // Each pass judges every actor before it deletes any, so that none
        // is judged against one already gone.
        std::vector<TavActor*> dropped;
        std::copy_if(appended, all.end(), std::back_inserter(dropped), [&](const TavActor* a) {
            return a->lostAnEnd() || overAnother(a);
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
