// Legend: the colour map shown as a vertical strip beside the 3D view, 255
// cells over two rows of 256 points, entry 0 at the bottom.  It is an
// invariant actor (fixed in the frame of the view) and only refers to the
// map it shows: the relief owns the map.
#ifndef TERRAIN_LEGEND_H
#define TERRAIN_LEGEND_H

#include <tav/shape.h>
#include <tav/tavinit.h>

class ColorMap;

class Legend : public Tav3dShape
{
public:
    Legend(TavDirector* director, TavMakeUp* makeUp) : Tav3dShape(director, makeUp) {}
    Legend(const Legend& other) : Tav3dShape(other) {}
    explicit Legend(TavIStream& in) : Tav3dShape(in) {}

    // Persistence: the shape part only; a legend read or copied has no map.
    TavActor* copy() const override { return new Legend(*this); }
    TavClassInfo* classInfo() const override;
    static TavActor* read(TavIStream& in) { return new Legend(in); }

    // Builds the strip in the map's colours.
    void init(ColorMap* map);
    // Shows another map; the previous one stays its owner's.
    void changeColorMap(ColorMap* map);
    ColorMap* colorMap() const { return map_; }

private:
    ColorMap* map_ = nullptr;
};

TAV_REGISTRATION_OBJECT(Legend)

#endif
