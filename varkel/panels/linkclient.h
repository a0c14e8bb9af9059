#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "varkel/runtime/serverclient.h"

// The client of one connected link (varkel/panels/clientlink.h): what is sent to it, from the link's own
// thread or pushed from any other, collects here until the client server writes it; a push from
// elsewhere wakes the server.
class CLinkClient : public CServerClient {
public:
    using Wake = std::function<void()>;

    CLinkClient(int id, Wake wake) : CServerClient(id), m_wake(std::move(wake)) {}

    void Receive(const CQMMSG& msg) override;
    // A record of the link's own thread, which writes the output next anyway.
    void Queue(const CQMMSG& msg);
    std::vector<std::uint8_t> TakeOutput();

private:
    std::mutex m_mutex;
    std::vector<std::uint8_t> m_output;
    Wake m_wake;
};
