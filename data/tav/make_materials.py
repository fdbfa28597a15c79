#!/usr/bin/env python3
"""Writes the material files of the 3D toolkit: the 13 sets of 36 materials
the make-up palette offers ("artdeco.mat" ... "winter.mat"), and the single
materials "default.mat" and "dromcolor.mat".

A material file holds a count, then one record a material:
    TavMaterial ambient(3) diffuse(3) specular(3) emissive(3) shininess opacity
every value from 0 to 1, opacity 1 being opaque.  A program asks for entry
N of a set by the name set + N ("spring10"), or for a single material by
its file's name.  Each set walks the colour wheel in 36 steps from its own
starting hue, with its own saturation, lightness, sheen and glow, so that
every material of a set has its own colour.  Run from this folder:
    python3 make_materials.py
"""

import colorsys

# name: (first hue in degrees, saturation, value, specular, shininess, glow)
SETS = {
    "artdeco": (40, 0.55, 0.85, 0.50, 0.60, 0.00),
    "autumn": (10, 0.75, 0.70, 0.20, 0.20, 0.00),
    "glass": (190, 0.35, 0.95, 0.90, 0.95, 0.00),
    "metal": (210, 0.20, 0.75, 0.95, 0.80, 0.00),
    "neon": (300, 1.00, 1.00, 0.30, 0.50, 0.45),
    "rococo": (330, 0.40, 0.90, 0.60, 0.70, 0.00),
    "santafe": (20, 0.60, 0.80, 0.15, 0.15, 0.00),
    "sheen": (260, 0.50, 0.85, 0.80, 0.90, 0.00),
    "silky": (280, 0.30, 0.90, 0.70, 0.75, 0.00),
    "spring": (90, 0.65, 0.90, 0.35, 0.40, 0.00),
    "summer": (50, 0.85, 0.95, 0.40, 0.45, 0.00),
    "tropical": (160, 0.80, 0.85, 0.45, 0.50, 0.00),
    "winter": (200, 0.25, 0.95, 0.60, 0.65, 0.00),
}
COUNT = 36


def record(ambient, diffuse, specular, emissive, shininess, opacity=1.0):
    values = [*ambient, *diffuse, *specular, *emissive, shininess, opacity]
    return "TavMaterial " + " ".join(f"{v:.4g}" for v in values)


def material(hue, saturation, value, specular, shininess, glow):
    r, g, b = colorsys.hsv_to_rgb((hue % 360) / 360.0, saturation, value)
    diffuse = (r, g, b)
    ambient = tuple(0.25 * c for c in diffuse)
    emissive = tuple(glow * c for c in diffuse)
    return record(ambient, diffuse, (specular,) * 3, emissive, shininess)


def write(name, records):
    with open(f"{name}.mat", "w") as out:
        out.write(f"{len(records)}\n")
        for r in records:
            out.write(r + "\n")


def main():
    for name, (hue, s, v, specular, shine, glow) in SETS.items():
        # Alternate light and dark steps, so that neighbours differ in more
        # than hue.
        write(name, [material(hue + i * 360 / COUNT, s, v * (1.0 if i % 2 == 0 else 0.8),
                              specular, shine, glow) for i in range(COUNT)])
    write("default", [record((0.2,) * 3, (0.8,) * 3, (0,) * 3, (0,) * 3, 0.2)])
    # The roller-coaster car's paint: a deep glossy red.
    write("dromcolor", [record((0.2, 0.02, 0.02), (0.8, 0.08, 0.06), (0.9,) * 3, (0,) * 3,
                               0.8)])


main()
