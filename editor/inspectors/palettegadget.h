// EdtPaletteGadget: a gadget of a palette's window by its name in the
// palette's panel file, of the class the palette uses it as.  A gadget the
// panel lacks, or holds as another class, is reported once (naming the
// panel and the gadget) and answered null, so the palette goes on without
// it.
#ifndef EDT_PALETTEGADGET_H
#define EDT_PALETTEGADGET_H

#include <tav/stage.h>

// Tells, once for each panel and name, that the gadget is missing.
void EdtReportMissingGadget(const char* panel, const char* name);

template <class Gadget>
Gadget* EdtPaletteGadget(TavStage* window, const char* panel, const char* name)
{
    auto* gadget = dynamic_cast<Gadget*>(window ? window->object(name) : nullptr);
    if (!gadget)
        EdtReportMissingGadget(panel, name);
    return gadget;
}

#endif
