// View object interactors: shared behaviours that a container attaches to
// its graphics (press a graphic like a button, toggle it, drag it, resize
// it), and the registry through which panel files name them.  One
// interactor object serves every graphic it is attached to, in every
// container, so it keeps no state of its own per graphic; the interaction
// under way is module-wide, one of each kind at a time.
#ifndef ZAMKIT_GRAPHICS_VIEWINTERACTOR_H
#define ZAMKIT_GRAPHICS_VIEWINTERACTOR_H

#include <istream>
#include <ostream>

class ZamContainer;
class ZamGraphic;
class ZamTransformer;
struct ZamEvent;

class ZamViewObjectInteractor
{
public:
    virtual ~ZamViewObjectInteractor() = default;
    // One event of the graphic in the container, under the container's
    // view transformer (null for the identity); 1 when handled.
    virtual int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                            ZamTransformer* t) = 0;
    // The registered name.
    virtual const char* className() const { return "Root"; }
};

using ZamViewInteractorFactory = ZamViewObjectInteractor* (*)();

// The name is kept, not copied.  Answers 0.
int ZamRegisterViewInteractor(const char* name, ZamViewInteractorFactory factory);
// The interactor registered under the name; null, with a message, when the
// name is unknown.
ZamViewObjectInteractor* ZamGetViewInteractor(const char* name);
// The registered name as a quoted string, and back.
void ZamViewSaveInteractor(const ZamViewObjectInteractor* interactor, std::ostream& out);
ZamViewObjectInteractor* ZamViewReadInteractor(std::istream& in);

#endif
