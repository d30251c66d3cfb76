// SPDX-License-Identifier: MIT
// Reads a dialog of another program as its user sees it, for the Wine check
// of the installer: waits for a visible dialog (window class "#32770") whose
// caption holds TITLE, prints its caption and the texts of its controls, one
// a line (UTF-8), and, given BUTTON, clicks the button of that text (its
// "&" left out) as a user would.
//   fenstertexte.exe TITLE [BUTTON]
// Having clicked, it waits for the dialog to close or show its next page.
// Exit status: 0 read (and clicked), 2 no such dialog within 60 s, 3 no such button.
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring breit(const char *text)
{
    const int laenge = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring ergebnis(static_cast<std::size_t>(laenge > 0 ? laenge - 1 : 0), L'\0');
    if (laenge > 1)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, ergebnis.data(), laenge);
    return ergebnis;
}

// By WM_GETTEXT, which also gives an edit control's content (GetWindowText
// gives only the caption of another program's window).
std::wstring text(HWND fenster)
{
    std::vector<wchar_t> puffer(16384);
    DWORD_PTR laenge = 0;
    if (!SendMessageTimeoutW(fenster, WM_GETTEXT, puffer.size(), reinterpret_cast<LPARAM>(puffer.data()),
                             SMTO_ABORTIFHUNG, 2000, &laenge))
        return {};
    return std::wstring(puffer.data(), static_cast<std::size_t>(laenge));
}

std::wstring klasse(HWND fenster)
{
    wchar_t puffer[256];
    const int laenge = GetClassNameW(fenster, puffer, 256);
    return std::wstring(puffer, static_cast<std::size_t>(laenge > 0 ? laenge : 0));
}

void schreibe(const std::wstring &zeile)
{
    std::wstring mit_ende = zeile + L"\n";
    const int laenge = WideCharToMultiByte(CP_UTF8, 0, mit_ende.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(laenge), '\0');
    WideCharToMultiByte(CP_UTF8, 0, mit_ende.c_str(), -1, utf8.data(), laenge, nullptr, nullptr);
    DWORD geschrieben = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size() - 1),
              &geschrieben, nullptr);
}

struct Suche {
    std::wstring titel;
    HWND gefunden = nullptr;
};

BOOL CALLBACK pruefeFenster(HWND fenster, LPARAM daten)
{
    auto &suche = *reinterpret_cast<Suche *>(daten);
    if (IsWindowVisible(fenster) && klasse(fenster) == L"#32770"
        && text(fenster).find(suche.titel) != std::wstring::npos) {
        suche.gefunden = fenster;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK sammle(HWND fenster, LPARAM daten)
{
    reinterpret_cast<std::vector<HWND> *>(daten)->push_back(fenster);
    return TRUE;
}

// The visible controls' texts, each handed to JEDE, and all of them in one.
template <typename Jede>
std::wstring inhalt(HWND dialog, Jede jede)
{
    std::vector<HWND> kinder;
    EnumChildWindows(dialog, sammle, reinterpret_cast<LPARAM>(&kinder));
    std::wstring alle;
    for (HWND kind : kinder) {
        const std::wstring zeile = text(kind);
        if (!IsWindowVisible(kind) || zeile.empty())
            continue;
        jede(kind, zeile);
        alle += zeile + L"\n";
    }
    return alle;
}

std::wstring ohneKuerzel(std::wstring text)
{
    std::wstring ergebnis;
    for (wchar_t z : text)
        if (z != L'&')
            ergebnis += z;
    return ergebnis;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3)
        return 1;
    Suche suche{breit(argv[1])};
    for (int versuch = 0; versuch < 600 && !suche.gefunden; ++versuch) {
        EnumWindows(pruefeFenster, reinterpret_cast<LPARAM>(&suche));
        if (!suche.gefunden)
            Sleep(100);
    }
    if (!suche.gefunden)
        return 2;
    // Let the dialog finish laying out its texts.
    Sleep(300);

    schreibe(L"= " + text(suche.gefunden));
    HWND knopf = nullptr;
    const std::wstring gesucht = argc == 3 ? breit(argv[2]) : std::wstring();
    const std::wstring vorher = inhalt(suche.gefunden, [&](HWND kind, const std::wstring &zeile) {
        schreibe(zeile);
        if (!gesucht.empty() && !knopf && klasse(kind) == L"Button" && ohneKuerzel(zeile) == gesucht)
            knopf = kind;
    });
    if (gesucht.empty())
        return 0;
    if (!knopf)
        return 3;
    // As the button's own click does: the dialog hears of it by WM_COMMAND.
    PostMessageW(suche.gefunden, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(knopf), BN_CLICKED),
                 reinterpret_cast<LPARAM>(knopf));
    // Gone, or on its next page, before this returns: the next look finds what follows.
    for (int versuch = 0; versuch < 100 && IsWindow(suche.gefunden) && IsWindowVisible(suche.gefunden)
                          && inhalt(suche.gefunden, [](HWND, const std::wstring &) {}) == vorher;
         ++versuch)
        Sleep(100);
    return 0;
}
