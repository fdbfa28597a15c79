// The molecule reader and the element table, without a display: the
// lookups of the table, the Alchemy header, bond counting, and every kind
// of bad file refused with a message that names it, nothing half-read.
#include "molecule.h"

#include <tav/director.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <memory>
#include <sstream>

namespace molecule_test {

namespace {

// The name test.alc is what the reader puts in its messages. A refusal comes back as an empty
// pointer with the reason in error.
std::unique_ptr<Molecule> readText(const std::string& text, std::string& error)
{
    std::istringstream in(text);
    return std::unique_ptr<Molecule>(Molecule::read(in, "test.alc", nullptr, error));
}

std::unique_ptr<Molecule> readFile(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    // Messages carry the last part of the path: a/b.alc gives b.alc. Without a slash, rfind
    // returns npos, adding 1 wraps to 0, and the whole path is kept.
    std::string name = path.substr(path.rfind('/') + 1);
    return std::unique_ptr<Molecule>(Molecule::read(in, name.c_str(), nullptr, error));
}

} // namespace

// Checks the lookup twice, on atoms built directly and on atoms read from a file. Case counts: C3
// is carbon, while c3 falls to the unknown row with its colour and radius but layer 0.
TEST(ElementTable, LooksTypesUpExactlyWithUnknownOnTheCarbonLayer)
{
    struct Case
    {
        const char* type;
        const char* element;
        int layer;
        // Radii are relative to carbon's 387, so hydrogen's 275 gives about 0.71.
        float factor;
        int red, green, blue;
    } cases[] = {
        {"C3", "Carbon", 0, 1.0f, 150, 150, 150},
        {"CAR", "Carbon", 0, 1.0f, 150, 150, 150},
        {"H", "Hydrogen", 2, 275 / 387.0f, 255, 255, 255},
        {"O2", "Oxygen", 1, 337 / 387.0f, 240, 0, 0},
        {"N2", "Nitrogen", 3, 350 / 387.0f, 143, 143, 255},
        {"S", "Sulfur", 4, 452 / 387.0f, 255, 200, 50},
        {"P", "Phosphorus", 10, 470 / 387.0f, 255, 165, 0},
        {"Mg", "Magnesium", 29, 375 / 387.0f, 34, 139, 34},
        // Row 0 itself keeps its own layer; a miss takes the carbon layer.
        {"Unknown", "Unknown", 30, 360 / 387.0f, 255, 20, 147},
        {"c3", "Unknown", 0, 360 / 387.0f, 255, 20, 147},
        {"Zz", "Unknown", 0, 360 / 387.0f, 255, 20, 147},
        {"h", "Unknown", 0, 360 / 387.0f, 255, 20, 147},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AtoM atom(c.type, 0, 0, 0, 0);
        EXPECT_STREQ(atom.elementName(), c.element);
        EXPECT_EQ(atom.layer(), c.layer);
        EXPECT_FLOAT_EQ(atom.radiusFactor(), c.factor);
        // Adding a half rounds to the nearest whole number; a colour stored as 150 / 255 may come
        // back a hair under 150, and plain truncation would make it 149.
        EXPECT_EQ(int(atom.red() * 255 + 0.5f), c.red);
        EXPECT_EQ(int(atom.green() * 255 + 0.5f), c.green);
        EXPECT_EQ(int(atom.blue() * 255 + 0.5f), c.blue);
    }
    // The same lookups through the reader, from the fixture's atom lines.
    std::string error;
    auto types = readFile(ZAM_FIXTURES "/types.alc", error);
    ASSERT_TRUE(types) << error;
    // Both arrays run in the order of the fixture's atoms, so a change to that file must be made
    // here too. The count is asserted first to keep the loop within the molecule.
    const char* elements[] = {"Carbon", "Hydrogen", "Unknown", "Unknown", "Unknown",
                              "Carbon", "Carbon",   "Oxygen",  "Nitrogen"};
    const int layers[] = {0, 2, 0, 0, 30, 0, 0, 1, 3};
    ASSERT_EQ(types->atomCount(), 9);
    for (int i = 0; i < 9; i++) {
        EXPECT_STREQ(types->atom(i)->elementName(), elements[i]) << "atom " << i + 1;
        EXPECT_EQ(types->atom(i)->layer(), layers[i]) << "atom " << i + 1;
    }

    // Likeness goes by element rather than by type name: CAR and C2 are both carbon, O2 and N2 are
    // not the same.
    AtoM car("CAR", 0, 0, 0, 0), c2("C2", 0, 0, 0, 0), o2("O2", 0, 0, 0, 0), n2("N2", 0, 0, 0, 0);
    EXPECT_TRUE(car.isLike(&c2));
    EXPECT_FALSE(o2.isLike(&n2));
}

// Files number atoms from 1 and the accessors from 0, so atom 7 is atom(6). The counts agree: six
// carbons with 3 and six hydrogens with 1 make 24, twice the 12 bonds.
TEST(MoleculeFile, ReadsTheHeaderAtomsAndBondsOfBenzene)
{
    std::string error;
    auto benzene = readFile(ZAM_SOURCE_DIR "/data/tav/benzene.alc", error);
    ASSERT_TRUE(benzene) << error;
    EXPECT_EQ(benzene->atomCount(), 12);
    EXPECT_EQ(benzene->bondCount(), 12);
    EXPECT_STREQ(benzene->name(), "benzene");
    EXPECT_EQ(benzene->quality(), 0);
    // Atom 7 is the first hydrogen, 1.08 from the carbon it is bonded to.
    EXPECT_STREQ(benzene->atom(6)->elementName(), "Hydrogen");
    EXPECT_FLOAT_EQ(benzene->atom(6)->x(), 2.48f);
    // Compared as pointers: a bond refers to the molecule's own atoms, not to copies.
    EXPECT_EQ(benzene->bond(6)->first(), benzene->atom(0));
    EXPECT_EQ(benzene->bond(6)->second(), benzene->atom(6));
    // Each ring carbon has two ring bonds and one hydrogen.
    EXPECT_EQ(benzene->atom(0)->bondCount(), 3);
    EXPECT_EQ(benzene->atom(6)->bondCount(), 1);
}

TEST(MoleculeFile, ReadsEveryMoleculeOfTheMenu)
{
    struct Case
    {
        const char* name;
        int atoms, bonds;
    } cases[] = {{"benzene", 12, 12}, {"asprin", 21, 21}, {"alanin", 13, 12}};
    for (const Case& c : cases) {
        std::string error;
        auto m = readFile(std::string(ZAM_SOURCE_DIR "/data/tav/") + c.name + ".alc", error);
        ASSERT_TRUE(m) << error;
        EXPECT_EQ(m->atomCount(), c.atoms) << c.name;
        EXPECT_EQ(m->bondCount(), c.bonds) << c.name;
    }
    // For these four only a successful reading is required; no counts are compared.
    for (const char* name : {"cranbin", "bio110d", "bio116d", "macropro"}) {
        std::string error;
        auto m = readFile(std::string(ZAM_SOURCE_DIR "/data/tav/") + name + ".alc", error);
        EXPECT_TRUE(m) << error;
    }
}

TEST(MoleculeFile, AnAtomWithoutBondsKeepsCountZeroAndASelfBondCountsTwice)
{
    std::string error;
    auto lonely = readFile(ZAM_FIXTURES "/lonely.alc", error);
    ASSERT_TRUE(lonely) << error;
    EXPECT_EQ(lonely->atom(3)->bondCount(), 0);
    EXPECT_EQ(lonely->atom(0)->bondCount(), 2);

    // The bond names atom 1 at both ends and each end adds one, which keeps the sum over all atoms
    // at twice the number of bonds.
    auto self = readText("1 ATOMS, 1 BONDS, 0 CHARGES, x\n1 C3 0 0 0 0\n1 1 1 SINGLE\n", error);
    ASSERT_TRUE(self) << error;
    EXPECT_EQ(self->atom(0)->bondCount(), 2);
}

TEST(MoleculeFile, TheNameIsItsFirstWordOnly)
{
    std::string error;
    // The second word of a name is read as the first atom's number.
    auto m = readText("1 ATOMS, 0 BONDS, 0 CHARGES, two words\n1 C3 0 0 0 0\n", error);
    EXPECT_FALSE(m);
    m = readText("1 ATOMS, 0 BONDS, 0 CHARGES, one\n1 C3 0 0 0 0\n", error);
    ASSERT_TRUE(m) << error;
    EXPECT_STREQ(m->name(), "one");
}

// Messages are compared whole, so their wording, the file's name and the closing full stop are all
// fixed here. Counts may reach 65535 and words 63 characters; the fixtures for the counts go one
// past that limit.
TEST(MoleculeFile, RefusesBadFilesNamingThemAndTheFault)
{
    struct Case
    {
        const char* file;
        const char* fault;
    } cases[] = {
        {"bad_header.alc", "the bond count is missing or not a number"},
        {"short.alc", "the number of atom 9 of 12 is missing or not a number"},
        {"bond_zero.alc", "bond 2 of 2 names atom 0, outside 1 to 3"},
        {"bond_past.alc", "bond 2 of 2 names atom 4, outside 1 to 3"},
        {"too_many_atoms.alc", "the atom count 65536 is outside 0 to 65535"},
        {"too_many_bonds.alc", "the bond count 65536 is outside 0 to 65535"},
        {"long_word.alc", "the type of atom 1 of 3 is longer than 63 characters"},
        {"long_name.alc", "the name is longer than 63 characters"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto m = readFile(std::string(ZAM_FIXTURES "/") + c.file, error);
        EXPECT_FALSE(m) << c.file;
        EXPECT_EQ(error, std::string("Bad molecule file ") + c.file + ": " + c.fault + ".");
    }
    std::string error;
    // Empty input fails at the first thing read, the atom count.
    EXPECT_FALSE(readText("", error));
    EXPECT_EQ(error, "Bad molecule file test.alc: the atom count is missing or not a number.");
    EXPECT_FALSE(readText("-1 ATOMS, 0 BONDS, 0 CHARGES, x\n", error));
    // A coordinate must be a finite number: nan is refused although some number parsers accept it.
    EXPECT_FALSE(readText("1 ATOMS, 0 BONDS, 0 CHARGES, x\n1 C3 0 nan 0 0\n", error));
    // An atom line holds number, type, x, y, z and charge. This one stops after z, so the charge
    // is reported. The message must replace the one left in error by the earlier calls, not be
    // added to it.
    EXPECT_FALSE(readText("1 ATOMS, 0 BONDS, 0 CHARGES, x\n1 C3 0 0 0\n", error));
    EXPECT_EQ(error,
              "Bad molecule file test.alc: the charge of atom 1 of 1 is missing or not a number.");
}

// Exercises the largest counts accepted; 65536 of either is refused in the test above.
TEST(MoleculeFile, AcceptsCountsUpTo65535)
{
    std::ostringstream text;
    text << "65535 ATOMS, 65535 BONDS, 0 CHARGES, chain\n";
    for (int i = 1; i <= 65535; i++)
        text << i << " C3 " << i * 1.5 << " 0 0 0\n";
    // The bonds close a ring: bond 65534 joins atoms 65534 and 65535, and for bond 65535 the
    // remainder is 0, which leads back to atom 1. Each atom is thus named twice, the last one
    // included.
    for (int i = 1; i <= 65535; i++)
        text << i << " " << i << " " << (i % 65535) + 1 << " SINGLE\n";
    std::string error;
    auto m = readText(text.str(), error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->atomCount(), 65535);
    EXPECT_EQ(m->bondCount(), 65535);
    EXPECT_EQ(m->atom(65534)->bondCount(), 2);
}

TEST(ElementTable, EveryRowGetsAMakeUpWhoseMaterialIsTheElementsColour)
{
    const char* display = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may no longer be valid once the variable is unset.
    std::string saved = display ? display : "";
    // Make-ups need no server.
    unsetenv("DISPLAY");
    {
        // The inner block ends the director's life before DISPLAY is put back.
        TavDirector director(nullptr, "chemtest");
        // Fills the make-ups of the shared table, so it must run before the rows are examined.
        initAtomData(&director);
        for (const CpkColor& row : cpkcolors) {
            SCOPED_TRACE(row.type);
            ASSERT_NE(row.makeUp, nullptr);
            EXPECT_GE(row.makeUp->refCount(), 1);
            ASSERT_NE(row.makeUp->material, nullptr);
            const TavMaterial& m = *row.makeUp->material;
            EXPECT_FLOAT_EQ(m.diffuse.red, row.red / 255.0f);
            EXPECT_FLOAT_EQ(m.diffuse.green, row.green / 255.0f);
            EXPECT_FLOAT_EQ(m.diffuse.blue, row.blue / 255.0f);
            EXPECT_FLOAT_EQ(m.specular.red, 0.709091f);
            EXPECT_FLOAT_EQ(m.shininess, 0.921212f);
            // Without a foreground, the element's colour is carried by the material alone.
            EXPECT_EQ(row.makeUp->foreground, nullptr);
        }
        AtoM oxygen("O2", 0, 0, 0, 0);
        // The atom hands out the very make-up of its row, here row 5 for oxygen, so atoms of one
        // element share it.
        EXPECT_EQ(oxygen.getMakeUp(), cpkcolors[5].makeUp);
    }
    // An empty string stands for a variable that was unset or empty, and then it is left unset.
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace molecule_test
