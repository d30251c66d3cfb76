#include "plattform/qt/anwendung.h"
#include "primzahl.h"

int main(int argc, char* argv[])
{
    plattform::Anwendung anwendung(argc, argv);
    TPrimZahl PrimZahl;
    PrimZahl.show();
    return anwendung.exec();
}
