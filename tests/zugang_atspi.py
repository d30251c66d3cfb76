#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What a screen reader finds over AT-SPI, as a client on the accessibility bus.

Finds the program by its process id among the registry's applications, checks
that its window is a frame titled "Kornalis 2001", and that the result list is
a table of one column (whose rows Orca counts from NRows, where it asks a
list's children one by one) that manages its descendants. Then runs a search
through AT-SPI alone (the limit typed with EditableText, the listing ticked and
the button clicked with Action). The list must count every line as a child;
all its children at once (GetChildren) are a bounded few, single rows come by
index (each with its text and its index in the list), and walking thousands of
rows one by one costs little memory; the time and memory they take are
printed. With the list given the focus, each key (xdotool on the real window)
and a click at a row's reported place must make that row the focus for a
listener to object:state-changed:focused, the list not focused with it. The
window's, the rows' and every control's places are in the screen's pixels: the
window's as xwininfo sees it, each control's where the layout puts it times
the scale, the field's characters within it, and a click at the check box's
reported middle ticks it. Then toggles a row's selection with its action and
checks that the row's state follows and that a listener to
object:state-changed:selected hears it, 1 when selected, 0 when deselected.
    zugang_atspi.py PID [LIMIT [ROWS]]
ROWS is the number of rows the list must then hold. Exit status 1 with the
reason on a failed check; 77 when there is no accessibility bus.
"""
import os
import re
import subprocess
import sys
import time

from gi.repository import Gio, GLib

ROLE_FRAME = 23
ROLE_LIST = 31
ROLE_LIST_ITEM = 32
ROLE_LIST_BOX = 98
ROLE_TABLE = 55
STATE_FOCUSED = 12
STATE_SELECTED = 23
STATE_MANAGES_DESCENDANTS = 31
NULL_PATH = "/org/a11y/atspi/null"
HOECHSTENS_KINDER = 1000  # GetChildren gives the rows in view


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

    def anwendung(self, pid):
        """The application of the process, once it shows a window; None after 60 s without
        (the window's start on a loaded machine)."""
        frist = time.monotonic() + 60
        while time.monotonic() < frist:
            for kind in self.kinder(("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")):
                if kind[1] != NULL_PATH and self.pid(kind[0]) == pid and self.kinder(kind):
                    return kind
            time.sleep(0.1)
        return None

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


def warten(bedingung, sekunden):
    """Runs the main loop, which delivers the signals heard, until bedingung() holds."""
    kontext = GLib.MainContext.default()
    ende = time.monotonic() + sekunden
    while not bedingung() and time.monotonic() < ende:
        if not kontext.iteration(False):
            time.sleep(0.01)
    return bedingung()


def hoeren(bus, ereignis, signal, gehoert):
    """Registers for an event and appends (path, detail, value) of each one heard."""
    def angekommen(_verbindung, _sender, pfad, _schnittstelle, _signal, argumente):
        art, wert = argumente.unpack()[:2]
        gehoert.append((pfad, art, wert))

    bus.verbindung.signal_subscribe(None, "org.a11y.atspi.Event.Object", signal, None, None,
                                    Gio.DBusSignalFlags.NONE, angekommen)
    bus.verbindung.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                             "org.a11y.atspi.Registry", "RegisterEvent",
                             GLib.Variant("(sass)", (ereignis, [], "")), None,
                             Gio.DBusCallFlags.NONE, 10000, None)


def rechteck(bus, ziel):
    return tuple(bus.rufen(ziel, "Component", "GetExtents", GLib.Variant("(u)", (0,)))[0])


def fokus_pruefen(bus, fenster, feld, liste, anzahl):
    """Keys and a click on the real window make each row the focus in turn: the failed checks."""
    gehoert = []
    hoeren(bus, "object:state-changed:focused", "StateChanged", gehoert)

    def zuletzt_fokus():
        fokus = [pfad for pfad, art, wert in gehoert if art == "focused" and wert == 1]
        return fokus[-1] if fokus else None

    fensterkennung = subprocess.run(["xdotool", "search", "--name", "^Kornalis 2001$"],
                                    capture_output=True, text=True).stdout.split()
    if not fensterkennung:
        return ["xdotool finds no window 'Kornalis 2001'"]
    # Keys go to the window with the input focus (there is no window manager to give it).
    subprocess.run(["xdotool", "windowfocus", "--sync", fensterkennung[0]], check=True)
    # The program learns of a new listener in its own time: move the focus
    # between the field and the list until it reports at all.
    for _ in range(120):
        gehoert.clear()
        bus.rufen(feld, "Component", "GrabFocus")
        bus.rufen(liste, "Component", "GrabFocus")
        if warten(lambda: liste[1] in [pfad for pfad, _, _ in gehoert], 0.5):
            break
    else:
        return ["giving the list the focus reports no object:state-changed:focused"]
    fehler = []
    if not bus.zustand(liste, STATE_FOCUSED):
        fehler.append("the list, given the focus with no row selected, is not focused")

    def index(pfad):
        return bus.rufen((liste[0], pfad), "Accessible", "GetIndexInParent")[0] if pfad else None

    def zeile_im_fokus(erwartet, was):
        """erwartet: the row, or a range of rows (a page depends on the rows in view)."""
        passt = (lambda i: i in erwartet) if isinstance(erwartet, range) else (lambda i: i == erwartet)
        gefunden = warten(lambda: zuletzt_fokus() not in (None, liste[1]) and
                          passt(index(zuletzt_fokus())), 30)
        pfad = zuletzt_fokus()
        print(f"{was}: the focus is row {index(pfad)} ({pfad})")
        if not gefunden:
            fehler.append(f"{was}: the focus reported is row {index(pfad)}, not row {erwartet}")
            return None
        if not bus.zustand((liste[0], pfad), STATE_FOCUSED):
            fehler.append(f"{was}: row {index(pfad)}, reported as the focus, is not focused")
        if bus.zustand(liste, STATE_FOCUSED):
            fehler.append(f"{was}: the list is focused as well as row {index(pfad)}")
        return index(pfad)

    # The first Down selects the first row, which was current; a page is a
    # screenful less one; a space types the next line, as all begin with one.
    zeile = -1
    for taste, weiter in [("Down", lambda z: 0), ("Down", lambda z: z + 1),
                          ("Next", lambda z: range(z + 10, z + 40)), ("Up", lambda z: z - 1),
                          ("Prior", lambda z: range(max(0, z - 40), z - 9)), ("End", lambda z: anzahl - 1),
                          ("Home", lambda z: 0), ("space", lambda z: 1)]:
        if anzahl < 60:
            break
        gehoert.clear()
        subprocess.run(["xdotool", "key", taste], check=True)
        zeile = zeile_im_fokus(weiter(zeile), taste)
        if zeile is None:
            return fehler
    # A click at the middle of a row's place, as AT-SPI gives it, lands on that row.
    ziel = min(5, anzahl - 1)  # in view after Home
    links, oben, breite, hoehe = rechteck(bus, bus.kind(liste, ziel))
    gehoert.clear()
    subprocess.run(["xdotool", "mousemove", str(links + breite // 2), str(oben + hoehe // 2),
                    "click", "1"], check=True)
    zeile_im_fokus(ziel, f"click at row {ziel}'s middle ({links + breite // 2},{oben + hoehe // 2})")
    # Back into the list from the field, the selected row is the focus again.
    bus.rufen(feld, "Component", "GrabFocus")
    warten(lambda: zuletzt_fokus() == feld[1], 30)
    gehoert.clear()
    bus.rufen(liste, "Component", "GrabFocus")
    zeile_im_fokus(ziel, "back from the field")
    return fehler


# The controls' places in the window as the layout puts them, unscaled: the
# role (of AT-SPI), the name, and left, top, width and height (a label's
# width and height follow its text and are not checked, nor the check box's
# width: Qt reports the part a click ticks it in, the box and its caption).
STEUERELEMENTE = [
    (61, "bis", (53, 65, 132, 32)),
    (43, "suche Primzahlen", (27, 162, 128, 25)),
    (43, "Ende", (41, 333, 89, 30)),
    (7, "Primzahlen anzeigen", (20, 130, None, 14)),
    (ROLE_TABLE, "Primzahlen", (208, 40, 410, 329)),
    (None, "bis", (16, 73, None, None)),
    (None, "Primzahlensieb des Eratosthenes", (255, 8, None, None)),
    (None, "Anzahl", (16, 224, None, None)),
    (None, "Rechenzeit", (16, 264, None, None)),
    (None, "2 - 999999999", (55, 32, None, None)),
]
STATE_CHECKED = 4


def steuerelemente_pruefen(bus, fenster, massstab, gemeldet):
    """Each control's place, in the screen's and in the window's coordinates, where the layout
    puts it times the scale; a point in it is in it and finds it; a click at the check box's
    reported middle ticks it: the failed checks."""
    fehler = []
    kinder = [(bus.rolle(k), bus.name(k), k) for k in bus.kinder(fenster)]
    for rolle, name, layout in STEUERELEMENTE:
        treffer = [k for r, n, k in kinder if n == name and (r == rolle if rolle is not None
                                                               else r not in (61, 43, 7, ROLE_TABLE))]
        if not treffer:
            fehler.append(f"no control '{name}' (role {rolle}) in the window")
            continue
        ziel = treffer[0]
        schirm = rechteck(bus, ziel)
        imfenster = tuple(bus.rufen(ziel, "Component", "GetExtents", GLib.Variant("(u)", (1,)))[0])
        erwartet = [None if w is None else w * massstab for w in layout]
        print(f"'{name}': at {schirm} on the screen, {imfenster} in the window, "
              f"laid out at {tuple(None if w is None else round(w, 1) for w in erwartet)}")
        if any(e is not None and abs(e - w) > 2 for e, w in zip(erwartet, imfenster)):
            fehler.append(f"'{name}' is reported at {imfenster} in the window, not at {erwartet}")
        if any(abs(s - (w + f)) > 1 for s, w, f in zip(schirm[:2], imfenster[:2], gemeldet[:2])) \
                or schirm[2:] != imfenster[2:]:
            fehler.append(f"'{name}' at {schirm} on the screen is not {imfenster} in the window "
                          f"at {gemeldet[:2]}")
        position = tuple(bus.rufen(ziel, "Component", "GetPosition", GLib.Variant("(u)", (0,))))
        groesse = tuple(bus.rufen(ziel, "Component", "GetSize"))
        if position + groesse != schirm:
            fehler.append(f"'{name}': GetPosition {position} and GetSize {groesse}, "
                          f"but GetExtents {schirm}")
        mitte = (schirm[0] + schirm[2] // 2, schirm[1] + schirm[3] // 2)
        daneben = (schirm[0] + schirm[2] + 1, mitte[1])
        drin = [bus.rufen(ziel, "Component", "Contains", GLib.Variant("(iiu)", (*p, 0)))[0]
                for p in (mitte, daneben)]
        if drin != [True, False]:
            fehler.append(f"'{name}' at {schirm}: Contains {mitte} {drin[0]}, {daneben} {drin[1]}")
        if rolle != ROLE_TABLE:  # in the list, a row is found
            dort = tuple(bus.rufen(fenster, "Component", "GetAccessibleAtPoint",
                                   GLib.Variant("(iiu)", (*mitte, 0)))[0])
            if dort != ziel:
                gefunden = repr(bus.name(dort)) if dort[1] != NULL_PATH else "nothing"
                fehler.append(f"at '{name}''s middle {mitte} the window finds {gefunden}")
        if rolle == 7:
            vorher = bus.zustand(ziel, STATE_CHECKED)
            subprocess.run(["xdotool", "mousemove", str(mitte[0]), str(mitte[1]), "click", "1"],
                           check=True)
            if not warten(lambda: bus.zustand(ziel, STATE_CHECKED) != vorher, 30):
                fehler.append(f"a click at the check box's reported middle {mitte} leaves it "
                              f"{'ticked' if vorher else 'unticked'}")
            subprocess.run(["xdotool", "click", "1"], check=True)
            warten(lambda: bus.zustand(ziel, STATE_CHECKED) == vorher, 30)
        if rolle == 61:
            fehler += zeichen_pruefen(bus, ziel, schirm, gemeldet, massstab)
    return fehler


def zeichen_pruefen(bus, feld, ort, fensterecke, massstab):
    """The field's characters side by side within the field, in both coordinates, each found at
    its middle, and their range as wide as they: the failed checks."""
    fehler = []
    # The field gives its characters' places in whole unscaled pixels: one is
    # massstab of the screen's.
    spiel = round(massstab) + 1
    text = bus.rufen(feld, "Text", "GetText", GLib.Variant("(ii)", (0, -1)))[0]
    zeichen = []
    for i in range(len(text)):
        schirm = bus.rufen(feld, "Text", "GetCharacterExtents", GLib.Variant("(iu)", (i, 0)))
        imfenster = bus.rufen(feld, "Text", "GetCharacterExtents", GLib.Variant("(iu)", (i, 1)))
        zeichen.append(schirm)
        x, y, b, h = schirm
        if b <= 0 or h <= 0 or x < ort[0] or y < ort[1] or x + b > ort[0] + ort[2] + 1 \
                or y + h > ort[1] + ort[3] + 1:
            fehler.append(f"character {i} '{text[i]}' at {schirm}: not within the field at {ort}")
        if (x - imfenster[0], y - imfenster[1]) != tuple(fensterecke[:2]) or schirm[2:] != imfenster[2:]:
            fehler.append(f"character {i} at {schirm} on the screen, {imfenster} in the window "
                          f"at {fensterecke[:2]}")
        if i and abs(zeichen[i - 1][0] + zeichen[i - 1][2] - x) > spiel:
            fehler.append(f"character {i} at {schirm} does not follow character {i - 1} "
                          f"at {zeichen[i - 1]}")
        offset = bus.rufen(feld, "Text", "GetOffsetAtPoint",
                           GLib.Variant("(iiu)", (x + b // 2, y + h // 2, 0)))[0]
        if offset != i:
            fehler.append(f"at character {i}'s middle ({x + b // 2},{y + h // 2}) the offset is {offset}")
    print(f"the field's characters '{text}' at {zeichen}")
    if zeichen:
        bereich = bus.rufen(feld, "Text", "GetRangeExtents", GLib.Variant("(iiu)", (0, len(text), 0)))
        erwartet = (zeichen[0][0], zeichen[0][1], zeichen[-1][0] + zeichen[-1][2] - zeichen[0][0],
                    zeichen[0][3])
        if any(abs(a - b) > spiel for a, b in zip(bereich, erwartet)):
            fehler.append(f"the range of all characters is at {bereich}, not {erwartet}")
    return fehler


def orte_pruefen(bus, fenster, liste, massstab):
    """The window's place as xwininfo gives it, the rows' within the list, each control's as
    laid out: the failed checks."""
    fehler = []
    ausgabe = subprocess.run(["xwininfo", "-name", "Kornalis 2001"], capture_output=True,
                             text=True).stdout
    werte = {name: int(re.search(rf"{name}:\s+(-?\d+)", ausgabe).group(1))
             for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    echt = (werte["Absolute upper-left X"], werte["Absolute upper-left Y"], werte["Width"],
            werte["Height"])
    gemeldet = rechteck(bus, fenster)
    print(f"scale {massstab}: window at {echt} (xwininfo), reported at {gemeldet}")
    if any(abs(a - b) > 1 for a, b in zip(echt, gemeldet)):
        fehler.append(f"the window is reported at {gemeldet}, but stands at {echt}")
    feld = rechteck(bus, liste)
    innen = lambda r, um: (r[0] >= um[0] and r[1] >= um[1] and r[0] + r[2] <= um[0] + um[2] + 1
                           and r[1] + r[3] <= um[1] + um[3] + 1)
    if not innen(feld, gemeldet):
        fehler.append(f"the list's place {feld} is outside the window's {gemeldet}")
    for i in (0, 1, 24):
        zeile = rechteck(bus, bus.kind(liste, i))
        print(f"row {i} at {zeile}")
        if abs(zeile[3] - 13 * massstab) > 1 or not innen(zeile, feld):
            fehler.append(f"row {i} at {zeile}: not {13 * massstab:g} pixels high within the list {feld}")
    mitte = (feld[0] + feld[2] // 2, rechteck(bus, bus.kind(liste, 1))[1] + 1)
    dort = tuple(bus.rufen(fenster, "Component", "GetAccessibleAtPoint",
                           GLib.Variant("(iiu)", (*mitte, 0)))[0])
    if dort[1] == NULL_PATH or bus.rufen(dort, "Accessible", "GetIndexInParent")[0] != 1:
        fehler.append(f"at row 1's top {mitte} the window finds {dort}, not row 1")
    return fehler + steuerelemente_pruefen(bus, fenster, massstab, gemeldet)


def auswahl_pruefen(bus, liste, i):
    """Toggles row i's selection twice with its action: the failed checks.

    The row's state must follow, and each change reach a listener to
    object:state-changed:selected from that row, 1 selected and 0 deselected.
    """
    gehoert = []

    def hoeren(_verbindung, _sender, pfad, _schnittstelle, _signal, argumente):
        art, wert = argumente.unpack()[:2]
        if art == "selected":
            gehoert.append((pfad, wert))

    bus.verbindung.signal_subscribe(None, "org.a11y.atspi.Event.Object", "StateChanged", None, None,
                                    Gio.DBusSignalFlags.NONE, hoeren)
    bus.verbindung.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                             "org.a11y.atspi.Registry", "RegisterEvent",
                             GLib.Variant("(sass)", ("object:state-changed:selected", [], "")), None,
                             Gio.DBusCallFlags.NONE, 10000, None)
    zeile = bus.kind(liste, i)

    def umschalten():
        gehoert.clear()
        bus.rufen(zeile, "Action", "DoAction", GLib.Variant("(i)", (0,)))

    # The program learns of a new listener from the registry in its own time:
    # toggle until it reports at all, then check both ways from a known state.
    for _ in range(120):
        umschalten()
        if warten(lambda: any(pfad == zeile[1] for pfad, _ in gehoert), 0.5):
            break
    else:
        return [f"toggling row {i} reports no object:state-changed:selected"]
    fehler = []
    for _ in range(2):
        vorher = bus.zustand(zeile, STATE_SELECTED)
        umschalten()
        erwartet = 0 if vorher else 1
        nachher = bus.zustand(zeile, STATE_SELECTED)
        gemeldet = warten(lambda: (zeile[1], erwartet) in gehoert, 30)
        print(f"row {i} toggled: selected {int(vorher)} -> {int(nachher)}, heard {gehoert}")
        if nachher == vorher:
            fehler.append(f"the toggle action leaves row {i} {'selected' if vorher else 'unselected'}")
        if not gemeldet:
            fehler.append(f"row {i} {'deselected' if vorher else 'selected'}: "
                          f"no object:state-changed:selected {erwartet}")
    return fehler


def anmelden(pid):
    """The bus and the process's application, or the exit status without them."""
    try:
        bus = Bus()
    except GLib.Error as fehler:
        print(f"no accessibility bus: {fehler.message}")
        return None, None, 77
    anwendung = bus.anwendung(pid)
    if not anwendung:
        print(f"process {pid} has no accessible window on the bus")
        return None, None, 1
    return bus, anwendung, None


def main():
    pid = int(sys.argv[1])
    grenze = sys.argv[2] if len(sys.argv) > 2 else None
    zeilen = int(sys.argv[3]) if len(sys.argv) > 3 else None
    # The screen's scale, as Qt takes it from its variables.
    massstab = None
    if os.environ.get("QT_SCALE_FACTOR"):
        massstab = float(os.environ["QT_SCALE_FACTOR"])
    elif os.environ.get("QT_FONT_DPI"):
        massstab = int(os.environ["QT_FONT_DPI"]) / 96
    bus, anwendung, status = anmelden(pid)
    if status is not None:
        return status

    fehler = []
    fenster = bus.kind(anwendung, 0)
    if bus.rolle(fenster) != ROLE_FRAME or bus.name(fenster) != "Kornalis 2001":
        fehler.append(f"window: role {bus.rolle(fenster)} ({bus.rufen(fenster, 'Accessible', 'GetRoleName')[0]}), "
                      f"name '{bus.name(fenster)}', not a frame 'Kornalis 2001'")
    # A table of one column on this bus: Orca 43 counts a list's (or list
    # box's) items by asking each child its role, one request after another,
    # and takes a table's rows from NRows in one.
    liste = bus.finden(fenster, ROLE_TABLE, "Primzahlen")
    if not liste:
        als_liste = any(bus.finden(fenster, r, "Primzahlen") for r in (ROLE_LIST, ROLE_LIST_BOX))
        print("no table 'Primzahlen' in the window" + (", but a list" if als_liste else ""))
        return 1
    rollenname = bus.rufen(liste, "Accessible", "GetRoleName")[0]
    spalten = bus.eigenschaft(liste, "Table", "NColumns")
    if rollenname != "table" or spalten != 1:
        fehler.append(f"the list is a '{rollenname}' of {spalten} columns, not a 'table' of 1")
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
    vorher = speicher(pid)
    start = time.monotonic()
    kinder = bus.eigenschaft(liste, "Accessible", "ChildCount")
    print(f"rows: NRows {anzahl}, ChildCount {kinder} in {(time.monotonic() - start) * 1000:.0f} ms")
    if zeilen is not None and anzahl != zeilen:
        fehler.append(f"the list has {anzahl} rows, not {zeilen}")
    if kinder != anzahl:
        fehler.append(f"the list counts {kinder} children, not its {anzahl} lines")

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
            # Orca's "N of M": the row's index in its parent of the parent's ChildCount.
            elif bus.rufen(zeile, "Accessible", "GetIndexInParent")[0] != i:
                fehler.append(f"row {i} says it is child {bus.rufen(zeile, 'Accessible', 'GetIndexInParent')[0]}")
        zeile = bus.kind(liste, anzahl)
        if zeile[1] != NULL_PATH:
            fehler.append(f"a row one past the last ({anzahl}) is there")
        print(f"single rows: {(time.monotonic() - start) * 1000:.0f} ms")
        # A client walking the rows one by one, as a screen reader counting them does.
        vorher = speicher(pid)
        start = time.monotonic()
        for i in range(max(0, anzahl - 2000), anzahl):
            bus.kind(liste, i)
        nachher = speicher(pid)
        print(f"{min(anzahl, 2000)} rows one by one: {time.monotonic() - start:.1f} s; "
              f"resident {vorher[0]:.0f} MB before, {nachher[0]:.0f} MB after")
        # Under AddressSanitizer the rows given back wait in its quarantine, up to its size.
        quarantaene = re.search(r"quarantine_size_mb=(\d+)", os.environ.get("ASAN_OPTIONS", ""))
        if nachher[0] > vorher[0] + 8 + (int(quarantaene.group(1)) if quarantaene else 0):
            fehler.append(f"walking the rows one by one takes {nachher[0] - vorher[0]:.0f} MB")
        feld = bus.finden(fenster, 61, "bis")
        fehler += fokus_pruefen(bus, fenster, feld, liste, anzahl)
        if massstab:
            fehler += orte_pruefen(bus, fenster, liste, massstab)
        fehler += auswahl_pruefen(bus, liste, 1)

    for meldung in fehler:
        print("FAIL:", meldung)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
