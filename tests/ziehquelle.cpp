// SPDX-License-Identifier: MIT
// A drag source on X11 for the drop test: a window "Ziehquelle" whose left
// half, pressed, drags what the command line names (digits, a file's URL, or
// both) and prints the action the target chose ("Ablage 0": refused); its
// right half is a field that takes drops, to show that dragging works here.
//   ziehquelle ziffern|datei|beides     ziehquelle ablage (prints the clipboard's text)
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Griff : public QWidget {
public:
    Griff(QWidget* eltern, QString art) : QWidget(eltern), art_(std::move(art)) {}

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* daten = new QMimeData;
        if (art_ != "datei")
            daten->setText(art_ == "beides" ? "file:///etc/passwd" : "4711");
        if (art_ != "ziffern")
            daten->setUrls({QUrl("file:///etc/passwd")});
        // Kept until the program ends: the target may still ask for the data.
        auto* ziehen = new QDrag(this);
        ziehen->setMimeData(daten);
        const Qt::DropAction aktion = ziehen->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        std::printf("Ablage %d\n", static_cast<int>(aktion));
        std::fflush(stdout);
    }

private:
    QString art_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication anwendung(argc, argv);
    const QString art = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (art == "ablage") {
        std::printf("%s\n", qPrintable(QApplication::clipboard()->text()));
        return 0;
    }
    QWidget fenster;
    fenster.setWindowTitle("Ziehquelle");
    fenster.setGeometry(700, 20, 300, 100);
    new Griff(&fenster, art);
    fenster.findChild<QWidget*>()->setGeometry(0, 0, 150, 100);
    auto* kontrolle = new QLineEdit(&fenster);
    kontrolle->setGeometry(160, 35, 130, 30);
    QObject::connect(kontrolle, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("Kontrolle: %s\n", qPrintable(text));
        std::fflush(stdout);
    });
    fenster.show();
    return anwendung.exec();
}
