// TavIndexedSet: actors found by place through the quadtree, in the order
// they came, and the set saved and read back with its actors.
#include "stagetest.h"

#include <tav/indexedset.h>
#include <tav/stream.h>

#include <sstream>

namespace indexedset_test {

namespace {

Tav2dPolyline* segment(TavDirector* director, int x1, int y1, int x2, int y2, const char* name)
{
    const Tav2dPoint points[2] = {Tav2dPoint(x1, y1), Tav2dPoint(x2, y2)};
    auto* line = new Tav2dPolyline(director, 2, points);
    line->setName(name);
    return line;
}

std::vector<std::string> names(const std::vector<Tav2dActor*>& actors)
{
    std::vector<std::string> out;
    for (const Tav2dActor* a : actors)
        out.push_back(a->getName());
    return out;
}

} // namespace

TEST(TavIndexedSet, FindsTheActorsMeetingAnAreaInTheOrderTheyCame)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::useDataFolder();
    TavDirector director("settest", nullptr, 0, nullptr);
    TavIndexedSet set(&director, 0, nullptr);
    // Enough actors far apart that the tree splits and grows outwards.
    for (int i = 0; i < 40; i++) {
        std::string name = "s" + std::to_string(i);
        int x = (i % 8) * 500 - 1000, y = (i / 8) * 500 - 1000;
        ASSERT_TRUE(set.add(segment(&director, x, y, x + 20, y + 20, name.c_str())));
    }
    EXPECT_EQ(set.cardinal(), 40u);
    EXPECT_EQ(names(set.meeting(Tav2dRect(-1010, -1010, 40, 40))),
              std::vector<std::string>({"s0"}));
    EXPECT_EQ(names(set.meeting(Tav2dRect(-600, -1010, 1120, 40))),
              std::vector<std::string>({"s1", "s2", "s3"}));
    EXPECT_TRUE(set.meeting(Tav2dRect(-800, -800, 100, 100)).empty());
    EXPECT_EQ(set.meeting(Tav2dRect(-5000, -5000, 10000, 10000)).size(), 40u);
    // A straddling actor is found from either side.
    ASSERT_TRUE(set.add(segment(&director, -1100, 900, 3000, 910, "long")));
    EXPECT_EQ(names(set.meeting(Tav2dRect(2900, 890, 20, 30))), std::vector<std::string>({"long"}));
    // The same actor again, or an actor that is not 2D, is refused.
    EXPECT_FALSE(set.add(set.actor(0)));
    TavActor plain(&director, nullptr);
    EXPECT_FALSE(set.add(&plain));
}

TEST(TavIndexedSet, SavesAndReadsItsActors)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::useDataFolder();
    TavDirector director("settest", nullptr, 0, nullptr);
    TavIndexedSet set(&director, 0, nullptr);
    set.add(segment(&director, 0, 0, 100, 50, "coast"));
    set.add(segment(&director, 10, 10, 20, 20, "runway"));
    std::ostringstream text;
    TavOStream out(text);
    set.write(out);
    std::istringstream back(text.str());
    TavIStream in(back);
    in.director = &director;
    std::unique_ptr<TavActor> read(TavFindType("TavIndexedSet")->getReader()(in));
    ASSERT_TRUE(in.ok()) << in.error();
    auto* copy = dynamic_cast<TavIndexedSet*>(read.get());
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->cardinal(), 2u);
    EXPECT_STREQ(copy->actor(1)->getName(), "runway");
    EXPECT_EQ(names(copy->meeting(Tav2dRect(90, 40, 5, 5))), std::vector<std::string>({"coast"}));

    // A record naming a class that is not 2D fails the stream.
    std::istringstream bad(text.str().substr(0, text.str().find("actor \"")) +
                           "actor \"TavActor\"\nend\n");
    TavIStream badIn(bad);
    badIn.director = &director;
    std::unique_ptr<TavActor> none(TavFindType("TavIndexedSet")->getReader()(badIn));
    EXPECT_FALSE(badIn.ok());
}

}  // namespace indexedset_test
