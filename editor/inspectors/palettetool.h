// The make-up palettes, "3d MakeUp Palette" and "2d MakeUp Palette": the
// editor makes the 2D one at start-up and the 3D one on first use, and
// fills the palette of the current buffer's kind at each new selection.
#ifndef EDITOR_INSPECTORS_PALETTETOOL_H
#define EDITOR_INSPECTORS_PALETTETOOL_H

#include "editor/inspectors/palette2d.h"
#include "editor/inspectors/palette3d.h"

#endif
