// SPDX-License-Identifier: MIT
// A DLL planted beside the installer under a system DLL's name
// (tests/windows/wine-pruefen.sh): once loaded, it leaves the file
// NAME.dll.geladen beside itself, so that the check sees who loaded it.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE modul, DWORD grund, LPVOID)
{
    if (grund == DLL_PROCESS_ATTACH) {
        wchar_t pfad[MAX_PATH + 16];
        const DWORD laenge = GetModuleFileNameW(modul, pfad, MAX_PATH);
        if (laenge > 0 && laenge < MAX_PATH) {
            lstrcpyW(pfad + laenge, L".geladen");
            HANDLE datei = CreateFileW(pfad, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            if (datei != INVALID_HANDLE_VALUE)
                CloseHandle(datei);
        }
    }
    return TRUE;
}
