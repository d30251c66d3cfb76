// SPDX-License-Identifier: MIT
// Holds a text on the clipboard until its standard input ends, for a test
// that pastes into the real window what no AT-SPI call can carry (a NUL):
//   ablage CODE...   the text's UTF-16 code units, e.g. 49 0 50
// Prints "bereit" once the text is on the clipboard.
#include <cstdio>
#include <cstdlib>

#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>

int main(int argc, char* argv[])
{
    QGuiApplication anwendung(argc, argv);
    QString text;
    for (int i = 1; i < argc; ++i)
        text += QChar(static_cast<char16_t>(std::atoi(argv[i])));
    QGuiApplication::clipboard()->setText(text);
    std::puts("bereit");
    std::fflush(stdout);
    QSocketNotifier eingabe(0, QSocketNotifier::Read);
    QObject::connect(&eingabe, &QSocketNotifier::activated, &anwendung, &QGuiApplication::quit);
    return QGuiApplication::exec();
}
