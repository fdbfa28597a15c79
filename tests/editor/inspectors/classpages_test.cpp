// The actor inspector's pages of a scene's view port and of the 3D text
// classes, in an editor built in the test's process: each page filled
// from the actor shown, and its gadgets, driven through XTEST, changing
// that actor.
#include "editor/inspectors/inspecting.h"

#include <tav/actor2d.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <functional>

using inspectortest::Inspecting;

TEST(ClassPages, SceneSwitchesFollowTheirTogglesAndDrawAsksForAPicture)
{
    Inspecting in;
    auto* port = new TavSceneActor(in.e.director, Tav2dRect(10, 10, 120, 90));
    in.select(port);
    ASSERT_TRUE(in.showsChain({"TavActor", "TavScene"}));
    TavScene* scene = port->scene();
    ASSERT_NE(scene, nullptr);

    struct Case
    {
        const char* toggle;
        std::function<int()> state;
    };
    const Case cases[] = {
        {"scenratio", [&] { return scene->currentCamera()->keepsRatio(); }},
        {"scenzbuffer", [&] { return scene->hasZBuffer(); }},
        {"scenlight", [&] { return scene->isLightAllowed(); }},
        {"scendither", [&] { return scene->isDithered(); }},
        {"scentexture", [&] { return scene->isTextureAllowed(); }},
    };
    for (const Case& c : cases) {
        auto* toggle = in.gadget<TavToggle>(c.toggle);
        ASSERT_NE(toggle, nullptr) << c.toggle;
        int was = c.state();
        EXPECT_EQ(toggle->isInverted(), was) << c.toggle << ": the page shows the scene";
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return c.state() == !was; })) << c.toggle;
        in.e.click(in.inspector->window, c.toggle);
        EXPECT_TRUE(in.e.waitFor([&] { return c.state() == was; })) << c.toggle;
    }

    // Drawing needs the scene's theater.
    TavTheater theater(in.e.director);
    theater.connect(scene);
    unsigned long draws = scene->drawCount();
    in.e.click(in.inspector->window, "scendraw");
    EXPECT_TRUE(in.e.waitFor([&] { return scene->drawCount() > draws; }));
}
