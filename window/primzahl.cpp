// SPDX-License-Identifier: MIT
#include "primzahl.h"

#include <initializer_list>
#include <limits>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QSessionManager>
#include <QShowEvent>
#include <QTimer>

#include "plattform/fehler.h"
#include "plattform/qt/anwendung.h"
#include "plattform/qt/dialoge.h"
#include "plattform/qt/fehlerbericht.h"
#include "plattform/qt/rahmen.h"
#include "plattform/qt/sitzung.h"
#include "plattform/zahlformat.h"
#include "search/flagfeld.h"
#include "search/kerne.h"
#include "search/sieb.h"
#include "search/suche.h"
#include "steuerelemente/eingabetaste.h"
#include "steuerelemente/einpassen.h"
#include "steuerelemente/erstezeile.h"
#include "steuerelemente/flaechen.h"
#include "steuerelemente/zeichenfilter.h"
#include "ui_primzahl.h"
#include "zeilenliste.h"

namespace {

// Labels fit their size to their caption.
void Beschriften(QLabel* label, const QString& text)
{
    label->setText(text);
    steuerelemente::LabelEinpassen(label);
}

}  // namespace

// The icon lives in this library's resources, which a static library must register.
static void RessourcenLaden()
{
    Q_INIT_RESOURCE(primzahl);
}

TPrimZahl::TPrimZahl(QWidget* eltern, plattform::Speicherquelle speicherquelle)
    : QWidget(eltern, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint |
                          // a fixed frame on Windows: no sizing border, "Größe" greyed out
                          Qt::MSWindowsFixedSizeDialogHint),
      IstPrim(std::make_unique<suche::Flagfeld>(std::move(speicherquelle)))
{
    RessourcenLaden();
    // A line edit lays its text out in the application's font, and then in
    // its parent's, when it is made. Made in the face the layout gives it
    // (#EditBis), it loads no face that the window does not show before it is
    // painted. The style sheet sets every control's face when it is polished,
    // and the application's font is back (no widget is told) before anything
    // else is made.
    const QFont anwendungsschrift = QGuiApplication::font();
    QFont feldschrift = anwendungsschrift;
    feldschrift.setFamilies({QStringLiteral("MS Sans Serif")});
    feldschrift.setPixelSize(19);
    feldschrift.setBold(true);
    QGuiApplication::setFont(feldschrift);
    setFont(feldschrift);
    Ui::TPrimZahl layout;
    layout.setupUi(this);
    QGuiApplication::setFont(anwendungsschrift);
    LabelBis = layout.LabelBis;
    EditBis = layout.EditBis;
    ButtonPrim = layout.ButtonPrim;
    ListBoxPrim = layout.ListBoxPrim;
    LabelUeberschrift = layout.LabelUeberschrift;
    LabelAnzahl = layout.LabelAnzahl;
    ErgebnisAnzahl = layout.ErgebnisAnzahl;
    LabelZeit = layout.LabelZeit;
    LabelSek = layout.LabelSek;
    LabelGrenze = layout.LabelGrenze;
    Ende = layout.Ende;
    PrimAnzeige = layout.PrimAnzeige;

    liste_ = std::make_unique<Zeilenliste>(ListBoxPrim);

    // The layout fixes these controls' text colours, so their grounds are the
    // classic light ones, not a dark desktop scheme's.
    for (QWidget* widget : std::initializer_list<QWidget*>{EditBis, ButtonPrim, ListBoxPrim, Ende})
        steuerelemente::KlassischeFlaechen(widget);

    for (QLabel* label : {LabelBis, LabelUeberschrift, LabelAnzahl, ErgebnisAnzahl, LabelZeit,
                          LabelSek, LabelGrenze}) {
        label->ensurePolished();  // the style sheet's font decides the size
        steuerelemente::LabelEinpassen(label);
    }
    // The buttons' and the check box's captions fit, whatever face stands in.
    for (QAbstractButton* knopf : std::initializer_list<QAbstractButton*>{ButtonPrim, Ende, PrimAnzeige})
        steuerelemente::BeschriftungEinpassen(knopf);

    // Every handler runs behind the default error report.
    connect(ButtonPrim, &QPushButton::clicked, this,
            [this] { plattform::Abgesichert([this] { ButtonPrimClick(); }); });
    connect(Ende, &QPushButton::clicked, this,
            [this] { plattform::Abgesichert([this] { EndeClick(); }); });
    new steuerelemente::Zeichenfilter(EditBis, [this](QChar& Key) { EditBisKeyPress(Key); });
    new steuerelemente::ErsteZeile(EditBis);
    // A Windows edit is no drop target: text or files dragged onto it are refused.
    EditBis->setAcceptDrops(false);
    // Enter presses the focused button, though neither is the default button.
    new steuerelemente::Eingabetaste(ButtonPrim);
    new steuerelemente::Eingabetaste(Ende);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TPrimZahl::SitzungsEnde);

    EditBis->setFocus();
    // The platform's edit selects its text when it gets the focus, so that
    // typing replaces it: at start here; Tab and Backtab do so in Qt.
    EditBis->selectAll();

    plattform::Abgesichert([this] { FormCreate(); });
}

TPrimZahl::~TPrimZahl() = default;

void TPrimZahl::FormCreate()
{
    // The largest number the limit field can hold: 10^MaxLength - 1.
    std::int64_t groesste = 1;
    for (int i = 0; i < EditBis->maxLength(); ++i) {
        groesste *= 10;
        if (groesste - 1 > std::numeric_limits<std::int32_t>::max())
            throw plattform::Fehler(plattform::Fehlerart::Ueberlauf);
    }
    Beschriften(LabelGrenze, QStringLiteral("2 - ") + QString::number(groesste - 1));
}

void TPrimZahl::EditBisKeyPress(QChar& Key)
{
    if (Key != u'\b' && (Key < u'0' || Key > u'9'))
        Key = QChar(0);
}

void TPrimZahl::ButtonPrimClick()
{
    try {
        suche::SuchePrimzahlen(*this, *IstPrim, SiebBereit(), plattform::Dezimaltrenner());
    } catch (...) {
        // A search that fails while listing (out of memory) leaves no half
        // list behind: the list stays cleared, as after any other failure.
        liste_->Leeren();
        throw;
    }
    liste_->Bekanntgeben();
}

void TPrimZahl::EndeClick()
{
    close();
}

void TPrimZahl::FormCloseQuery(bool& CanClose)
{
    CanClose = plattform::Bestaetigung(this, QStringLiteral("Willst du wirklich beenden?"));
}

void TPrimZahl::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    // Centred on the screen when first shown, frame included once it is known.
    if (!ereignis->spontaneous() && !gezeigt_) {
        gezeigt_ = true;
        plattform::Zentrieren(this);
    }
}

bool TPrimZahl::event(QEvent* ereignis)
{
    // Neither the icon (reading it loads Qt's image plugins) nor the message
    // font's face nor the sieve's tables, threads and their scratch nor the
    // empty list's face are needed to paint the window: they come just after
    // its first paint, before a click can need them (the threads then sleep
    // until the first search).
    if (ereignis->type() == QEvent::Paint && !nachMalungGeplant_) {
        nachMalungGeplant_ = true;
        QTimer::singleShot(0, this, [this] {
            plattform::Abgesichert([this] {
                SymbolSetzen();
                plattform::NachrichtenschriftSichern();
                SiebBereit().Vorbereiten();
                ListBoxPrim->Zeichenbreite();  // loads the face the first lines are drawn in
            });
        });
    }
    return QWidget::event(ereignis);
}

void TPrimZahl::SymbolSetzen()
{
    // The icon as drawn for each size a desktop asks for (primzahl.png is the 32).
    QIcon symbol(QStringLiteral(":/primzahl/primzahl.png"));
    for (int groesse : {16, 24, 48, 256})
        symbol.addFile(QStringLiteral(":/primzahl/primzahl-%1.png").arg(groesse), QSize(groesse, groesse));
    setWindowIcon(symbol);
}

suche::Sieb& TPrimZahl::SiebBereit()
{
    if (!sieb_)  // the one place the processor's kernel variant is picked
        sieb_ = std::make_unique<suche::Sieb>(suche::KerneFuer(suche::BesteVariante()));
    return *sieb_;
}

void TPrimZahl::closeEvent(QCloseEvent* ereignis)
{
    bool darf = endeBestaetigt_ || plattform::SitzungsendeAngeordnet();
    if (!darf) {
        plattform::Abgesichert([&] {
            bool CanClose = true;
            FormCloseQuery(CanClose);
            darf = CanClose;
        });
    }
    if (darf)
        ereignis->accept();
    else
        ereignis->ignore();
}

void TPrimZahl::SitzungsEnde(QSessionManager& verwalter)
{
    // A checkpoint saves the session, which goes on: nothing to ask.
    if (!plattform::SitzungEndet() || !verwalter.allowsInteraction())
        return;
    // The session is ending: the same question, where we may ask it.
    bool CanClose = true;
    plattform::Abgesichert([&] { FormCloseQuery(CanClose); });
#if defined(Q_OS_WIN)
    verwalter.release();
    if (!CanClose) {
        verwalter.cancel();
        return;
    }
    // Windows ends the session once every program has agreed, and the program with it.
    endeBestaetigt_ = true;
    close();
#else
    // XSMP's end of the interaction carries the cancel ("&Nein"), so it is
    // released only when the log-out may go on; the session manager's Die then
    // ends the program.
    if (!CanClose) {
        verwalter.cancel();
        return;
    }
    verwalter.release();
#endif
}

std::string TPrimZahl::BisText()
{
    return EditBis->text().toStdString();
}

void TPrimZahl::Fehlermeldung(std::string_view text)
{
    plattform::Fehlerdialog(this, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TPrimZahl::CursorSetzen(plattform::Mauszeiger zeiger)
{
    plattform::AnwendungsCursor(zeiger);
}

void TPrimZahl::ListeLeeren()
{
    liste_->Leeren();
}

void TPrimZahl::ListeZeigen(suche::Primliste liste)
{
    liste_->Setzen(std::move(liste));
}

bool TPrimZahl::PrimzahlenAnzeigen()
{
    return PrimAnzeige->isChecked();
}

void TPrimZahl::AnzahlSetzen(std::string_view text)
{
    Beschriften(ErgebnisAnzahl, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TPrimZahl::ZeitSetzen(std::string_view text)
{
    Beschriften(LabelSek, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
