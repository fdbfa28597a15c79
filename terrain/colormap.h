// ColorMap: the 256 colours through which the relief colours its samples by
// altitude or slope (entry 0 the lowest or gentlest, 255 the highest or
// steepest) and which the legend shows.  A map is read from a text file of
// 256 "red green blue" entries, components from 0 to 1; a file that is
// missing, short or not all numbers is refused whole, with a message that
// names it, so a caller keeps the map it had.
#ifndef TERRAIN_COLORMAP_H
#define TERRAIN_COLORMAP_H

#include <tav/types.h>

#include <string>

class TavDirector;

class ColorMap
{
public:
    enum { Size = 256 };

    // Reads the file at the path; isValid() tells whether all 256 entries
    // could be read.  A null path (a search that found nothing) gives an
    // invalid map.  Entries not read stay black.
    explicit ColorMap(const char* path);

    // The map of that name found through the director's search path, or
    // null, after the message, when it is missing or unreadable.
    static ColorMap* find(TavDirector* director, const char* name);
    // Black to white in even steps, for a relief that has no usable map.
    static ColorMap* greyRamp();

    int isValid() const { return valid_; }
    // The path the map was read from; empty for the grey ramp.
    const char* getName() const { return name_.c_str(); }
    const TavRGB& color(unsigned i) const { return colors_[i]; }
    // The entry of a value already scaled to 0 .. 255: its floor, where
    // anything negative or above 254 takes the last entry, as the relief
    // has always coloured samples that fall outside their announced range.
    const TavRGB& entry(double scaled) const { return colors_[indexOf(scaled)]; }
    static unsigned indexOf(double scaled);

private:
    ColorMap() = default;
    std::string name_;
    TavRGB colors_[Size];
    int valid_ = 0;
};

#endif
