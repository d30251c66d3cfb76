// SPDX-License-Identifier: MIT
// Plays Windows at log-off for the window captioned "Kornalis 2001": sends it
// WM_QUERYENDSESSION, waits for its answer and prints it ("TRUE": it may be
// ended, "FALSE": it refuses). Then, as Windows does, WM_ENDSESSION tells it
// the outcome: the session ends on TRUE and goes on on FALSE.
//   sitzungsende.exe
// Exit status: 0 answered, 2 no such window, 3 no answer within a minute.
#include <windows.h>

#include <cstdio>

int main()
{
    HWND fenster = nullptr;
    for (int versuch = 0; versuch < 200 && !fenster; ++versuch) {
        fenster = FindWindowW(nullptr, L"Kornalis 2001");
        if (!fenster)
            Sleep(100);
    }
    if (!fenster) {
        std::fputs("no window \"Kornalis 2001\"\n", stderr);
        return 2;
    }

    DWORD_PTR antwort = 0;
    if (!SendMessageTimeoutW(fenster, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000,
                             &antwort)) {
        std::fputs("no answer to WM_QUERYENDSESSION\n", stderr);
        return 3;
    }
    std::printf("%s\n", antwort ? "TRUE" : "FALSE");
    std::fflush(stdout);
    DWORD_PTR egal = 0;
    SendMessageTimeoutW(fenster, WM_ENDSESSION, antwort ? TRUE : FALSE, ENDSESSION_LOGOFF,
                        SMTO_NORMAL, 60000, &egal);
    return 0;
}
