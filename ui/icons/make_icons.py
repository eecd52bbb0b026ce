#!/usr/bin/env python3
"""Draws the library's two icons and writes them as 16-colour .ico files:
search.ico (resource 1, the search dialog: a magnifying glass, 32x32) and
document.ico (resource 2, the viewers: a text page, 32x32 and 16x16).
Run it from anywhere; it writes next to itself."""
import math
import os
import struct

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, NAVY, TEAL, SILVER, GRAY, BLUE, AQUA, WHITE = 0, 1, 4, 6, 7, 8, 12, 14, 15


def magnifier(x, y):
    """Colour index of pixel (x, y) of the 32x32 magnifying glass, or None (transparent)."""
    cx, cy = 12.5, 12.5
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if d <= 7.6:
        # Glass: pale with a white glint at the upper left.
        if math.hypot(x + 0.5 - 9.5, y + 0.5 - 9.5) <= 2.6:
            return WHITE
        return AQUA if x + y < 25 else TEAL
    if d <= 10.4:
        return NAVY if d > 9.2 or d < 8.4 else BLUE
    # Handle: a thick bar along the diagonal from the rim to the corner.
    along = (x + y + 1 - 2 * cx) / math.sqrt(2)
    across = abs(x - y) / math.sqrt(2)
    if 9.0 <= along <= 23.5 and across <= 2.6:
        if along < 12.0:
            return GRAY
        return BLACK if across > 1.9 else MAROON
    return None


def page(size):
    """A function drawing a text page with a folded corner, scaled to size x size."""
    s = size / 32.0
    left, right, top, bottom = round(5 * s), round(26 * s) - 1, round(2 * s), round(30 * s) - 1
    fold = round(7 * s)

    def pixel(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return None
        corner_x = right - fold
        corner_y = top + fold
        if x > corner_x and y < corner_y:
            # The folded-down corner: cut away above the diagonal, a grey flap below it.
            k = (x - corner_x) - (y - top)
            if k > 0:
                return None
            return BLACK if k == 0 or y == corner_y - 1 else SILVER
        if x in (left, right, corner_x) and (x != corner_x or y < corner_y):
            return BLACK
        if y in (top, bottom):
            return BLACK
        # Lines of text, a short one now and then.
        row = (y - top - round(9 * s))
        step = max(2, round(4 * s))
        if row >= 0 and row % step == 0 and y < bottom - round(2 * s):
            line_end = right - round(3 * s) - (round(6 * s) if (row // step) % 3 == 2 else 0)
            if left + round(3 * s) <= x <= line_end:
                return NAVY
        return WHITE

    return pixel


def image(size, pixel):
    """One icon image: BITMAPINFOHEADER, palette, 4-bit colour rows and the mask rows."""
    xor_rows, and_rows = [], []
    for y in reversed(range(size)):  # bitmaps are stored bottom-up
        nibbles = []
        mask_bits = []
        for x in range(size):
            c = pixel(x, y)
            nibbles.append(0 if c is None else c)
            mask_bits.append(1 if c is None else 0)
        row = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        xor_rows.append(row + bytes(-len(row) % 4))
        mask = bytes(
            sum(mask_bits[i + b] << (7 - b) for b in range(8)) for i in range(0, size, 8))
        and_rows.append(mask + bytes(-len(mask) % 4))
    bits = b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(bits), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    return header + palette + bits


def write_icon(path, images):
    """An .ico file holding the given (size, pixel function) images in order."""
    blobs = [(size, image(size, pixel)) for size, pixel in images]
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for size, blob in blobs:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    out += b"".join(blob for _, blob in blobs)
    with open(path, "wb") as f:
        f.write(out)


here = os.path.dirname(os.path.abspath(__file__))
write_icon(os.path.join(here, "search.ico"), [(32, magnifier)])
write_icon(os.path.join(here, "document.ico"), [(32, page(32)), (16, page(16))])
