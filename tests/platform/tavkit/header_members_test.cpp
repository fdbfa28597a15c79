// The inline members that programs' subclasses inherit: each gives exactly
// its documented default.
#include <tav/all3d.h>

#include <gtest/gtest.h>

namespace header_members_test {

namespace {

// Calls the members that a bare subclass inherits and compares their answers with fixed values,
// using null directors, theaters and scenes instead of a display. The Plain structs override no
// method, so a call on one reaches the base class's body, while DrawCounter records the call that
// should reach its override. The first test takes value types, roles, hooks, actors and the
// vertex-type interface in turn. The others look at a work procedure and at the registries that
// find classes and keys by name.
struct PlainRole : TavRole
{
};
struct PlainHook : TavTheaterHook
{
};
struct PlainStageHook : TavStageHook
{
};
struct PlainAccelerator : TavAccelerator
{
    PlainAccelerator() : TavAccelerator(7, 0, 0) {}
};
struct PlainVertexType : _TavVertexType_
{
};

// Counts calls of drawImmediate, which drawStructure must reach.
struct DrawCounter : TavActor
{
    // No director is given, so the calls made on this actor have to work without one.
    DrawCounter() : TavActor(nullptr, nullptr) {}
    void drawImmediate(const TavScene* scene) const override
    {
        calls++;
        last = scene;
    }
    // Both records are mutable because drawImmediate is const and still has to write them.
    mutable int calls = 0;
    mutable const TavScene* last = nullptr;
};

} // namespace

TEST(HeaderMembers, DefaultsAreThoseProgramsRelyOn)
{
    // Value types start at zero.
    Tav3dPoint p;
    Tav3dVector v;
    TavRGB c;
    TavTextureUV uv;
    EXPECT_EQ(p.x + p.y + p.z, 0);
    EXPECT_EQ(v.x + v.y + v.z, 0);
    EXPECT_EQ(c.red + c.green + c.blue, 0);
    EXPECT_EQ(uv.u + uv.v, 0);

    // Roles answer 0, and refuse pointer motion.
    PlainRole role;
    TavEvent event;
    EXPECT_EQ(role.input2d(nullptr, event, nullptr), 0);
    EXPECT_EQ(role.input3d(nullptr, event, nullptr, nullptr), 0);
    EXPECT_EQ(role.allowPointerMoved(), 0);
    EXPECT_EQ(role.button, 1);

    // Hooks are deleted by their owner and never stop optimised redraws.
    PlainHook hook;
    PlainStageHook stageHook;
    EXPECT_EQ(hook.deletedByTheater(), 1);
    EXPECT_EQ(hook.doNotOptimizeSceneReDraws(nullptr), 0);
    EXPECT_EQ(stageHook.deletedByStage(), 1);
    PlainAccelerator accelerator;
    // These calls return nothing to compare; they pass by coming back with a null theater and
    // scene.
    accelerator.input3d(nullptr, nullptr, event);
    accelerator.input2d(nullptr, event);
    TavCallback callback;
    callback.activate(nullptr);

    // A plain actor has no matrix and ignores transforms.
    DrawCounter actor;
    EXPECT_EQ(actor.to3dWorld(), nullptr);
    // The last argument chooses between replacing (0) and adding to (1) the present transform, as
    // the 3D actor further down shows with numbers.
    actor.translate(1, 2, 3, 0);
    actor.scale(2, 2, 2, 1);
    actor.rotateX(30.0, 1);
    actor.build3dMatrix(Tav3dPoint(), Tav3dVector(), 1.0, 2.0, 3.0, Tav3dVector(1, 1, 1));
    EXPECT_EQ(actor.to3dWorld(), nullptr);
    // Starts away from zero to prove that the call writes it: a null answer must come with a count
    // of 0, so that a caller looping up to the count reads nothing.
    unsigned count = 99;
    EXPECT_EQ(actor.userDraggerVertex3d(count, 0), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(actor.userDragger3d(Tav2dPoint(), nullptr, nullptr), nullptr);
    // Only the address matters. DrawCounter stores it without reading a scene through it, which
    // shows that drawStructure hands on its own argument.
    auto* scene = reinterpret_cast<const TavScene*>(&actor);
    actor.drawStructure(scene);
    EXPECT_EQ(actor.calls, 1);
    EXPECT_EQ(actor.last, scene);

    // A 3D actor answers its own matrix, and copies independently.
    Tav3dActor a3d(nullptr, nullptr);
    EXPECT_EQ(a3d.to3dWorld(), a3d.to3dWorld());
    ASSERT_NE(a3d.to3dWorld(), nullptr);
    a3d.translate(1, 2, 3, 0);
    TavActor* copy = a3d.copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &a3d);
    // The copy was asked for without naming its type, so the cast checks that it is still a 3D
    // actor and not a plain TavActor.
    EXPECT_NE(dynamic_cast<Tav3dActor*>(copy), nullptr);
    EXPECT_NE(copy->to3dWorld(), a3d.to3dWorld());
    // The copy was taken at x = 1. Adding 5 brings the original to 6 while the copy has to stay at
    // 1; a matrix shared by the two would show 6 in both.
    a3d.translate(5, 0, 0, 1);
    EXPECT_EQ(copy->to3dWorld()->m[0][3], 1);
    EXPECT_EQ(a3d.to3dWorld()->m[0][3], 6);
    delete copy;

    // The vertex-type interface describes no data.
    _TavVertexType_* vt = new PlainVertexType;
    vt->setIndex(nullptr);
    // The nine answers are added up, so a single non-zero one is enough to fail the check.
    EXPECT_EQ(vt->isIndexed() + vt->dataNumber() + vt->pointsCardinal() + vt->colorsCardinal() +
                  vt->normalsCardinal() + vt->edgesCardinal() + vt->texturesCardinal() +
                  vt->cardinal() + vt->isRationalPoint(),
              0u);
    const void* pointers[] = {vt->points(),        vt->points4d(),      vt->colors(),
                              vt->normals(),       vt->edges(),         vt->textures(),
                              vt->index(),         vt->pointsIndex(),   vt->colorsIndex(),
                              vt->normalsIndex(),  vt->edgesIndex(),    vt->texturesIndex(),
                              vt->sharedPoints(),  vt->sharedPoints4d(), vt->sharedColors(),
                              vt->sharedNormals(), vt->sharedEdges(),   vt->sharedTextures(),
                              vt->sharedIndex()};
    for (const void* pointer : pointers)
        EXPECT_EQ(pointer, nullptr);
    // Deleting through the interface pointer relies on its destructor being virtual.
    delete vt;
}

TEST(HeaderMembers, AWorkProcedureDoesNothingAndStartsActive)
{
    struct PlainWork : TavWorkProcedure
    {
    } work;
    EXPECT_EQ(work.doWork(nullptr), 0);
    EXPECT_TRUE(work.isActive());
    EXPECT_EQ(work.data(), nullptr);
    EXPECT_EQ(work.refCount(), 0);
}

TEST(HeaderMembers, RegistrationGivesEveryNamedClassARecord)
{
    for (const char* name : {"TavActor", "TavButtonRole", "TavMoveRole", "TavDecor", "TavFrame",
                             "TavScene", "TavLinkImage", "Tav3dActor", "Tav3dShape", "Tav3dLine",
                             "Tav3dPolyline", "Tav3dLabel", "Tav3dCylinder", "TavOffScene",
                             "Tav3dPointSet", "Tav3dSplinePath", "Tav3dTextField"}) {
        SCOPED_TRACE(name);
        TavClassInfo* info = TavFindType(name);
        // Ends the test at the first name without a record, since the next line reads through the
        // pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->getName(), name);
    }
    EXPECT_TRUE(TavFindType("Tav3dCylinder")->isA("TavActor"));
    // A negative case, so that an isA answering yes to everything could not pass.
    EXPECT_FALSE(TavFindType("Tav3dLine")->isA("Tav3dShape"));
    EXPECT_TRUE(TavFindType("Tav3dTextField")->isA("Tav3dLabel"));
    EXPECT_TRUE(TavFindType("Tav3dSplinePath")->isA("Tav3dPolyline"));
    // A second registration under a taken name keeps the first record.
    TavClassInfo* first = TavFindType("Tav3dShape");
    // The answer is the record in force and not the one handed in, so pointers fetched before the
    // call still match.
    EXPECT_EQ(TavInsertNewType("Tav3dShape", new TavClassInfo("Tav3dShape", "", nullptr)), first);
    // Keys are unique per name.
    EXPECT_EQ(TavGetKey("Atom", 0), TavGetKey("Atom", 0));
    TavKey atom = TavGetKey("Atom", 1);
    EXPECT_EQ(TavGetKey("Atom", 1), atom);
    // With 0 the key is looked up but not made, so an unknown name gives null; the 1 used for
    // "Atom" above makes it.
    EXPECT_EQ(TavGetKey("NeverMade", 0), nullptr);
}

}  // namespace header_members_test
