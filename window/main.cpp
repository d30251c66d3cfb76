// SPDX-License-Identifier: MIT
#include "plattform/qt/anwendung.h"
#include "plattform/qt/sitzung.h"
#include "primzahl.h"

int main(int argc, char* argv[])
{
    // Only the program's name reaches the application: the program reads no command line.
    plattform::Anwendung anwendung(argc > 0 ? argv[0] : nullptr);
    plattform::SitzungEinrichten();
    TPrimZahl PrimZahl;
    PrimZahl.show();
    return anwendung.exec();
}
