#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the installer's and the installed uninstaller's version records and
manifests as Windows shows them (the elevation prompt, the task manager) and
checks that each says what it is and that both are DPI-aware.

    setupdateien.py SETUP.EXE UNINSTALL.EXE VERSION
"""
import re
import sys
from pathlib import Path

import pefile

setup, deinstallation, version = sys.argv[1:]
erwartet = {
    setup: (f"Primzahlensieb {version} – Installation", Path(setup).name),
    deinstallation: (f"Primzahlensieb {version} – Deinstallation", "Uninstall.exe"),
}
fehler = []
for datei, (beschreibung, dateiname) in erwartet.items():
    pe = pefile.PE(datei)
    werte = {k.decode(): v.decode() for fi in pe.FileInfo[0] if hasattr(fi, "StringTable")
             for st in fi.StringTable for k, v in st.entries.items()}
    for schluessel, soll in (("FileDescription", beschreibung), ("OriginalFilename", dateiname),
                             ("ProductVersion", version)):
        if werte.get(schluessel) != soll:
            fehler.append(f"{Path(datei).name}: {schluessel} is '{werte.get(schluessel)}', not '{soll}'")
    manifeste = [pe.get_data(s.data.struct.OffsetToData, s.data.struct.Size).decode("utf-8")
                 for e in pe.DIRECTORY_ENTRY_RESOURCE.entries if e.id == pefile.RESOURCE_TYPE["RT_MANIFEST"]
                 for n in e.directory.entries for s in n.directory.entries]
    if not any(re.search(r"<dpiAware[^>]*>\s*true\s*</dpiAware>", m) for m in manifeste):
        fehler.append(f"{Path(datei).name}: its manifest declares no DPI awareness")
    print(f"{Path(datei).name}: {werte.get('FileDescription')}, {werte.get('OriginalFilename')}")
if fehler:
    sys.exit("FAIL: " + "; ".join(fehler))
print("installer and uninstaller: each its own version record, both DPI-aware")
