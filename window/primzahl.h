// SPDX-License-Identifier: MIT
// The program's one window: the layout from primzahl.ui, the handlers of its
// events, and the window operations the prime search works through.
#pragma once

#include <memory>

#include <QWidget>

#include "search/fensteroperationen.h"
#include "plattform/speicherlage.h"

class QCheckBox;
class QCloseEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSessionManager;
class QShowEvent;
class Zeilenliste;
namespace steuerelemente {
class Listenfeld;
}
namespace suche {
class Flagfeld;
class Sieb;
}  // namespace suche

class TPrimZahl : public QWidget, private suche::Fensteroperationen {
    Q_OBJECT

public:
    // The twelve controls, built from primzahl.ui and owned by the window.
    QLabel* LabelBis;
    QLineEdit* EditBis;
    QPushButton* ButtonPrim;
    steuerelemente::Listenfeld* ListBoxPrim;
    QLabel* LabelUeberschrift;
    QLabel* LabelAnzahl;
    QLabel* ErgebnisAnzahl;
    QLabel* LabelZeit;
    QLabel* LabelSek;
    QLabel* LabelGrenze;
    QPushButton* Ende;
    QCheckBox* PrimAnzeige;

    // `speicherquelle` tells what memory the system can still give (tests put
    // in a reading of their own).
    explicit TPrimZahl(QWidget* eltern = nullptr,
                       plattform::Speicherquelle speicherquelle = plattform::SystemSpeicherFrei);
    ~TPrimZahl() override;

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
    bool event(QEvent* ereignis) override;

private:
    // The window operations of the search.
    std::string BisText() override;
    void Fehlermeldung(std::string_view text) override;
    void CursorSetzen(plattform::Mauszeiger zeiger) override;
    void ListeLeeren() override;
    void ListeZeigen(suche::Primliste liste) override;
    bool PrimzahlenAnzeigen() override;
    void AnzahlSetzen(std::string_view text) override;
    void ZeitSetzen(std::string_view text) override;

    void SitzungsEnde(QSessionManager& verwalter);
    suche::Sieb& SiebBereit();
    void SymbolSetzen();

    std::unique_ptr<Zeilenliste> liste_;
    bool endeBestaetigt_ = false;  // "&Ja" already given at the session's end (Windows)
    bool gezeigt_ = false;
    bool nachMalungGeplant_ = false;  // the icon and the sieve queued after the first paint

    // The flag array and the sieve's scratch space, sized once, behind
    // pointers so that whoever includes this header needs neither. The sieve
    // is built once the window is first painted (or by the first search).
    std::unique_ptr<suche::Flagfeld> IstPrim;
    std::unique_ptr<suche::Sieb> sieb_;
};
