#include "drivers/requestdrv/requestrollcall.h"

#include "common/networkutilities.h"
#include "common/qmtime.h"
#include "platform/socket.h"
#include "varkel/house/settingtable.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/system/qmloadipaddress.h"

namespace {

constexpr int kDatagramBytes = 1000;

// Both sockets of one roll call, closed however it ends.
struct CRollCallSockets {
    platform::SocketHandle reply = platform::kNoSocket;
    platform::SocketHandle broadcast = platform::kNoSocket;
    ~CRollCallSockets() {
        if (reply != platform::kNoSocket) platform::CloseSocketHandle(reply);
        if (broadcast != platform::kNoSocket) platform::CloseSocketHandle(broadcast);
    }
};

}  // namespace

void DeclareRollCallSettings(CSettingTable& settings) {
    settings.Declare("RollCallPort", "3662", CSettingTable::Kind::Port);
    settings.Declare("ReplyPort", "3661", CSettingTable::Kind::Port);
    settings.Declare("BroadcastAddress", "255.255.255.255", CSettingTable::Kind::Address);
}

int RunRollCall(const CSettingTable& settings,
                const std::function<bool(const CRollCallReply&, std::uint32_t, const std::string&)>& take) {
    CRollCallSockets sockets;
    sockets.reply = platform::OpenDatagramSocket();
    sockets.broadcast = platform::OpenDatagramSocket();
    platform::SocketAddress local;
    local.address = QMLoadIPAddress();
    local.port = platform::NetworkOrder16(static_cast<std::uint16_t>(settings.Int("ReplyPort")));
    if (sockets.reply == platform::kNoSocket || sockets.broadcast == platform::kNoSocket ||
        !platform::BindSocket(sockets.reply, local) || !platform::SetSocketNonBlocking(sockets.reply, true) ||
        !platform::SetSocketBroadcast(sockets.broadcast, true))
        return -1;
    platform::SocketAddress to;
    to.address = AddressFromText(settings.Text("BroadcastAddress").c_str());
    to.port = platform::NetworkOrder16(static_cast<std::uint16_t>(settings.Int("RollCallPort")));
    if (platform::SendDatagram(sockets.broadcast, kRollCall, kRollCallBytes, to) != kRollCallBytes) return -1;
    CQMTimer wait;
    while (wait.Elapsed() <= kRollCallWaitMs) {
        char datagram[kDatagramBytes + 1];
        platform::SocketAddress from;
        const int n = platform::ReceiveDatagram(sockets.reply, datagram, kDatagramBytes, &from);
        if (n <= 0) {
            QMSleep(1);
            continue;
        }
        const int length = n > kDatagramBytes ? kDatagramBytes : n;
        const CRollCallReply reply = ReadRollCall(std::string_view(datagram, static_cast<std::size_t>(length)));
        CQMString sender;
        QMFormatAddress(sender, from);
        if (take(reply, from.address, NarrowText(sender))) return 1;
        wait.Restart();
    }
    return 0;
}
