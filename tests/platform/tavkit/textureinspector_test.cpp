// The texture inspector: it takes an actor's texture onto its sample,
// edits the sample's from its gadgets (an unreadable image refused with
// the bell), and gives the result to the actor only on apply.
#include "stagetest.h"

#include <tav/combobox.h>
#include <tav/textureinspector.h>

namespace textureinspector_test {

namespace {

Tav3dShape* cube(TavDirector* d)
{
    auto* geometry = new TavCube(Tav3dPoint(), Tav3dVector(1, 1, 1));
    geometry->make();
    return new Tav3dShape(d, nullptr, geometry);
}

template <class T>
T* gadget(TavStage* stage, const char* name)
{
    return dynamic_cast<T*>(stage->object(name));
}

} // namespace

TEST(TextureInspector, EditsTheSampleAndAppliesToTheActor)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::Panel w;
    stagetest::Trace trace;
    TavTextureInspector inspector(w.director, "Texture palette");
    EXPECT_STREQ(inspector.getTitle(), "Texture palette");
    Tav3dShape* actor = cube(w.director);
    Tav2dPoint corners[] = {{0, 0}, {10, 0}, {10, 10}};
    Tav2dPolyline flat(w.director, 3, corners);
    EXPECT_FALSE(inspector.inspect(&flat));
    EXPECT_EQ(inspector.getInspectedActor(), nullptr);
    ASSERT_TRUE(inspector.inspect(actor));
    EXPECT_EQ(inspector.getInspectedActor(), actor);
    EXPECT_FALSE(gadget<TavToggle>(&inspector, "textureon")->isInverted());

    gadget<TavTextField>(&inspector, "image")->setText("default.tex");
    gadget<TavComboBox>(&inspector, "generation")->setSelectedItem(1, 0);
    gadget<TavTextField>(&inspector, "sscale")->setText("2");
    gadget<TavToggle>(&inspector, "trepeat")->setInverted(0);
    gadget<TavToggle>(&inspector, "textureon")->setInverted(1);
    inspector.update();
    const TavTexture* t = inspector.getSampleActor()->makeUp()->texture;
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->image, nullptr);
    EXPECT_NE(std::string(t->image->getPath()).find("default.tex"), std::string::npos);
    EXPECT_EQ(t->generation, 1);
    EXPECT_FLOAT_EQ(t->sScale, 2);
    EXPECT_EQ(t->tRepeat, 0);
    EXPECT_EQ(t->sRepeat, 1);
    // Nothing reaches the actor before apply.
    EXPECT_TRUE(!actor->makeUp() || !actor->makeUp()->texture);
    EXPECT_FALSE(actor->isTextured());

    // An image that cannot be read keeps the one there.
    gadget<TavTextField>(&inspector, "image")->setText("nosuchimage.tex");
    inspector.update();
    EXPECT_EQ(inspector.getSampleActor()->makeUp()->texture->image, t->image);
    EXPECT_EQ(trace.count("bell 0"), 1) << trace.text();

    inspector.apply();
    ASSERT_NE(actor->makeUp(), nullptr);
    EXPECT_EQ(actor->makeUp()->texture->image, t->image);
    EXPECT_TRUE(actor->isTextured());

    inspector.show();
    inspector.dismiss();
    EXPECT_EQ(inspector.getInspectedActor(), nullptr);
    EXPECT_FALSE(inspector.isShown());
    delete actor;
}

}  // namespace textureinspector_test
