// SPDX-License-Identifier: MIT
#include "rahmen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#if defined(PRIMZAHL_XCB)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QDeadlineTimer>
#include <QThread>
#include <xcb/xcb.h>
#endif

namespace plattform {

#if defined(PRIMZAHL_XCB)

namespace {

template <class Antwort>
using XcbAntwort = std::unique_ptr<Antwort, decltype(&std::free)>;

template <class Antwort>
XcbAntwort<Antwort> Halten(Antwort* antwort)
{
    return XcbAntwort<Antwort>(antwort, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* verbindung, const char* name)
{
    const auto antwort = Halten(xcb_intern_atom_reply(
        verbindung,
        xcb_intern_atom(verbindung, 1, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return antwort ? antwort->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window manager lists `merkmal` in the root window's _NET_SUPPORTED.
bool Unterstuetzt(xcb_connection_t* verbindung, xcb_window_t wurzel, xcb_atom_t merkmal)
{
    const xcb_atom_t liste = Atom(verbindung, "_NET_SUPPORTED");
    if (liste == XCB_ATOM_NONE || merkmal == XCB_ATOM_NONE)
        return false;
    const auto antwort = Halten(xcb_get_property_reply(
        verbindung, xcb_get_property(verbindung, 0, wurzel, liste, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!antwort || antwort->type != XCB_ATOM_ATOM || antwort->format != 32)
        return false;
    const auto* atome = static_cast<const xcb_atom_t*>(xcb_get_property_value(antwort.get()));
    const int anzahl = xcb_get_property_value_length(antwort.get()) / 4;
    for (int i = 0; i < anzahl; ++i)
        if (atome[i] == merkmal)
            return true;
    return false;
}

// _NET_FRAME_EXTENTS of the window (left, right, top, bottom), once set.
std::optional<QMargins> Ausdehnung(xcb_connection_t* verbindung, xcb_window_t fenster,
                                   xcb_atom_t ausdehnung)
{
    const auto antwort = Halten(xcb_get_property_reply(
        verbindung, xcb_get_property(verbindung, 0, fenster, ausdehnung, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!antwort || antwort->type != XCB_ATOM_CARDINAL || antwort->format != 32 ||
        xcb_get_property_value_length(antwort.get()) != 16)
        return std::nullopt;
    const auto* werte = static_cast<const std::uint32_t*>(xcb_get_property_value(antwort.get()));
    return QMargins(static_cast<int>(werte[0]), static_cast<int>(werte[2]),
                    static_cast<int>(werte[1]), static_cast<int>(werte[3]));
}

}  // namespace

std::optional<QMargins> AngekuendigterRahmen(QWidget* fenster)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* verbindung = x11 ? x11->connection() : nullptr;
    if (!verbindung)
        return std::nullopt;
    const auto fensterId = static_cast<xcb_window_t>(fenster->winId());
    const auto baum = Halten(
        xcb_query_tree_reply(verbindung, xcb_query_tree(verbindung, fensterId), nullptr));
    if (!baum)
        return std::nullopt;
    const xcb_window_t wurzel = baum->root;

    const xcb_atom_t ausdehnung = Atom(verbindung, "_NET_FRAME_EXTENTS");
    const xcb_atom_t anfrage = Atom(verbindung, "_NET_REQUEST_FRAME_EXTENTS");
    if (!Unterstuetzt(verbindung, wurzel, ausdehnung) || !Unterstuetzt(verbindung, wurzel, anfrage))
        return std::nullopt;
    if (auto bekannt = Ausdehnung(verbindung, fensterId, ausdehnung))
        return bekannt;

    // Ask the window manager for the frame it will give the window.
    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = fensterId;
    nachricht.type = anfrage;
    xcb_send_event(verbindung, 0, wurzel,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&nachricht));
    xcb_flush(verbindung);

    // It answers by setting the property, at once; the window is not on the
    // screen yet, so the short wait shows nothing. A manager that never
    // answers costs a quarter of a second once.
    const QDeadlineTimer frist(250);
    do {
        if (auto angekuendigt = Ausdehnung(verbindung, fensterId, ausdehnung))
            return angekuendigt;
        QThread::msleep(2);
    } while (!frist.hasExpired());
    return std::nullopt;
}

#else

std::optional<QMargins> AngekuendigterRahmen(QWidget*)
{
    return std::nullopt;
}

#endif

void Zentrieren(QWidget* fenster)
{
    const QScreen* bildschirm =
        fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    // Before the first show Qt does not know the frame yet; the window
    // manager may tell it, so that the window appears in its place at once.
    const QRect innen = fenster->geometry();
    const QRect bekannt = fenster->frameGeometry();
    const QMargins rand = AngekuendigterRahmen(fenster).value_or(
        QMargins(innen.left() - bekannt.left(), innen.top() - bekannt.top(),
                 bekannt.right() - innen.right(), bekannt.bottom() - innen.bottom()));
    QRect rahmen = innen.marginsAdded(rand);
    rahmen.moveCenter(bildschirm->availableGeometry().center());
    fenster->setGeometry(rahmen.marginsRemoved(rand));
}

}  // namespace plattform
