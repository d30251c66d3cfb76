#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the built primzahl.exe's header and resources as Windows shows them
(Explorer's properties, the task bar's icon) and checks them.

    programmdatei.py PRIMZAHL.EXE VERSION DATEIVERSION

The two versions are the ones the build sets once (product and file version).
"""
import struct
import sys
import xml.etree.ElementTree as ET

import pefile

DEUTSCH = 0x0407
UNICODE = 1200

fehler = []


def pruefe(bedingung, text):
    if not bedingung:
        fehler.append(text)


def eintraege(pe, art):
    """All (name, language, data) of one resource type."""
    for typ in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if typ.id != art:
            continue
        for name in typ.directory.entries:
            for sprache in name.directory.entries:
                daten = sprache.data.struct
                yield (name.id if name.id is not None else str(name.name),
                       sprache.id,
                       pe.get_data(daten.OffsetToData, daten.Size))


pe = pefile.PE(sys.argv[1])
version, dateiversion = sys.argv[2], sys.argv[3]

# A GUI program: no console window opens with it.
pruefe(pe.OPTIONAL_HEADER.Subsystem == pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_GUI"],
       f"subsystem {pe.OPTIONAL_HEADER.Subsystem}, not the GUI subsystem")
pruefe(pe.FILE_HEADER.Machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_AMD64"],
       "not a 64-bit program")

# The main icon is the first icon group: an image drawn for each size Windows
# asks for, the 32 x 32 one of 16 colours, 256 as PNG.
GROESSEN = [16, 24, 32, 48, 256]
gruppen = list(eintraege(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]))
pruefe(len(gruppen) == 1, f"{len(gruppen)} icon groups")
bilder = {name: daten for name, _, daten in eintraege(pe, pefile.RESOURCE_TYPE["RT_ICON"])}
if gruppen:
    _, sprache, gruppe = gruppen[0]
    pruefe(sprache == DEUTSCH, f"icon group tagged {sprache:#06x}")
    _, art, anzahl = struct.unpack_from("<HHH", gruppe)
    pruefe(art == 1, f"icon group of type {art}")
    gefunden = []
    for i in range(anzahl):
        breite, hoehe, farben, _, ebenen, bits, groesse, nummer = \
            struct.unpack_from("<BBBBHHIH", gruppe, 6 + 14 * i)
        breite, hoehe = breite or 256, hoehe or 256
        gefunden.append(breite)
        bild = bilder.get(nummer, b"")
        pruefe(breite == hoehe, f"icon {breite}x{hoehe} is not square")
        pruefe(len(bild) == groesse, f"icon image {nummer}: {len(bild)} bytes, group says {groesse}")
        if breite == 256:
            pruefe(bild.startswith(b"\x89PNG"), "the 256 x 256 icon is not a PNG")
        elif len(bild) >= 16:
            # A bitmap twice as high as wide (colour and mask).
            _, b, h, _, bpp = struct.unpack_from("<IiiHH", bild)
            pruefe((b, h, bpp) == (breite, 2 * breite, bits),
                   f"icon bitmap {b}x{h}, {bpp} bits per pixel, group says {breite} and {bits}")
        if breite == 32:
            pruefe((farben, bits) == (16, 4), f"icon 32x32 of {farben} colours, {bits} bits per pixel")
    pruefe(sorted(gefunden) == GROESSEN, f"icon sizes {sorted(gefunden)}, not {GROESSEN}")

# The version record: fixed part, German strings, German translation.
versionen = list(eintraege(pe, pefile.RESOURCE_TYPE["RT_VERSION"]))
pruefe(len(versionen) == 1, f"{len(versionen)} version records")
if versionen:
    pruefe(versionen[0][1] == DEUTSCH, f"version record tagged {versionen[0][1]:#06x}")
fest = pe.VS_FIXEDFILEINFO[0]
pruefe((fest.FileVersionMS, fest.FileVersionLS) == (0x00020000, 0x00000001),
       f"fixed file version {fest.FileVersionMS:#x}.{fest.FileVersionLS:#x}")
pruefe((fest.ProductVersionMS, fest.ProductVersionLS) == (0x00020001, 0x00030000),
       f"fixed product version {fest.ProductVersionMS:#x}.{fest.ProductVersionLS:#x}")

tabellen, uebersetzungen = {}, []
for info in pe.FileInfo[0]:
    if info.Key == b"StringFileInfo":
        for tabelle in info.StringTable:
            tabellen[tabelle.LangID.decode()] = {k.decode(): v.decode()
                                                 for k, v in tabelle.entries.items()}
    elif info.Key == b"VarFileInfo":
        for var in info.Var:
            # pefile gives the language and code-page pairs as "0x0407 0x04b0 ...".
            werte = [int(x, 16) for x in str(var.entry.get(b"Translation", "")).split()]
            uebersetzungen += list(zip(werte[::2], werte[1::2]))

pruefe([t.lower() for t in tabellen] == ["040704b0"],
       f"string tables {list(tabellen)}, not one German Unicode table")
texte = next(iter(tabellen.values()), {})
for schluessel, erwartet in [("FileDescription", "berechnet Primzahlen nach Eratosthenes"),
                             ("FileVersion", dateiversion),
                             ("ProductVersion", version),
                             ("ProductName", "Primzahlensieb"),
                             ("CompanyName", "Primzahlensieb-Team"),
                             ("LegalCopyright", "© 2026 Primzahlensieb-Team, MIT-Lizenz")]:
    pruefe(texte.get(schluessel) == erwartet,
           f"{schluessel} is {texte.get(schluessel)!r}, not {erwartet!r}")
pruefe(uebersetzungen == [(DEUTSCH, UNICODE)], f"translations {uebersetzungen}")

# The application manifest, where Windows' loader looks for it: resource type
# 24, ID 1 (CREATEPROCESS_MANIFEST_RESOURCE_ID), language-neutral.
manifeste = list(eintraege(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"]))
pruefe([(name, sprache) for name, sprache, _ in manifeste] == [(1, 0)],
       f"manifests {[(name, sprache) for name, sprache, _ in manifeste]}, not one of ID 1, neutral")
ASM1, ASM3 = "urn:schemas-microsoft-com:asm.v1", "urn:schemas-microsoft-com:asm.v3"
KOMPAT = "urn:schemas-microsoft-com:compatibility.v1"
SMI2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SMI2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
WINDOWS_VERSIONEN = {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "7",
                     "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "8",
                     "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "8.1",
                     "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "10/11"}
if manifeste:
    wurzel = ET.fromstring(manifeste[0][2])
    pruefe(wurzel.tag == f"{{{ASM1}}}assembly", f"manifest root {wurzel.tag}")

    def werte(pfad):
        return [e.attrib if len(e.attrib) else (e.text or "").strip()
                for e in wurzel.iterfind(pfad)]

    ebenen = werte(f"{{{ASM3}}}trustInfo/{{{ASM3}}}security/{{{ASM3}}}requestedPrivileges/"
                   f"{{{ASM3}}}requestedExecutionLevel")
    pruefe([e.get("level") for e in ebenen] == ["asInvoker"], f"execution level {ebenen}")
    pruefe([e.get("uiAccess", "false") for e in ebenen] == ["false"], f"uiAccess {ebenen}")
    systeme = [WINDOWS_VERSIONEN.get(e.get("Id", "").lower(), e.get("Id"))
               for e in werte(f"{{{KOMPAT}}}compatibility/{{{KOMPAT}}}application/{{{KOMPAT}}}supportedOS")]
    pruefe(sorted(systeme) == sorted(WINDOWS_VERSIONEN.values()),
           f"supported systems {systeme}, not Windows 7, 8, 8.1, 10/11")
    einstellungen = f"{{{ASM3}}}application/{{{ASM3}}}windowsSettings/"
    # What Qt 6 asks for at start (per-monitor v2), with per-monitor before Windows 10 1703.
    for pfad, erwartet in [(f"{{{SMI2016}}}dpiAwareness", ["PerMonitorV2"]),
                           (f"{{{SMI2005}}}dpiAware", ["true/pm"]),
                           (f"{{{SMI2016}}}longPathAware", ["true"])]:
        gefunden = werte(einstellungen + pfad)
        pruefe(gefunden == erwartet, f"{pfad.split('}')[1]} is {gefunden}, not {erwartet}")

for f in fehler:
    print("FAIL:", f)
print("primzahl.exe: GUI subsystem, icon 16 to 256 (32x32 of 16 colours), German version record, manifest"
      if not fehler else f"{len(fehler)} faults")
sys.exit(1 if fehler else 0)
