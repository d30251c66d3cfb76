#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the program's icon for the sizes Windows and the desktops ask for and
builds window/primzahl.ico from them.

The motif is the sieve of the numbers 1 to 25 on five rows: the primes as
yellow squares framed in blue, the crossed-out numbers grey with a green
cross, on green in a black border. The 32 x 32 picture (window/primzahl.png,
16 colours) and the 48 x 48 one (window/primzahl-48.png) are drawn by hand and
kept as they are; 16, 24 and 256 are drawn here, each for its own size, on
the same palette. The .ico holds 16, 24, 32 (its image taken unchanged from
the existing 32 x 32, 16-colour icon), 48 and 256 (PNG-compressed, as Windows
expects that size).

    python3 scripts/symbole.py      (needs ImageMagick's convert)
"""
import pathlib
import struct
import subprocess
import sys
import zlib

FENSTER = pathlib.Path(__file__).resolve().parent.parent / "window"

SCHWARZ, GRUEN, HELLGRUEN, GRAU, BLAU, GELB = (
    (0, 0, 0), (0, 128, 0), (0, 255, 0), (128, 128, 128), (0, 0, 255), (255, 255, 0))
PRIMZAHLEN = {2, 3, 5, 7, 11, 13, 17, 19, 23}


def zeichnen(groesse, rand, aussen, abstand, zelle, rahmen, kreuz):
    """The motif at `groesse` pixels: a black border of `rand`, then `aussen`
    of green, five cells of `zelle` with `abstand` of green between them
    (what is left over goes to the right and bottom, as in the hand-drawn
    pictures), primes with a blue frame of `rahmen` (none: all yellow),
    crosses `kreuz` pixels wide (none: all grey)."""
    bild = [[GRUEN] * groesse for _ in range(groesse)]
    for i in range(groesse):
        for r in range(rand):
            bild[r][i] = bild[groesse - 1 - r][i] = bild[i][r] = bild[i][groesse - 1 - r] = SCHWARZ
    for zahl in range(1, 26):
        zeile, spalte = divmod(zahl - 1, 5)
        x0 = rand + aussen + spalte * (zelle + abstand)
        y0 = rand + aussen + zeile * (zelle + abstand)
        for dy in range(zelle):
            for dx in range(zelle):
                if zahl in PRIMZAHLEN:
                    innen = rahmen <= dx < zelle - rahmen and rahmen <= dy < zelle - rahmen
                    farbe = GELB if innen or rahmen == 0 else BLAU
                else:
                    # The two diagonals, `kreuz` wide.
                    auf_kreuz = kreuz > 0 and (abs(dx - dy) * 2 < kreuz * 2 - 1 or
                                               abs(dx + dy - (zelle - 1)) * 2 < kreuz * 2 - 1)
                    farbe = HELLGRUEN if auf_kreuz else GRAU
                bild[y0 + dy][x0 + dx] = farbe
    return bild


def als_png(bild, datei):
    """Writes the picture as a PNG with a palette (ImageMagick)."""
    groesse = len(bild)
    ppm = b"P6 %d %d 255\n" % (groesse, groesse) + bytes(k for zeile in bild for p in zeile for k in p)
    subprocess.run(["convert", "ppm:-", "-type", "Palette", "-define", "png:exclude-chunks=date,time",
                    "+set", "date:create", "+set", "date:modify", str(datei)],
                   input=ppm, check=True)


def lesen(datei):
    """The pixels of a picture, rows of (r, g, b)."""
    ausgabe = subprocess.run(["convert", str(datei), "-depth", "8", "ppm:-"],
                             capture_output=True, check=True).stdout
    kopf = ausgabe.split(maxsplit=4)
    breite, hoehe = int(kopf[1]), int(kopf[2])
    daten = kopf[4]
    return [[tuple(daten[3 * (y * breite + x):3 * (y * breite + x) + 3]) for x in range(breite)]
            for y in range(hoehe)]


def bmp_4bit(bild):
    """An icon image of 16 colours: BITMAPINFOHEADER (height doubled for the
    mask), palette, 4-bit rows bottom up, then the AND mask (all opaque)."""
    groesse = len(bild)
    palette = sorted({p for zeile in bild for p in zeile})
    assert len(palette) <= 16
    palette += [(0, 0, 0)] * (16 - len(palette))
    index = {p: i for i, p in enumerate(palette)}
    zeilenbytes = ((groesse * 4 + 31) // 32) * 4
    maskenbytes = ((groesse + 31) // 32) * 4
    farben = b""
    for zeile in reversed(bild):
        werte = [index[p] for p in zeile] + [0] * (zeilenbytes * 2 - groesse)
        farben += bytes((werte[i] << 4) | werte[i + 1] for i in range(0, zeilenbytes * 2, 2))
    maske = bytes(maskenbytes * groesse)
    kopf = struct.pack("<IiiHHIIiiII", 40, groesse, 2 * groesse, 1, 4, 0,
                       len(farben) + len(maske), 0, 0, 16, 0)
    return kopf + b"".join(bytes((b, g, r, 0)) for r, g, b in palette) + farben + maske


def png(bild):
    """A 24-bit PNG, for the 256-pixel image."""
    groesse = len(bild)
    roh = b"".join(b"\0" + bytes(k for p in zeile for k in p) for zeile in bild)

    def block(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(">I", zlib.crc32(art + daten))
    return (b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", groesse, groesse, 8, 2, 0, 0, 0))
            + block(b"IDAT", zlib.compress(roh, 9)) + block(b"IEND", b""))


def bild_aus_ico(datei, groesse):
    """The raw image of one size from an existing .ico."""
    daten = datei.read_bytes()
    _, _, anzahl = struct.unpack_from("<HHH", daten)
    for i in range(anzahl):
        b, h, _, _, _, _, laenge, anfang = struct.unpack_from("<BBBBHHII", daten, 6 + 16 * i)
        if (b or 256) == groesse and (h or 256) == groesse:
            return daten[anfang:anfang + laenge]
    sys.exit(f"{datei}: no {groesse}x{groesse} image")


def main():
    gezeichnet = {
        16: zeichnen(16, 1, 0, 1, 2, 0, 0),  # cells of two pixels: primes yellow, the rest grey
        24: zeichnen(24, 1, 1, 1, 3, 1, 1),
        256: zeichnen(256, 4, 8, 8, 40, 6, 7),
    }
    for groesse, bild in gezeichnet.items():
        als_png(bild, FENSTER / f"primzahl-{groesse}.png")

    # The .ico: the small sizes as 16-colour bitmaps, 256 as PNG.
    bilder = [(16, bmp_4bit(lesen(FENSTER / "primzahl-16.png")), 16, 4),
              (24, bmp_4bit(lesen(FENSTER / "primzahl-24.png")), 16, 4),
              (32, bild_aus_ico(FENSTER / "primzahl.ico", 32), 16, 4),
              (48, bmp_4bit(lesen(FENSTER / "primzahl-48.png")), 16, 4),
              (256, png(lesen(FENSTER / "primzahl-256.png")), 0, 32)]
    kopf = struct.pack("<HHH", 0, 1, len(bilder))
    verzeichnis, inhalt = b"", b""
    anfang = 6 + 16 * len(bilder)
    for groesse, daten, farben, bits in bilder:
        verzeichnis += struct.pack("<BBBBHHII", groesse % 256, groesse % 256, farben, 0, 1, bits,
                                   len(daten), anfang + len(inhalt))
        inhalt += daten
    (FENSTER / "primzahl.ico").write_bytes(kopf + verzeichnis + inhalt)


if __name__ == "__main__":
    main()
