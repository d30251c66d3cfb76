#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the real window while Orca runs, for orca_ansage.sh.

Runs a search with the listing through AT-SPI alone (as zugang_atspi.py does),
waits until the list holds ROWS lines, puts the focus in the field, then gives
the list the focus and presses Down, printing a line "MARK what seconds" (the clock's time) before each, which
orca_ansage.sh sets against what Orca says.
    orca_ansage.py PID LIMIT ROWS WAIT
WAIT: the seconds to leave Orca after each step.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import zugang_atspi as z  # noqa: E402
from gi.repository import GLib  # noqa: E402

ROLE_TEXT = 61
ROLE_CHECK_BOX = 7
ROLE_PUSH_BUTTON = 43
STATE_CHECKED = 4


def markieren(was):
    print(f"MARK {was} {time.time():.6f}", flush=True)


def main():
    pid, grenze, zeilen, warte = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), float(sys.argv[4])
    bus = z.Bus()
    anwendung = bus.anwendung(pid)
    if not anwendung:
        print("the program's window never came on the accessibility bus")
        return 1
    fenster = bus.kind(anwendung, 0)
    # The list by its name, whatever role it reports.
    liste = None
    for rolle in (z.ROLE_TABLE, z.ROLE_LIST):
        liste = liste or bus.finden(fenster, rolle, "Primzahlen")
    feld = bus.finden(fenster, ROLE_TEXT, "bis")
    kreuz = bus.finden(fenster, ROLE_CHECK_BOX, "Primzahlen anzeigen")
    knopf = bus.finden(fenster, ROLE_PUSH_BUTTON, "suche Primzahlen")
    bus.rufen(feld, "EditableText", "SetTextContents", GLib.Variant("(s)", (grenze,)))
    if not bus.zustand(kreuz, STATE_CHECKED):
        bus.rufen(kreuz, "Action", "DoAction", GLib.Variant("(i)", (0,)))
    bus.rufen(knopf, "Action", "DoAction", GLib.Variant("(i)", (0,)), zeit_ms=300000)
    while bus.eigenschaft(liste, "Table", "NRows", 60000) != zeilen:
        time.sleep(0.2)
    kennung = subprocess.run(["xdotool", "search", "--name", "^Kornalis 2001$"],
                             capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", kennung], check=True)
    bus.rufen(feld, "Component", "GrabFocus")
    time.sleep(warte)
    markieren("liste")
    bus.rufen(liste, "Component", "GrabFocus")
    time.sleep(warte)
    markieren("runter")
    subprocess.run(["xdotool", "key", "Down"], check=True)
    time.sleep(warte)
    markieren("ende")
    return 0


if __name__ == "__main__":
    sys.exit(main())
