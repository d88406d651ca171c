#!/usr/bin/env python3
"""Draws the about box picture: a stemmed glass of red wine and a blue cocktail glass.

54 x 52 pixels in the 16 colours of the classic VGA palette, written as XPM so that Qt reads it
without any image plug-in. Run by hand after changing the drawing:

    python3 scripts/make_about_picture.py > resources/about_glasses.xpm
"""

WIDTH, HEIGHT = 54, 52

# The 16 VGA colours; one character each in the XPM.
PALETTE = [
    ("k", "#000000"),  # black
    ("m", "#800000"),  # maroon
    ("g", "#008000"),  # green
    ("o", "#808000"),  # olive
    ("n", "#000080"),  # navy
    ("p", "#800080"),  # purple
    ("t", "#008080"),  # teal
    ("d", "#808080"),  # grey
    ("s", "#C0C0C0"),  # silver (background)
    ("r", "#FF0000"),  # red
    ("l", "#00FF00"),  # lime
    ("y", "#FFFF00"),  # yellow
    ("b", "#0000FF"),  # blue
    ("f", "#FF00FF"),  # fuchsia
    ("c", "#00FFFF"),  # aqua
    ("w", "#FFFFFF"),  # white
]

img = [["s"] * WIDTH for _ in range(HEIGHT)]


def put(x, y, c):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        img[y][x] = c


def hline(x0, x1, y, c):
    for x in range(x0, x1 + 1):
        put(x, y, c)


def vline(x, y0, y1, c):
    for y in range(y0, y1 + 1):
        put(x, y, c)


def wine_glass():
    """Stemmed glass, bowl centred at x = 14, rim at y = 4."""
    cx = 14
    # Bowl: half width per row, widening below the rim and rounding off at the bottom.
    half = [8, 9, 9, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 9, 8, 7, 6, 5, 3, 2]
    top = 4
    for i, h in enumerate(half):
        y = top + i
        fill = "r" if i >= 7 else "w" if i in (1, 2) else "s"
        shade = "m"
        hline(cx - h + 1, cx + h - 1, y, fill)
        if i >= 7:
            # Darker wine along the right side gives the bowl some body.
            hline(cx + h // 2, cx + h - 1, y, shade)
            put(cx - h + 2, y, "w")  # reflection on the glass
        put(cx - h, y, "k")
        put(cx + h, y, "k")
    hline(cx - half[0], cx + half[0], top, "k")  # rim
    hline(cx - 6, cx + 6, top + 7, "m")  # wine surface
    bottom = top + len(half)
    hline(cx - 2, cx + 2, bottom, "k")
    # Stem and foot.
    vline(cx - 1, bottom + 1, 43, "d")
    vline(cx, bottom + 1, 43, "w")
    vline(cx + 1, bottom + 1, 43, "k")
    hline(cx - 4, cx + 4, 44, "d")
    hline(cx - 8, cx + 8, 45, "k")
    hline(cx - 7, cx + 7, 46, "d")
    hline(cx - 9, cx + 9, 47, "k")


def cocktail_glass():
    """V-shaped cocktail glass, centred at x = 39, rim at y = 10, with an olive on a stick."""
    cx = 39
    top = 10
    depth = 16
    for i in range(depth + 1):
        y = top + i
        h = 13 - (13 * i) // depth
        fill = "b" if i >= 3 else "c"
        if h > 0:
            hline(cx - h + 1, cx + h - 1, y, fill)
            if i >= 3:
                hline(cx + h // 2 + 1, cx + h - 1, y, "n")
                put(cx - h + 1, y, "c")
        put(cx - h, y, "k")
        put(cx + h, y, "k")
    hline(cx - 13, cx + 13, top, "k")  # rim
    hline(cx - 11, cx + 11, top + 3, "n")  # surface of the drink
    # Stick with an olive.
    for i in range(9):
        put(cx - 9 + i, top - 7 + i, "o")
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            if dx * dx + dy * dy <= 5:
                put(cx - 3 + dx, top + 6 + dy, "g")
    put(cx - 3, top + 6, "r")
    # Stem and foot.
    stem_top = top + depth + 1
    vline(cx - 1, stem_top, 45, "d")
    vline(cx, stem_top, 45, "w")
    vline(cx + 1, stem_top, 45, "k")
    hline(cx - 4, cx + 4, 46, "d")
    hline(cx - 8, cx + 8, 47, "k")
    hline(cx - 7, cx + 7, 48, "d")
    hline(cx - 9, cx + 9, 49, "k")


wine_glass()
cocktail_glass()

print("/* XPM */")
print("static const char* about_glasses[] = {")
print(f'"{WIDTH} {HEIGHT} {len(PALETTE)} 1",')
for ch, rgb in PALETTE:
    print(f'"{ch} c {rgb}",')
rows = ["".join(r) for r in img]
for i, row in enumerate(rows):
    print(f'"{row}"' + ("," if i + 1 < len(rows) else ""))
print("};")
