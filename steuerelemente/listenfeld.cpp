// SPDX-License-Identifier: MIT
#include "listenfeld.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include <QAccessible>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextLayout>
#include <QVarLengthArray>

namespace steuerelemente {

namespace {

// While a drag is held above or below the list, one row every this many
// milliseconds, as the platform's list box moves.
constexpr int Ziehtakt = 50;

// Screen readers hear of the rows through Qt's own events, as from Qt's item
// views: a row by its index as the event's child, changes of the rows as a
// table's (one column). Whichever interface stands for the list answers them.
void ZeilenereignisSenden(QWidget* feld, QAccessible::Event art, int zeile)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent ereignis(feld, art);
    ereignis.setChild(zeile);
    QAccessible::updateAccessibility(&ereignis);
}

void ZeilenaenderungSenden(QWidget* feld, QAccessibleTableModelChangeEvent::ModelChangeType art,
                           int erste, int letzte)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent ereignis(feld, art);
    ereignis.setFirstRow(erste);
    ereignis.setLastRow(letzte);
    ereignis.setFirstColumn(0);
    ereignis.setLastColumn(0);
    QAccessible::updateAccessibility(&ereignis);
}

// A row's text as drawText lays it out: one line, left, centred on the row.
constexpr int Textlage = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// The characters a row draws from its glyph table, and how many.
constexpr char ErstesZeichen = ' ';
constexpr char LetztesZeichen = '~';
constexpr int Zeichenzahl = LetztesZeichen - ErstesZeichen + 1;

bool Einfach(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= ErstesZeichen && c <= LetztesZeichen; });
}

// A scroll bar that is not painted again for a value that leaves it looking
// as painted: millions of rows on a few hundred pixels move the thumb once
// in thousands of steps, and a scroll bar's paint costs more than the rows'.
class Rollbalken final : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange aenderung) override
    {
        if (aenderung == SliderValueChange && gemalt_ && *gemalt_ == Aussehen())
            return;
        QScrollBar::sliderChange(aenderung);
    }
    void paintEvent(QPaintEvent* ereignis) override
    {
        gemalt_ = Aussehen();
        QScrollBar::paintEvent(ereignis);
    }

private:
    // What of the value a style draws: the thumb, and whether the value is
    // at an end (some styles draw that end's arrow disabled).
    struct Bild {
        QRect daumen;
        bool amAnfang;
        bool amEnde;
        bool operator==(const Bild&) const = default;
    };
    Bild Aussehen() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                option.sliderValue == option.minimum, option.sliderValue == option.maximum};
    }

    std::optional<Bild> gemalt_;
};

}  // namespace

// Lines of printable ASCII in a font of fixed pitch are drawn from their
// glyphs, placed as drawText would place them, without shaping every line
// again: that shaping was most of a scroll step's time.
struct Listenfeld::Glyphen {
    QFont schrift;  // the painter's font they were made for
    int dpi = 0;
    bool brauchbar = false;
    QRawFont roh;
    std::array<quint32, Zeichenzahl> index{};
    int vorschub = 0;   // one character's advance, in Qt's 1/64 pixels
    int oberlaenge = 0; // the line's ascent, in 1/64 pixels
    qreal hoehe = 0;    // the line's ascent and descent
};

Listenfeld::Listenfeld(QWidget* eltern) : QAbstractScrollArea(eltern)
{
    setVerticalScrollBar(new Rollbalken(Qt::Vertical));
    setHorizontalScrollBar(new Rollbalken(Qt::Horizontal));
    setFocusPolicy(Qt::WheelFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    BereichSetzen();
}

Listenfeld::~Listenfeld() = default;

void Listenfeld::QuelleSetzen(const Zeilenquelle* quelle)
{
    quelle_ = quelle;
    Geleert();
    Angefuegt();
}

void Listenfeld::Geleert()
{
    anzahl_ = 0;
    breite_ = 0;
    aktuell_ = -1;
    ausgewaehlt_ = -1;
    zeileImFokus_ = false;
    BereichSetzen();
    viewport()->update();
    ZeilenaenderungSenden(this, QAccessibleTableModelChangeEvent::ModelReset, 0, 0);
}

void Listenfeld::Angefuegt()
{
    const std::size_t vorhanden = quelle_ ? quelle_->Anzahl() : 0;
    if (vorhanden < static_cast<std::size_t>(anzahl_))
        Geleert();  // cleared behind our back: start over
    const int neu = static_cast<int>(
        std::min<std::size_t>(vorhanden, std::numeric_limits<int>::max()));
    if (neu == anzahl_)
        return;
    const int alt = anzahl_;
    anzahl_ = neu;
    breite_ = quelle_->Breite();
    BereichSetzen();
    viewport()->update();
    ZeilenaenderungSenden(this, QAccessibleTableModelChangeEvent::RowsInserted, alt, neu - 1);
}

QString Listenfeld::Text(int zeile) const
{
    const std::string text = Rohtext(zeile);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Listenfeld::Rohtext(int zeile) const
{
    if (!quelle_ || zeile < 0 || zeile >= anzahl_ ||
        static_cast<std::size_t>(zeile) >= quelle_->Anzahl())
        return {};
    return quelle_->Zeile(static_cast<std::size_t>(zeile));
}

void Listenfeld::ZeilenhoeheSetzen(int hoehe)
{
    hoehe_ = std::max(1, hoehe);
    BereichSetzen();
    viewport()->update();
}

void Listenfeld::Waehlen(int zeile)
{
    if (zeile < 0 || zeile >= anzahl_)
        return;
    const bool neu = FokusZeile() != zeile;
    AktuellSetzen(zeile);
    AuswahlSetzen(zeile);
    Zeigen(zeile);
    // Each move tells screen readers of the row it lands on as the focus,
    // also the first, onto the row that was current already.
    if (hasFocus() && neu) {
        zeileImFokus_ = true;
        ZeilenereignisSenden(this, QAccessible::Focus, zeile);
    }
}

int Listenfeld::FokusZeile() const
{
    return zeileImFokus_ && hasFocus() ? aktuell_ : -1;
}

void Listenfeld::AuswahlSetzen(int zeile)
{
    if (zeile < 0 || zeile >= anzahl_)
        zeile = -1;
    if (zeile == ausgewaehlt_)
        return;
    const int alt = ausgewaehlt_;
    ausgewaehlt_ = zeile;
    ZeileNeuZeichnen(alt);
    ZeileNeuZeichnen(zeile);
    if (zeile >= 0)
        ZeilenereignisSenden(this, QAccessible::SelectionAdd, zeile);
    if (alt >= 0)
        ZeilenereignisSenden(this, QAccessible::SelectionRemove, alt);
}

void Listenfeld::AktuellSetzen(int zeile)
{
    if (zeile == aktuell_)
        return;
    const int alt = aktuell_;
    aktuell_ = zeile;
    ZeileNeuZeichnen(alt);
    ZeileNeuZeichnen(zeile);
}

int Listenfeld::ErsteSichtbareZeile() const
{
    return verticalScrollBar()->value();
}

int Listenfeld::SichtbareZeilen() const
{
    return std::max(1, viewport()->height() / hoehe_);
}

QRect Listenfeld::Zeilenrechteck(int zeile) const
{
    // Rows far out of view lie far out of the viewport, within int.
    constexpr std::int64_t weit = std::int64_t{1} << 30;
    const std::int64_t oben =
        (static_cast<std::int64_t>(zeile) - ErsteSichtbareZeile()) * hoehe_;
    return {0, static_cast<int>(std::clamp(oben, -weit, weit)), viewport()->width(), hoehe_};
}

int Listenfeld::ZeileBei(QPoint punkt) const
{
    if (!viewport()->rect().contains(punkt))
        return -1;
    const std::int64_t zeile =
        static_cast<std::int64_t>(ErsteSichtbareZeile()) + punkt.y() / hoehe_;
    return zeile < anzahl_ ? static_cast<int>(zeile) : -1;
}

int Listenfeld::Zeichenbreite() const
{
    return std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('0')));
}

int Listenfeld::Textbreite() const
{
    // 2 pixels in from the left edge, as the line is drawn, and as many after it.
    constexpr std::size_t weit = std::size_t{1} << 24;  // far wider than any screen
    const auto zeichen = static_cast<int>(std::min(breite_, weit));
    return 4 + (zeichen > 0 ? zeichen * Zeichenbreite() : 0);
}

int Listenfeld::Versatz() const
{
    // The last step stops where the longest line ends at the right edge.
    const int schritte = horizontalScrollBar()->value();
    if (schritte == 0)
        return 0;  // not scrolled: nothing measured (an empty list's first paint loads no face)
    const int ganz = std::max(0, Textbreite() - viewport()->width());
    return std::min(schritte * Zeichenbreite(), ganz);
}

void Listenfeld::Zeigen(int zeile)
{
    const int erste = ErsteSichtbareZeile();
    if (zeile < erste)
        verticalScrollBar()->setValue(zeile);
    else if (zeile >= erste + SichtbareZeilen())
        verticalScrollBar()->setValue(zeile - SichtbareZeilen() + 1);
}

void Listenfeld::BereichSetzen()
{
    // One scroll step is one row, as in a list box.
    const int sichtbar = SichtbareZeilen();
    QScrollBar* leiste = verticalScrollBar();
    leiste->setRange(0, std::max(0, anzahl_ - sichtbar));
    leiste->setPageStep(sichtbar);
    leiste->setSingleStep(1);

    // Across, one step is one character; the bar shows only for lines wider than the list.
    QScrollBar* quer = horizontalScrollBar();
    if (anzahl_ == 0) {
        // No line to scroll across: the font is not measured, which would load
        // its face before the window's first paint, where no line is drawn.
        quer->setRange(0, 0);
        return;
    }
    const int zeichen = Zeichenbreite();
    const int ueber = Textbreite() - viewport()->width();
    quer->setRange(0, ueber > 0 ? (ueber + zeichen - 1) / zeichen : 0);
    quer->setPageStep(std::max(1, viewport()->width() / zeichen));
    quer->setSingleStep(1);
}

void Listenfeld::ZeileNeuZeichnen(int zeile)
{
    if (zeile >= 0)
        viewport()->update(Zeilenrechteck(zeile).intersected(viewport()->rect()));
}

bool Listenfeld::event(QEvent* ereignis)
{
    // Highlight and focus rectangle follow whether the window is active.
    if (ereignis->type() == QEvent::WindowActivate || ereignis->type() == QEvent::WindowDeactivate)
        viewport()->update();
    // The width of a character decides the horizontal scroll range.
    if (ereignis->type() == QEvent::FontChange) {
        BereichSetzen();
        glyphen_.reset();
    }
    return QAbstractScrollArea::event(ereignis);
}

void Listenfeld::paintEvent(QPaintEvent* ereignis)
{
    QPainter maler(viewport());
    maler.setFont(font());
    const QPalette::ColorGroup gruppe = !isEnabled()       ? QPalette::Disabled
                                        : isActiveWindow() ? QPalette::Active
                                                           : QPalette::Inactive;
    const QRect bereich = ereignis->rect().intersected(viewport()->rect());
    const int erste = ErsteSichtbareZeile();
    const int versatz = Versatz();
    gezeigteErste_ = erste;
    gezeigterVersatz_ = versatz;
    const std::int64_t von = static_cast<std::int64_t>(erste) + bereich.top() / hoehe_;
    const std::int64_t bis = std::min<std::int64_t>(
        anzahl_, static_cast<std::int64_t>(erste) + bereich.bottom() / hoehe_ + 1);
    const Glyphen* glyphen = von < bis ? GlyphenFuer(maler) : nullptr;
    for (auto zeile = static_cast<int>(von); zeile < bis; ++zeile) {
        // The default list box line: background, text 2 pixels in (less what
        // is scrolled across), vertically centred on one line, clipped to the
        // row; highlight when selected.
        const QRect rechteck = Zeilenrechteck(zeile);
        const bool gewaehlt = zeile == ausgewaehlt_;
        maler.setClipRect(rechteck);
        maler.fillRect(rechteck, palette().brush(gruppe, gewaehlt ? QPalette::Highlight
                                                                : QPalette::Base));
        maler.setPen(palette().color(gruppe, gewaehlt ? QPalette::HighlightedText
                                                      : QPalette::Text));
        TextZeichnen(maler, glyphen, rechteck, versatz, Rohtext(zeile), bereich);
        if (zeile == aktuell_ && hasFocus())
            FokusrahmenZeichnen(maler, rechteck,
                                palette().color(gruppe, gewaehlt ? QPalette::HighlightedText
                                                                 : QPalette::Text));
    }
}

const Listenfeld::Glyphen* Listenfeld::GlyphenFuer(const QPainter& maler)
{
    // Only where drawText would draw the glyphs one after the other as they
    // come: no scaling, no decoration, left to right.
    const QFont& schrift = maler.font();
    if (maler.deviceTransform().type() > QTransform::TxTranslate ||
        maler.layoutDirection() != Qt::LeftToRight || schrift.underline() || schrift.overline() ||
        schrift.strikeOut())
        return nullptr;
    const int dpi = viewport()->logicalDpiY();
    if (!glyphen_ || glyphen_->schrift != schrift || glyphen_->dpi != dpi) {
        glyphen_ = std::make_unique<Glyphen>();
        glyphen_->schrift = schrift;
        glyphen_->dpi = dpi;
        // All the characters laid out once: they must come as one run of
        // one glyph each, every one as wide as the next.
        QString alle;
        for (char c = ErstesZeichen; c <= LetztesZeichen; ++c)
            alle += QLatin1Char(c);
        QTextLayout satz(alle, schrift, viewport());
        satz.beginLayout();
        QTextLine linie = satz.createLine();
        if (!linie.isValid())
            return nullptr;
        linie.setLineWidth(0x01000000);
        satz.endLayout();
        const qreal oberlaenge = linie.ascent();
        const qreal hoehe = linie.ascent() + linie.descent();
        const QList<QGlyphRun> laeufe = satz.glyphRuns();
        if (laeufe.size() != 1 || laeufe.front().glyphIndexes().size() != Zeichenzahl)
            return nullptr;
        const QGlyphRun& lauf = laeufe.front();
        const QList<QPointF> orte = lauf.positions();
        const qreal vorschub = orte[1].x() - orte[0].x();
        for (int i = 0; i < Zeichenzahl; ++i)
            if (orte[i].x() - orte[0].x() != i * vorschub || orte[i].y() != orte[0].y())
                return nullptr;
        const auto feste = [](qreal wert) { return static_cast<int>(wert * 64); };
        if (vorschub <= 0 || feste(vorschub) != vorschub * 64 || feste(oberlaenge) != oberlaenge * 64)
            return nullptr;
        const QList<quint32> indizes = lauf.glyphIndexes();
        std::copy(indizes.begin(), indizes.end(), glyphen_->index.begin());
        glyphen_->roh = lauf.rawFont();
        glyphen_->vorschub = feste(vorschub);
        glyphen_->oberlaenge = feste(oberlaenge);
        glyphen_->hoehe = hoehe;
        glyphen_->brauchbar = true;
    }
    return glyphen_->brauchbar ? glyphen_.get() : nullptr;
}

void Listenfeld::TextZeichnen(QPainter& maler, const Glyphen* glyphen, QRect rechteck, int versatz,
                              const std::string& text, QRect bereich) const
{
    if (!glyphen || !Einfach(text)) {
        maler.drawText(rechteck.adjusted(2 - versatz, 0, 0, 0), Textlage,
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return;
    }
    // Where drawText puts them, in Qt's fixed point: the line centred on the
    // row (its top cut to 1/64 pixel), each glyph one advance after the last.
    const qreal oben = rechteck.y() + (rechteck.height() - glyphen->hoehe) / 2;
    const qreal grundlinie = (static_cast<int>(oben * 64) + glyphen->oberlaenge) / 64.0;
    const std::int64_t links = std::int64_t{2 - versatz} * 64;
    const int vorschub = glyphen->vorschub;
    // Only the columns that can reach into the region painted, with a
    // character to spare on either side for glyphs wider than their cell.
    const auto spalte = [&](int x) { return (std::int64_t{x} * 64 - links) / vorschub; };
    const auto laenge = static_cast<std::int64_t>(text.size());
    const std::int64_t von = std::clamp<std::int64_t>(spalte(bereich.left()) - 1, 0, laenge);
    const std::int64_t bis = std::clamp<std::int64_t>(spalte(bereich.right() + 1) + 2, 0, laenge);
    QVarLengthArray<quint32, 128> glyphe;
    QVarLengthArray<QPointF, 128> orte;
    for (std::int64_t i = von; i < bis; ++i) {
        const char zeichen = text[static_cast<std::size_t>(i)];
        if (zeichen == ' ')
            continue;  // nothing to draw
        glyphe.push_back(glyphen->index[static_cast<std::size_t>(zeichen - ErstesZeichen)]);
        orte.push_back(QPointF(static_cast<qreal>(links + i * vorschub) / 64, grundlinie));
    }
    if (glyphe.isEmpty())
        return;
    QGlyphRun lauf;
    lauf.setRawFont(glyphen->roh);
    lauf.setRawData(glyphe.constData(), orte.constData(), static_cast<int>(glyphe.size()));
    maler.drawGlyphRun(QPointF(0, 0), lauf);
}

void Listenfeld::FokusrahmenZeichnen(QPainter& maler, QRect rechteck, QColor farbe) const
{
    // As the platform's list box draws it (DrawFocusRect): every other pixel
    // of the row's edge, here in the row's text colour, so that it shows on
    // the highlight as on the background, whether the focus came by keyboard
    // or by mouse.
    maler.save();
    maler.setClipRect(rechteck);
    maler.setBrushOrigin(0, 0);
    const QBrush punkte(farbe, Qt::Dense4Pattern);
    const QRect r = rechteck;
    maler.fillRect(QRect(r.left(), r.top(), r.width(), 1), punkte);
    maler.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), punkte);
    maler.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), punkte);
    maler.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), punkte);
    maler.restore();
}

void Listenfeld::resizeEvent(QResizeEvent* ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    BereichSetzen();
}

void Listenfeld::scrollContentsBy(int, int)
{
    // The scroll bars count rows and characters, the pixels move by what
    // that makes on screen (the last step across may be less than a
    // character); as in the platform's list box, the pixels still in view
    // are moved and only what comes into view is painted.
    const int erste = ErsteSichtbareZeile();
    const int versatz = Versatz();
    const std::int64_t dy = (std::int64_t{gezeigteErste_} - erste) * hoehe_;
    const std::int64_t dx = std::int64_t{gezeigterVersatz_} - versatz;
    const int alteErste = gezeigteErste_;
    gezeigteErste_ = erste;
    gezeigterVersatz_ = versatz;
    const QRect sicht = viewport()->rect();
    if (dx == 0 && dy == 0)
        return;
    if ((dx != 0 && dy != 0) || std::abs(dx) >= sicht.width() || std::abs(dy) >= sicht.height()) {
        viewport()->update();
        return;
    }
    viewport()->scroll(static_cast<int>(dx), static_cast<int>(dy));
    // The focus rectangle stays on the row's edges, its dots on the
    // viewport's grid: moved, it is drawn again. So is a row moved to or
    // from the top: there the line, centred above the row's top, is cut to
    // Qt's fixed point the other way and may stand a pixel apart.
    if (aktuell_ >= 0 && hasFocus())
        ZeileNeuZeichnen(aktuell_);
    if (dy != 0) {
        ZeileNeuZeichnen(erste);
        ZeileNeuZeichnen(alteErste);
    }
}

void Listenfeld::keyPressEvent(QKeyEvent* ereignis)
{
    if (anzahl_ == 0) {
        QAbstractScrollArea::keyPressEvent(ereignis);
        return;
    }
    const int letzte = anzahl_ - 1;
    const int seite = std::max(1, SichtbareZeilen() - 1);
    const int von = std::max(aktuell_, 0);
    // As in the platform's single-selection list box: while the current row
    // (the first, if none is yet) is not the selected one, any movement key
    // first selects it.
    const bool erstWaehlen = aktuell_ < 0 || ausgewaehlt_ != aktuell_;
    const auto bewegen = [&](std::int64_t ziel) {
        Waehlen(erstWaehlen ? von : static_cast<int>(std::clamp<std::int64_t>(ziel, 0, letzte)));
    };
    switch (ereignis->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: bewegen(std::int64_t{von} - 1); break;
    case Qt::Key_Down:
    case Qt::Key_Right: bewegen(std::int64_t{von} + 1); break;
    case Qt::Key_PageUp: bewegen(std::int64_t{von} - seite); break;
    case Qt::Key_PageDown: bewegen(std::int64_t{von} + seite); break;
    case Qt::Key_Home: bewegen(0); break;
    case Qt::Key_End: bewegen(letzte); break;
    case Qt::Key_Space:
        // A plain space is typed, as any character; with Ctrl it deselects the current row.
        if (!(ereignis->modifiers() & Qt::ControlModifier))
            Tippen(QLatin1Char(' '));
        else if (ausgewaehlt_ == aktuell_ && aktuell_ >= 0)
            AuswahlSetzen(-1);
        else
            Waehlen(von);
        break;
    case Qt::Key_Select: Waehlen(von); break;
    default: {
        const QString text = ereignis->text();
        const auto mitBefehl = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (text.isEmpty() || !text.front().isPrint() || (ereignis->modifiers() & mitBefehl)) {
            QAbstractScrollArea::keyPressEvent(ereignis);
            return;
        }
        Tippen(text.front());
    }
    }
    ereignis->accept();
}

void Listenfeld::Tippen(QChar zeichen)
{
    // As the platform's list box: the next line that begins with the typed
    // character, whatever its case, after the current one and round from the
    // top; the current one last. None: nothing moves.
    if (anzahl_ == 0 || !quelle_)
        return;
    const QChar gross = zeichen.toUpper();
    const bool einfach = zeichen.unicode() < 0x80;
    const auto passt = [&](int zeile) {
        if (static_cast<std::size_t>(zeile) >= quelle_->Anzahl())
            return false;
        const std::string text = quelle_->Zeile(static_cast<std::size_t>(zeile));
        if (text.empty())
            return false;
        const auto erstes = static_cast<unsigned char>(text.front());
        if (einfach && erstes < 0x80)
            return QChar(erstes).toUpper() == gross;
        const QString anfang = QString::fromUtf8(text.data(), std::min<qsizetype>(4, text.size()));
        return !anfang.isEmpty() && anfang.front().toUpper() == gross;
    };
    // Lines that begin alike are passed over as one.
    const int von = aktuell_;
    for (std::int64_t schritt = 1; schritt <= anzahl_;) {
        const auto zeile = static_cast<int>((std::int64_t{von} + schritt + anzahl_) % anzahl_);
        if (passt(zeile)) {
            Waehlen(zeile);
            return;
        }
        const std::size_t gleich = std::max<std::size_t>(
            quelle_->GleicherAnfangBis(static_cast<std::size_t>(zeile)), static_cast<std::size_t>(zeile) + 1);
        schritt += static_cast<std::int64_t>(std::min<std::size_t>(gleich, static_cast<std::size_t>(anzahl_))) - zeile;
    }
}

void Listenfeld::mousePressEvent(QMouseEvent* ereignis)
{
    // Only the left button selects; a click with Ctrl on the selected row keeps it.
    if (ereignis->button() != Qt::LeftButton)
        return;
    const int zeile = ZeileBei(ereignis->position().toPoint());
    if (zeile >= 0)
        Waehlen(zeile);  // below the last row nothing changes
}

void Listenfeld::mouseMoveEvent(QMouseEvent* ereignis)
{
    // Dragging with the button held moves the selection; held above or below
    // the list, it goes on scrolling until released or back over the rows.
    if (!(ereignis->buttons() & Qt::LeftButton) || anzahl_ == 0) {
        ZiehenBeenden();
        return;
    }
    const int y = ereignis->position().toPoint().y();
    const std::int64_t erste = ErsteSichtbareZeile();
    const std::int64_t zeile = y < 0                         ? erste - 1
                               : y >= viewport()->height() ? erste + SichtbareZeilen()
                                                           : erste + y / hoehe_;
    Waehlen(static_cast<int>(std::clamp<std::int64_t>(zeile, 0, anzahl_ - 1)));
    ziehrichtung_ = y < 0 ? -1 : y >= viewport()->height() ? 1 : 0;
    if (ziehrichtung_ == 0)
        ziehtakt_.stop();
    else if (!ziehtakt_.isActive())
        ziehtakt_.start(Ziehtakt, this);
}

void Listenfeld::mouseReleaseEvent(QMouseEvent* ereignis)
{
    if (ereignis->button() == Qt::LeftButton)
        ZiehenBeenden();
}

void Listenfeld::timerEvent(QTimerEvent* ereignis)
{
    if (ereignis->timerId() != ziehtakt_.timerId()) {
        QAbstractScrollArea::timerEvent(ereignis);
        return;
    }
    if (ziehrichtung_ == 0 || anzahl_ == 0) {
        ZiehenBeenden();
        return;
    }
    // One row beyond the edge each time: it is selected and scrolled into view.
    const std::int64_t erste = ErsteSichtbareZeile();
    const std::int64_t zeile = ziehrichtung_ < 0 ? erste - 1 : erste + SichtbareZeilen();
    Waehlen(static_cast<int>(std::clamp<std::int64_t>(zeile, 0, anzahl_ - 1)));
}

void Listenfeld::ZiehenBeenden()
{
    ziehtakt_.stop();
    ziehrichtung_ = 0;
}

void Listenfeld::focusInEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusInEvent(ereignis);
    // Reached by keyboard, the list puts its focus on the first row, where
    // the view stays (it may have been scrolled with the wheel).
    if (aktuell_ < 0 && anzahl_ > 0 && ereignis->reason() != Qt::MouseFocusReason)
        AktuellSetzen(0);
    ZeileNeuZeichnen(aktuell_);
    // Coming back to a selected row, that row is the focus; otherwise the
    // list is, until the first move. Qt tells of the list's focus after this
    // handler, so the row's is told after that.
    zeileImFokus_ = aktuell_ >= 0 && aktuell_ == ausgewaehlt_;
    if (zeileImFokus_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FokusZeile() >= 0)
                    ZeilenereignisSenden(this, QAccessible::Focus, aktuell_);
            },
            Qt::QueuedConnection);
}

void Listenfeld::focusOutEvent(QFocusEvent* ereignis)
{
    QAbstractScrollArea::focusOutEvent(ereignis);
    zeileImFokus_ = false;
    ZiehenBeenden();
    ZeileNeuZeichnen(aktuell_);
}

void Listenfeld::hideEvent(QHideEvent* ereignis)
{
    QAbstractScrollArea::hideEvent(ereignis);
    ZiehenBeenden();
}

}  // namespace steuerelemente
