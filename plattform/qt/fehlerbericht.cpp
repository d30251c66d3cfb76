// SPDX-License-Identifier: MIT
#include "fehlerbericht.h"

#include <new>

#include <QApplication>

#include "dialoge.h"
#include "plattform/fehler.h"

namespace plattform {

void Fehlerbericht(const QString& text)
{
    Fehlermeldung(QApplication::activeWindow(), QCoreApplication::applicationName(),
                  QString::fromStdString(MitSchlusspunkt(text.toStdString())));
}

QString Fehlertext(const std::exception_ptr& fehler)
{
    try {
        std::rethrow_exception(fehler);
    } catch (const Fehler& f) {
        return QString::fromUtf8(f.Text().data(), static_cast<qsizetype>(f.Text().size()));
    } catch (const std::bad_alloc&) {
        return QString::fromUtf8(Fehlervorlage(Fehlerart::Speichermangel));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

std::string MitSchlusspunkt(std::string_view text)
{
    std::string ergebnis(text);
    // Byte order: every byte of a UTF-8 sequence sorts after '.', as any
    // non-ASCII character did in the 8-bit code page.
    if (!ergebnis.empty() && static_cast<unsigned char>(ergebnis.back()) > '.')
        ergebnis.push_back('.');
    return ergebnis;
}

}  // namespace plattform
