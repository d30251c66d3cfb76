// SPDX-License-Identifier: MIT
// Must not compile in the tests' builds. Bases are made in the order they are
// declared, not as the constructor lists them: Fenster is made first, from an
// Anwendung that does not exist yet, and every test may still pass. Only the
// warning (-Wreorder, part of -Wall) shows it, so it has to be an error.
struct Anwendung {
    int vorgabe = 635;
};

struct Fenster {
    explicit Fenster(const Anwendung& anwendung) : breite(anwendung.vorgabe) {}
    int breite;
};

struct Programm : Fenster, Anwendung {
    Programm() : Anwendung(), Fenster(static_cast<const Anwendung&>(*this)) {}
};

int main()
{
    return Programm().breite == 635 ? 0 : 1;
}
