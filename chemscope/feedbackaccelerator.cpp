// The read-out picks with the theater, so that it names exactly what is
// drawn under the pointer; only atom actors carry the "Atom" property, so
// lines, cylinders and labels read as no information.
#include "feedbackaccelerator.h"

#include "molecule.h"

#include <tav/theater.h>

const char* AtomInformation(TavTheater* theater, TavScene* scene, const Tav2dPoint& point)
{
    static TavKey key = TavGetKey("Atom", 1);
    TavActor* actor = theater->contains(point, scene, 0, nullptr, 0);
    auto* atom = actor ? static_cast<AtoM*>(actor->getUserProperty(key)) : nullptr;
    return atom ? atom->elementName() : "No Information Available";
}

void FeedbackAccelerator::input3d(TavTheater* theater, TavScene* scene, const TavEvent& event)
{
    show(AtomInformation(theater, scene, event.point()));
}
