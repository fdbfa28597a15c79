// The molecule file reader.  The layout is the Alchemy one:
//
//     12 ATOMS, 12 BONDS, 0 CHARGES, benzene
//     1 CAR 1.4000 0.0000 0.0000 0.0000        number type x y z charge
//     1 1 2 AROMATIC                           number first second order
//
// Each header count is followed by a word and one character that are
// skipped; of the name only the first word counts.  Every field is
// checked as it is read: counts must lie in 0 to 65535, words must be
// short, coordinates finite, and a bond must name atoms of the file.  The
// first fault ends the reading with a message, and the half-built
// molecule is thrown away.
#include "molecule.h"

#include <cmath>
#include <istream>

namespace {

class Reader
{
public:
    Reader(std::istream& in, const char* name, std::string& error)
        : in_(in), name_(name ? name : ""), error_(error) {}

    // A whole number; false, with the message, when there is none.
    bool number(long& value, const std::string& what)
    {
        if (in_ >> value)
            return true;
        return fail(what + " is missing or not a number");
    }
    bool count(long& value, const std::string& what)
    {
        if (!number(value, what))
            return false;
        if (value < 0 || value > Molecule::MaxCount)
            return fail(what + " " + std::to_string(value) + " is outside 0 to " +
                        std::to_string(int(Molecule::MaxCount)));
        return true;
    }
    bool real(float& value, const std::string& what)
    {
        if (in_ >> value && std::isfinite(value))
            return true;
        return fail(what + " is missing or not a number");
    }
    // A word of at most MaxWord characters, after white space.
    bool word(std::string& out, const std::string& what)
    {
        out.clear();
        in_ >> std::ws;
        int c;
        while ((c = in_.peek()) != std::char_traits<char>::eof() && !std::isspace(c)) {
            if (out.size() == std::size_t(Molecule::MaxWord))
                return fail(what + " is longer than " + std::to_string(int(Molecule::MaxWord)) +
                            " characters");
            out.push_back(char(in_.get()));
        }
        if (out.empty())
            return fail(what + " is missing");
        return true;
    }
    // A header count, its word and the character after the word.
    bool headerCount(long& value, const std::string& what)
    {
        std::string skipped;
        if (!count(value, what) || !word(skipped, "the word after " + what))
            return false;
        in_.get();
        return true;
    }
    bool fail(const std::string& what)
    {
        error_ = "Bad molecule file " + name_ + ": " + what + ".";
        return false;
    }

private:
    std::istream& in_;
    std::string name_;
    std::string& error_;
};

} // namespace

Molecule* Molecule::read(std::istream& in, const char* name, TavDirector* director,
                         std::string& error)
{
    Reader reader(in, name, error);
    long atoms, bonds, charges;
    std::string title;
    if (!reader.headerCount(atoms, "the atom count") ||
        !reader.headerCount(bonds, "the bond count") ||
        !reader.headerCount(charges, "the charge count") || !reader.word(title, "the name"))
        return nullptr;

    Molecule* molecule = new Molecule(director);
    molecule->name_ = title;
    molecule->atoms_.reserve(std::size_t(atoms));
    molecule->bonds_.reserve(std::size_t(bonds));
    std::string type;
    for (long i = 1; i <= atoms; i++) {
        std::string which = "atom " + std::to_string(i) + " of " + std::to_string(atoms);
        long number;
        float x, y, z, charge;
        if (!reader.number(number, "the number of " + which) ||
            !reader.word(type, "the type of " + which) ||
            !reader.real(x, "the x of " + which) || !reader.real(y, "the y of " + which) ||
            !reader.real(z, "the z of " + which) ||
            !reader.real(charge, "the charge of " + which)) {
            delete molecule;
            return nullptr;
        }
        molecule->atoms_.push_back(new AtoM(type.c_str(), x, y, z, charge));
    }
    for (long i = 1; i <= bonds; i++) {
        std::string which = "bond " + std::to_string(i) + " of " + std::to_string(bonds);
        long number = 0, first = 0, second = 0;
        bool ok = reader.number(number, "the number of " + which) &&
                  reader.number(first, "the first atom of " + which) &&
                  reader.number(second, "the second atom of " + which) &&
                  reader.word(type, "the type of " + which);
        for (long atom : {first, second})
            if (ok && (atom < 1 || atom > atoms))
                ok = reader.fail(which + " names atom " + std::to_string(atom) +
                                 ", outside 1 to " + std::to_string(atoms));
        if (!ok) {
            delete molecule;
            return nullptr;
        }
        molecule->bonds_.push_back(new Bond(type.c_str(), molecule->atoms_[std::size_t(first - 1)],
                                            molecule->atoms_[std::size_t(second - 1)]));
    }
    return molecule;
}

Molecule::~Molecule()
{
    for (Bond* bond : bonds_)
        delete bond;
    for (AtoM* atom : atoms_)
        delete atom;
}
