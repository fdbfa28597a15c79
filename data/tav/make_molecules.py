#!/usr/bin/python3
"""Writes the molecule viewer's seven molecule files (Alchemy layout).

Benzene, aspirin and alanine are built from their known bond lengths and
angles.  "cranbin" is a small protein on the sequence of crambin (46
residues), "macropro" a larger designed protein of helices and loops, and
"bio110d" and "bio116d" two short B-DNA duplexes; they are built from
standard residue and nucleotide geometry, so their folds are plausible
rather than measured.  Every hydrogen is present: each heavy atom says how
many it carries and whether it is tetrahedral or trigonal, and the
hydrogens are placed from its bonded neighbours.  Atom types are only those
of the viewer's element table (nitrogen is always "N2"), so carbon, oxygen,
hydrogen, nitrogen, sulfur and phosphorus all appear.

Atoms are placed from internal coordinates (bond length, angle, torsion to
three placed atoms).  Protein loops are chosen among a few standard
backbone conformations, and side chains among a few rotamers, by a fixed
order of trials, so that no two atoms that are not bonded come closer than
a contact distance; of the loops that fit, those that keep the protein
compact go first.  The same bytes come out on every run.

Layout: a header "N ATOMS, M BONDS, 0 CHARGES, name", one line per atom
"number type x y z charge" and one per bond "number first second order".
The viewer splits the lines at white space, but other Alchemy readers take
the coordinates from fixed columns: the type fills six characters from the
seventh, then x, y and z take nine each, a number right-aligned in eight
with four decimals and a blank after it.  A coordinate that does not fit
stops the script.

Usage: make_molecules.py [--out DIR]
"""

import argparse
import math
import os
import sys


# ---- vectors ---------------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    return math.sqrt(dot(a, a))


def unit(a):
    return mul(a, 1.0 / norm(a))


def place(a, b, c, length, angle, torsion):
    """The point d with |cd| = length, angle bcd and torsion abcd (degrees)."""
    bc = unit(sub(c, b))
    n = unit(cross(sub(b, a), bc))
    m = cross(n, bc)
    theta = math.radians(180.0 - angle)
    phi = math.radians(torsion)
    d = (length * math.cos(theta), length * math.sin(theta) * math.cos(phi),
         length * math.sin(theta) * math.sin(phi))
    return add(c, add(add(mul(bc, d[0]), mul(m, d[1])), mul(n, d[2])))


def signed_volume(centre, a, b, c):
    return dot(sub(a, centre), cross(sub(b, centre), sub(c, centre)))


# ---- molecules ---------------------------------------------------------------

# Bond lengths to hydrogen, by the heavy atom's type.
H_LENGTH = {"CAR": 1.08, "C2": 1.08, "C3": 1.09, "N2": 1.01, "O3": 0.96, "S": 1.34}
TETRAHEDRAL = 109.47


class Molecule:
    """Atoms, bonds, and for each heavy atom the hydrogens it still needs."""

    def __init__(self, name):
        self.name = name
        self.types = []
        self.points = []
        self.bonds = []
        self.neighbours = []
        # atom -> (hydrogen count, "sp3" or "sp2", the atom that a lone
        # hydrogen turns towards, as the OH of an acid towards its C=O)
        self.wanted = {}

    def atom(self, kind, point, hydrogens=0, shape="sp3", towards=None):
        self.types.append(kind)
        self.points.append(point)
        self.neighbours.append([])
        index = len(self.types) - 1
        if hydrogens:
            self.wanted[index] = (hydrogens, shape, towards)
        return index

    def bond(self, a, b, order="SINGLE"):
        self.bonds.append((a, b, order))
        self.neighbours[a].append(b)
        self.neighbours[b].append(a)

    def truncate(self, atoms, bonds):
        """Forgets the atoms and bonds added since there were so many."""
        for a, b, _ in self.bonds[bonds:]:
            self.neighbours[a].remove(b)
            self.neighbours[b].remove(a)
        del self.bonds[bonds:]
        del self.types[atoms:], self.points[atoms:], self.neighbours[atoms:]
        self.wanted = {k: v for k, v in self.wanted.items() if k < atoms}

    def add_hydrogens(self):
        for index in sorted(self.wanted):
            count, shape, towards = self.wanted[index]
            for point in self.hydrogen_points(index, count, shape, towards):
                self.bond(index, self.atom("H", point))
        self.wanted = {}

    def hydrogen_points(self, index, count, shape, towards):
        x = self.points[index]
        length = H_LENGTH[self.types[index]]
        around = [unit(sub(self.points[n], x)) for n in self.neighbours[index]]
        if len(around) >= 2 and (count == 1 or shape == "sp2"):
            # One hydrogen opposite the sum of the bonds.
            total = (0.0, 0.0, 0.0)
            for u in around:
                total = add(total, u)
            return [add(x, mul(unit(total), -length))]
        if len(around) == 2:
            first, second = (self.points[n] for n in self.neighbours[index])
            return tetrahedral_pair(x, first, second, length)
        # One neighbour: staggered against one of its own neighbours.
        p = self.neighbours[index][0]
        if towards is not None:
            return [place(self.points[towards], self.points[p], x, length, TETRAHEDRAL, 0.0)]
        q = next(n for n in self.neighbours[p] if n != index)
        if shape == "sp2":
            torsions, angle = (0.0, 180.0), 120.0
        else:
            torsions, angle = (180.0, 60.0, -60.0), TETRAHEDRAL
        return [place(self.points[q], self.points[p], x, length, angle, t)
                for t in torsions[:count]]

    def text(self):
        lines = ["%5d ATOMS, %5d BONDS, %5d CHARGES, %s"
                 % (len(self.types), len(self.bonds), 0, self.name)]
        for i, (kind, p) in enumerate(zip(self.types, self.points)):
            # Adding 0.0 turns a rounded -0.0 into 0.0, which prints unsigned.
            x, y, z = (round(v, 4) + 0.0 for v in p)
            line = "%5d %-6s%8.4f %8.4f %8.4f %10.4f" % (i + 1, kind, x, y, z, 0.0)
            if len(line) != 49:
                raise SystemExit("%s: atom %d does not fit the columns" % (self.name, i + 1))
            lines.append(line)
        for i, (a, b, order) in enumerate(self.bonds):
            lines.append("%5d %5d %5d  %s" % (i + 1, a + 1, b + 1, order))
        return "\n".join(lines) + "\n"


# ---- small molecules ------------------------------------------------------------

def ring(molecule, kind, radius, substituted=()):
    """A regular aromatic hexagon in the xy plane; its atoms carry a
    hydrogen except at the positions substituted."""
    atoms = []
    for k in range(6):
        angle = 2 * math.pi * k / 6
        atoms.append(molecule.atom(kind, (radius * math.cos(angle), radius * math.sin(angle), 0.0),
                                   0 if k in substituted else 1, "sp2"))
    for k in range(6):
        molecule.bond(atoms[k], atoms[(k + 1) % 6], "AROMATIC")
    return atoms


def benzene():
    m = Molecule("benzene")
    ring(m, "CAR", 1.40)
    m.add_hydrogens()
    return m


def aspirin():
    m = Molecule("asprin")
    c = ring(m, "CAR", 1.39, (0, 1))
    p = m.points
    # Carboxylic acid on c0: its C=O toward the ester, its OH away, the
    # hydrogen syn to the C=O.
    c7 = m.atom("C2", place(p[c[2]], p[c[1]], p[c[0]], 1.48, 120.0, 180.0))
    m.bond(c[0], c7)
    o1 = m.atom("O2", place(p[c[1]], p[c[0]], p[c7], 1.22, 123.0, 0.0))
    m.bond(c7, o1, "DOUBLE")
    o2 = m.atom("O3", place(p[c[1]], p[c[0]], p[c7], 1.31, 114.0, 180.0), 1, "sp3", o1)
    m.bond(c7, o2)
    # Acetyl ester on c1, turned out of the ring's plane.
    o3 = m.atom("O3", place(p[c[3]], p[c[2]], p[c[1]], 1.40, 120.0, 180.0))
    m.bond(c[1], o3)
    c8 = m.atom("C2", place(p[c[0]], p[c[1]], p[o3], 1.36, 117.0, -80.0))
    m.bond(o3, c8)
    o4 = m.atom("O2", place(p[c[1]], p[o3], p[c8], 1.20, 123.0, 0.0))
    m.bond(c8, o4, "DOUBLE")
    c9 = m.atom("C3", place(p[c[1]], p[o3], p[c8], 1.49, 111.0, 180.0), 3)
    m.bond(c8, c9)
    m.add_hydrogens()
    return m


def alanine():
    """L-alanine as an uncharged amino acid: a chain of one residue."""
    m = Molecule("alanin")
    chain = Chain(m)
    chain.residue("A", -60.0, 150.0, Contacts(m))
    chain.finish()
    return m


def l_beta(m, n, ca, c, angle=110.5):
    """The beta carbon of an L residue (S at the alpha carbon), at the angle
    N-CA-CB given."""
    p = m.points
    for torsion in (-122.5, 122.5):
        cb = place(p[c], p[n], p[ca], 1.53, angle, torsion)
        if signed_volume(p[ca], p[n], p[c], cb) > 0:
            return cb
    raise AssertionError("no L placement")


# ---- proteins ------------------------------------------------------------------
# Side chains: (name, type, three reference atoms, length, angle, torsion,
# hydrogens, shape, bond order to the last reference).  Rings close with the
# extra bonds of RING_BONDS; aromatic rings are regular, so they close exactly,
# and proline's CD (no torsion) is put where it bonds to N.

SIDE = {
    "A": [],
    "G": [],
    "S": [("OG", "O3", "N CA CB", 1.417, 110.8, -60, 1, "sp3", "SINGLE")],
    "C": [("SG", "S", "N CA CB", 1.808, 114.0, -60, 1, "sp3", "SINGLE")],
    "V": [("CG1", "C3", "N CA CB", 1.527, 110.7, 180, 3, "sp3", "SINGLE"),
          ("CG2", "C3", "N CA CB", 1.527, 110.4, -60, 3, "sp3", "SINGLE")],
    "T": [("OG1", "O3", "N CA CB", 1.433, 109.2, 60, 1, "sp3", "SINGLE"),
          ("CG2", "C3", "N CA CB", 1.521, 111.1, -60, 3, "sp3", "SINGLE")],
    "I": [("CG1", "C3", "N CA CB", 1.53, 110.4, -60, 2, "sp3", "SINGLE"),
          ("CG2", "C3", "N CA CB", 1.527, 110.5, 180, 3, "sp3", "SINGLE"),
          ("CD1", "C3", "CA CB CG1", 1.52, 114.0, 170, 3, "sp3", "SINGLE")],
    "L": [("CG", "C3", "N CA CB", 1.53, 116.1, -60, 1, "sp3", "SINGLE"),
          ("CD1", "C3", "CA CB CG", 1.52, 110.5, 180, 3, "sp3", "SINGLE"),
          ("CD2", "C3", "CA CB CG", 1.52, 110.5, 60, 3, "sp3", "SINGLE")],
    "M": [("CG", "C3", "N CA CB", 1.52, 114.0, -60, 2, "sp3", "SINGLE"),
          ("SD", "S", "CA CB CG", 1.81, 112.7, 180, 0, "sp3", "SINGLE"),
          ("CE", "C3", "CB CG SD", 1.79, 100.6, 70, 3, "sp3", "SINGLE")],
    "P": [("CG", "C3", "N CA CB", 1.50, 104.5, 30, 2, "sp3", "SINGLE"),
          ("CD", "C3", "CA CB CG", 1.50, 105.0, None, 2, "sp3", "SINGLE")],
    "F": [("CG", "CAR", "N CA CB", 1.50, 113.8, -60, 0, "sp2", "SINGLE"),
          ("CD1", "CAR", "CA CB CG", 1.39, 120.0, 90, 1, "sp2", "AROMATIC"),
          ("CD2", "CAR", "CA CB CG", 1.39, 120.0, -90, 1, "sp2", "AROMATIC"),
          ("CE1", "CAR", "CB CG CD1", 1.39, 120.0, 180, 1, "sp2", "AROMATIC"),
          ("CE2", "CAR", "CB CG CD2", 1.39, 120.0, 180, 1, "sp2", "AROMATIC"),
          ("CZ", "CAR", "CG CD1 CE1", 1.39, 120.0, 0, 1, "sp2", "AROMATIC")],
    "Y": [("CG", "CAR", "N CA CB", 1.50, 113.8, -60, 0, "sp2", "SINGLE"),
          ("CD1", "CAR", "CA CB CG", 1.39, 120.0, 90, 1, "sp2", "AROMATIC"),
          ("CD2", "CAR", "CA CB CG", 1.39, 120.0, -90, 1, "sp2", "AROMATIC"),
          ("CE1", "CAR", "CB CG CD1", 1.39, 120.0, 180, 1, "sp2", "AROMATIC"),
          ("CE2", "CAR", "CB CG CD2", 1.39, 120.0, 180, 1, "sp2", "AROMATIC"),
          ("CZ", "CAR", "CG CD1 CE1", 1.39, 120.0, 0, 0, "sp2", "AROMATIC"),
          ("OH", "O3", "CD1 CE1 CZ", 1.36, 120.0, 180, 1, "sp3", "SINGLE")],
    "W": [("CG", "CAR", "N CA CB", 1.50, 114.0, -60, 0, "sp2", "SINGLE"),
          ("CD1", "CAR", "CA CB CG", 1.39, 126.0, 90, 1, "sp2", "AROMATIC"),
          ("CD2", "CAR", "CA CB CG", 1.39, 126.0, -90, 0, "sp2", "AROMATIC"),
          ("NE1", "N2", "CB CG CD1", 1.39, 108.0, 180, 1, "sp2", "AROMATIC"),
          ("CE2", "CAR", "CB CG CD2", 1.39, 108.0, 180, 0, "sp2", "AROMATIC"),
          ("CE3", "CAR", "CB CG CD2", 1.39, 132.0, 0, 1, "sp2", "AROMATIC"),
          ("CZ3", "CAR", "CG CD2 CE3", 1.39, 120.0, 180, 1, "sp2", "AROMATIC"),
          ("CH2", "CAR", "CD2 CE3 CZ3", 1.39, 120.0, 0, 1, "sp2", "AROMATIC"),
          ("CZ2", "CAR", "CE3 CZ3 CH2", 1.39, 120.0, 0, 1, "sp2", "AROMATIC")],
    "H": [("CG", "CAR", "N CA CB", 1.50, 114.0, -60, 0, "sp2", "SINGLE"),
          ("ND1", "N2", "CA CB CG", 1.39, 126.0, -90, 1, "sp2", "AROMATIC"),
          ("CD2", "CAR", "CA CB CG", 1.39, 126.0, 90, 1, "sp2", "AROMATIC"),
          ("CE1", "CAR", "CB CG ND1", 1.39, 108.0, 180, 1, "sp2", "AROMATIC"),
          ("NE2", "N2", "CB CG CD2", 1.39, 108.0, 180, 0, "sp2", "AROMATIC")],
    "N": [("CG", "C2", "N CA CB", 1.52, 112.6, -60, 0, "sp2", "SINGLE"),
          ("OD1", "O2", "CA CB CG", 1.23, 120.8, -60, 0, "sp2", "DOUBLE"),
          ("ND2", "N2", "CA CB CG", 1.33, 116.4, 120, 2, "sp2", "SINGLE")],
    "D": [("CG", "C2", "N CA CB", 1.52, 112.6, -60, 0, "sp2", "SINGLE"),
          ("OD1", "O2", "CA CB CG", 1.23, 120.0, -60, 0, "sp2", "DOUBLE"),
          ("OD2", "O3", "CA CB CG", 1.31, 116.0, 120, 1, "sp3", "SINGLE")],
    "Q": [("CG", "C3", "N CA CB", 1.52, 114.0, -60, 2, "sp3", "SINGLE"),
          ("CD", "C2", "CA CB CG", 1.52, 112.6, 180, 0, "sp2", "SINGLE"),
          ("OE1", "O2", "CB CG CD", 1.23, 120.8, -60, 0, "sp2", "DOUBLE"),
          ("NE2", "N2", "CB CG CD", 1.33, 116.4, 120, 2, "sp2", "SINGLE")],
    "E": [("CG", "C3", "N CA CB", 1.52, 114.0, -60, 2, "sp3", "SINGLE"),
          ("CD", "C2", "CA CB CG", 1.52, 112.6, 180, 0, "sp2", "SINGLE"),
          ("OE1", "O2", "CB CG CD", 1.23, 120.0, -60, 0, "sp2", "DOUBLE"),
          ("OE2", "O3", "CB CG CD", 1.31, 116.0, 120, 1, "sp3", "SINGLE")],
    "K": [("CG", "C3", "N CA CB", 1.52, 114.0, -60, 2, "sp3", "SINGLE"),
          ("CD", "C3", "CA CB CG", 1.52, 111.5, 180, 2, "sp3", "SINGLE"),
          ("CE", "C3", "CB CG CD", 1.52, 111.5, 180, 2, "sp3", "SINGLE"),
          ("NZ", "N2", "CG CD CE", 1.49, 111.7, 180, 3, "sp3", "SINGLE")],
    "R": [("CG", "C3", "N CA CB", 1.52, 114.0, -60, 2, "sp3", "SINGLE"),
          ("CD", "C3", "CA CB CG", 1.52, 111.5, 180, 2, "sp3", "SINGLE"),
          ("NE", "N2", "CB CG CD", 1.46, 112.0, 180, 1, "sp2", "SINGLE"),
          ("CZ", "C2", "CG CD NE", 1.33, 124.2, 180, 0, "sp2", "SINGLE"),
          ("NH1", "N2", "CD NE CZ", 1.33, 120.0, 0, 2, "sp2", "DOUBLE"),
          ("NH2", "N2", "CD NE CZ", 1.33, 120.0, 180, 2, "sp2", "SINGLE")],
}
RING_BONDS = {"P": [("CD", "N", "SINGLE")], "F": [("CZ", "CE2", "AROMATIC")],
              "Y": [("CZ", "CE2", "AROMATIC")], "H": [("CE1", "NE2", "AROMATIC")],
              "W": [("NE1", "CE2", "AROMATIC"), ("CE2", "CD2", "AROMATIC"),
                    ("CZ2", "CE2", "AROMATIC")]}
# Hydrogens on the beta carbon, by the number of heavy atoms bonded to it.
BETA_HYDROGENS = {"A": 3, "V": 1, "T": 1, "I": 1}

# Side-chain rotamers tried, as turns of chi1 and chi2 from the table's.
ROTAMERS = tuple((chi1, chi2) for chi1 in (0.0, 120.0, -120.0) for chi2 in (0.0, 60.0, -60.0))
HELIX = (-57.0, -47.0)
LEFT_HANDED = (80.0, 10.0)          # glycine only
STRAND = (-120.0, 130.0)
# Loop conformations, tried in this order until the chain fits.
LOOPS = ((-70.0, 140.0), (-90.0, 0.0), (-65.0, -40.0), (60.0, 40.0), (-140.0, 160.0),
         (-80.0, 80.0), (-100.0, -20.0), (-60.0, 120.0))
LOOP_VARIANTS = 200
COMPACT_TRIALS = 12
# Closest approach of two atoms that are not bonded (nor bonded to one
# atom): heavy atoms, and pairs with a hydrogen.
CONTACT = 2.3
H_CONTACT = 1.5


class Chain:
    """A polypeptide grown residue by residue from backbone torsions."""

    def __init__(self, molecule):
        self.m = molecule
        self.residues = []           # per residue: atom name -> index

    def residue(self, letter, phi, psi, contacts, before_proline=False):
        """Adds a residue with the first side-chain rotamer of ROTAMERS whose
        atoms clash with nothing, nor with the next residue's N (and CD,
        before a proline); False when none fits."""
        m = self.m
        atoms_before, bonds_before = len(m.types), len(m.bonds)
        for turn in ((0.0, 0.0),) if letter == "P" else ROTAMERS:
            atoms = self.build(letter, phi, psi, turn)
            if not self.blocks_next(atoms, atoms_before, before_proline) and \
                    not contacts.clashes(atoms_before, len(m.types)):
                self.residues.append(atoms)
                return True
            m.truncate(atoms_before, bonds_before)
        return False

    def blocks_next(self, atoms, first, before_proline):
        """Whether the side chain of a residue just built takes the place of
        the next residue's nitrogen, which its psi already fixes, or of the
        ring of a proline that follows (its CD, with room for hydrogens)."""
        m = self.m
        p = m.points
        n = place(p[atoms["N"]], p[atoms["CA"]], p[atoms["C"]], 1.329, 116.2, atoms["psi"])
        near = {atoms["CA"], atoms["C"], atoms["O"]}
        probes = [(n, 0.0, near)]
        if before_proline:
            # The side chain only: the backbone's distances are the peptide's.
            backbone = near | {atoms["N"], atoms.get("CB")} | {
                h for a in (atoms["N"], atoms["CA"]) for h in m.neighbours[a] if m.types[h] == "H"}
            cd = place(p[atoms["CA"]], p[atoms["C"]], n, 1.47, 125.0, 0.0)
            probes.append((cd, 0.6, backbone))
        return any(norm(sub(p[i], probe)) < (H_CONTACT if m.types[i] == "H" else CONTACT) + room
                   for probe, room, skipped in probes
                   for i in range(first, len(m.types)) if i not in skipped)

    def build(self, letter, phi, psi, turn):
        m = self.m
        p = m.points
        first = not self.residues
        if first:
            n = m.atom("N2", (0.0, 0.0, 0.0), 2, "sp3")
            ca = m.atom("C3", (1.458, 0.0, 0.0))
            c = m.atom("C2", place((0.0, 1.0, 0.0), p[n], p[ca], 1.525, 111.2, 180.0))
        else:
            last = self.residues[-1]
            n_at = place(p[last["N"]], p[last["CA"]], p[last["C"]], 1.329, 116.2, last["psi"])
            n = m.atom("N2", n_at, 0 if letter == "P" else 1, "sp2")
            m.bond(last["C"], n)
            ca = m.atom("C3", place(p[last["CA"]], p[last["C"]], p[n], 1.458, 121.7, 180.0))
            c = m.atom("C2", place(p[last["C"]], p[n], p[ca], 1.525, 111.2, phi))
        m.bond(n, ca)
        m.bond(ca, c)
        # The carbonyl oxygen lies trans to the next residue's nitrogen.
        o = m.atom("O2", place(p[n], p[ca], p[c], 1.231, 120.5, psi + 180.0))
        m.bond(c, o, "DOUBLE")
        atoms = {"N": n, "CA": ca, "C": c, "O": o, "psi": psi}
        if letter == "G":
            m.wanted[ca] = (2, "sp3", None)
        else:
            m.wanted[ca] = (1, "sp3", None)
            # Proline's ring closes the angle at its alpha carbon.
            cb = m.atom("C3", l_beta(m, n, ca, c, 103.0 if letter == "P" else 110.5),
                        BETA_HYDROGENS.get(letter, 2))
            m.bond(ca, cb)
            atoms["CB"] = cb
        for name, kind, refs, length, angle, torsion, hs, shape, order in SIDE[letter]:
            a, b, d = (atoms[r] for r in refs.split())
            if torsion is None:
                point = close_ring(p[d], length, p[n], 1.47, p[b], angle, p[ca], 112.0)
            else:
                if refs.startswith("N CA CB"):
                    torsion += turn[0]
                elif refs.startswith("CA CB "):
                    torsion += turn[1]
                point = place(p[a], p[b], p[d], length, angle, torsion)
            index = m.atom(kind, point, hs, shape)
            m.bond(d, index, order)
            atoms[name] = index
        for one, two, order in RING_BONDS.get(letter, ()):
            m.bond(atoms[one], atoms[two], order)
        m.add_hydrogens()
        return atoms

    def finish(self):
        """The C-terminal acid's OH, where the next nitrogen would be."""
        m = self.m
        p = m.points
        last = self.residues[-1]
        oxt = m.atom("O3", place(p[last["N"]], p[last["CA"]], p[last["C"]], 1.31, 113.0,
                                 last["psi"]), 1, "sp3", last["O"])
        m.bond(last["C"], oxt)
        m.add_hydrogens()


class Contacts:
    """A grid of the placed atoms, to find atoms that come too close."""

    def __init__(self, molecule):
        self.m = molecule
        self.cells = {}

    def key(self, point):
        return tuple(int(math.floor(x / CONTACT)) for x in point)

    def clashes(self, first, last):
        """Whether atoms first to last - 1 clash with those inserted before
        or with each other; inserts them when they do not."""
        m = self.m
        added = []
        for i in range(first, last):
            near = set(m.neighbours[i])
            for j in m.neighbours[i]:
                near.update(m.neighbours[j])
            kx, ky, kz = self.key(m.points[i])
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    for dz in (-1, 0, 1):
                        for j in self.cells.get((kx + dx, ky + dy, kz + dz), ()):
                            limit = H_CONTACT if "H" in (m.types[i], m.types[j]) else CONTACT
                            if j not in near and norm(sub(m.points[i], m.points[j])) < limit:
                                for key in added:
                                    self.cells[key].pop()
                                return True
            key = self.key(m.points[i])
            self.cells.setdefault(key, []).append(i)
            added.append(key)
        return False


def protein(name, segments):
    """segments: (sequence, kind) with kind "H" helix, "E" strand or "L" loop.

    The chain grows a group at a time: a loop with the regular segment after
    it.  A group tries its first few loop variants that fit without a clash,
    those that keep it closest to the chain so far first, so that the
    protein comes out globular; when no variant of a later group fits, the
    next one of this group is tried.  Each trial starts from a copy."""
    residues = []                     # (letter, kind, place in its segment)
    for sequence, kind in segments:
        for k, letter in enumerate(sequence):
            residues.append((letter, kind, k))
    groups = []
    start = 0
    while start < len(residues):
        end = start
        while end < len(residues) and residues[end][1] == "L" and (
                end == start or residues[end][2] > 0):
            end += 1
        while end < len(residues) and residues[end][1] != "L":
            end += 1
        groups.append((start, end))
        start = end
    m = Molecule(name)
    state = settle((Chain(m), Contacts(m)), residues, groups, 0)
    if state is None:
        raise SystemExit("%s: no loop conformation avoids clashes" % name)
    chain = state[0]
    chain.finish()
    return chain.m


def clone(state):
    """A copy of a growing chain and its contact grid."""
    chain, contacts = state
    old = chain.m
    m = Molecule(old.name)
    m.types = list(old.types)
    m.points = list(old.points)
    m.bonds = list(old.bonds)
    m.neighbours = [list(n) for n in old.neighbours]
    m.wanted = dict(old.wanted)
    copied = Chain(m)
    copied.residues = [dict(r) for r in chain.residues]
    grid = Contacts(m)
    grid.cells = {key: list(cell) for key, cell in contacts.cells.items()}
    return copied, grid


def settle(state, residues, groups, g):
    """The chain with groups g and after added, or None."""
    if g == len(groups):
        return state
    start, end = groups[g]
    variants = range(LOOP_VARIANTS) if residues[start][1] == "L" else (0,)
    fits = []
    centre = centroid(state[0].m.points)
    for variant in variants:
        trial = extend(clone(state), residues, start, end, variant)
        if trial is not None:
            added = trial[0].m.points[len(state[0].m.points):]
            spread = sum(norm(sub(q, centre)) for q in added) / len(added)
            fits.append((spread, variant, trial))
            if len(fits) == COMPACT_TRIALS:
                break
    for _, _, trial in sorted(fits, key=lambda fit: fit[:2]):
        result = settle(trial, residues, groups, g + 1)
        if result is not None:
            return result
    return None


def centroid(points):
    if not points:
        return (0.0, 0.0, 0.0)
    total = (0.0, 0.0, 0.0)
    for q in points:
        total = add(total, q)
    return mul(total, 1.0 / len(points))


def extend(state, residues, start, end, variant):
    """Adds residues start to end - 1 to the chain of the state, with the
    loop variant given; None when an atom clashes."""
    chain, contacts = state
    for index in range(start, end):
        letter, kind, k = residues[index]
        if kind == "H":
            phi, psi = HELIX
        elif kind == "E":
            phi, psi = STRAND
        elif letter == "G" and loop_choice(variant, k + 64) % 3 == 0:
            phi, psi = LEFT_HANDED
        else:
            phi, psi = LOOPS[loop_choice(variant, k) % len(LOOPS)]
        # Proline's ring fixes its phi and leaves the residue before it no
        # helical psi.
        if letter == "P":
            phi = -65.0
        before_proline = index + 1 < len(residues) and residues[index + 1][0] == "P"
        if before_proline:
            psi = 140.0
        if not chain.residue(letter, phi, psi, contacts, before_proline):
            return None
    return state


def loop_choice(variant, k):
    """A number for a loop's k-th residue in a variant: variant 0 gives 0
    throughout, later ones mix by an integer hash."""
    if variant == 0:
        return 0
    h = (variant * 2654435761 + k * 40503) & 0xFFFFFFFF
    h ^= h >> 13
    return (h * 0x5BD1E995) >> 7


CRAMBIN = [("TTCC", "E"), ("PS", "L"), ("IVARSNFNVCRL", "H"), ("PGT", "L"),
           ("PEALCATY", "H"), ("TG", "L"), ("CIII", "E"), ("PGATCPGDYAN", "L")]


def macro_segments():
    helices = ("AEELLKKAEELLKRAEELAKKW", "SPEEIIKLAKEALRLAEEMLK", "DPELVRKALELIEEALRHAK",
               "NEEVLKKVLELAKRAYELSQQ", "DEETARKALELLKEIVELAKR", "HPELAEKVLRLAEEALKQAE",
               "TEEAIRLLEEALKIAKESMKL", "DPEVQKLIEEALRLLKEAVKN", "SEELIKRALEIAEEALRFAKE",
               "NPELAKKALELAEKVLRLAEQ", "GEEAVKLLEEVIRLSEEALKR", "DEKLAREALELAKKALELAQK")
    loops = ("GDPS", "NGTP", "GSGD", "KDGT", "GNPD", "SGKP", "DGSN", "GTPE", "NGKD", "SGDP", "GKN")
    segments = [("MS", "L")]
    for k, helix in enumerate(helices):
        segments.append((helix, "H"))
        if k < len(loops):
            segments.append((loops[k], "L"))
    segments.append(("GSW", "L"))
    return segments


# ---- DNA ----------------------------------------------------------------------
# A duplex is built pair by pair.  Each Watson-Crick pair is made flat from
# regular rings, the pyrimidine's N3 2.9 angstrom from the purine's N1 on the
# line out of its ring; the pair's frame puts the helix axis across the pair,
# the C1' atoms C1_RADIUS from it.  Each base carries its deoxyribose (pucker
# PUCKER) at the glycosyl torsion CHI, and its C5'-O5' at GAMMA; the
# partner's nucleotide is the image of its own under the pair's dyad.  The
# pairs follow a right-handed screw of TWIST and RISE, and each phosphorus
# is put 1.6 angstrom from the O3' and the O5' that it joins.  These six
# values were searched so that every step between pairs closes with exact
# bond lengths and no atoms crowd each other; the rigid pairs leave the
# angles at the phosphorus some 25 degrees wider than in real DNA.

# name, type, three reference atoms ("REF" a point in the base's plane),
# length, angle, torsion, hydrogens by base ("AG:01": none on A, one on G),
# bond order to the last reference.
PURINE = (("C4", "CAR", "REF C1' N9", 1.39, 126.0, 0.0, "AG:00", "AROMATIC"),
          ("C8", "CAR", "REF C1' N9", 1.39, 126.0, 180.0, "AG:11", "AROMATIC"),
          ("N7", "N2", "C1' N9 C8", 1.39, 108.0, 180.0, "AG:00", "AROMATIC"),
          ("C5", "CAR", "N9 C8 N7", 1.39, 108.0, 0.0, "AG:00", "AROMATIC"),
          ("N3", "N2", "C8 N9 C4", 1.39, 132.0, 180.0, "AG:00", "AROMATIC"),
          ("C2", "CAR", "N9 C4 N3", 1.39, 120.0, 180.0, "AG:10", "AROMATIC"),
          ("N1", "N2", "C4 N3 C2", 1.39, 120.0, 0.0, "AG:01", "AROMATIC"),
          ("C6", "CAR", "N3 C2 N1", 1.39, 120.0, 0.0, "AG:00", "AROMATIC"),
          ("N6", "N2", "C2 N1 C6", 1.34, 120.0, 180.0, "A:2", "SINGLE"),
          ("O6", "O2", "C2 N1 C6", 1.23, 120.0, 180.0, "G:0", "DOUBLE"),
          ("N2", "N2", "C6 N1 C2", 1.34, 120.0, 180.0, "G:2", "SINGLE"))
PYRIMIDINE = (("C2", "CAR", "REF C1' N1", 1.39, 118.0, 0.0, "CT:00", "AROMATIC"),
              ("C6", "CAR", "REF C1' N1", 1.39, 122.0, 180.0, "CT:11", "AROMATIC"),
              ("N3", "N2", "C1' N1 C2", 1.39, 120.0, 180.0, "CT:01", "AROMATIC"),
              ("C4", "CAR", "N1 C2 N3", 1.39, 120.0, 0.0, "CT:00", "AROMATIC"),
              ("C5", "CAR", "C2 N3 C4", 1.39, 120.0, 0.0, "CT:10", "AROMATIC"),
              ("O2", "O2", "C6 N1 C2", 1.23, 120.0, 180.0, "CT:00", "DOUBLE"),
              ("O4", "O2", "C2 N3 C4", 1.23, 120.0, 180.0, "T:0", "DOUBLE"),
              ("C7", "C3", "N3 C4 C5", 1.50, 120.0, 180.0, "T:3", "SINGLE"),
              ("N4", "N2", "C2 N3 C4", 1.34, 120.0, 180.0, "C:2", "SINGLE"))
RING_CLOSURES = {"A": (("C5", "C4"), ("C6", "C5")), "G": (("C5", "C4"), ("C6", "C5")),
                 "C": (("C5", "C6"),), "T": (("C5", "C6"),)}
SIX_RING = ("C4", "N3", "C2", "N1", "C6", "C5")
COMPLEMENT = {"A": "T", "T": "A", "G": "C", "C": "G"}
PAIRS = (("G", "C"), ("A", "T"))
C1_RADIUS = 6.5
CHI, GAMMA = -10.0, 224.0
PUCKER = 46.0           # the torsion O4'-C1'-C2'-C3', near C2'-endo
# The screw from one pair to the next along the first strand, 5' to 3'
# (the frame's z runs from its 3' end to its 5' end).
TWIST, RISE = 36.0, -3.73


class Fragment:
    """Named atoms (type, point, hydrogens, shape) and bonds by name."""

    def __init__(self):
        self.atoms = {}
        self.order = []
        self.bonds = []

    def add(self, name, kind, point, hydrogens=0, shape="sp3"):
        self.atoms[name] = (kind, point, hydrogens, shape)
        self.order.append(name)

    def bond(self, a, b, order="SINGLE"):
        self.bonds.append((a, b, order))

    def p(self, name):
        return self.atoms[name][1]

    def moved(self, transform):
        copied = Fragment()
        copied.order = list(self.order)
        copied.bonds = list(self.bonds)
        copied.atoms = {name: (kind, transform(point), hs, shape)
                        for name, (kind, point, hs, shape) in self.atoms.items()}
        return copied


def base(letter):
    """A base and its C1' flat in the xy plane, the glycosyl N at the origin."""
    f = Fragment()
    glyco = "N9" if letter in "AG" else "N1"
    f.add("C1'", "C3", (-1.47, 0.0, 0.0), 1)
    f.add(glyco, "N2", (0.0, 0.0, 0.0))
    f.bond("C1'", glyco)
    plane = (-1.47, 1.0, 0.0)
    for name, kind, refs, length, angle, torsion, hydrogens, order in (
            PURINE if letter in "AG" else PYRIMIDINE):
        letters, counts = hydrogens.split(":")
        if letter not in letters:
            continue
        a, b, c = (plane if r == "REF" else f.p(r) for r in refs.split())
        f.add(name, kind, place(a, b, c, length, angle, torsion),
              int(counts[letters.index(letter)]), "sp3" if kind == "C3" else "sp2")
        f.bond(refs.split()[2], name, order)
    for a, b in RING_CLOSURES[letter]:
        f.bond(a, b, "AROMATIC")
    return f


def turn_in_plane(point, angle, flip):
    x, y, z = point
    if flip:
        y = -y
    c, s = math.cos(angle), math.sin(angle)
    return (c * x - s * y, s * x + c * y, z)


def base_pair(purine, pyrimidine):
    """The two bases of a Watson-Crick pair, in one plane."""
    pur = base(purine)
    u = unit(sub(pur.p("N1"), centroid([pur.p(n) for n in SIX_RING])))
    target = add(pur.p("N1"), mul(u, 2.9))

    def side(q):
        return cross(u, sub(q, pur.p("N1")))[2]

    for flip in (False, True):
        pyr = base(pyrimidine).moved(lambda q: turn_in_plane(q, 0.0, flip))
        v = unit(sub(pyr.p("N3"), centroid([pyr.p(n) for n in SIX_RING])))
        angle = math.atan2(-u[1], -u[0]) - math.atan2(v[1], v[0])
        pyr = pyr.moved(lambda q: turn_in_plane(q, angle, False))
        shift = sub(target, pyr.p("N3"))
        pyr = pyr.moved(lambda q: add(q, shift))
        # Both sugars on one side of the pair: the minor groove.
        if side(pyr.p("C1'")) * side(pur.p("C1'")) > 0:
            return pur, pyr
    raise AssertionError("no cis pairing")


def pair_frame(pur, pyr):
    """The transform into the frame of a pair: the helix axis along z, the
    purine's C1' at negative y, the bases' centre at positive x."""
    a, b = pur.p("C1'"), pyr.p("C1'")
    middle = mul(add(a, b), 0.5)
    y = unit(sub(b, a))
    towards = sub(mul(add(pur.p("N1"), pyr.p("N3")), 0.5), middle)
    x = unit(sub(towards, mul(y, dot(towards, y))))
    z = cross(x, y)
    half = norm(sub(b, a)) / 2
    origin = add(middle, mul(x, math.sqrt(max(0.0, C1_RADIUS ** 2 - half ** 2))))
    return lambda q: (dot(sub(q, origin), x), dot(sub(q, origin), y), dot(sub(q, origin), z))


def add_sugar(f, letter):
    """The deoxyribose of a base, with its O3' and C5'-O5'."""
    glyco, ring = ("N9", "C4") if letter in "AG" else ("N1", "C2")
    c1 = f.p("C1'")
    f.add("O4'", "O3", place(f.p(ring), f.p(glyco), c1, 1.42, 108.0, CHI))
    # C1' is R (O4' > N > C2'), C3' S (O3' > C4' > C2'), C4' R (O4' > C3' > C5').
    f.add("C2'", "C3", chiral(c1, tetrahedral_pair(c1, f.p("O4'"), f.p(glyco), 1.52),
                              f.p("O4'"), f.p(glyco), -1), 2)
    f.add("C3'", "C3", place(f.p("O4'"), c1, f.p("C2'"), 1.52, 102.5, PUCKER), 1)
    f.add("C4'", "C3", close_ring(f.p("C3'"), 1.52, f.p("O4'"), 1.45, f.p("C2'"), 103.0,
                                  c1, 109.0), 1)
    c3, c4 = f.p("C3'"), f.p("C4'")
    f.add("O3'", "O3", chiral(c3, tetrahedral_pair(c3, c4, f.p("C2'"), 1.42), c4, f.p("C2'"), 1))
    f.add("C5'", "C3", chiral(c4, tetrahedral_pair(c4, c3, f.p("O4'"), 1.51),
                              f.p("O4'"), c3, -1), 2)
    f.add("O5'", "O3", place(c3, c4, f.p("C5'"), 1.44, 110.0, GAMMA))
    for a, b in (("C1'", "O4'"), ("C1'", "C2'"), ("C2'", "C3'"), ("C3'", "C4'"), ("C4'", "O4'"),
                 ("C3'", "O3'"), ("C4'", "C5'"), ("C5'", "O5'")):
        f.bond(a, b)


def nucleotides():
    """Each of the four nucleotides in the frame of its pair, on the side of
    the first strand."""
    found = {}
    for purine, pyrimidine in PAIRS:
        pur, pyr = base_pair(purine, pyrimidine)
        to_frame = pair_frame(pur, pyr)
        add_sugar(pur, purine)
        add_sugar(pyr, pyrimidine)
        found[purine] = pur.moved(to_frame)
        # The dyad of the pair, the x axis, takes each base to the other side.
        found[pyrimidine] = pyr.moved(lambda q: (lambda r: (r[0], -r[1], -r[2]))(to_frame(q)))
    return found


def screw(k):
    angle = math.radians(k * TWIST)
    c, s = math.cos(angle), math.sin(angle)
    return lambda q: (c * q[0] - s * q[1], s * q[0] + c * q[1], q[2] + k * RISE)


def duplex(name, sequence):
    template = nucleotides()
    m = Molecule(name)
    strands = ([(k, letter) for k, letter in enumerate(sequence)],
               [(k, COMPLEMENT[letter]) for k, letter in reversed(list(enumerate(sequence)))])
    for strand_number, strand in enumerate(strands):
        previous = None
        for position, (k, letter) in enumerate(strand):
            transform = screw(k)
            if strand_number:
                partner = template[letter].moved(lambda q: (q[0], -q[1], -q[2]))
                f = partner.moved(transform)
            else:
                f = template[letter].moved(transform)
            index = {}
            if previous is not None:
                o3, c3 = previous
                phosphorus = close_ring(m.points[o3], 1.6, f.p("O5'"), 1.6, m.points[c3], 119.0,
                                        f.p("C5'"), 120.0)
                oxygens = tetrahedral_pair(phosphorus, m.points[o3], f.p("O5'"), 1.48)
                index["P"] = m.atom("P", phosphorus)
                index["OP1"] = m.atom("O2", oxygens[0])
                index["OP2"] = m.atom("O2", oxygens[1])
                m.bond(o3, index["P"])
                m.bond(index["P"], index["OP1"], "DOUBLE")
                m.bond(index["P"], index["OP2"])
            first, last = previous is None, position == len(strand) - 1
            for atom in f.order:
                kind, point, hydrogens, shape = f.atoms[atom]
                if (atom == "O5'" and first) or (atom == "O3'" and last):
                    hydrogens = 1
                index[atom] = m.atom(kind, point, hydrogens, shape)
            for a, b, order in f.bonds:
                m.bond(index[a], index[b], order)
            if "P" in index:
                m.bond(index["P"], index["O5'"])
            previous = (index["O3'"], index["C3'"])
    m.add_hydrogens()
    return m


def tetrahedral_pair(x, a, b, length):
    """The two points that complete a tetrahedron at x bonded to a and b."""
    u1 = unit(sub(a, x))
    u2 = unit(sub(b, x))
    bisector = unit(mul(add(u1, u2), -1))
    normal = unit(cross(u1, u2))
    half = math.radians(TETRAHEDRAL / 2)
    return [add(x, mul(add(mul(bisector, math.cos(half)), mul(normal, s * math.sin(half))), length))
            for s in (1, -1)]


def close_ring(a, length_a, b, length_b, c, angle_a, d, angle_b):
    """The point at the given distances from a and b whose angles c-a-point
    and d-b-point are nearest the given ones: the atom that closes a ring
    or bridges two atoms.  One angle alone would leave two mirror points."""
    span = norm(sub(b, a))
    along = (length_a ** 2 - length_b ** 2 + span * span) / (2 * span)
    radius = math.sqrt(max(0.0, length_a ** 2 - along * along))
    axis = unit(sub(b, a))
    centre = add(a, mul(axis, along))
    e1 = unit(cross(axis, sub(c, a)))
    e2 = cross(axis, e1)

    def angle(x, y, z):
        return math.degrees(math.acos(max(-1.0, min(1.0, dot(unit(sub(x, y)), unit(sub(z, y)))))))

    best = None
    for step in range(720):
        t = math.radians(step / 2)
        q = add(centre, add(mul(e1, radius * math.cos(t)), mul(e2, radius * math.sin(t))))
        error = abs(angle(c, a, q) - angle_a) + abs(angle(d, b, q) - angle_b)
        if best is None or error < best[0]:
            best = (error, q)
    return best[1]


def chiral(centre, candidates, first, second, sign):
    """The candidate q for which the volume (first, second, q) at the centre
    has the sign: positive is S when the three rank by priority."""
    return next(q for q in candidates if signed_volume(centre, first, second, q) * sign > 0)


MOLECULES = (
    ("benzene.alc", benzene),
    ("asprin.alc", aspirin),
    ("alanin.alc", alanine),
    ("cranbin.alc", lambda: protein("cranbin", CRAMBIN)),
    ("bio110d.alc", lambda: duplex("bio110d", "CGATCG")),
    ("bio116d.alc", lambda: duplex("bio116d", "GCGTACGC")),
    ("macropro.alc", lambda: protein("macropro", macro_segments())),
)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=os.path.dirname(os.path.abspath(__file__)))
    args = parser.parse_args()
    for name, build in MOLECULES:
        text = build().text()
        with open(os.path.join(args.out, name), "w") as out:
            out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
