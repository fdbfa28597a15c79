// Registration objects of the toolkit's classes: each source file that
// includes this header constructs one of each.  The toolkit registers its
// class records itself when the library loads, so the objects only keep
// the files that construct them building and linking.
#ifndef TAV_TAVINIT_H
#define TAV_TAVINIT_H

#include <tav/classinfo.h>

TAV_REGISTRATION_OBJECT(TavActor)
TAV_REGISTRATION_OBJECT(TavButtonRole)
TAV_REGISTRATION_OBJECT(TavToggleRole)
TAV_REGISTRATION_OBJECT(TavMoveRole)
TAV_REGISTRATION_OBJECT(TavReshapeRole)
TAV_REGISTRATION_OBJECT(TavButtonMenuRole)
TAV_REGISTRATION_OBJECT(TavDecor)
TAV_REGISTRATION_OBJECT(TavDecorRole)
TAV_REGISTRATION_OBJECT(TavDecorReshapeRole)
TAV_REGISTRATION_OBJECT(TavFrame)
TAV_REGISTRATION_OBJECT(TavScene)
TAV_REGISTRATION_OBJECT(TavOffScene)
TAV_REGISTRATION_OBJECT(TavLinkImage)
TAV_REGISTRATION_OBJECT(Tav3dActor)
TAV_REGISTRATION_OBJECT(Tav3dShape)
TAV_REGISTRATION_OBJECT(Tav3dLine)
TAV_REGISTRATION_OBJECT(Tav3dPolyline)
TAV_REGISTRATION_OBJECT(Tav3dLabel)
TAV_REGISTRATION_OBJECT(Tav3dCylinder)
TAV_REGISTRATION_OBJECT(Tav3dCone)
TAV_REGISTRATION_OBJECT(Tav3dActorFaceSet)
TAV_REGISTRATION_OBJECT(Tav3dPointSet)
TAV_REGISTRATION_OBJECT(Tav3dSplinePath)
TAV_REGISTRATION_OBJECT(Tav3dTextField)
TAV_REGISTRATION_OBJECT(Tav3dWall)
TAV_REGISTRATION_OBJECT(Tav3dWalls)
TAV_REGISTRATION_OBJECT(Tav2dDragDropRole)
TAV_REGISTRATION_OBJECT(Tav3dDragDropRole)

#endif
