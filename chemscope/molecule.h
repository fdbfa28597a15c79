// Molecules of the viewer: the atoms and bonds of one molecule file in the
// Alchemy format, the element table that turns an atom type into an
// element with its layer, colour, size and 3D make-up, and the actors that
// show a molecule as lines, atoms or bonds in a theater.
//
// A file is read whole or not at all: Molecule::read answers null and a
// message naming the file and what is wrong, and nothing half-read is ever
// shown.
#ifndef CHEMSCOPE_MOLECULE_H
#define CHEMSCOPE_MOLECULE_H

#include <iosfwd>
#include <string>
#include <vector>

class TavDirector;
class TavMakeUp;
class TavTheater;

// One row of the element table.
struct CpkColor
{
    const char* type;
    const char* element;
    int layer;
    int red, green, blue;
    // 387 draws a sphere of radius 1.
    int radius;
    // Null until initAtomData fills it.
    TavMakeUp* makeUp;
};

// The 34 rows; row 0 ("Unknown") also stands for every type not listed.
enum { CpkRows = 34 };
extern CpkColor cpkcolors[CpkRows];

// Gives every row its make-up on the director; called once before any
// molecule is drawn.  The make-ups live as long as the director.
void initAtomData(TavDirector* director);

class AtoM
{
public:
    AtoM(const char* type, float x, float y, float z, float charge);

    // Looks the type up, exactly, and sets the element, layer and radius
    // factor; a type the table lacks becomes "Unknown" on the carbon layer.
    const char* getRealName(const char* type);
    const char* elementName() const { return element_.c_str(); }
    int elementIndex() const { return element_index_; }
    int layer() const { return layer_; }
    float radiusFactor() const { return radius_factor_; }
    int bondCount() const { return bond_count_; }
    float x() const { return x_; }
    float y() const { return y_; }
    float z() const { return z_; }
    float charge() const { return charge_; }

    TavMakeUp* getMakeUp() const { return cpkcolors[element_index_].makeUp; }
    // The element's colour, 0 to 1.
    float red() const { return cpkcolors[element_index_].red / 255.0f; }
    float green() const { return cpkcolors[element_index_].green / 255.0f; }
    float blue() const { return cpkcolors[element_index_].blue / 255.0f; }
    // 1 when both atoms are of one element, whatever their types.
    int isLike(const AtoM* other) const;

private:
    friend class Bond;
    int bond_count_ = 0;
    int layer_ = 0;
    int element_index_ = 0;
    float radius_factor_ = 1;
    float x_, y_, z_;
    float charge_;
    std::string element_;
};

class Bond
{
public:
    // Links the two atoms and counts the bond on each.
    Bond(const char* type, AtoM* first, AtoM* second);

    const char* type() const { return type_.c_str(); }
    AtoM* first() const { return first_; }
    AtoM* second() const { return second_; }

private:
    std::string type_;
    AtoM* first_;
    AtoM* second_;
};

class Molecule
{
public:
    // The largest atom and bond counts a file may announce.
    enum { MaxCount = 65535 };
    // The longest word (type, header word, name) a file may hold.
    enum { MaxWord = 63 };

    // Reads a whole molecule file; null, with the message in error, when
    // the stream does not hold one.  name is the file's, for the message.
    static Molecule* read(std::istream& in, const char* name, TavDirector* director,
                          std::string& error);
    ~Molecule();
    Molecule(const Molecule&) = delete;
    Molecule& operator=(const Molecule&) = delete;

    TavDirector* director() const { return director_; }
    int atomCount() const { return int(atoms_.size()); }
    int bondCount() const { return int(bonds_.size()); }
    AtoM* atom(int i) const { return atoms_[std::size_t(i)]; }
    Bond* bond(int i) const { return bonds_[std::size_t(i)]; }
    const char* name() const { return name_.c_str(); }

    // 0 low, 1 high: the tessellation of spheres and cylinders.
    int quality() const { return quality_; }
    void setQuality(int high) { quality_ = high != 0; }

    // Append the molecule's actors to the theater in one drawing batch;
    // the theater is not emptied.  Only atoms that some bond names are
    // drawn as atoms.
    void updateLines(TavTheater* theater) const;
    // Spheres (non-zero) of the size, or of each element's radius factor
    // for a size of 1.0; or fixed-size cubes (0).
    void updateAtoms(TavTheater* theater, unsigned long spheres, float size) const;
    // Cylinders of the radius, capped when closed is non-zero.
    void updateBonds(TavTheater* theater, float radius, unsigned long closed) const;

private:
    explicit Molecule(TavDirector* director) : director_(director) {}

    TavDirector* director_;
    std::vector<AtoM*> atoms_;
    std::vector<Bond*> bonds_;
    std::string name_;
    int quality_ = 0;
};

#endif
