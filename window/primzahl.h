// The program's one window: the layout from primzahl.ui, the handlers of its
// events, and the window operations the prime search works through.
#pragma once

#include <memory>

#include <QWidget>

#include "search/fensteroperationen.h"
#include "search/flagfeld.h"
#include "plattform/speicherlage.h"
#include "search/sieb.h"
#include "ui_primzahl.h"

class QCloseEvent;
class QSessionManager;
class QShowEvent;
class Zeilenliste;

// The twelve controls are the layout's members (Ui::TPrimZahl, generated from
// primzahl.ui in their declared order), owned by the window.
class TPrimZahl : public QWidget, public Ui::TPrimZahl, private suche::Fensteroperationen {
    Q_OBJECT

public:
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

private:
    // The window operations of the search.
    std::string BisText() override;
    void Fehlermeldung(std::string_view text) override;
    void CursorSetzen(plattform::Mauszeiger zeiger) override;
    void ListeLeeren() override;
    void ZeileAnfuegen(std::string_view zeile) override;
    suche::Zeilenlauf& ZeilenAnfuegen(std::size_t anzahl, std::size_t laenge) override;
    bool PrimzahlenAnzeigen() override;
    void AnzahlSetzen(std::string_view text) override;
    void ZeitSetzen(std::string_view text) override;

    void SitzungsEnde(QSessionManager& verwalter);

    std::unique_ptr<Zeilenliste> liste_;
    bool endeBestaetigt_ = false;  // "&Ja" already given at the session's end
    bool gezeigt_ = false;

    suche::Flagfeld IstPrim;
    suche::Sieb sieb_;  // the sieve's threads and scratch space, kept from search to search
};
