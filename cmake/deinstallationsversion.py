#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Gives the uninstaller that makensis has just made (!uninstfinalize) a
version record of its own: NSIS copies the setup's, so that Windows would
call the uninstaller "... – Installation" under the setup's file name.
Rewrites FileDescription and OriginalFilename in place (the record may only
shrink or keep its size) and then the checksum NSIS verifies on start.

    deinstallationsversion.py UNINSTALLER FILEDESCRIPTION ORIGINALFILENAME
"""
import struct
import sys
import zlib

import pefile

if len(sys.argv) != 4:
    sys.exit(__doc__)
pfad, beschreibung, dateiname = sys.argv[1:]
NEU = {"FileDescription": beschreibung, "OriginalFilename": dateiname}


def fehlt(was):
    sys.exit(f"deinstallationsversion.py: {was}")


def auf4(n):
    return (n + 3) & ~3


def lies_knoten(daten, anfang):
    """One node of VS_VERSIONINFO: (key, type, value bytes, children)."""
    laenge, wertlaenge, typ = struct.unpack_from("<HHH", daten, anfang)
    ende = daten.index(b"\0\0", anfang + 6)
    while (ende - anfang) % 2:
        ende = daten.index(b"\0\0", ende + 1)
    schluessel = daten[anfang + 6:ende].decode("utf-16-le")
    pos = auf4(ende + 2)
    wertbytes = wertlaenge * 2 if typ == 1 else wertlaenge
    wert = daten[pos:pos + wertbytes]
    pos = auf4(pos + wertbytes)
    kinder = []
    while pos < anfang + laenge:
        kind, pos = lies_knoten(daten, pos)
        kinder.append(kind)
    return [schluessel, typ, wert, kinder], auf4(anfang + laenge)


def schreibe_knoten(knoten):
    schluessel, typ, wert, kinder = knoten
    kopf = schluessel.encode("utf-16-le") + b"\0\0"
    teil = kopf + b"\0" * (auf4(6 + len(kopf)) - 6 - len(kopf))
    teil += wert
    if kinder:
        teil += b"\0" * (auf4(6 + len(teil)) - 6 - len(teil))
        for i, kind in enumerate(kinder):
            roh = schreibe_knoten(kind)
            teil += roh + (b"\0" * (auf4(len(roh)) - len(roh)) if i + 1 < len(kinder) else b"")
    wertlaenge = len(wert) // 2 if typ == 1 else len(wert)
    return struct.pack("<HHH", 6 + len(teil), wertlaenge, typ) + teil


daten = bytearray(open(pfad, "rb").read())
# NSIS's checksum: CRC-32 over everything after the first 512 bytes, stored
# in the file's last four bytes. Checked first, so that a changed layout
# fails here instead of giving an uninstaller that refuses to start.
if zlib.crc32(daten[512:-4]) != struct.unpack("<I", daten[-4:])[0]:
    fehlt(f"{pfad} does not end with the NSIS checksum expected")
pe = pefile.PE(data=bytes(daten), fast_load=True)
pe.parse_data_directories([pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
eintraege = [s.data for e in pe.DIRECTORY_ENTRY_RESOURCE.entries if e.id == pefile.RESOURCE_TYPE["RT_VERSION"]
             for n in e.directory.entries for s in n.directory.entries]
if len(eintraege) != 1:
    fehlt(f"{len(eintraege)} version records in {pfad}, not one")
eintrag = eintraege[0].struct
anfang = pe.get_offset_from_rva(eintrag.OffsetToData)
wurzel, _ = lies_knoten(bytes(daten[anfang:anfang + eintrag.Size]), 0)

gefunden = set()
for tabelle in (t for k in wurzel[3] if k[0] == "StringFileInfo" for t in k[3]):
    for zeichenkette in tabelle[3]:
        if zeichenkette[0] in NEU:
            zeichenkette[2] = (NEU[zeichenkette[0]] + "\0").encode("utf-16-le")
            gefunden.add(zeichenkette[0])
if gefunden != set(NEU):
    fehlt(f"the version record has no {', '.join(sorted(set(NEU) - gefunden))}")
neu = schreibe_knoten(wurzel)
if len(neu) > eintrag.Size:
    fehlt(f"the new version record takes {len(neu)} bytes, more than the {eintrag.Size} there")
daten[anfang:anfang + eintrag.Size] = neu + b"\0" * (eintrag.Size - len(neu))
struct.pack_into("<I", daten, eintrag.get_file_offset() + 4, len(neu))

struct.pack_into("<I", daten, len(daten) - 4, zlib.crc32(daten[512:-4]))
if pe.OPTIONAL_HEADER.CheckSum:
    pe = pefile.PE(data=bytes(daten), fast_load=True)
    struct.pack_into("<I", daten, pe.OPTIONAL_HEADER.get_file_offset() + 64, pe.generate_checksum())
open(pfad, "wb").write(daten)
