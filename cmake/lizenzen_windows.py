#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Gathers the licence folder the Windows packages carry beside the program:
the program's MIT licence, Qt's LGPL-3.0 and GPL-3.0 and the notices of the
third-party code built into Qt's DLLs (from the qt6-base source package), the
GCC runtime library exception and winpthreads' licence (from Debian's
copyright files of the MinGW-w64 toolchain), and a German and English note
naming the Qt source the DLLs were built from.

    lizenzen_windows.py ZIEL LICENSE QT-QUELLE QT-WINDOWS.SH LIBSTDC++-DLL LIBWINPTHREAD-DLL

The compiler's and the runtime's versions are those of the Debian packages
the two DLLs come from (the compiler calls itself just "12-posix").
"""
import json
import posixpath
import re
import subprocess
import sys
import tarfile
from pathlib import Path

if len(sys.argv) != 7:
    sys.exit(__doc__)
ziel, mit, quelle, bauskript, libstdcxx, winpthread = (Path(a) for a in sys.argv[1:7])

GCC_COPYRIGHT = Path("/usr/share/doc/gcc-mingw-w64-base/copyright")
MINGW_COPYRIGHT = Path("/usr/share/doc/mingw-w64-common/copyright")

# Third-party code compiled into Qt6Core, Qt6Gui, Qt6Widgets and the two
# plugins of this build (what is for other systems or left out is not).
QT_DRITTE = ["src/3rdparty/" + d for d in
             ["blake2", "double-conversion", "easing", "freetype", "harfbuzz-ng", "icc",
              "libpng", "md4", "md4c", "md5", "pcre2", "pixman", "rfc6234", "sha1", "sha3",
              "tinycbor", "zlib"]] + ["src/corelib/kernel", "src/corelib/text",
                                      "src/corelib/tools", "src/gui/painting", "src/gui/text"]
# In those folders, but built only for macOS.
QT_ANDERSWO = {"qeventdispatcher_cf"}


def schreibe(name, text):
    """Windows' text files: UTF-8 with a byte-order mark (Notepad before
    Windows 10 guesses otherwise) and CR LF line ends."""
    text = text.replace("\r\n", "\n").rstrip("\n") + "\n"
    (ziel / name).write_bytes(b"\xef\xbb\xbf" + text.replace("\n", "\r\n").encode("utf-8"))


def abschnitt(text, anfang, ende):
    i = text.index(anfang)
    return text[i:text.index(ende, i)].strip()


def fehlt(was):
    sys.exit(f"lizenzen_windows.py: {was}")


def paket(datei):
    """The Debian package that holds DATEI, and its version."""
    ausgabe = subprocess.run(["dpkg", "-S", str(datei.resolve())], capture_output=True, text=True)
    if ausgabe.returncode != 0:
        fehlt(f"no Debian package holds {datei}: {ausgabe.stderr.strip()}")
    name = ausgabe.stdout.split(":")[0].strip()
    version = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], capture_output=True,
                             text=True, check=True).stdout.strip()
    return name, version


gcc_paket, gcc_paketversion = paket(libstdcxx)
mingw_paket, mingw_paketversion = paket(winpthread)
# Debian's version begins with upstream's: 12.2.0-14+... is GCC 12.2.0.
gcc_version = gcc_paketversion.split("-")[0]
mingw_version = mingw_paketversion.split("-")[0]


ziel.mkdir(parents=True, exist_ok=True)
for alt in ziel.iterdir():
    alt.unlink()

# --- The program's own licence -------------------------------------------------
schreibe("Primzahlensieb-MIT.txt", mit.read_text(encoding="utf-8"))

# --- Qt: the source package, its licence texts and third-party notices -------
dsc = sorted(quelle.glob("qt6-base_*.dsc"))
tarballs = sorted(quelle.glob("qt6-base_*.orig.tar.*"))
if len(dsc) != 1 or len(tarballs) != 1:
    fehlt(f"no single qt6-base source package in {quelle} (scripts/qt-quelle.sh fetches it)")
debian_version = dsc[0].name[len("qt6-base_"):-len(".dsc")]
paketdateien = sorted(p.name for p in quelle.glob("qt6-base_*") if p.is_file())

with tarfile.open(tarballs[0]) as tar:
    wurzel = tar.getmembers()[0].name.split("/")[0]

    def lies(pfad):
        datei = tar.extractfile(posixpath.normpath(f"{wurzel}/{pfad}"))
        if datei is None:
            fehlt(f"{pfad} is not in {tarballs[0].name}")
        return datei.read().decode("utf-8", errors="replace")

    schreibe("LGPL-3.0.txt", lies("LICENSES/LGPL-3.0-only.txt"))
    schreibe("GPL-3.0.txt", lies("LICENSES/GPL-3.0-only.txt"))

    eintraege, gesehen = [], set()
    for ordner in QT_DRITTE:
        daten = json.loads(lies(f"{ordner}/qt_attribution.json"), strict=False)
        for e in daten if isinstance(daten, list) else [daten]:
            if e["Id"] in gesehen or e["Id"] in QT_ANDERSWO:
                continue
            gesehen.add(e["Id"])
            texte = [lies(f"{ordner}/{f.strip()}") for f in e.get("LicenseFile", "").split(",")
                     if f.strip()]
            kopf = [e["Name"] + (f" {e['Version']}" if e.get("Version") else ""),
                    f"Lizenz / licence: {e.get('License', '')} ({e.get('LicenseId', '')})"]
            copyright_text = e.get("Copyright", "").strip()
            eintraege.append("\n".join(kopf) + ("\n\n" + copyright_text if copyright_text else "")
                             + "".join("\n\n" + t.strip() for t in texte))
    strich = "\n\n" + "-" * 76 + "\n\n"
    schreibe("Qt-Drittbibliotheken.txt",
             "Fremder Code in den Qt-DLLs / Third-party code in the Qt DLLs\n"
             f"(qt6-base {debian_version}, from each part's qt_attribution.json)"
             + strich + strich.join(eintraege))

# --- The MinGW-w64 runtime ------------------------------------------------------
gcc = GCC_COPYRIGHT.read_text(encoding="utf-8")
schreibe("GCC-Runtime-Library-Exception-3.1.txt",
         f"libstdc++-6.dll and libgcc_s_seh-1.dll (GCC {gcc_version}, Debian's {gcc_paket}\n"
         f"{gcc_paketversion}): GNU General Public License, version 3 (GPL-3.0.txt),\n"
         "with this exception.\n\n"
         + abschnitt(gcc, "GCC RUNTIME LIBRARY EXCEPTION", "\nlibquadmath/"))

# Debian's machine-readable copyright file: the paragraphs of winpthreads
# (without its tests, which the DLL does not hold) and the licences they name.
absaetze = re.split(r"\n\s*\n", MINGW_COPYRIGHT.read_text(encoding="utf-8"))
eigene = [a for a in absaetze if re.match(r"Files: mingw-w64-libraries/winpthreads/(?!tests)", a)]
if not eigene:
    fehlt(f"no winpthreads paragraph in {MINGW_COPYRIGHT}")
namen = []
for a in eigene:
    name = re.search(r"^License: (\S+)$", a, re.M)
    if name and name.group(1) not in namen:
        namen.append(name.group(1))
texte = [a for a in absaetze if re.match(r"License: (\S+)\n", a)
         and re.match(r"License: (\S+)\n", a).group(1) in namen]


def dep5_text(absatz):
    # Continuation lines start with a space; "." stands for an empty line.
    return "\n".join("" if z.strip() == "." else z[1:] if z.startswith(" ") else z
                     for z in absatz.splitlines())


schreibe("winpthreads.txt",
         f"libwinpthread-1.dll (MinGW-w64 {mingw_version} winpthreads, Debian's {mingw_paket}\n"
         f"{mingw_paketversion}), from Debian's copyright file\n"
         f"of mingw-w64 ({MINGW_COPYRIGHT})\n\n"
         + "\n\n".join(dep5_text(a) for a in eigene + texte))

# --- The note on the Qt source --------------------------------------------------
skript = bauskript.read_text(encoding="utf-8")
block = re.search(r"local optionen=\((.*?)\n\s*\)\n", skript, re.S)
if not block:
    fehlt(f"no Qt build options found in {bauskript}")
optionen = [w for z in block.group(1).splitlines() for w in z.split("#")[0].split()]
optionen_text = "\n".join("    " + o for o in optionen)
archiv = f"qt6-base-{debian_version}-quelle.tar"
dateien_text = "\n".join("    " + d for d in paketdateien)
pool = "https://deb.debian.org/debian/pool/main/q/qt6-base/"
snapshot = f"https://snapshot.debian.org/package/qt6-base/{debian_version}/"

schreibe("LIESMICH.txt", f"""\
Lizenzen und Quelltext / Licences and source code
=================================================

Deutsch
-------

Primzahlensieb steht unter der MIT-Lizenz (Primzahlensieb-MIT.txt).

Beigelegt sind:
  Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll,
  styles\\qwindowsvistastyle.dll
      Qt {debian_version.split('+')[0]}, GNU Lesser General Public License Version 3
      (LGPL-3.0.txt, mit der GPL-3.0.txt, auf die sie verweist); fremder Code
      darin: Qt-Drittbibliotheken.txt
  libstdc++-6.dll, libgcc_s_seh-1.dll
      GCC-Laufzeit {gcc_version} (Debian-Paket {gcc_paket} {gcc_paketversion}),
      GPL-3.0.txt mit der GCC-Laufzeitbibliotheksausnahme
      (GCC-Runtime-Library-Exception-3.1.txt)
  libwinpthread-1.dll
      MinGW-w64 {mingw_version} winpthreads (Debian-Paket {mingw_paket} {mingw_paketversion}),
      winpthreads.txt

Die Qt-DLLs sind aus Debians Quellpaket qt6-base {debian_version}
(Debian 12 „bookworm“, mit Debians Patches) mit MinGW-w64 GCC {gcc_version}
({gcc_paket} {gcc_paketversion}) gebaut, durch das Skript scripts/qt-windows.sh dieses Programms mit diesen
CMake-Optionen:
{optionen_text}

Dieses Quellpaket:
{dateien_text}
liegt zusammen mit dem Bauskript und der Werkzeugkettendatei im Archiv
{archiv}, das neben dieser Installation (Installationsprogramm und ZIP)
veröffentlicht wird. Debian hält es ebenfalls bereit:
    {pool}
    {snapshot}
Sie dürfen die Qt-DLLs durch eigene, geänderte Fassungen derselben
Schnittstelle ersetzen; das Programm lädt sie aus seinem Ordner.

English
-------

Primzahlensieb is under the MIT licence (Primzahlensieb-MIT.txt).

Included are:
  Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms\\qwindows.dll,
  styles\\qwindowsvistastyle.dll
      Qt {debian_version.split('+')[0]}, GNU Lesser General Public License version 3
      (LGPL-3.0.txt, with GPL-3.0.txt, which it refers to); third-party code
      in them: Qt-Drittbibliotheken.txt
  libstdc++-6.dll, libgcc_s_seh-1.dll
      GCC runtime {gcc_version} (Debian package {gcc_paket} {gcc_paketversion}),
      GPL-3.0.txt with the GCC Runtime Library Exception
      (GCC-Runtime-Library-Exception-3.1.txt)
  libwinpthread-1.dll
      MinGW-w64 {mingw_version} winpthreads (Debian package {mingw_paket} {mingw_paketversion}),
      winpthreads.txt

The Qt DLLs were built from Debian's source package qt6-base {debian_version}
(Debian 12 "bookworm", with Debian's patches) with MinGW-w64 GCC {gcc_version}
({gcc_paket} {gcc_paketversion}), by this program's script scripts/qt-windows.sh, with the CMake options above.
That source package (the files above), with the build script and the
toolchain file, is in the archive {archiv}, published beside this
installation (installer and ZIP); Debian also keeps it at
    {pool}
    {snapshot}
You may replace the Qt DLLs with modified versions of the same interface;
the program loads them from its folder.
""")
