#!/usr/bin/env python3
"""Writes a VRML 1.0 relief: one IndexedFaceSet of two triangles per cell
over a grid of COLUMNS by ROWS points, heights from a smooth function of
hills.  The VRML benchmark reads a 501 by 1001 grid (1,000,000 triangles);
data/wrl/relief.wrl is a small one made by the same script:

    bench/make_vrml_grid.py 501 1001 /tmp/grid.wrl
    bench/make_vrml_grid.py 33 33 data/wrl/relief.wrl
"""
import math
import sys


def height(u, v):
    return (0.25 * math.sin(3.0 * u) * math.cos(2.0 * v)
            + 0.15 * math.exp(-8.0 * ((u - 0.3) ** 2 + (v + 0.2) ** 2))
            + 0.05 * math.sin(11.0 * u + 7.0 * v))


def write(columns, rows, out):
    out.write("#VRML V1.0 ascii\n")
    out.write("# A relief of %d by %d points, %d triangles, made by "
              "bench/make_vrml_grid.py.\n" % (columns, rows, 2 * (columns - 1) * (rows - 1)))
    out.write("Separator {\n")
    out.write("  ShapeHints { vertexOrdering COUNTERCLOCKWISE shapeType SOLID creaseAngle 1.0 }\n")
    out.write("  Material { diffuseColor 0.45 0.6 0.3 specularColor 0.2 0.2 0.2 shininess 0.3 }\n")
    out.write("  Coordinate3 {\n    point [\n")
    span = max(columns, rows) - 1
    for j in range(rows):
        v = (2.0 * j - (rows - 1)) / span
        line = []
        for i in range(columns):
            u = (2.0 * i - (columns - 1)) / span
            line.append("%.4f %.4f %.4f," % (u, height(u, v), -v))
        out.write("      " + " ".join(line) + "\n")
    out.write("    ]\n  }\n")
    out.write("  IndexedFaceSet {\n    coordIndex [\n")
    for j in range(rows - 1):
        line = []
        for i in range(columns - 1):
            a = j * columns + i
            b, c, d = a + 1, a + columns, a + columns + 1
            line.append("%d,%d,%d,-1,%d,%d,%d,-1," % (a, b, d, a, d, c))
        out.write("      " + "".join(line) + "\n")
    out.write("    ]\n  }\n}\n")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make_vrml_grid.py COLUMNS ROWS OUTPUT.wrl")
    columns, rows = int(sys.argv[1]), int(sys.argv[2])
    if columns < 2 or rows < 2:
        sys.exit("make_vrml_grid.py: a grid needs at least 2 by 2 points")
    with open(sys.argv[3], "w") as out:
        write(columns, rows, out)


if __name__ == "__main__":
    main()
