// The texture inspector builds its gadgets in code, in two columns beside
// a view port of a lit sphere, the sample.  The sample's make-up carries
// the texture being edited: each change of a gadget makes a new texture
// from the sample's one with that change (the director's texture
// factories), so the inspected actor's texture is never touched before
// apply.
#include <tav/actor2d.h>
#include <tav/combobox.h>
#include <tav/director.h>
#include <tav/light.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/shape.h>
#include <tav/textureinspector.h>
#include <tav/theater.h>

#include <cstdio>
#include <string>

namespace {

// Row n of the gadgets starts at 10 + n * row, so the "Texture" toggle, row 4, lies at y 130. The
// buttons stand at a fixed 190: a gadget 26 high in row 5 would end at 186 and still clear them,
// one in row 6 would not.
constexpr int row = 30;

} // namespace

// Turns a gadget's callback into a call of an inspector's method. The actor passed to activate is
// dropped, so the method never learns which gadget fired.
class TavTextureInspector::Changed : public TavCallback
{
public:
    Changed(TavTextureInspector* inspector, void (TavTextureInspector::*action)())
        : inspector_(inspector), action_(action) {}
    void activate(TavActor*) override { (inspector_->*action_)(); }

private:
    TavTextureInspector* inspector_;
    void (TavTextureInspector::*action_)();
};

TavTextureInspector::TavTextureInspector(TavDirector* director, const char* title)
    : TavStage(director, Tav2dRect(100, 100, 340, 230), title, 0, 0)
{
    // One callback serves every editing gadget, which is why update reads them all again and
    // compares each with the current texture.
    changed_ = new Changed(this, &TavTextureInspector::update);
    applied_ = new Changed(this, &TavTextureInspector::apply);
    closed_ = new Changed(this, &TavTextureInspector::dismiss);
    // The names given here are the keys by which showTexture and update find the gadgets again
    // through object(), so a rename must be made in all three places.
    auto place = [&](Tav2dActor* actor, const char* name, TavCallback* callback) {
        actor->setName(name);
        actor->setCallback(callback);
        append(actor, 0);
    };
    auto label = [&](int y, const char* text) {
        append(new TavReliefLabel(director, Tav2dRect(150, y + 4, 60, 18), text, 0), 0);
    };
    label(10, "Image");
    place(new TavTextField(director, Tav2dRect(210, 10, 120, 26), ""), "image", changed_);
    label(10 + row, "Coords");
    static const char* const generations[] = {"Draped", "Vectors"};
    // The order of the items matters: item 0 stands for a generation of 0, item 1 for any other,
    // in showTexture and update alike.
    place(new TavComboBox(director, Tav2dRect(210, 10 + row, 120, 26), 2, generations),
          "generation", changed_);
    label(10 + 2 * row, "Scales");
    place(new TavTextField(director, Tav2dRect(210, 10 + 2 * row, 58, 26), "1"), "sscale",
          changed_);
    place(new TavTextField(director, Tav2dRect(272, 10 + 2 * row, 58, 26), "1"), "tscale",
          changed_);
    place(new TavToggle(director, Tav2dRect(150, 10 + 3 * row, 90, 21), "S repeat", 1),
          "srepeat", changed_);
    place(new TavToggle(director, Tav2dRect(240, 10 + 3 * row, 90, 21), "T repeat", 1),
          "trepeat", changed_);
    place(new TavToggle(director, Tav2dRect(150, 10 + 4 * row, 180, 21), "Texture", 0),
          "textureon", changed_);
    place(new TavButton(director, Tav2dRect(150, 190, 85, 30), "Apply"), "apply", applied_);
    place(new TavButton(director, Tav2dRect(245, 190, 85, 30), "Close"), "close", closed_);

    auto* port = new TavSceneActor(director, Tav2dRect(10, 10, 130, 210));
    port->setName("sample");
    append(port, 0);
    scene_ = port->scene();
    theater_ = new TavTheater(director);
    theater_->connect(scene_);
    scene_->setBackground(director->color("lightgrey", 0));
    scene_->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1.0f, Tav3dVector(0, -1, -1)));
    scene_->allowLighting(1);
    scene_->allowTexture(1);
    auto* sphere = new TavSphere(0.8f, Tav3dPoint(), 20);
    sphere->make();
    // The sample starts without a make-up, so the code that reads its texture must allow for a
    // null one.
    sample_ = new Tav3dShape(director, nullptr, sphere);
    sample_->setSmooth(1);
    theater_->append(sample_, 0);
    scene_->currentCamera()->setView(Tav3dPoint(0, 0, 3), Tav3dPoint(), Tav3dVector(0, 1, 0));
    scene_->currentCamera()->perspective(45.0, 1.0, 0.1, 10.0);
}

TavTextureInspector::~TavTextureInspector()
{
    // Actors do not own their callbacks, so the three are deleted here, changed_ once although
    // many gadgets share it.
    delete theater_;
    delete changed_;
    delete applied_;
    delete closed_;
}

int TavTextureInspector::inspect(TavActor* actor)
{
    // Only an actor with a 3D matrix is accepted; on refusal the actor inspected before stays the
    // target of apply.
    if (!actor || !actor->to3dWorld())
        return 0;
    inspected_ = actor;
    const TavMakeUp* m = actor->makeUp();
    showTexture(m && m->texture ? m->texture : director()->defaultTexture(), actor->isTextured());
    return 1;
}

void TavTextureInspector::showTexture(const TavTexture* texture, int on)
{
    sample_->setTexture(const_cast<TavTexture*>(texture));
    sample_->textureOn(on);
    auto field = [&](const char* name) { return dynamic_cast<TavTextField*>(object(name)); };
    auto toggle = [&](const char* name) { return dynamic_cast<TavToggle*>(object(name)); };
    std::string image = texture->image ? texture->image->getPath() : "";
    // Only the file name is shown: "maps/wood.gif" gives "wood.gif". Without a slash, find_last_of
    // returns npos, and adding 1 wraps to 0, which keeps the whole string.
    field("image")->setText(image.substr(image.find_last_of('/') + 1).c_str());
    if (auto* box = dynamic_cast<TavComboBox*>(object("generation")))
        box->setSelectedItem(texture->generation ? 1 : 0, 0);
    field("sscale")->setValue(texture->sScale, "%g");
    field("tscale")->setValue(texture->tScale, "%g");
    toggle("srepeat")->setInverted(texture->sRepeat);
    toggle("trepeat")->setInverted(texture->tRepeat);
    toggle("textureon")->setInverted(on);
}

void TavTextureInspector::update()
{
    TavDirector* d = director();
    const TavMakeUp* m = sample_->makeUp();
    // Each step below starts from the t left by the one before, so several edits made since the
    // last update add up in one texture.
    TavTexture* t = m && m->texture ? m->texture : d->defaultTexture();
    auto field = [&](const char* name) { return dynamic_cast<TavTextField*>(object(name)); };
    auto on = [&](const char* name) {
        auto* toggle = dynamic_cast<TavToggle*>(object(name));
        return toggle && toggle->isInverted();
    };
    std::string name = field("image")->getText();
    std::string current = t->image ? t->image->getPath() : "";
    // The field holds no directory, so the comparison is with the bare file name; otherwise an
    // untouched field would start a new search for the image.
    if (name != current.substr(current.find_last_of('/') + 1)) {
        const char* path = name.empty() ? nullptr : d->findInPath(name.c_str());
        TavImage* image = path ? d->image(path, 1) : nullptr;
        // An empty name removes the image. A name that yields no image rings the bell and leaves t
        // alone, and showTexture then puts the old name back.
        if (image || name.empty())
            t = d->texture(t, image);
        else
            d->bell(0);
    }
    auto* box = dynamic_cast<TavComboBox*>(object("generation"));
    int generation = box && box->getFirstSelectedItem() == 1 ? 1 : 0;
    if (generation != t->generation)
        t = d->texture(t, generation);
    double s = field("sscale")->getFloatValue(), u = field("tscale")->getFloatValue();
    // Both scales must be positive or neither is taken: 0 and 2 leave the texture as it was, and
    // the fields return to its values. The casts to float let 0.1 match a stored 0.1f, which
    // differs from the double.
    if (s > 0 && u > 0 && (float(s) != t->sScale || float(u) != t->tScale))
        t = d->texture(t, s, u);
    int sRepeat = on("srepeat"), tRepeat = on("trepeat");
    if (sRepeat != t->sRepeat || tRepeat != t->tRepeat)
        t = d->texture(t, sRepeat, tRepeat);
    // Shows the outcome on the sample, where the next update and apply pick it up, and rewrites
    // the gadgets so that refused entries vanish.
    showTexture(t, on("textureon"));
}

void TavTextureInspector::apply()
{
    if (!inspected_)
        return;
    const TavMakeUp* m = sample_->makeUp();
    // The actor takes the sample's very texture. Later edits do not reach it until the next apply,
    // since update puts another texture on the sample instead of changing this one.
    inspected_->setTexture(m ? m->texture : nullptr);
    inspected_->textureOn(sample_->isTextured());
}

void TavTextureInspector::dismiss()
{
    hide();
    // With no target, apply does nothing until inspect accepts an actor again; edits not applied
    // stay on the sample only until then.
    inspected_ = nullptr;
}
