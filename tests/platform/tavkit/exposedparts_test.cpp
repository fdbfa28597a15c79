// A stage exposed in parts, as when a window that lay over part of it goes:
// the stage draws each exposed rectangle on its own, and every actor there
// comes back whole, its edges in one part untouched by what it draws in the
// other.
#include "dialogtest.h"

#include <functional>
#include <vector>

namespace exposedparts_test {

using stagetest::Panel;
using tavtest::RGB;

// The pixels of the rectangle's outline and of the ring just inside it,
// where an actor's relief lies.
std::vector<RGB> edges(Panel& w, const Tav2dRect& r)
{
    std::vector<RGB> all = dialogtest::outline(w, w.stage->xWindow(), r);
    const std::vector<RGB> inner = dialogtest::outline(
        w, w.stage->xWindow(), Tav2dRect(r.x + 1, r.y + 1, r.width - 2, r.height - 2));
    all.insert(all.end(), inner.begin(), inner.end());
    return all;
}

TEST(ExposedInParts, EachActorKeepsItsWholeEdges)
{
    ZAM_REQUIRE_DISPLAY();
    const Tav2dRect place(20, 20, 160, 60);
    struct Case
    {
        const char* name;
        std::function<Tav2dActor*(TavDirector*)> make;
    } cases[] = {
        {"slider", [&](TavDirector* d) { return new TavSlider(d, place, 0, 100, 50); }},
        {"thumb wheel", [&](TavDirector* d) { return new TavThumbWheel(d, place, 40); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel w;
        Tav2dActor* actor = c.make(w.director);
        w.stage->append(actor, 0);
        w.pump();
        const Tav2dRect box = actor->bbox2d();
        const std::vector<RGB> whole = edges(w, box);
        // The left half of the actor, with a margin outside it.
        const Tav2dRect left(box.x - 4, box.y - 4, box.width / 2, box.height + 8);
        dialogtest::Exposer exposer(w.x(), w.stage->xWindow());
        exposer.expose(left);
        ASSERT_TRUE(waiting::Until([&] {
            w.pump();
            return exposer.redrawn(left);
        }));
        EXPECT_EQ(dialogtest::Differing(edges(w, box), whole), 0u)
            << "of the edges' " << whole.size() << " pixels";
    }
}

} // namespace exposedparts_test
