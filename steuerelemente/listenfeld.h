// SPDX-License-Identifier: MIT
// A list box for millions of lines of one height. It paints only the rows in
// view (scrolled, only what comes into view) and asks its source for their
// text, so neither a paint nor appending lines ever visits every row, and it
// keeps nothing per row. One row at a
// time is selected; keys, mouse, wheel and typing work as in a list box. A line
// wider than the list gets a horizontal scroll bar, by characters. Screen
// readers see a list whose rows are made only when they ask for them
// (listenfeld_zugang.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <QAbstractScrollArea>
#include <QBasicTimer>

class QPainter;

namespace steuerelemente {

// Where a Listenfeld's lines come from: how many there are, each one's text,
// and the longest one's length in characters (known without reading lines).
class Zeilenquelle {
public:
    virtual std::size_t Anzahl() const = 0;
    virtual std::string Zeile(std::size_t i) const = 0;
    virtual std::size_t Breite() const = 0;
    // The first line after i that may begin with another character than line
    // i (every line from i up to it begins alike), so that typing need not
    // read every line; a source that cannot tell says i + 1.
    virtual std::size_t GleicherAnfangBis(std::size_t i) const { return i + 1; }

protected:
    ~Zeilenquelle() = default;
};

class Listenfeld : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(int zeilenhoehe READ Zeilenhoehe WRITE ZeilenhoeheSetzen)

public:
    explicit Listenfeld(QWidget* eltern = nullptr);
    ~Listenfeld() override;

    // The source is not owned and must outlive the list, or be replaced first.
    void QuelleSetzen(const Zeilenquelle* quelle);
    // The source has lost all its lines: no row is current or selected any more.
    void Geleert();
    // The source has more lines: shown from the next paint on, with one
    // notification for all of them.
    void Angefuegt();

    // Rows shown; a scroll bar counts in int, lines past that stay unseen.
    int Anzahl() const noexcept { return anzahl_; }
    QString Text(int zeile) const;

    int Zeilenhoehe() const noexcept { return hoehe_; }
    void ZeilenhoeheSetzen(int hoehe);

    // -1: none. The current row carries the focus rectangle.
    int AktuelleZeile() const noexcept { return aktuell_; }
    // The row screen readers are told has the focus: once the current row is
    // moved to (or, coming back, is the selected one) while the list has the
    // focus. -1 while the list itself is the focus or has none.
    int FokusZeile() const;
    int AusgewaehlteZeile() const noexcept { return ausgewaehlt_; }
    // Makes the row current and selected and scrolls it into view.
    void Waehlen(int zeile);
    // -1 clears the selection; the current row stays.
    void AuswahlSetzen(int zeile);

    int ErsteSichtbareZeile() const;
    int SichtbareZeilen() const;  // rows that fit the viewport completely
    // In the viewport's coordinates.
    QRect Zeilenrechteck(int zeile) const;
    int ZeileBei(QPoint punkt) const;  // -1: no row there

    // The font has a fixed pitch (the listing's columns line up only then),
    // so the widest line is its length in characters times one character.
    int Zeichenbreite() const;
    // Pixels from the left edge of the lines to the right end of the longest.
    int Textbreite() const;
    // How far the lines are scrolled to the left, in pixels.
    int Versatz() const;

protected:
    bool event(QEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void timerEvent(QTimerEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;

private:
    void AktuellSetzen(int zeile);
    void Zeigen(int zeile);
    void BereichSetzen();
    void ZeileNeuZeichnen(int zeile);
    void ZiehenBeenden();
    void Tippen(QChar zeichen);
    void FokusrahmenZeichnen(QPainter& maler, QRect rechteck, QColor farbe) const;
    std::string Rohtext(int zeile) const;
    struct Glyphen;
    const Glyphen* GlyphenFuer(const QPainter& maler);
    void TextZeichnen(QPainter& maler, const Glyphen* glyphen, QRect rechteck, int versatz,
                      const std::string& text, QRect bereich) const;

    const Zeilenquelle* quelle_ = nullptr;
    int anzahl_ = 0;
    std::size_t breite_ = 0;  // the longest line, in characters
    int hoehe_ = 13;
    int aktuell_ = -1;
    int ausgewaehlt_ = -1;
    bool zeileImFokus_ = false;  // see FokusZeile()
    QBasicTimer ziehtakt_;  // a drag held above (ziehrichtung_ -1) or below (1)
    int ziehrichtung_ = 0;
    // What the viewport's pixels show, so that a scroll moves them and paints
    // only what comes into view.
    int gezeigteErste_ = 0;
    int gezeigterVersatz_ = 0;
    std::unique_ptr<Glyphen> glyphen_;  // made at the first paint after a change of font
};

}  // namespace steuerelemente
