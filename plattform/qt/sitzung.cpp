// SPDX-License-Identifier: MIT
#include "sitzung.h"

#if defined(PRIMZAHL_ICE)
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEconn.h>
#include <X11/ICE/ICEmsg.h>
#include <X11/SM/SM.h>
#include <X11/SM/SMproto.h>
#endif

namespace plattform {

#if defined(PRIMZAHL_ICE)

namespace {

IceConn sitzungsverbindung = nullptr;  // the ICE connection Qt opened to the session manager
bool sitzungsendeAngeordnet = false;
int stille = -1;  // a pipe's reading end whose writing end stays open, unused: never readable

void VerbindungMerken(IceConn verbindung, IcePointer, Bool geoeffnet, IcePointer*)
{
    if (geoeffnet)
        sitzungsverbindung = verbindung;
    else if (verbindung == sitzungsverbindung)
        sitzungsverbindung = nullptr;
}

// The session manager is gone. Qt keeps its connection and its watch on the
// socket, which would now report the end of the stream without pause: a pipe
// that never becomes readable takes the socket's number, and libICE, seeing
// the connection broken, writes nothing more to it.
void VerbindungFallenLassen(IceConn verbindung)
{
    if (verbindung)
        dup3(stille, IceConnectionNumber(verbindung), O_CLOEXEC);
}

// The session manager's Die reaches the application as a spontaneous Quit.
class DieBeobachter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt == QCoreApplication::instance() && ereignis->type() == QEvent::Quit &&
            ereignis->spontaneous())
            sitzungsendeAngeordnet = true;
        return false;
    }
};

}  // namespace

void SitzungEinrichten()
{
    static bool eingerichtet = false;
    if (eingerichtet || !QCoreApplication::instance())
        return;
    int enden[2];
    if (pipe2(enden, O_CLOEXEC) != 0)
        return;  // libICE's default stays
    stille = enden[0];
    eingerichtet = true;
    IceSetIOErrorHandler(VerbindungFallenLassen);
    // libICE writes with write(): to a manager that went away mid-save that
    // would be SIGPIPE, the program's end; so the error reaches the handler.
    std::signal(SIGPIPE, SIG_IGN);
    // Called at once for the connections already open: Qt's, if any.
    IceAddConnectionWatch(VerbindungMerken, nullptr);
    QCoreApplication* anwendung = QCoreApplication::instance();
    anwendung->installEventFilter(new DieBeobachter(anwendung));
}

bool SitzungEndet()
{
    // Qt hands the program the request while libICE still holds the message
    // in its input buffer: a SaveYourself, whose shutdown field tells.
    IceConn verbindung = sitzungsverbindung;
    if (!verbindung || !verbindung->inbuf || !verbindung->process_msg_info)
        return true;
    const auto* nachricht = reinterpret_cast<const smSaveYourselfMsg*>(verbindung->inbuf);
    // libICE keeps the opcodes, 1 to 255, in chars.
    const int opcode = nachricht->majorOpcode;
    const int kleinster = static_cast<unsigned char>(verbindung->his_min_opcode);
    if (opcode < kleinster || opcode > static_cast<unsigned char>(verbindung->his_max_opcode))
        return true;
    const _IceProcessMsgInfo& protokoll = verbindung->process_msg_info[opcode - kleinster];
    if (!protokoll.in_use || !protokoll.protocol || !protokoll.protocol->protocol_name ||
        std::strcmp(protokoll.protocol->protocol_name, "XSMP") != 0 ||
        nachricht->minorOpcode != SM_SaveYourself)
        return true;
    return nachricht->shutdown != 0;
}

bool SitzungsendeAngeordnet()
{
    return sitzungsendeAngeordnet;
}

#else

void SitzungEinrichten() {}

bool SitzungEndet()
{
    return true;
}

bool SitzungsendeAngeordnet()
{
    return false;
}

#endif

}  // namespace plattform
