// A new control connection's hello: read within its time, then offered to the players.
#include <chrono>
#include <cstdio>
#include <thread>

#include "drivers/logitechdrv/slimprotomessage.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezeboxserver.h"
#include "varkel/runtime/qmtimer.h"

namespace {

// ReadHello collects exactly one hello message from a new connection within a time limit, and
// OfferHello then passes its body to the players until one takes the socket. ReadHello closes the
// socket on none of its paths, whereas OfferHello either hands it to a player or closes it.
constexpr std::uint32_t kHelloMs = 1000;
constexpr std::uint32_t kHelloCloseMs = 2500;
constexpr int kWaitMs = 50;
// Device id, firmware revision and MAC address lead every hello body.
constexpr std::size_t kHelloIdentity = 8;

}  // namespace

bool CSqueezeBoxServer::ReadHello(platform::SocketHandle socket, std::vector<std::uint8_t>* body) {
    // Sized for the longest hello accepted, so the length check below must come before the wanted
    // count grows.
    std::vector<std::uint8_t> bytes(SlimProto::kInboundHeader + kMaxHello);
    std::size_t have = 0;
    std::size_t wanted = SlimProto::kInboundHeader;
    CQMTimer timer;
    while (timer.Elapsed() < kHelloMs && !ShutDownFlag()) {
        // The short wait lets the loop notice a shutdown or the end of the time within about 50
        // ms, even when the player sends nothing.
        if (platform::WaitForSocket(socket, platform::SocketReady::Readable, kWaitMs * 1000) <= 0) continue;
        // Asks only for what is still missing, so bytes that follow the hello stay in the socket
        // for whoever reads it next.
        const int n = platform::ReceiveOnSocket(socket, &bytes[have], static_cast<int>(wanted - have));
        if (n < 0 && platform::LastSocketError() == platform::kSocketWouldBlock) continue;
        if (n <= 0) {
            Trace("RX error waiting for HELO");
            return false;
        }
        have += static_cast<std::size_t>(n);
        if (have < wanted) continue;
        // True only until a body length has been added, so the length is read once. A length of 0
        // goes straight on to the kind check and yields an empty body.
        if (wanted == SlimProto::kInboundHeader) {
            const std::uint32_t length = SlimProto::BigEndian32(&bytes[4]);
            if (length > kMaxHello) {
                Trace("Wrong Size in HELO");
                return false;
            }
            wanted += length;
            if (have < wanted) continue;
        }
        if (SlimProto::KindOf(bytes.data()) != SlimProto::Kind::kHello) {
            Trace("Unrecognized HELO on inbound TCP");
            return false;
        }
        // The header is left out, which puts the MAC address at offset 2 of the body.
        body->assign(bytes.begin() + SlimProto::kInboundHeader, bytes.begin() + static_cast<std::ptrdiff_t>(wanted));
        return true;
    }
    // A player that is still talking is given a little longer before it is cut off.
    while (timer.Elapsed() < kHelloCloseMs && !ShutDownFlag()) std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
    Trace("Timeout while waiting for HELO");
    return false;
}

void CSqueezeBoxServer::OfferHello(platform::SocketHandle socket, const platform::SocketAddress& peer,
                                   const std::vector<std::uint8_t>& body) {
    if (body.size() < kHelloIdentity) {
        Trace("HELO of %d bytes holds no MAC address; closed", static_cast<int>(body.size()));
        platform::CloseSocketHandle(socket);
        return;
    }
    // Held through the whole offer, so the player list stays put and two hellos cannot be offered
    // at once. AcceptHello runs under this non-recursive mutex and must not take it again.
    std::lock_guard<std::mutex> lock(m_playersLock);
    // The player that knows the MAC comes first, so that no player without one adopts it.
    std::vector<CSqueezeBox*> offered;
    for (CSqueezeBox* player : m_players)
        if (player->HasMAC(&body[2])) offered.push_back(player);
    for (CSqueezeBox* player : m_players)
        if (!player->HasMAC(&body[2])) offered.push_back(player);
    for (CSqueezeBox* player : offered)
        if (player->AcceptHello(socket, peer, body.data(), static_cast<int>(body.size()))) {
            Trace("Player Connnected");
            return;
        }
    Trace("Unregistered Player?");
    platform::CloseSocketHandle(socket);
}
