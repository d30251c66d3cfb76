// SPDX-License-Identifier: MIT
// The main window's frame as Windows sees it: fixed (no sizing border, no
// maximise box) with a system menu and a minimise box, and in the system
// menu, as it opens, "Größe" and "Maximieren" greyed out.
#include <windows.h>

#include "fensterpruefung.h"

namespace {

HWND offenesFenster = nullptr;
UINT zustandGroesse = 0, zustandMaximieren = 0, zustandMinimieren = 0, zustandSchliessen = 0;
bool gelesen = false;

// Runs inside the system menu's own message loop, once the menu is open.
void CALLBACK MenueLesen(HWND, UINT, UINT_PTR zeitgeber, DWORD)
{
    KillTimer(nullptr, zeitgeber);
    HMENU menue = GetSystemMenu(offenesFenster, FALSE);
    zustandGroesse = GetMenuState(menue, SC_SIZE, MF_BYCOMMAND);
    zustandMaximieren = GetMenuState(menue, SC_MAXIMIZE, MF_BYCOMMAND);
    zustandMinimieren = GetMenuState(menue, SC_MINIMIZE, MF_BYCOMMAND);
    zustandSchliessen = GetMenuState(menue, SC_CLOSE, MF_BYCOMMAND);
    gelesen = true;
    EndMenu();
}

}  // namespace

class FensterrahmenTest : public test::Fensterpruefung {
    Q_OBJECT

private slots:
    void FixedFrame()
    {
        const auto fenster_ = reinterpret_cast<HWND>(fenster->winId());
        const LONG_PTR stil = GetWindowLongPtrW(fenster_, GWL_STYLE);
        qInfo("style %08llx", static_cast<unsigned long long>(stil));
        QVERIFY2(!(stil & WS_THICKFRAME), "the window has a sizing border");
        QVERIFY2(!(stil & WS_MAXIMIZEBOX), "the window has a maximise box");
        QVERIFY(stil & WS_MINIMIZEBOX);
        QVERIFY(stil & WS_SYSMENU);
        QVERIFY(stil & WS_CAPTION);
    }

    void SystemMenu()
    {
        offenesFenster = reinterpret_cast<HWND>(fenster->winId());
        // Alt+Space opens the system menu; the timer reads it while it is open.
        // Under load the menu may close again (the window losing activation)
        // before the timer's turn comes, and then it is opened once more.
        for (int versuch = 0; versuch < 5 && !gelesen; ++versuch) {
            fenster->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(fenster.get(), test::kFensterFrist));
            const UINT_PTR zeitgeber = SetTimer(nullptr, 0, 100, MenueLesen);
            SendMessageW(offenesFenster, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
            if (!gelesen)
                KillTimer(nullptr, zeitgeber);
        }
        QVERIFY2(gelesen, "the system menu did not open");
        qInfo("SC_SIZE %x, SC_MAXIMIZE %x, SC_MINIMIZE %x, SC_CLOSE %x", zustandGroesse,
              zustandMaximieren, zustandMinimieren, zustandSchliessen);
        QVERIFY2(zustandGroesse != UINT(-1) && (zustandGroesse & MF_GRAYED), "\"Größe\" is enabled");
        QVERIFY2(zustandMaximieren != UINT(-1) && (zustandMaximieren & MF_GRAYED),
                 "\"Maximieren\" is enabled");
        QVERIFY(zustandMinimieren != UINT(-1) && !(zustandMinimieren & MF_GRAYED));
        QVERIFY(zustandSchliessen != UINT(-1) && !(zustandSchliessen & MF_GRAYED));
    }

    // Stays shown while a window manager's view of it is read
    // (tests/windows/mit_fensterverwalter.sh): until the file named by
    // PRIMZAHL_FENSTERVERWALTER exists.
    void ShownToTheWindowManager()
    {
        const QString marke = qEnvironmentVariable("PRIMZAHL_FENSTERVERWALTER");
        if (marke.isEmpty())
            QSKIP("no window manager looks at the window");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marke), 60000);
    }
};

PRIMZAHL_FENSTERTEST(FensterrahmenTest)

#include "test_fensterrahmen.moc"
