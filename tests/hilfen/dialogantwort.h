// SPDX-License-Identifier: MIT
// Answers the next modal message box as soon as it is shown, and records what
// it showed. A box without the expected button is closed all the same and the
// miss recorded, so a wrong dialog fails its test instead of hanging it; any
// further box is closed and counted.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

namespace test {

class Dialogantwort : public QObject {
    Q_OBJECT

public:
    // `antwort` is a button's text ("&Ja"), or "<Esc>" / "<Return>" for a key.
    explicit Dialogantwort(QString antwort) : antwort_(std::move(antwort))
    {
        qApp->installEventFilter(this);
    }
    ~Dialogantwort() override { qApp->removeEventFilter(this); }

    // A box was shown and answered as asked.
    bool Beantwortet() const { return gesehen && !verfehlt; }

    bool gesehen = false;
    bool verfehlt = false;  // it lacked the expected button, and was closed
    int weitere = 0;        // boxes shown after the first
    QString titel, text, standardknopf, escapeknopf;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
    QStringList knoepfe;
    bool zentriert = false;  // centred on the screen
    QFont schrift;           // the font of its text
    QString vorgelesen;      // its text as a screen reader is given it

protected:
    bool eventFilter(QObject* ziel, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(ziel))
                // Answered from the box's own event loop, once it runs.
                QMetaObject::invokeMethod(this, [this, b = QPointer<QMessageBox>(box)] {
                    if (b)
                        Antworten(b);
                }, Qt::QueuedConnection);
        return QObject::eventFilter(ziel, ereignis);
    }

private:
    void Antworten(QMessageBox* box)
    {
        if (gesehen) {
            ++weitere;
            box->done(-1);
            return;
        }
        gesehen = true;
        titel = box->windowTitle();
        text = box->text();
        symbol = box->icon();
        if (auto* zeile = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            schrift = zeile->font();
            vorgelesen = QAccessible::queryAccessibleInterface(zeile)->text(QAccessible::Name);
        }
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
        } else {
            for (QAbstractButton* knopf : box->buttons())
                if (knopf->text() == antwort_) {
                    knopf->click();
                    return;
                }
        }
        if (box->isVisible()) {  // the answer did not close it
            verfehlt = true;
            box->done(-1);
        }
    }

    QString antwort_;
};

}  // namespace test
