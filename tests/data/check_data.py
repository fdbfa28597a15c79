#!/usr/bin/python3
"""Checks the data files that the viewers read and the scripts that make
them.  Each check is one CTest test:

  reproduce   every script, run into a fresh folder, writes exactly the
              committed files, byte for byte
  terrain     the terrain sets: sizes, sampling of one base grid, face counts
              around the altitude read-out's limit, bad samples, colour maps
              and texture images
  molecules   the molecule files: counts, types of the element table, bond
              lengths, a full set of hydrogens, no atoms on top of others
  bench       the 512 by 512 benchmark set that the terrain script makes
  rasmol      an outside reader, rasmol-classic, finds in each molecule
              file the counts of its header and the atoms where the viewer
              puts them (skipped, status 77, without it or without a
              display)

Usage: check_data.py CHECK SOURCE_DIR
"""

import math
import os
import re
import subprocess
import sys
import tempfile

SCRIPTS = (
    ("data/tav/make_terrain.py", "data/tav"),
    ("data/tav/make_molecules.py", "data/tav"),
    ("data/tav/make_vrml_bitmaps.py", "data/tav"),
    ("data/tav/make_buffer_data.py", "data/tav"),
    ("data/tav/make_hershey_fonts.py", "data/tav"),
    ("data/tav/make_camera_palettes.py", "data/tav"),
    ("data/tav/make_tools.py", "data/tav"),
    ("data/tav/make_welcome.py", "data/tav"),
    ("data/tav/make_inspector.py", "data/tav"),
    ("data/tav/make_editor.py", "data/tav"),
    ("data/icon/make_icons.py", "data/icon"),
    ("tests/terrain/fixtures/make_fixtures.py", "tests/terrain/fixtures"),
    ("tests/chemscope/fixtures/make_fixtures.py", "tests/chemscope/fixtures"),
    ("tests/editor/shell/fixtures/make_tool_fixtures.py", "tests/editor/shell/fixtures"),
    ("tests/editor/shell/fixtures/make_fixtures.py", "tests/editor/shell/fixtures"),
)
SETS = ("nice", "monde", "mesim", "cratere")
RESOLUTIONS = (1, 2, 5, 10, 20)
MAX_FEEDBACK = 16000
MOLECULES = ("benzene", "asprin", "alanin", "cranbin", "bio110d", "bio116d", "macropro")
# The viewer's element table: the only types a molecule file may use.
TABLE = ("Unknown", "CAR", "C2", "C3", "N2", "O2", "O3", "S", "H", "He", "F", "Si", "Au",
         "Na", "P", "Fe", "Ba", "Al", "Ca", "Ti", "Cr", "Mn", "Ag", "Ni", "Cu", "Zn", "Br",
         "Io", "Be", "Ne", "Cl", "B", "Li", "Mg")
# Bonded neighbours of each type: carbons and phosphorus full, so that no
# hydrogen is missing; nitrogen 2 (aromatic, no hydrogen) to 4 (ammonium).
NEIGHBOURS = {"C3": {4}, "CAR": {3}, "C2": {3}, "O3": {2}, "O2": {1}, "H": {1}, "S": {2},
              "P": {4}, "N2": {2, 3, 4}}
# Bond lengths in angstrom by the elements' pair.
LENGTHS = {("C", "C"): (1.20, 1.60), ("C", "H"): (1.05, 1.12), ("C", "N"): (1.25, 1.50),
           ("C", "O"): (1.18, 1.47), ("H", "N"): (0.98, 1.04), ("H", "O"): (0.94, 0.99),
           ("C", "S"): (1.75, 1.85), ("H", "S"): (1.30, 1.38), ("O", "P"): (1.45, 1.65)}
CLOSEST = 1.4            # atoms that are neither bonded nor share a neighbour
RASMOL = "/usr/bin/rasmol-classic"
SKIPPED = 77

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


# ---- reproduction --------------------------------------------------------------

def reproduce(source):
    for script, folder in SCRIPTS:
        with tempfile.TemporaryDirectory() as out:
            result = subprocess.run([sys.executable, os.path.join(source, script), "--out", out],
                                    capture_output=True, text=True)
            if not check(result.returncode == 0, "%s failed: %s" % (script, result.stderr)):
                continue
            made = sorted(os.listdir(out))
            check(made, "%s wrote nothing" % script)
            for name in made:
                committed = os.path.join(source, folder, name)
                if not check(os.path.exists(committed), "%s: %s is not committed" % (script, name)):
                    continue
                with open(committed, "rb") as a, open(os.path.join(out, name), "rb") as b:
                    check(a.read() == b.read(), "%s: %s differs from the committed file"
                          % (script, name))


# ---- terrain ----------------------------------------------------------------------

def read_set(path):
    words = open(path).read().split()
    rows, columns = int(words[0]), int(words[1])
    bad, low, high = (float(w) for w in words[2:5])
    samples = [float(w) for w in words[5:]]
    check(len(samples) == rows * columns, "%s: %d samples for %d by %d"
          % (path, len(samples), rows, columns))
    grid = [samples[r * columns:(r + 1) * columns] for r in range(rows)]
    return rows, columns, bad, low, high, grid


def check_set_values(name, rows, columns, bad, low, high, grid):
    """A set whose header gives the range of its own good samples."""
    good = [v for row in grid for v in row if v != bad]
    check(rows >= 2 and columns >= 2, "%s: %d by %d" % (name, rows, columns))
    check(good and low == min(good) and high == max(good),
          "%s: minimum and maximum are not those of the samples" % name)
    check(all(low <= v <= high for v in good), "%s: a sample lies outside its range" % name)
    check(not (low <= bad <= high), "%s: the bad value lies inside the range" % name)


def terrain(source):
    folder = os.path.join(source, "data/tav")
    bad_sets = set()
    for name in SETS:
        base = read_set(os.path.join(folder, "%s.1" % name))
        rows1, columns1, bad, low, high, grid1 = base
        check_set_values(name + ".1", *base)
        for step in RESOLUTIONS:
            label = "%s.%d" % (name, step)
            rows, columns, b, lo, hi, grid = read_set(os.path.join(folder, label))
            check((b, lo, hi) == (bad, low, high), "%s: header differs from %s.1" % (label, name))
            check(rows == (rows1 - 1) // step + 1 and columns == (columns1 - 1) // step + 1,
                  "%s: %d by %d is not every %d-th sample" % (label, rows, columns, step))
            check((rows1 - 1) % step == 0 and (columns1 - 1) % step == 0,
                  "%s: the base grid's last row or column is not sampled" % label)
            check(all(grid[r][c] == grid1[r * step][c * step]
                      for r in range(rows) for c in range(columns)),
                  "%s: samples are not those of the base grid" % label)
            faces = 2 * (rows - 1) * (columns - 1)
            if step <= 2:
                check(faces > MAX_FEEDBACK,
                      "%s: %d faces, not above %d" % (label, faces, MAX_FEEDBACK))
            if label == "nice.20":
                check(faces < MAX_FEEDBACK, "nice.20: %d faces" % faces)
            if any(v == bad for row in grid for v in row):
                bad_sets.add(label)
    for name in ("nice", "cratere"):
        check(all("%s.%d" % (name, s) in bad_sets for s in RESOLUTIONS),
              "%s: not every resolution has bad samples" % name)
    check(not any(label.startswith(("monde", "mesim")) for label in bad_sets),
          "monde and mesim should be complete")
    coarse = [read_set(os.path.join(folder, "%s.20" % n))[5] for n in SETS]
    check(len({str(g) for g in coarse}) == len(SETS), "two terrain sets are the same")

    maps = {}
    for name in ("default.map", "mountain.map"):
        lines = open(os.path.join(folder, name)).read().splitlines()
        entries = [tuple(float(v) for v in line.split()) for line in lines]
        check(len(entries) == 256 and all(len(e) == 3 for e in entries),
              "%s: not 256 lines of three numbers" % name)
        check(all(0.0 <= v <= 1.0 for e in entries for v in e), "%s: a value outside 0..1" % name)
        maps[name] = entries
    check(maps["default.map"] != maps["mountain.map"], "the two colour maps are the same")

    for name in ("default.tex", "levels.tex"):
        width, height, pixels = read_ppm(os.path.join(folder, name))
        check(width > 0 and height > 0 and len(pixels) == width * height * 3,
              "%s: not a binary PPM image of its size" % name)
        if name == "levels.tex":
            rows = [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]
            check(all(row == row[:3] * width for row in rows),
                  "levels.tex: a row is not one colour")
            check(len({bytes(r[:3]) for r in rows}) >= 8, "levels.tex: too few bands")


def read_ppm(path):
    data = open(path, "rb").read()
    words = []
    position = 0
    while len(words) < 4:
        while data[position:position + 1].isspace():
            position += 1
        start = position
        while not data[position:position + 1].isspace():
            position += 1
        words.append(data[start:position])
    if words[0] != b"P6" or words[3] != b"255":
        return 0, 0, b""
    return int(words[1]), int(words[2]), data[position + 1:]


def bench(source):
    with tempfile.TemporaryDirectory() as out:
        path = os.path.join(out, "terrain512.dat")
        script = os.path.join(source, "data/tav/make_terrain.py")
        result = subprocess.run([sys.executable, script, "--bench", path],
                                capture_output=True, text=True)
        if not check(result.returncode == 0, "make_terrain.py --bench failed: " + result.stderr):
            return
        rows, columns, bad, low, high, grid = read_set(path)
        check((rows, columns) == (512, 512), "benchmark set is %d by %d" % (rows, columns))
        check(any(v == bad for row in grid for v in row), "benchmark set has no bad samples")
        check_set_values("terrain512.dat", rows, columns, bad, low, high, grid)


# ---- molecules ---------------------------------------------------------------------

def read_molecule(path):
    lines = open(path).read().splitlines()
    header = lines[0].split()
    atom_count, bond_count = int(header[0]), int(header[2])
    check(header[1] == "ATOMS," and header[3] == "BONDS," and header[5] == "CHARGES,",
          "%s: header %r" % (path, lines[0]))
    check(len(lines) == 1 + atom_count + bond_count, "%s: %d lines for %d atoms and %d bonds"
          % (path, len(lines), atom_count, bond_count))
    atoms = []
    for number, line in enumerate(lines[1:1 + atom_count], 1):
        words = line.split()
        check(int(words[0]) == number, "%s: atom %s out of order" % (path, words[0]))
        atoms.append((words[1], tuple(float(w) for w in words[2:5])))
    bonds = []
    for line in lines[1 + atom_count:]:
        words = line.split()
        first, second = int(words[1]), int(words[2])
        check(1 <= first <= atom_count and 1 <= second <= atom_count and first != second,
              "%s: bond %s names atoms %d and %d" % (path, words[0], first, second))
        bonds.append((first - 1, second - 1, words[3]))
    return header[6], atoms, bonds


def element(kind):
    return "C" if kind in ("CAR", "C2", "C3") else kind[0]


def distance(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def molecules(source):
    found = {}
    for name in MOLECULES:
        path = os.path.join(source, "data/tav", name + ".alc")
        title, atoms, bonds = read_molecule(path)
        found[name] = (atoms, bonds)
        check(title == name, "%s: named %r" % (name, title))
        check(all(kind in TABLE for kind, _ in atoms), "%s: a type outside the table" % name)
        neighbours = [set() for _ in atoms]
        for a, b, _ in bonds:
            neighbours[a].add(b)
            neighbours[b].add(a)
            pair = tuple(sorted((element(atoms[a][0]), element(atoms[b][0]))))
            low, high = LENGTHS.get(pair, (0, 0))
            length = distance(atoms[a][1], atoms[b][1])
            check(low <= length <= high, "%s: bond %d-%d (%s) is %.3f" % (name, a + 1, b + 1,
                                                                          "-".join(pair), length))
        for i, (kind, _) in enumerate(atoms):
            check(len(neighbours[i]) in NEIGHBOURS[kind], "%s: atom %d (%s) has %d neighbours"
                  % (name, i + 1, kind, len(neighbours[i])))
        check_contacts(name, atoms, neighbours)

    counts = {"benzene": (12, 12), "asprin": (21, 21), "alanin": (13, 12)}
    for name, (atom_count, bond_count) in counts.items():
        atoms, bonds = found[name]
        check((len(atoms), len(bonds)) == (atom_count, bond_count),
              "%s: %d atoms and %d bonds" % (name, len(atoms), len(bonds)))
    atoms, bonds = found["benzene"]
    for a, b, _ in bonds:
        pair = {atoms[a][0], atoms[b][0]}
        expected = 1.40 if pair == {"CAR"} else 1.08
        check(abs(distance(atoms[a][1], atoms[b][1]) - expected) < 0.0005,
              "benzene: bond %d-%d is not %.2f" % (a + 1, b + 1, expected))
    check_l_alanine(*found["alanin"])
    for name, needed in (("cranbin", {"N2", "S"}), ("macropro", {"N2", "S"}),
                         ("bio110d", {"N2", "P"}), ("bio116d", {"N2", "P"})):
        kinds = {kind for kind, _ in found[name][0]}
        check(needed <= kinds, "%s: lacks %s" % (name, needed - kinds))
    check(len(found["macropro"][0]) >= 2000, "macropro: only %d atoms" % len(found["macropro"][0]))


def check_contacts(name, atoms, neighbours):
    """No two atoms closer than CLOSEST unless bonded or bonded to one atom."""
    cells = {}
    for i, (_, p) in enumerate(atoms):
        cells.setdefault(tuple(int(math.floor(x / CLOSEST)) for x in p), []).append(i)
    for i, (_, p) in enumerate(atoms):
        near = set(neighbours[i])
        for j in neighbours[i]:
            near |= neighbours[j]
        key = tuple(int(math.floor(x / CLOSEST)) for x in p)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for dz in (-1, 0, 1):
                    for j in cells.get((key[0] + dx, key[1] + dy, key[2] + dz), ()):
                        if j > i and j not in near and distance(p, atoms[j][1]) < CLOSEST:
                            check(False, "%s: atoms %d and %d are %.2f apart"
                                  % (name, i + 1, j + 1, distance(p, atoms[j][1])))


def check_l_alanine(atoms, bonds):
    """The alpha carbon is S: seen with its hydrogen away, N, C and CB turn
    anticlockwise."""
    kinds = [kind for kind, _ in atoms]

    def around(atom):
        return [b if a == atom else a for a, b, _ in bonds if atom in (a, b)]

    ca = next(i for i in around(kinds.index("N2")) if kinds[i] == "C3")
    around = around(ca)
    n = next(i for i in around if kinds[i] == "N2")
    c = next(i for i in around if kinds[i] == "C2")
    cb = next(i for i in around if kinds[i] == "C3")
    o = atoms[ca][1]
    u, v, w = (tuple(x - y for x, y in zip(atoms[k][1], o)) for k in (n, c, cb))
    volume = (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
              u[2] * (v[0] * w[1] - v[1] * w[0]))
    check(volume > 0, "alanin: the alpha carbon is not L")


def rasmol_atoms(pdb):
    """The atoms of a PDB file written by rasmol-classic, by serial number."""
    atoms = {}
    for line in pdb.splitlines():
        if line.startswith(("ATOM  ", "HETATM")):
            atoms[int(line[6:11])] = tuple(float(line[k:k + 8]) for k in (30, 38, 46))
    return atoms


def rasmol(source):
    if not os.path.exists(RASMOL) or not os.environ.get("DISPLAY"):
        print("no %s or no DISPLAY: skipped" % RASMOL)
        return SKIPPED
    for name in MOLECULES:
        path = os.path.join(source, "data/tav", name + ".alc")
        header = open(path).readline().split()
        _, atoms, _ = read_molecule(path)
        with tempfile.TemporaryDirectory() as out:
            written = os.path.join(out, name + ".pdb")
            # It keeps a file of its settings in its home: one of its own.
            try:
                result = subprocess.run([RASMOL, "-nodisplay", "-alchemy", path],
                                        input="show information\nwrite pdb %s\nquit\n" % written,
                                        capture_output=True, text=True, timeout=60,
                                        env=dict(os.environ, HOME=out))
            except subprocess.TimeoutExpired:
                check(False, "%s: rasmol-classic did not finish" % name)
                continue
            pdb = open(written).read() if os.path.exists(written) else ""
        counts = (re.findall(r"Number of Atoms \.* (\d+)", result.stdout),
                  re.findall(r"Number of Bonds \.* (\d+)", result.stdout))
        check(counts[0][-1:] == [header[0]] and counts[1][-1:] == [header[2]],
              "%s: rasmol-classic reads %s atoms and %s bonds, the header says %s and %s"
              % (name, counts[0][-1:], counts[1][-1:], header[0], header[2]))
        # rasmol-classic keeps three decimals of a coordinate, and turns the
        # z axis over as it reads an Alchemy file.
        read = rasmol_atoms(pdb)
        check(len(read) == len(atoms), "%s: rasmol-classic wrote %d atoms of %d"
              % (name, len(read), len(atoms)))
        for number, (_, (x, y, z)) in enumerate(atoms, 1):
            got = read.get(number)
            if got and not check(all(abs(a - b) < 0.0011 for a, b in zip(got, (x, y, -z))),
                                 "%s: rasmol-classic puts atom %d at %s, the viewer at %s"
                                 % (name, number, got, (x, y, z))):
                break
    return 0


def main():
    checks = {"reproduce": reproduce, "terrain": terrain, "molecules": molecules,
              "bench": bench, "rasmol": rasmol}
    if len(sys.argv) != 3 or sys.argv[1] not in checks:
        print(__doc__.split("\n\n")[-1], file=sys.stderr)
        return 2
    if checks[sys.argv[1]](sys.argv[2]) == SKIPPED:
        return SKIPPED
    for message in failures:
        print(message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
