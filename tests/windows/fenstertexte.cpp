// SPDX-License-Identifier: MIT
// Reads a dialog of another program as its user sees it, for the Wine check
// of the installer: waits for a visible dialog (window class "#32770") whose
// caption holds TITLE, prints its caption and the texts of its controls, one
// a line (UTF-8), and, given BUTTON, clicks the button of that text (its
// "&" left out) as a user would.
//   fenstertexte.exe [--masse] TITLE [BUTTON]
// Having clicked, it waits for the dialog to close or show its next page.
// With --masse it also measures each static text and button's text in the
// control's own font against the control (as DrawText lays it out there) and
// marks each that does not fit with "ABGESCHNITTEN", before clicking.
// Exit status: 0 read (and clicked), 2 no such dialog within 60 s, 3 no such
// button, 4 a text does not fit.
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

// The text's room in its control, in its dialog's font (MS Shell Dlg 8 pt, the
// installer's dialogs' font, made here at the screen's pixels per inch: a
// font of another process cannot be read): empty if it fits, else what it
// needs and has. Controls with a font of their own (the pages' bold titles)
// are not measured.
std::wstring passtNicht(HWND kind, const std::wstring &zeile)
{
    const std::wstring art = klasse(kind);
    const LONG stil = GetWindowLongW(kind, GWL_STYLE);
    const LONG knopfart = stil & BS_TYPEMASK;
    const bool knopf = art == L"Button";
    if (!knopf && art != L"Static")
        return {};
    if (!knopf && (stil & SS_TYPEMASK) > SS_RIGHT && (stil & SS_TYPEMASK) != SS_LEFTNOWORDWRAP)
        return {};   // pictures, frames, owner-drawn
    const auto schrift = SendMessageW(kind, WM_GETFONT, 0, 0);
    if (schrift != SendMessageW(GetParent(kind), WM_GETFONT, 0, 0))
        return {};
    RECT innen{};
    GetClientRect(kind, &innen);
    HDC dc = GetDC(kind);
    HFONT eigene = CreateFontW(-MulDiv(8, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                               FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH, L"MS Shell Dlg");
    HGDIOBJ alt = SelectObject(dc, eigene);
    // A check box's or radio button's box, a group box's indent, a push
    // button's frame: the room the text does not get.
    const int rand = !knopf ? 0
                     : knopfart == BS_GROUPBOX ? 2 * GetSystemMetrics(SM_CXEDGE) + 8
                     : knopfart == BS_PUSHBUTTON || knopfart == BS_DEFPUSHBUTTON ? 2 * GetSystemMetrics(SM_CXEDGE)
                     : GetSystemMetrics(SM_CXMENUCHECK) + 4;
    RECT noetig{0, 0, innen.right - rand, 0};
    UINT art_zeichnen = DT_CALCRECT | ((stil & SS_NOPREFIX) && !knopf ? DT_NOPREFIX : 0);
    const bool mehrzeilig = !knopf ? (stil & SS_TYPEMASK) != SS_LEFTNOWORDWRAP : (stil & BS_MULTILINE) != 0;
    art_zeichnen |= mehrzeilig ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, zeile.c_str(), -1, &noetig, art_zeichnen);
    SelectObject(dc, alt);
    DeleteObject(eigene);
    ReleaseDC(kind, dc);
    if (noetig.right <= innen.right - rand && noetig.bottom <= innen.bottom)
        return {};
    return L"ABGESCHNITTEN: braucht " + std::to_wstring(noetig.right + rand) + L"x" + std::to_wstring(noetig.bottom)
           + L", hat " + std::to_wstring(innen.right) + L"x" + std::to_wstring(innen.bottom);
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
    const bool messen = argc > 1 && std::string(argv[1]) == "--masse";
    if (messen) {
        // In the dialog's pixels, not those of a 96-dpi stand-in.
        SetProcessDPIAware();
        --argc;
        ++argv;
    }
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
    bool abgeschnitten = false;
    const std::wstring gesucht = argc == 3 ? breit(argv[2]) : std::wstring();
    const std::wstring vorher = inhalt(suche.gefunden, [&](HWND kind, const std::wstring &zeile) {
        schreibe(zeile);
        if (messen) {
            const std::wstring befund = passtNicht(kind, zeile);
            abgeschnitten = abgeschnitten || !befund.empty();
            if (!befund.empty())
                schreibe(L"  " + befund);
        }
        if (!gesucht.empty() && !knopf && klasse(kind) == L"Button" && ohneKuerzel(zeile) == gesucht)
            knopf = kind;
    });
    if (gesucht.empty())
        return abgeschnitten ? 4 : 0;
    if (!knopf)
        return 3;
    if (abgeschnitten)
        return 4;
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
