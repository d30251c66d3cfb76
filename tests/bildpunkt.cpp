// SPDX-License-Identifier: MIT
// Prints the colour of one pixel of the screen as #rrggbb, for the smoke
// test under Xvfb:  bildpunkt X Y
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bildpunkt X Y\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    QGuiApplication anwendung(argc, argv);
    const QPixmap punkt = QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1);
    if (punkt.isNull())
        return 1;
    std::printf("%s\n", qPrintable(punkt.toImage().pixelColor(0, 0).name()));
    return 0;
}
