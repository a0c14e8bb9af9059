#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CClientLink;
class CQMMSG;
class CServerClient;

// A tab of the house's main tab list (8146): its kind (0 home, 1 security, 2 climate, 5 lighting,
// 6 media, ...) and name.
struct PanelTab {
    int kind;
    std::string name;
};

// One area of the house as the panels reach it through the client server: the records it answers,
// its step at every pass of the server, word of a client gone, and the tabs it lists. The server
// asks for Records and Tabs once, when the service is added after the house is built; the rest
// runs on the server's thread.
class CPanelService {
public:
    virtual ~CPanelService() = default;

    // The ids of the records that reach Answer.
    virtual std::vector<std::int16_t> Records() const = 0;
    // A record of one of those ids from a logged-in client.
    virtual void Answer(CClientLink& link, CQMMSG& record) = 0;
    // At every pass of the server: at least every poll interval while a client's records, a push
    // or news from the devices came lately or a service is Ticking, and at least every quiet
    // interval otherwise.
    virtual void Tick(std::uint32_t /*now*/) {}
    // Steps of its own are due within the poll interval (a ramp, a stream, work that runs).
    virtual bool Ticking() const { return false; }
    // A client whose link ended, after nothing more can reach it.
    virtual void ClientGone(CServerClient* /*client*/) {}
    // The server stopped: nothing reaches the service any more, and it ends what it runs of its
    // own before the house goes.
    virtual void Stopped() {}
    // The tabs the service serves in this house; none by default.
    virtual std::vector<PanelTab> Tabs() const { return {}; }
};
