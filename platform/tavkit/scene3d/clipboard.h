// The clipboard of a director's stages and theaters: copies of the actors
// cut or copied last, each with its layer, one clipboard for 2D actors and
// one for 3D ones.  An actor that joins others copied with it (a link and
// its ends) joins their copies, in the clipboard and once pasted.  The
// copies go with their director, before the make-ups they hold.
#ifndef TAVKIT_CLIPBOARD_H
#define TAVKIT_CLIPBOARD_H

#include <tav/actor.h>

#include <memory>
#include <utility>
#include <vector>

class TavDirector;

namespace tavkit {

class Clipboard
{
public:
    // The director's clipboard of 2D (planar) or 3D actors.
    static Clipboard& of(TavDirector* director, int planar);

    // Copies of the actors replace the contents; none leaves them.  An
    // actor whose copy gives nothing is passed over.
    void keep(const std::vector<TavActor*>& actors);
    // New copies of the contents, with their layers, in order.
    std::vector<std::pair<TavActor*, int>> copies() const;
    // Those of the copies whose places say where a paste puts them all:
    // a link is drawn where its ends lie, and its box, left from where it
    // ran, would carry an end cut with it away from the point of the
    // paste; links place a paste only when nothing else does.
    static std::vector<const TavActor*> placing(
        const std::vector<std::pair<TavActor*, int>>& copies);

private:
    std::vector<std::pair<std::unique_ptr<TavActor>, int>> actors_;
};

} // namespace tavkit

#endif
