// SPDX-License-Identifier: MIT
#include "plattform/qt/anwendung.h"
#include "plattform/qt/sitzung.h"
#include "primzahl.h"
#include "steuerelemente/zugang.h"

int main(int argc, char* argv[])
{
    // Only the program's name reaches the application: the program reads no command line.
    plattform::Anwendung anwendung(argc > 0 ? argv[0] : nullptr);
    steuerelemente::SteuerelementzugangEinrichten();
    // Docks and task switchers match the window to its menu entry by this
    // name (Wayland's app_id); the title and the reports' heading stay.
    QGuiApplication::setDesktopFileName(QStringLiteral(PRIMZAHL_ID));
    plattform::SitzungEinrichten();
    TPrimZahl PrimZahl;
    PrimZahl.show();
    return anwendung.exec();
}
