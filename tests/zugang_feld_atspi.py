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
run by run).
    zugang_feld_atspi.py PID
Exit status 1 with the reasons on failed checks; 77 when there is no
accessibility bus.
"""
import sys
import time

from gi.repository import Gio, GLib

from zugang_atspi import anmelden

ROLE_TEXT = 61
# AT-SPI's boundaries: character, word start and end, sentence start and
# end, line start and end.
GRENZEN = {0: "char", 1: "word", 2: "word", 3: "sentence", 4: "sentence", 5: "line", 6: "line"}
ANTWORTZEIT_MS = 5000  # far beyond any answer; one that never comes fails here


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

    for meldung in fehler[:40]:
        print("FAIL:", meldung)
    if len(fehler) > 40:
        print(f"... and {len(fehler) - 40} more")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
