// The program's one window: the layout from primzahl.ui, the handlers of its
// events, and the window operations the prime search works through.
#pragma once

#include <memory>

#include <QWidget>

#include "search/fensteroperationen.h"
#include "search/flagfeld.h"
#include "search/sieb.h"

class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSessionManager;
class QShowEvent;
class Zeilenliste;

namespace Ui {
class TPrimZahl;
}

class TPrimZahl : public QWidget, private suche::Fensteroperationen {
public:
    explicit TPrimZahl(QWidget* eltern = nullptr);
    ~TPrimZahl() override;

    // The twelve controls, owned by the window.
    QLabel* LabelBis;
    QLineEdit* EditBis;
    QPushButton* ButtonPrim;
    QListView* ListBoxPrim;
    QLabel* LabelUeberschrift;
    QLabel* LabelAnzahl;
    QLabel* ErgebnisAnzahl;
    QLabel* LabelZeit;
    QLabel* LabelSek;
    QLabel* LabelGrenze;
    QPushButton* Ende;
    QCheckBox* PrimAnzeige;

    // The handlers.
    void ButtonPrimClick();
    void EndeClick();
    void FormCreate();
    void FormCloseQuery(bool& CanClose);
    void EditBisKeyPress(QChar& Key);

    // The lines of the result list (for tests and the benchmark).
    const Zeilenliste& Liste() const { return *liste_; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    // The window operations of the search.
    std::string BisText() override;
    void Fehlermeldung(std::string_view text) override;
    void CursorSetzen(plattform::Mauszeiger zeiger) override;
    void ListeLeeren() override;
    void ZeileAnfuegen(std::string_view zeile) override;
    bool PrimzahlenAnzeigen() override;
    void AnzahlSetzen(std::string_view text) override;
    void ZeitSetzen(std::string_view text) override;

    void SitzungsEnde(QSessionManager& verwalter);

    std::unique_ptr<Ui::TPrimZahl> layout_;
    Zeilenliste* liste_;
    bool endeBestaetigt_ = false;  // "&Ja" already given at the session's end
    bool gezeigt_ = false;

    suche::Flagfeld IstPrim;
    suche::Sieb sieb_;  // the sieve's scratch space, sized once
};
