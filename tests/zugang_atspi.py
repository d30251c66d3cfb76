#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader finds over AT-SPI, as a client on the accessibility bus.

Finds the program by its process id among the registry's applications, checks
that its window is a frame titled "Kornalis 2001", and that the result list
manages its descendants. Then runs a search through AT-SPI alone (the limit
typed with EditableText, the listing ticked and the button clicked with
Action), asks the list for all its children at once (GetChildren: a bounded
few) and for single rows by index (each with its text), and prints the time
and memory they take.
    zugang_atspi.py PID [LIMIT [ROWS]]
ROWS is the number of rows the list must then hold. Exit status 1 with the
reason on a failed check; 77 when there is no accessibility bus.
"""
import sys
import time

from gi.repository import Gio, GLib

ROLE_FRAME = 23
ROLE_LIST = 31
ROLE_LIST_ITEM = 32
STATE_MANAGES_DESCENDANTS = 31
NULL_PATH = "/org/a11y/atspi/null"
HOECHSTENS_KINDER = 1000  # ListenzugangHoechstensKinder


def speicher(pid):
    """Resident and peak resident memory of the process, in MB."""
    werte = {}
    with open(f"/proc/{pid}/status") as status:
        for zeile in status:
            name, _, rest = zeile.partition(":")
            if name in ("VmRSS", "VmHWM"):
                werte[name] = int(rest.split()[0]) / 1024
    return werte["VmRSS"], werte["VmHWM"]


class Bus:
    def __init__(self):
        sitzung = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        adresse = sitzung.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000,
                                    None).unpack()[0]
        self.verbindung = Gio.DBusConnection.new_for_address_sync(
            adresse, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
            Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def rufen(self, ziel, schnittstelle, methode, argumente=None, zeit_ms=60000):
        name, pfad = ziel
        antwort = self.verbindung.call_sync(name, pfad, "org.a11y.atspi." + schnittstelle, methode,
                                            argumente, None, Gio.DBusCallFlags.NONE, zeit_ms, None)
        return antwort.unpack()

    def eigenschaft(self, ziel, schnittstelle, name, zeit_ms=10000):
        antwort = self.verbindung.call_sync(
            ziel[0], ziel[1], "org.freedesktop.DBus.Properties", "Get",
            GLib.Variant("(ss)", ("org.a11y.atspi." + schnittstelle, name)), None,
            Gio.DBusCallFlags.NONE, zeit_ms, None)
        return antwort.unpack()[0]

    def pid(self, name):
        return self.verbindung.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                         "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                         GLib.Variant("(s)", (name,)), None,
                                         Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]

    def kind(self, ziel, i):
        return tuple(self.rufen(ziel, "Accessible", "GetChildAtIndex", GLib.Variant("(i)", (i,)))[0])

    def kinder(self, ziel):
        return [tuple(k) for k in self.rufen(ziel, "Accessible", "GetChildren")[0]]

    def rolle(self, ziel):
        return self.rufen(ziel, "Accessible", "GetRole")[0]

    def zustand(self, ziel, bit):
        woerter = self.rufen(ziel, "Accessible", "GetState")[0]
        return bool(woerter[bit // 32] & (1 << (bit % 32)))

    def name(self, ziel):
        return self.eigenschaft(ziel, "Accessible", "Name")

    def finden(self, ziel, rolle, name, tiefe=6):
        """The first descendant with the role and name, walking small containers only."""
        if tiefe == 0 or self.zustand(ziel, STATE_MANAGES_DESCENDANTS):
            return None
        for kind in self.kinder(ziel):
            if self.rolle(kind) == rolle and self.name(kind) == name:
                return kind
            gefunden = self.finden(kind, rolle, name, tiefe - 1)
            if gefunden:
                return gefunden
        return None


def main():
    pid = int(sys.argv[1])
    grenze = sys.argv[2] if len(sys.argv) > 2 else None
    zeilen = int(sys.argv[3]) if len(sys.argv) > 3 else None
    try:
        bus = Bus()
    except GLib.Error as fehler:
        print(f"no accessibility bus: {fehler.message}")
        return 77

    anwendung = None
    frist = time.monotonic() + 60  # the window's start on a loaded machine
    while time.monotonic() < frist:
        for kind in bus.kinder(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")):
            if kind[1] != NULL_PATH and bus.pid(kind[0]) == pid:
                anwendung = kind
        if anwendung and bus.rufen(anwendung, "Accessible", "GetChildren")[0]:
            break
        time.sleep(0.1)
    else:
        print(f"process {pid} has no accessible window on the bus")
        return 1

    fehler = []
    fenster = bus.kind(anwendung, 0)
    if bus.rolle(fenster) != ROLE_FRAME or bus.name(fenster) != "Kornalis 2001":
        fehler.append(f"window: role {bus.rolle(fenster)} ({bus.rufen(fenster, 'Accessible', 'GetRoleName')[0]}), "
                      f"name '{bus.name(fenster)}', not a frame 'Kornalis 2001'")
    liste = bus.finden(fenster, ROLE_LIST, "Primzahlen")
    if not liste:
        print("no list 'Primzahlen' in the window")
        return 1
    if not bus.zustand(liste, STATE_MANAGES_DESCENDANTS):
        fehler.append("the list does not manage its descendants")

    if grenze:
        feld = bus.finden(fenster, 61, "bis")  # text
        ankreuzen = bus.finden(fenster, 7, "Primzahlen anzeigen")  # check box
        knopf = bus.finden(fenster, 43, "suche Primzahlen")  # push button
        bus.rufen(feld, "EditableText", "SetTextContents", GLib.Variant("(s)", (grenze,)))
        if not bus.zustand(ankreuzen, 4):  # checked
            bus.rufen(ankreuzen, "Action", "DoAction", GLib.Variant("(i)", (0,)))
        start = time.monotonic()
        bus.rufen(knopf, "Action", "DoAction", GLib.Variant("(i)", (0,)), zeit_ms=300000)
        # The window takes no calls while it searches.
        while time.monotonic() < start + 300:
            try:
                if bus.eigenschaft(liste, "Table", "NRows", 60000) == zeilen:
                    break
            except GLib.Error:
                pass
            time.sleep(0.1)
        print(f"search for {grenze}: {time.monotonic() - start:.1f} s")

    anzahl = bus.eigenschaft(liste, "Table", "NRows")
    print(f"rows: NRows {anzahl}, ChildCount {bus.eigenschaft(liste, 'Accessible', 'ChildCount')}")
    if zeilen is not None and anzahl != zeilen:
        fehler.append(f"the list has {anzahl} rows, not {zeilen}")

    vorher = speicher(pid)
    start = time.monotonic()
    try:
        alle = bus.kinder(liste)
        antwort = f"{len(alle)} children"
    except GLib.Error as fehlermeldung:
        alle = None
        antwort = f"refused: {fehlermeldung.message}"
    dauer = time.monotonic() - start
    nachher = speicher(pid)
    print(f"GetChildren on the list: {antwort} in {dauer * 1000:.0f} ms; "
          f"resident {vorher[0]:.0f} MB before, {nachher[0]:.0f} MB after, peak {nachher[1]:.0f} MB "
          f"(peak before {vorher[1]:.0f} MB)")
    # What it costs follows from how many: a bounded few, whatever the row count.
    if alle is None or len(alle) > HOECHSTENS_KINDER:
        fehler.append(f"GetChildren gives {antwort}, not at most {HOECHSTENS_KINDER}")

    if anzahl:
        start = time.monotonic()
        for i in sorted({0, 1, anzahl // 2, anzahl - 1}):
            zeile = bus.kind(liste, i)
            text = bus.name(zeile)
            print(f"row {i}: role {bus.rolle(zeile)}, '{text}'")
            if zeile[1] == NULL_PATH or bus.rolle(zeile) != ROLE_LIST_ITEM or not text.strip():
                fehler.append(f"row {i} is missing or has no text")
        zeile = bus.kind(liste, anzahl)
        if zeile[1] != NULL_PATH:
            fehler.append(f"a row one past the last ({anzahl}) is there")
        print(f"single rows: {(time.monotonic() - start) * 1000:.0f} ms")

    for meldung in fehler:
        print("FAIL:", meldung)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
