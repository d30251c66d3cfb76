#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The limit field as a screen reader reads it over AT-SPI.

At start the field holds "20000", all of it selected, the caret at its end:
the selection a reader is given is that text, and a change of it is told
and is what the field then selects. Then, for each of a few texts
put in through EditableText, every piece of text a reader may ask for
(GetTextAtOffset, GetTextBeforeOffset, GetTextAfterOffset, for characters,
words, sentences and lines, at every offset, the end and beyond included)
must come at once and be the piece the text has there, and each offset
must lie in the one run of attributes, the whole text (Orca reads the text
run by run). Last, a paste of "1", NUL, "2" (held on the clipboard by the
helper $ABLAGE) is read as shown, in the field and in the error message.
    zugang_feld_atspi.py PID
Exit status 1 with the reasons on failed checks; 77 when there is no
accessibility bus.
"""
import os
import shutil
import subprocess
import sys
import time

from gi.repository import Gio, GLib

from zugang_atspi import anmelden

ROLE_LABEL = 29
ROLE_PUSH_BUTTON = 43
ROLE_TEXT = 61
# AT-SPI's boundaries: character, word start and end, sentence start and
# end, line start and end.
GRENZEN = {0: "char", 1: "word", 2: "word", 3: "sentence", 4: "sentence", 5: "line", 6: "line"}
ANTWORTZEIT_MS = 20000  # far beyond any answer; one that never comes fails here


def grenzen(art, text):
    """Where the pieces of a kind begin, and the end: a character each,
    words as runs of digits and the gaps between them, one sentence and one
    line for these texts."""
    if not text:
        return []
    if art == "char":
        return list(range(len(text) + 1))
    if art == "word":
        return [0] + [i for i in range(1, len(text)) if text[i].isdigit() != text[i - 1].isdigit()] + [len(text)]
    return [0, len(text)]


def erwartet(methode, art, text, offset):
    """(text, start, end) a correct field answers."""
    n = len(text)
    if offset < 0 or offset > n:
        return ("", -1, -1)
    g = grenzen(art, text)
    if not g:
        return ("", 0, 0)
    if offset == n and art == "char":
        anfang = ende = n
        i = len(g) - 1
    else:
        i = max(j for j in range(len(g) - 1) if g[j] <= offset)
        anfang, ende = g[i], g[i + 1]
    if methode == "GetTextAtOffset":
        return (text[anfang:ende], anfang, ende)
    if methode == "GetTextBeforeOffset":
        return ("", 0, 0) if i == 0 else (text[g[i - 1]:anfang], g[i - 1], anfang)
    return ("", n, n) if ende == n else (text[ende:g[i + 2]], ende, g[i + 2])


def beschriftungen(bus, ziel, tiefe=4):
    """The names of the labels below an accessible."""
    namen = []
    for kind in bus.kinder(ziel) if tiefe else []:
        if bus.rolle(kind) == ROLE_LABEL:
            namen.append(bus.name(kind))
        namen += beschriftungen(bus, kind, tiefe - 1)
    return namen


def ohne_antwort(bus, ziel, schnittstelle, methode, argumente):
    """A call whose answer is not awaited: a click that opens a modal dialog answers once it is closed."""
    bus.verbindung.call(ziel[0], ziel[1], "org.a11y.atspi." + schnittstelle, methode, argumente, None,
                        Gio.DBusCallFlags.NONE, -1, None, None, None)


def mit_nul_eingefuegt(bus, anwendung, feld, ablage):
    fehler = []
    halter = subprocess.Popen([ablage, "49", "0", "50"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              text=True)
    try:
        if halter.stdout.readline().strip() != "bereit":
            return ["the clipboard helper did not start"]
        bus.rufen(feld, "EditableText", "SetTextContents", GLib.Variant("(s)", ("",)))
        fenster = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Kornalis 2001$"],
                                 capture_output=True, text=True, timeout=20, check=True).stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", fenster, "key", "ctrl+v"], timeout=20, check=True)
        frist = time.monotonic() + 60
        steht = ""
        while not steht and time.monotonic() < frist:
            time.sleep(0.1)
            steht = bus.rufen(feld, "Text", "GetText", GLib.Variant("(ii)", (0, -1)))[0]
        print(f"pasted 1, NUL, 2: the field reads '{steht}'")
        if steht != "1 2":
            fehler.append(f"after a paste of 1, NUL, 2 the field reads '{steht}', not '1 2'")

        knopf = bus.finden(bus.kind(anwendung, 0), ROLE_PUSH_BUTTON, "suche Primzahlen")
        ohne_antwort(bus, knopf, "Action", "DoAction", GLib.Variant("(i)", (0,)))
        dialog = None
        while not dialog and time.monotonic() < frist:
            time.sleep(0.1)
            dialog = next(iter(bus.kinder(anwendung)[1:]), None)
        if not dialog:
            return fehler + ["no error message after a search for '1 2'"]
        soll = "'1 2' ist kein gültiger Integerwert."
        namen = []
        while soll not in namen and time.monotonic() < frist:
            namen = beschriftungen(bus, dialog)
        print(f"the error message's labels: {namen}")
        if soll not in namen:
            fehler.append(f"the error message reads {namen}, not '{soll}'")
        ohne_antwort(bus, bus.finden(dialog, ROLE_PUSH_BUTTON, "OK"), "Action", "DoAction",
                     GLib.Variant("(i)", (0,)))
        while len(bus.kinder(anwendung)) > 1 and time.monotonic() < frist:
            time.sleep(0.1)
    finally:
        halter.stdin.close()
        halter.wait(10)
    return fehler


def main():
    pid = int(sys.argv[1])
    bus, anwendung, status = anmelden(pid)
    if status is not None:
        return status
    feld = bus.finden(bus.kind(anwendung, 0), ROLE_TEXT, "bis")
    if not feld:
        print("no text field 'bis' in the window")
        return 1

    def text(methode, *argumente, signatur="(iu)"):
        return bus.rufen(feld, "Text", methode, GLib.Variant(signatur, argumente), ANTWORTZEIT_MS)

    fehler = []
    # What a reader announces at start: the selected text, and where the caret is.
    anfang = {
        "text": text("GetText", 0, -1, signatur="(ii)"),
        "selections": text("GetNSelections", signatur="()"),
        "selection": text("GetSelection", 0, signatur="(i)"),
        "caret": bus.eigenschaft(feld, "Text", "CaretOffset"),
        "count": bus.eigenschaft(feld, "Text", "CharacterCount"),
    }
    if anfang["selections"] == (1,):
        anfang["selected"] = text("GetText", *anfang["selection"], signatur="(ii)")
    print("at start:", anfang)
    soll = {"text": ("20000",), "selections": (1,), "selection": (0, 5), "caret": 5, "count": 5,
            "selected": ("20000",)}
    if anfang != soll:
        fehler.append(f"at start the field is {anfang}, not {soll}")

    # A change of the selection is told as it is, and is what the field then selects.
    ereignisse = []
    bus.verbindung.signal_subscribe(None, "org.a11y.atspi.Event.Object", None, feld[1], None,
                                    Gio.DBusSignalFlags.NONE,
                                    lambda *signal: ereignisse.append(signal[4]), None)
    for art in ("object:text-selection-changed", "object:text-caret-moved"):
        bus.rufen(("org.a11y.atspi.Registry", "/org/a11y/atspi/registry"), "Registry", "RegisterEvent",
                  GLib.Variant("(s)", (art,)))
    text("SetSelection", 0, 1, 4, signatur="(iii)")
    ende = time.monotonic() + 10
    while "TextSelectionChanged" not in ereignisse and time.monotonic() < ende:
        GLib.MainContext.default().iteration(False) or time.sleep(0.01)
    danach = (text("GetSelection", 0, signatur="(i)"), text("GetText", 1, 4, signatur="(ii)"))
    print("after SetSelection(0, 1, 4):", danach, "events", ereignisse)
    if danach != ((1, 4), ("000",)) or "TextSelectionChanged" not in ereignisse:
        fehler.append(f"after SetSelection(0, 1, 4) the selection is {danach}, events {ereignisse}")

    for inhalt in ["20000", "", "123456789", "1 000"]:
        bus.rufen(feld, "EditableText", "SetTextContents", GLib.Variant("(s)", (inhalt,)))
        steht = text("GetText", 0, -1, signatur="(ii)")[0]
        if steht != inhalt:
            fehler.append(f"the field holds '{steht}', not '{inhalt}'")
            continue
        start = time.monotonic()
        fragen = 0
        for methode in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"):
            for grenze, art in GRENZEN.items():
                for offset in range(-2, len(inhalt) + 3):
                    try:
                        antwort = text(methode, offset, grenze)
                    except GLib.Error as meldung:
                        antwort = meldung.message
                    fragen += 1
                    if antwort != erwartet(methode, art, inhalt, offset):
                        fehler.append(f"'{inhalt}': {methode}({offset}, {grenze}) gives {antwort}, "
                                      f"not {erwartet(methode, art, inhalt, offset)}")
        # A reader reads the text run by run of attributes: the field has one, the whole text.
        for offset in range(len(inhalt)):
            _, anfang_, ende_ = bus.rufen(feld, "Text", "GetAttributes", GLib.Variant("(i)", (offset,)))
            if (anfang_, ende_) != (0, len(inhalt)):
                fehler.append(f"'{inhalt}': the attributes' run at {offset} is ({anfang_}, {ende_})")
        print(f"'{inhalt}': {fragen} requests in {(time.monotonic() - start) * 1000:.0f} ms")

    # A paste of "1", NUL, "2" (no AT-SPI call carries a NUL): the field and
    # the error message read as the screen shows them, the NUL as a space.
    if not shutil.which("xdotool"):
        print("no xdotool: a pasted NUL is not tried")
    elif os.environ.get("ABLAGE"):
        fehler += mit_nul_eingefuegt(bus, anwendung, feld, os.environ["ABLAGE"])
    else:
        print("no clipboard helper (ABLAGE): a pasted NUL is not tried")

    for meldung in fehler[:40]:
        print("FAIL:", meldung)
    if len(fehler) > 40:
        print(f"... and {len(fehler) - 40} more")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
