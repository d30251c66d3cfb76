// SPDX-License-Identifier: MIT
// A small XSMP session manager for the tests (libSM, libICE): it listens on a
// local socket, writes the address for SESSION_MANAGER into ADDRESS_FILE,
// accepts one client and answers every request to interact at once. It reads
// commands from stdin, one a line, and writes what the client does to stdout:
//   checkpoint  SaveYourself(Both, shutdown False, interact Any); SaveComplete follows the reply
//   logout      SaveYourself(Both, shutdown True, interact Any)
//   cancelled   ShutdownCancelled
//   die         Die
//   drop        closes its side of the connection abruptly, as a crashed manager does
//   crash       a checkpoint's SaveYourself, and the manager ends before the client answers
// Events: registered, interact-request, interact-done cancel=N, save-done success=N,
// close-connection, gone (the client's side closed).
//   sitzungsverwalter ADDRESS_FILE
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

namespace {

IceConn klient = nullptr;
SmsConn sitzung = nullptr;
bool abschaltung = false;  // the save under way ends the session

void Melden(const char* format, int wert = 0)
{
    std::printf(format, wert);
    std::putchar('\n');
    std::fflush(stdout);
}

Status Anmelden(SmsConn verbindung, SmPointer, char* bisherige)
{
    char* kennung = bisherige ? bisherige : SmsGenerateClientID(verbindung);
    SmsRegisterClientReply(verbindung, kennung);
    if (kennung != bisherige)
        std::free(kennung);
    else
        std::free(bisherige);
    Melden("registered");
    return 1;
}

void InteraktionErbeten(SmsConn verbindung, SmPointer, int)
{
    Melden("interact-request");
    SmsInteract(verbindung);
}

void InteraktionBeendet(SmsConn, SmPointer, Bool abbrechen)
{
    Melden("interact-done cancel=%d", abbrechen ? 1 : 0);
}

void SpeichernErbeten(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void Phase2Erbeten(SmsConn verbindung, SmPointer)
{
    SmsSaveYourselfPhase2(verbindung);
}

void Gespeichert(SmsConn verbindung, SmPointer, Bool erfolg)
{
    Melden("save-done success=%d", erfolg ? 1 : 0);
    if (!abschaltung)
        SmsSaveComplete(verbindung);
}

void Geschlossen(SmsConn, SmPointer, int anzahl, char** gruende)
{
    SmFreeReasons(anzahl, gruende);
    Melden("close-connection");
}

void EigenschaftenGesetzt(SmsConn, SmPointer, int anzahl, SmProp** eigenschaften)
{
    for (int i = 0; i < anzahl; ++i)
        SmFreeProperty(eigenschaften[i]);
    std::free(eigenschaften);
}

void EigenschaftenGeloescht(SmsConn, SmPointer, int anzahl, char** namen)
{
    for (int i = 0; i < anzahl; ++i)
        std::free(namen[i]);
    std::free(namen);
}

void EigenschaftenErfragt(SmsConn verbindung, SmPointer)
{
    SmsReturnProperties(verbindung, 0, nullptr);
}

Status NeuerKlient(SmsConn verbindung, SmPointer, unsigned long* maske, SmsCallbacks* rueckrufe, char**)
{
    sitzung = verbindung;
    *maske = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
             SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
             SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
             SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    rueckrufe->register_client.callback = Anmelden;
    rueckrufe->interact_request.callback = InteraktionErbeten;
    rueckrufe->interact_done.callback = InteraktionBeendet;
    rueckrufe->save_yourself_request.callback = SpeichernErbeten;
    rueckrufe->save_yourself_phase2_request.callback = Phase2Erbeten;
    rueckrufe->save_yourself_done.callback = Gespeichert;
    rueckrufe->close_connection.callback = Geschlossen;
    rueckrufe->set_properties.callback = EigenschaftenGesetzt;
    rueckrufe->delete_properties.callback = EigenschaftenGeloescht;
    rueckrufe->get_properties.callback = EigenschaftenErfragt;
    return 1;
}

// Only clients of this user reach the local socket: no cookies needed.
Bool JederRechner(char*)
{
    return True;
}

// A client that goes away is reported, not an end of this program.
void EinAusFehler(IceConn) {}

void Befehl(const std::string& befehl)
{
    if (!sitzung) {
        Melden("no client yet");
    } else if (befehl == "checkpoint" || befehl == "logout") {
        abschaltung = befehl == "logout";
        SmsSaveYourself(sitzung, SmSaveBoth, abschaltung, SmInteractStyleAny, False);
    } else if (befehl == "cancelled") {
        abschaltung = false;
        SmsShutdownCancelled(sitzung);
    } else if (befehl == "die") {
        SmsDie(sitzung);
    } else if (befehl == "drop") {
        shutdown(IceConnectionNumber(klient), SHUT_WR);
    } else if (befehl == "crash") {
        SmsSaveYourself(sitzung, SmSaveBoth, False, SmInteractStyleNone, False);
        IceFlush(klient);
        Melden("crashed");
        _exit(0);
    } else {
        Melden("unknown command");
    }
    if (klient)
        IceFlush(klient);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: sitzungsverwalter ADDRESS_FILE\n", stderr);
        return 2;
    }
    char fehler[256] = "";
    IceSetIOErrorHandler(EinAusFehler);
    if (!SmsInitialize("primzahl-tests", "1.0", NeuerKlient, nullptr, JederRechner, sizeof fehler, fehler)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", fehler);
        return 1;
    }
    int anzahl = 0;
    IceListenObj* zuhoerer = nullptr;
    if (!IceListenForConnections(&anzahl, &zuhoerer, sizeof fehler, fehler)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", fehler);
        return 1;
    }
    // The local socket alone: no other machine takes part.
    std::vector<IceListenObj> ortlich;
    std::string adressen;
    for (int i = 0; i < anzahl; ++i) {
        char* adresse = IceGetListenConnectionString(zuhoerer[i]);
        if (std::strncmp(adresse, "local/", 6) == 0 || std::strncmp(adresse, "unix/", 5) == 0) {
            IceSetHostBasedAuthProc(zuhoerer[i], JederRechner);
            ortlich.push_back(zuhoerer[i]);
            if (!adressen.empty())
                adressen += ',';
            adressen += adresse;
        }
        std::free(adresse);
    }
    if (ortlich.empty()) {
        std::fputs("no local transport to listen on\n", stderr);
        return 1;
    }
    {
        const std::string neu = std::string(argv[1]) + ".neu";
        FILE* datei = std::fopen(neu.c_str(), "w");
        if (!datei || std::fprintf(datei, "%s\n", adressen.c_str()) < 0 || std::fclose(datei) != 0 ||
            std::rename(neu.c_str(), argv[1]) != 0) {
            std::perror(argv[1]);
            return 1;
        }
    }

    std::string eingabe;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        if (klient)
            fds.push_back({IceConnectionNumber(klient), POLLIN, 0});
        else
            for (IceListenObj z : ortlich)
                fds.push_back({IceGetListenConnectionNumber(z), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents) {
            char puffer[256];
            const ssize_t gelesen = read(STDIN_FILENO, puffer, sizeof puffer);
            if (gelesen <= 0)
                return 0;  // the test is over
            eingabe.append(puffer, static_cast<std::size_t>(gelesen));
            for (std::size_t ende; (ende = eingabe.find('\n')) != std::string::npos;) {
                Befehl(eingabe.substr(0, ende));
                eingabe.erase(0, ende + 1);
            }
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            if (!klient) {
                IceAcceptStatus status;
                klient = IceAcceptConnection(ortlich[i - 1], &status);
                if (!klient)
                    continue;
                while (IceConnectionStatus(klient) == IceConnectPending)
                    if (IceProcessMessages(klient, nullptr, nullptr) != IceProcessMessagesSuccess)
                        break;
                if (IceConnectionStatus(klient) != IceConnectAccepted) {
                    IceCloseConnection(klient);
                    klient = nullptr;
                }
            } else if (IceProcessMessages(klient, nullptr, nullptr) != IceProcessMessagesSuccess) {
                Melden("gone");
                return 0;
            }
        }
    }
}
