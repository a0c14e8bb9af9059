#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class CQMMSG;

// One connected client of the controller (a panel or tablet monitor, varkel/panels/clientserver.h);
// tests also make clients of their own and read what the drivers sent them.
class CServerClient {
public:
    explicit CServerClient(int id, int legacy = 0) : m_nID(id), m_bLegacy(legacy) {}
    virtual ~CServerClient() = default;

    int ID() const { return m_nID; }
    int IsLegacy() const { return m_bLegacy; }
    // The client's layout parameter, passed to layouts it asks for.
    int m_nLayoutParam = 0;
    // The panel's screen class and the further display value of its client record, which pick
    // the sizes of layouts built for it.
    int m_nScreenClass = 0;
    int m_nDisplayValue = 0;
    // What the client's login said of it.
    int m_nClientType = -1;
    std::string m_strUserName;
    int m_nPlatformCode = 0;
    // The first identity text of the login (the panel's machine name); empty when none came.
    std::string m_strMachineName;

    // Every record sent to the client: header and data, as on the wire. A connected client's
    // own link takes them to the wire instead.
    virtual void Receive(const CQMMSG& msg);
    std::vector<std::vector<std::uint8_t>> Received();
    // A client inside the controller (a remote's page) hands the core its records itself: the one
    // being handed over now (CServerHost::ProcessReceive), or null.
    virtual CQMMSG* CurrentRecord() { return nullptr; }
    // Such a client: it has no link of its own.
    virtual bool IsInner() const { return false; }

private:
    int m_nID;
    int m_bLegacy;
    std::mutex m_mutex;
    std::vector<std::vector<std::uint8_t>> m_received;
};
