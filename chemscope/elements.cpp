// The element table and the atoms and bonds that use it.  A type is looked
// up exactly, case and all; a miss takes row 0's name, colour and size but
// stays on the carbon layer, so that an unknown atom shows and hides with
// the carbons.
#include "molecule.h"

#include <tav/director.h>
#include <tav/makeup.h>

#include <cstring>

// Maps an atom's type string to the element name, layer, colour, size and make-up it is drawn
// with. initAtomData fills in the make-ups, which need a director; each AtoM finds its row when it
// is built and keeps the row's index, layer and relative size, and each Bond counts itself on its
// two atoms. Row 0 must stay first, because a failed lookup falls back on it, and CpkRows must
// change with the number of rows, since the loops visit them all.
CpkColor cpkcolors[CpkRows] = {
    {"Unknown", "Unknown", 30, 255, 20, 147, 360, nullptr},
    {"CAR", "Carbon", 0, 150, 150, 150, 387, nullptr},
    {"C2", "Carbon", 0, 150, 150, 150, 387, nullptr},
    {"C3", "Carbon", 0, 150, 150, 150, 387, nullptr},
    {"N2", "Nitrogen", 3, 143, 143, 255, 350, nullptr},
    {"O2", "Oxygen", 1, 240, 0, 0, 337, nullptr},
    {"O3", "Oxygen", 1, 240, 0, 0, 337, nullptr},
    {"S", "Sulfur", 4, 255, 200, 50, 452, nullptr},
    {"H", "Hydrogen", 2, 255, 255, 255, 275, nullptr},
    {"He", "Helium", 5, 255, 192, 203, 550, nullptr},
    {"F", "Fluorine", 6, 218, 165, 32, 325, nullptr},
    {"Si", "Silicon", 7, 218, 165, 32, 550, nullptr},
    {"Au", "Gold", 8, 218, 165, 32, 362, nullptr},
    {"Na", "Sodium", 9, 0, 0, 255, 550, nullptr},
    {"P", "Phosphorus", 10, 255, 165, 0, 470, nullptr},
    {"Fe", "Iron", 11, 255, 165, 0, 487, nullptr},
    {"Ba", "Barium", 12, 255, 165, 0, 602, nullptr},
    {"Al", "Aluminium", 13, 128, 128, 144, 375, nullptr},
    {"Ca", "Calcium", 14, 128, 128, 144, 487, nullptr},
    {"Ti", "Titanium", 15, 128, 128, 144, 487, nullptr},
    {"Cr", "Chromium", 16, 128, 128, 144, 282, nullptr},
    {"Mn", "Manganese", 17, 128, 128, 144, 297, nullptr},
    {"Ag", "Silver", 18, 128, 128, 144, 387, nullptr},
    {"Ni", "Nickel", 19, 165, 42, 42, 310, nullptr},
    {"Cu", "Copper", 20, 165, 42, 42, 287, nullptr},
    {"Zn", "Zinc", 21, 165, 42, 42, 287, nullptr},
    {"Br", "Bromine", 22, 165, 42, 42, 437, nullptr},
    {"Io", "Iodine", 23, 160, 32, 240, 437, nullptr},
    {"Be", "Beryllium", 24, 255, 20, 147, 157, nullptr},
    {"Ne", "Neon", 25, 255, 20, 147, 505, nullptr},
    {"Cl", "Chlorine", 26, 0, 255, 0, 437, nullptr},
    {"B", "Boron", 27, 0, 255, 0, 387, nullptr},
    {"Li", "Lithium", 28, 178, 34, 34, 305, nullptr},
    {"Mg", "Magnesium", 29, 34, 139, 34, 375, nullptr},
};

void initAtomData(TavDirector* director)
{
    // The reference matters: the make-up is stored in the table's own row, not in a copy.
    for (CpkColor& row : cpkcolors) {
        // Brings the 0 to 255 components to the range 0 to 1; carbon's 150 becomes about 0.588.
        TavRGB diffuse(float(row.red / 255.0), float(row.green / 255.0), float(row.blue / 255.0));
        TavMaterial* material = director->material(
            TavRGB(0.187004f, 0.0748842f, 0), diffuse,
            TavRGB(0.709091f, 0.709091f, 0.709091f), TavRGB(0, 0, 0), 0.921212f, 1.0f);
        row.makeUp = director->makeUp(nullptr, material, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1, 1,
                                      4, 4, 1, 2, 0);
        row.makeUp->ref();
    }
}

AtoM::AtoM(const char* type, float x, float y, float z, float charge)
    : x_(x), y_(y), z_(z), charge_(charge)
{
    // Besides returning the name, getRealName sets element_index_, layer_ and radius_factor_, so
    // the atom is incomplete until this call.
    element_ = getRealName(type);
}

const char* AtoM::getRealName(const char* type)
{
    // The first matching row wins, and type must not be null because strcmp reads it.
    for (int row = 0; row < CpkRows; row++)
        if (std::strcmp(type, cpkcolors[row].type) == 0) {
            element_index_ = row;
            layer_ = cpkcolors[row].layer;
            // Sizes are relative to carbon's 387: carbon gets 1, hydrogen 275 / 387, about 0.71.
            radius_factor_ = float(cpkcolors[row].radius / 387.0);
            return cpkcolors[row].element;
        }
    // Only a miss gets layer 0; a type spelled exactly "Unknown" matches row 0 in the loop and
    // takes its layer 30.
    element_index_ = 0;
    layer_ = 0;
    radius_factor_ = float(cpkcolors[0].radius / 387.0);
    return cpkcolors[0].element;
}

int AtoM::isLike(const AtoM* other) const
{
    return element_ == other->element_;
}

Bond::Bond(const char* type, AtoM* first, AtoM* second)
    : type_(type), first_(first), second_(second)
{
    // Both atoms must exist already. LabelHook::setMolecule gives no label to an atom whose count
    // is 0, so bonds have to be made before the labels.
    first_->bond_count_++;
    second_->bond_count_++;
}
