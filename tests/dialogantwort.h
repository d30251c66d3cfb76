// Answers the next modal message box from the event loop, so that no test can
// hang on a dialog, and records what the box showed.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>

namespace test {

class Dialogantwort : public QObject {
public:
    // `antwort` is a button's text ("&Ja"), or "<Esc>" / "<Return>" for a key.
    explicit Dialogantwort(QString antwort) : antwort_(std::move(antwort))
    {
        connect(&takt_, &QTimer::timeout, this, &Dialogantwort::Pruefen);
        takt_.start(10);
    }

    bool gesehen = false;
    QString titel, text, standardknopf, escapeknopf;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
    bool zentriert = false;  // centred on the screen

private:
    void Pruefen()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        takt_.stop();
        gesehen = true;
        titel = box->windowTitle();
        text = box->text();
        symbol = box->icon();
        for (QAbstractButton* knopf : box->buttons())
            knoepfe << knopf->text();
        if (box->defaultButton())
            standardknopf = box->defaultButton()->text();
        if (box->escapeButton())
            escapeknopf = box->escapeButton()->text();
        if (const QScreen* bildschirm = box->screen()) {
            const QPoint abstand = box->frameGeometry().center() -
                                   bildschirm->availableGeometry().center();
            zentriert = abstand.manhattanLength() <= 2;
        }
        if (antwort_ == "<Esc>" || antwort_ == "<Return>") {
            const int taste = antwort_ == "<Esc>" ? Qt::Key_Escape : Qt::Key_Return;
            QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
            QApplication::sendEvent(box, &druck);
            return;
        }
        for (QAbstractButton* knopf : box->buttons())
            if (knopf->text() == antwort_)
                knopf->click();
    }

    QString antwort_;
    QTimer takt_;
};

}  // namespace test
