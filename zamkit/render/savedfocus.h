// ZamSavedFocus: the keyboard focus of a display, saved when a window takes
// the keys for a while (a posted menu, a modal dialog) and given back when
// that window lets them go.  The keys go back to the view that had them,
// when it still exists and is shown, else to no view: a hidden window that
// kept them would take every key typed over the program's other windows.
// When the window manager put the server's focus in another of the
// program's windows meanwhile, they go there instead.
#ifndef ZAMKIT_RENDER_SAVEDFOCUS_H
#define ZAMKIT_RENDER_SAVEDFOCUS_H

#include <zamkit/render/abstractview.h>

#include <optional>

class ZamDisplay;

class ZamSavedFocus
{
public:
    ZamSavedFocus() = default;
    ZamSavedFocus(const ZamSavedFocus&) = delete;
    ZamSavedFocus& operator=(const ZamSavedFocus&) = delete;

    // Remembers the display's focus view, in place of what was saved.
    void save(ZamDisplay* display);
    // Gives the focus back when a view of the holder's shell has it, or
    // no view has (a null holder: only then); a focus that went elsewhere
    // meanwhile stays there, in the program or on the server.  What was
    // saved is forgotten either way.
    void giveBack(ZamDisplay* display, ZamAbstractView* holder);

private:
    ZamAbstractView* view_ = nullptr;
    std::optional<ZamViewGuard> alive_;
};

#endif
