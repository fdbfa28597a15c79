// The whole toolkit that 3D programs use: every 3D class, with the stages,
// roles and producers they work with, and the registration objects.
#ifndef TAV_ALL3D_H
#define TAV_ALL3D_H

#include <tav/actor.h>
#include <tav/actors3d.h>
#include <tav/camera.h>
#include <tav/cone.h>
#include <tav/director.h>
#include <tav/faceset.h>
#include <tav/light.h>
#include <tav/makeup.h>
#include <tav/revolution.h>
#include <tav/scene.h>
#include <tav/select.h>
#include <tav/series.h>
#include <tav/shape.h>
#include <tav/spline.h>
#include <tav/stage.h>
#include <tav/tavinit.h>
#include <tav/theater.h>
#include <tav/topscene.h>
#include <tav/walls.h>

#endif
