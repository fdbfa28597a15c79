// The roles of the toolkit as files and actors name them: their class
// records (the roles have no readers: a record names its actor's role,
// and the actor takes the shared one), and the shared objects themselves.
#include "core/classtable.h"
#include "scene3d/sharedroles.h"

#include <tav/dragdroprole.h>
#include <tav/select.h>

namespace {

const tavkit::ClassTable roleClasses{
    {"TavButtonRole", "TavRole", nullptr},
    {"TavToggleRole", "TavButtonRole", nullptr},
    {"TavMoveRole", "TavRole", nullptr},
    {"TavReshapeRole", "TavRole", nullptr},
    {"TavButtonMenuRole", "TavButtonRole", nullptr},
    {"TavDecorRole", "TavRole", nullptr},
    {"TavDecorReshapeRole", "TavDecorRole", nullptr},
    {"Tav2dDragDropRole", "TavRole", nullptr},
    {"Tav3dDragDropRole", "TavRole", nullptr},
};

const tavkit::SharedRoles sharedRoles{new TavMoveRole, new Tav2dDragDropRole,
                                      new Tav3dDragDropRole};

} // namespace
