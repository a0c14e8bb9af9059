#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CQMMSG;
class CServerClient;

// The core's side of the client connections: which clients exist, and sending to one.
class CServerHost {
public:
    static int IsExistingClient(const CServerClient* client);
    // Sends msg to the client, addressed to its sink; nonzero when the client exists.
    static int SendToClient(CServerClient* client, std::int16_t sinkId, CQMMSG& msg);
    // Sends msg to every client, addressed to the broadcast sink; the number reached.
    static constexpr std::int16_t kBroadcastSink = 0x7FFF;
    static int Broadcast(CQMMSG& msg);
    // The controller's own IPv4 address as the house gives it, else the host's primary one (the
    // address its route to the outside leaves from; 127.0.0.1 without one).
    static std::string GetAddress();
    static void SetAddress(const std::string& address);
    // The clients that exist now, in the order they came.
    static std::vector<CServerClient*> Clients();

    // Tells the clients that the controller's equipment was loaded anew (a driver's load ends
    // with it); the stand-in records it.
    static void RefreshClients(int what, int value);

    // A record of a client inside the controller (its CurrentRecord) goes to the answerer of its
    // id, as a panel's record does, and the answers reach the client before this returns. A
    // record no answerer takes is traced once per id and dropped. Nonzero when it was answered.
    static int ProcessReceive(CServerClient* client);
    // What answers such records (the client server): the answer, and a client that went away.
    class CInnerHost {
    public:
        virtual ~CInnerHost() = default;
        virtual bool AnswerInner(CServerClient& client, CQMMSG& record) = 0;
        virtual void InnerClientGone(CServerClient* client) = 0;
    };
    // None: such records are traced and dropped.
    static void SetInnerHost(CInnerHost* host);
    // An id for a new client inside the controller, apart from the connected panels' (1 on) and
    // never given twice.
    static int NewInnerClientID();

    // The clients that exist (tests and the stand-in connect and drop them).
    static void AddClient(CServerClient* client);
    static void RemoveClient(CServerClient* client);
};
