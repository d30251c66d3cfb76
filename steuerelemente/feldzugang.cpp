// SPDX-License-Identifier: MIT
#include "feldzugang.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QTextBoundaryFinder>
#include <QValidator>

#include "plattform/qt/anzeigetext.h"

namespace steuerelemente {

namespace {

// The offsets where the pieces of a boundary's kind begin, and the text's
// end: 0 < ... < size, nothing for an empty text. Qt's finder is only asked
// for the next boundary, and only while there is one.
QList<int> Grenzen(const QString& text, QAccessible::TextBoundaryType grenze)
{
    const int laenge = static_cast<int>(text.size());
    if (laenge == 0)
        return {};
    QTextBoundaryFinder::BoundaryType art;
    switch (grenze) {
    case QAccessible::CharBoundary:
        art = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        art = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        art = QTextBoundaryFinder::Sentence;
        break;
    default:  // a single line: one line, one paragraph, the whole text
        return {0, laenge};
    }
    QList<int> grenzen{0};
    QTextBoundaryFinder finder(art, text);
    const auto stueckgrenze = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
    for (int stelle = static_cast<int>(finder.toNextBoundary());
         stelle > grenzen.back() && stelle < laenge;
         stelle = static_cast<int>(finder.toNextBoundary())) {
        // A word's finder also stops inside a run of punctuation; those stops
        // part no words and are no boundaries for a reader.
        if (finder.boundaryReasons() & stueckgrenze)
            grenzen.append(stelle);
    }
    grenzen.append(laenge);
    return grenzen;
}

Textstueck Stueck(const QString& text, int anfang, int ende)
{
    return {text.mid(anfang, ende - anfang), anfang, ende};
}

// A QLineEdit for screen readers: what Qt's own interface offers, with
// the text requests answered by TextstueckBei and the text as shown.
class Feldzugang : public QAccessibleWidget,
                   public QAccessibleTextInterface,
                   public QAccessibleEditableTextInterface {
public:
    explicit Feldzugang(QLineEdit* feld) : QAccessibleWidget(feld, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (art == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value)
            return Angezeigt();
        return QAccessibleWidget::text(art);
    }
    void setText(QAccessible::Text art, const QString& text) override
    {
        if (art != QAccessible::Value) {
            QAccessibleWidget::setText(art, text);
            return;
        }
        // What the field would not take from a user, it does not take from a tool.
        QString neu = text;
        int cursor = 0;
        const QValidator* pruefer = Feld()->validator();
        if (pruefer && pruefer->validate(neu, cursor) != QValidator::Acceptable)
            return;
        Feld()->setText(neu);
    }
    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.readOnly = Feld()->isReadOnly();
        zustand.editable = !Feld()->isReadOnly();
        zustand.passwordEdit = Feld()->echoMode() != QLineEdit::Normal;
        zustand.selectableText = true;
        return zustand;
    }

    // The selection.
    void selection(int index, int* anfang, int* ende) const override
    {
        *anfang = *ende = 0;
        if (index != 0 || !Feld()->hasSelectedText())
            return;
        *anfang = Feld()->selectionStart();
        *ende = Feld()->selectionEnd();
    }
    int selectionCount() const override { return Feld()->hasSelectedText() ? 1 : 0; }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Feld()->deselect();
    }
    void setSelection(int index, int anfang, int ende) override
    {
        if (index != 0)
            return;
        const int laenge = characterCount();
        anfang = std::clamp(anfang, 0, laenge);
        ende = std::clamp(ende, 0, laenge);
        Feld()->setSelection(anfang, ende - anfang);
    }

    // The caret and the text.
    int cursorPosition() const override { return Feld()->cursorPosition(); }
    void setCursorPosition(int stelle) override { Feld()->setCursorPosition(stelle); }
    QString text(int anfang, int ende) const override
    {
        const QString text = Angezeigt();
        if (ende < 0 || ende > text.size())
            ende = static_cast<int>(text.size());
        anfang = std::clamp(anfang, 0, ende);
        return text.mid(anfang, ende - anfang);
    }
    int characterCount() const override { return static_cast<int>(Angezeigt().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType grenze, int* anfang,
                             int* ende) const override
    {
        return Antwort(TextstueckBei(Angezeigt(), offset, grenze, Textrichtung::Davor), anfang,
                       ende);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType grenze, int* anfang,
                         int* ende) const override
    {
        return Antwort(TextstueckBei(Angezeigt(), offset, grenze, Textrichtung::An), anfang, ende);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType grenze, int* anfang,
                            int* ende) const override
    {
        return Antwort(TextstueckBei(Angezeigt(), offset, grenze, Textrichtung::Danach), anfang,
                       ende);
    }

    // Where a character stands: the caret's place (the middle of the
    // rectangle Qt gives for it) moved by the text's advance from the caret
    // to the character, so that scrolling is kept.
    QRect characterRect(int offset) const override
    {
        const QString text = Angezeigt();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics masse(Feld()->font());
        const QRect caret = Feld()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() + masse.horizontalAdvance(text.left(offset)) -
                      masse.horizontalAdvance(text.left(Feld()->cursorPosition()));
        const int zeichen = text[offset].isHighSurrogate() ? 2 : 1;
        const int breite = masse.horizontalAdvance(text.mid(offset, zeichen));
        return {Feld()->mapToGlobal(QPoint(x, caret.top())), QSize(breite, caret.height())};
    }
    // The character whose place (characterRect's) holds the point; beside
    // the text, where the caret would go.
    int offsetAtPoint(const QPoint& punkt) const override
    {
        const QPoint innen = Feld()->mapFromGlobal(punkt);
        if (!Feld()->rect().contains(innen))
            return -1;
        for (int offset = 0; offset < characterCount(); ++offset) {
            const QRect ort = characterRect(offset);
            if (punkt.x() >= ort.left() && punkt.x() <= ort.right())
                return offset;
        }
        return Feld()->cursorPositionAt(innen);
    }
    void scrollToSubstring(int anfang, int) override { Feld()->setCursorPosition(anfang); }
    // The whole text is one run of the same (no) attributes. A run as long
    // as the offset (Qt's answer) made Orca read each character up to the
    // last as a run of its own, and so read "20000" as "2000".
    QString attributes(int offset, int* anfang, int* ende) const override
    {
        const int laenge = characterCount();
        const bool drin = offset >= 0 && offset <= laenge;
        *anfang = drin ? 0 : -1;
        *ende = drin ? laenge : -1;
        return {};
    }

    // Editing, each step undoable as the user's own.
    void deleteText(int anfang, int ende) override
    {
        Feld()->setSelection(anfang, ende - anfang);
        Feld()->del();
    }
    void insertText(int offset, const QString& text) override
    {
        Feld()->setCursorPosition(offset);
        Feld()->insert(text);
    }
    void replaceText(int anfang, int ende, const QString& text) override
    {
        Feld()->setSelection(anfang, ende - anfang);
        Feld()->insert(text);
    }

private:
    QLineEdit* Feld() const { return static_cast<QLineEdit*>(widget()); }
    QString Angezeigt() const
    {
        return Feld()->echoMode() == QLineEdit::Normal ? plattform::WieAngezeigt(Feld()->text())
                                                       : Feld()->displayText();
    }

    static QString Antwort(const Textstueck& stueck, int* anfang, int* ende)
    {
        *anfang = stueck.anfang;
        *ende = stueck.ende;
        return stueck.text;
    }
};

// Asked for each class of an object's hierarchy in turn: a QLineEdit, or a
// class derived from it, is ours, but not the edit inside a spin box, which
// Qt answers for as part of the spin box.
QAccessibleInterface* FeldFuer(const QString& klasse, QObject* objekt)
{
    if (klasse != QLatin1StringView("QLineEdit") || !objekt || !objekt->isWidgetType())
        return nullptr;
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (!feld || feld->objectName() == QLatin1StringView("qt_spinbox_lineedit"))
        return nullptr;
    return new Feldzugang(feld);
}

}  // namespace

void FeldzugangEinrichten()
{
    static const bool eingerichtet = (QAccessible::installFactory(&FeldFuer), true);
    (void)eingerichtet;
}

Textstueck TextstueckBei(const QString& text, int offset, QAccessible::TextBoundaryType grenze,
                         Textrichtung richtung)
{
    const int laenge = static_cast<int>(text.size());
    if (offset < 0 || offset > laenge)
        return {};
    const QList<int> grenzen = Grenzen(text, grenze);
    if (grenzen.isEmpty())
        return {QString(), 0, 0};
    // The piece at the offset: the one that holds it; at the end, the last
    // one, but no character.
    qsizetype i = 0;
    while (i + 2 < grenzen.size() && grenzen[i + 1] <= offset)
        ++i;
    int anfang = grenzen[i];
    int ende = grenzen[i + 1];
    if (offset == laenge && grenze == QAccessible::CharBoundary) {
        anfang = ende = laenge;
        i = grenzen.size() - 1;
    }
    switch (richtung) {
    case Textrichtung::An:
        return Stueck(text, anfang, ende);
    case Textrichtung::Davor:
        return i == 0 ? Textstueck{QString(), 0, 0} : Stueck(text, grenzen[i - 1], anfang);
    case Textrichtung::Danach:
        return ende == laenge ? Textstueck{QString(), laenge, laenge}
                              : Stueck(text, ende, grenzen[i + 2]);
    }
    return {};
}

}  // namespace steuerelemente
