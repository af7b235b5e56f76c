#!/usr/bin/env python3
"""Renders the committed pictures from their SVG sources; the build only uses the results.

    resources/render_pictures.py

Needs rsvg-convert (librsvg2-bin) and icotool (icoutils). The 32 x 32 icon, its smaller and larger
versions drawn for their own sizes (sorvane-16.svg and so on) and the pictures of drives and
folders in places/ (16 x 16 and 32 x 32 each) are snapped to the flat colours their SVG is drawn
with, so they stay few-colour pictures with crisp edges. The installer's pages show the icon on
bitmaps of the sizes its wizard draws them at.
"""

import pathlib
import re
import struct
import subprocess
import tempfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent
MAX_COLOURS = 16  # one palette entry of these is kept for transparency
WINDOW_BACKGROUND = (240, 240, 240)  # the face colour of Windows' dialogs
# The sizes Windows asks a program's icon for beyond the 32 x 32 one: the small icon at 96, 120
# and 144 DPI, and the large one at 144 DPI.
ICON_SIZES = (16, 20, 24, 48)
INSTALLER_HEADER = (150, 57)  # the wizard's header, white, on every inner page
INSTALLER_SIDE = (164, 314)  # the panel on the left of the finish page
INSTALLER_SIDE_COLOUR = (0xE4, 0xEC, 0xF6)


def render(svg, width, height, png):
    subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(png), str(svg)],
        check=True,
    )


def without_smoothing(svg, scratch):
    """A copy of the drawing that fills whole pixels only, as a small icon wants."""
    crisp = pathlib.Path(scratch) / "crisp.svg"
    text = pathlib.Path(svg).read_text()
    crisp.write_text(text.replace("<svg ", '<svg shape-rendering="crispEdges" ', 1))
    return crisp


def read_rgba(png):
    data = pathlib.Path(png).read_bytes()
    position, idat, header = 8, b"", None
    while position < len(data):
        (length,) = struct.unpack(">I", data[position : position + 4])
        kind = data[position + 4 : position + 8]
        body = data[position + 8 : position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert (depth, colour_type, interlace) == (8, 6, 0), "expected 8-bit RGBA, not interlaced"
    raw, stride = zlib.decompress(idat), width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up = previous[x]
            up_left = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                row[x] = (row[x] + left) & 0xFF
            elif kind == 2:
                row[x] = (row[x] + up) & 0xFF
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - up_left
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
                nearest = (left, up, up_left)[distances.index(min(distances))]
                row[x] = (row[x] + nearest) & 0xFF
        rows.append([tuple(row[x : x + 4]) for x in range(0, stride, 4)])
        previous = row
    return rows


def svg_colours(svg):
    found = re.findall(r'"#([0-9a-fA-F]{6})"', pathlib.Path(svg).read_text())
    colours = list(dict.fromkeys(tuple(bytes.fromhex(hex_)) for hex_ in found))
    assert len(colours) < MAX_COLOURS, "the icon is drawn with too many colours"
    return colours


def nearest(colour, palette):
    return min(
        range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, palette[i]))
    )


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_indexed(rows, palette, png):
    """A 4-bit palette PNG: entry 0 is transparent, the others are the palette's colours."""
    lines = b""
    for row in rows:
        indices = [0 if alpha < 128 else 1 + nearest(rgb, palette) for *rgb, alpha in row]
        indices += [0] * (len(indices) % 2)
        packed = bytes((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
        lines += b"\0" + packed
    entries = [(0, 0, 0)] + palette
    pathlib.Path(png).write_bytes(
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 4, 3, 0, 0, 0))
        + chunk(b"PLTE", b"".join(bytes(entry) for entry in entries))
        + chunk(b"tRNS", b"\0")
        + chunk(b"IDAT", zlib.compress(lines, 9))
        + chunk(b"IEND", b"")
    )


def render_crisp(svg, size, png, scratch):
    rendered = pathlib.Path(scratch) / "rendered.png"
    render(without_smoothing(svg, scratch), size, size, rendered)
    write_indexed(read_rgba(rendered), svg_colours(svg), png)


def write_bitmap(rows, background, bmp):
    """A 24-bit Windows bitmap of the picture laid over the window's background colour."""
    width, height = len(rows[0]), len(rows)
    padding = b"\0" * ((4 - width * 3 % 4) % 4)
    pixels = b""
    for row in reversed(rows):  # a bitmap stores its bottom row first
        for *rgb, alpha in row:
            r, g, b = (round((c * alpha + back * (255 - alpha)) / 255) for c, back in zip(rgb, background))
            pixels += bytes((b, g, r))
        pixels += padding
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    pathlib.Path(bmp).write_bytes(header + info + pixels)


def laid_over(rows, size, left, top, background):
    """A picture of the given size filled with the background, the rows laid on it at a place."""
    width, height = size
    canvas = [[(*background, 255)] * width for _ in range(height)]
    for y, row in enumerate(rows):
        for x, (*rgb, alpha) in enumerate(row):
            under = canvas[top + y][left + x][:3]
            mixed = tuple(round((c * alpha + u * (255 - alpha)) / 255) for c, u in zip(rgb, under))
            canvas[top + y][left + x] = (*mixed, 255)
    return canvas


def main():
    icon_svg = HERE / "sorvane.svg"
    with tempfile.TemporaryDirectory() as scratch:
        for place in sorted((HERE / "places").glob("*.svg")):
            for size in (16, 32):
                render_crisp(place, size, place.with_name(f"{place.stem}-{size}.png"), scratch)
            # The Windows program draws the same pictures from icons in its resources.
            subprocess.run(
                ["icotool", "-c", "-o", str(place.with_suffix(".ico")),
                 str(place.with_name(f"{place.stem}-16.png")),
                 str(place.with_name(f"{place.stem}-32.png"))],
                check=True,
            )
        small, large = pathlib.Path(scratch) / "small.png", pathlib.Path(scratch) / "large.png"
        render(without_smoothing(icon_svg, scratch), 32, 32, small)
        write_indexed(read_rgba(small), svg_colours(icon_svg), HERE / "sorvane.png")
        sized = []
        for size in ICON_SIZES:
            drawn = HERE / f"sorvane-{size}.svg"
            sized.append(pathlib.Path(scratch) / f"sorvane-{size}.png")
            render_crisp(drawn, size, sized[-1], scratch)
        render(icon_svg, 256, 256, large)
        # The 32 x 32 picture first: the one that readers of only one picture take.
        subprocess.run(
            ["icotool", "-c", "-o", str(HERE / "sorvane.ico"), "-b", "4",
             str(HERE / "sorvane.png"), *map(str, sized), "-r", str(large)],
            check=True,
        )
        header = pathlib.Path(scratch) / "header.png"
        render(without_smoothing(HERE / "sorvane-48.svg", scratch), 48, 48, header)
        write_bitmap(laid_over(read_rgba(header), INSTALLER_HEADER, 150 - 48 - 8, 4,
                               (255, 255, 255)),
                     (255, 255, 255), HERE / "installer-header.bmp")
        side = pathlib.Path(scratch) / "side.png"
        render(icon_svg, 128, 128, side)
        write_bitmap(laid_over(read_rgba(side), INSTALLER_SIDE, 18, 40, INSTALLER_SIDE_COLOUR),
                     INSTALLER_SIDE_COLOUR, HERE / "installer-side.bmp")
    render(HERE / "about.svg", 213, 208, HERE / "about.png")
    # The Windows program draws its About picture from its resources without a PNG decoder.
    write_bitmap(read_rgba(HERE / "about.png"), WINDOW_BACKGROUND, HERE / "about.bmp")


if __name__ == "__main__":
    main()
