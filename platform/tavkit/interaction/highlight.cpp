// The glow is the actor's material with light of its own added (a third
// of the way from its emissive colour to white), so the actor keeps its
// colour and shading and only brightens.  The actor's own make-up is held
// while it is lent another, and given back unchanged.
#include <tav/director.h>
#include <tav/highlight.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <algorithm>

namespace {

const float glow = 1.0f / 3;

float brighter(float c)
{
    return std::min(1.0f, c + (1 - c) * glow);
}

} // namespace

TavHighlightHelp::TavHighlightHelp() : TavAccelerator(TavEvPointerMoved, 0, 0) { }

TavHighlightHelp::~TavHighlightHelp()
{
    clear();
}

void TavHighlightHelp::allow(TavActor* actor, int on)
{
    if (actor)
        actor->allowHighlight(on);
}

int TavHighlightHelp::isAllowed(const TavActor* actor)
{
    return actor && actor->isHighlightAllowed();
}

int TavHighlightHelp::match(const TavEvent& event) const
{
    return event.type == TavEvPointerMoved || event.type == TavEvLeaveWindow;
}

void TavHighlightHelp::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    TavActor* under = nullptr;
    if (event.type == TavEvPointerMoved) {
        under = theater->contains(event.point(), scene, 0, nullptr, 0);
        if (!under || !under->isVisible() || !isAllowed(under))
            under = nullptr;
    }
    if (under == actor_)
        return;
    clear();
    if (under)
        highlight(under);
}

void TavHighlightHelp::highlight(TavActor* actor)
{
    TavDirector* director = actor->director();
    if (!director)
        return;
    TavMakeUp* own = actor->makeUp();
    const TavMaterial* m = own && own->material ? own->material : director->defaultMaterial();
    TavRGB e(brighter(m->emissive.red), brighter(m->emissive.green), brighter(m->emissive.blue));
    TavMaterial* glowing =
        director->material(m->ambient, m->diffuse, m->specular, e, m->shininess, m->opacity);
    if (own)
        own->ref();
    own_ = own;
    actor_ = actor;
    actor->setMakeUp(director->makeUp(own, glowing));
    TavTrace("actor highlighted \"%s\"", actor->getName());
}

void TavHighlightHelp::clear()
{
    if (!actor_)
        return;
    actor_->setMakeUp(own_);
    if (own_)
        own_->unref();
    TavTrace("actor highlight ended \"%s\"", actor_->getName());
    actor_ = nullptr;
    own_ = nullptr;
}
