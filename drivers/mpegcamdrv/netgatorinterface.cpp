#include "drivers/mpegcamdrv/netgatorinterface.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/qmtime.h"
#include "drivers/mpegcamdrv/netgator.h"
#include "drivers/mpegcamdrv/netgatoranswer.h"
#include "platform/tcpsocket.h"
#include "varkel/links/httpexchange.h"
#include "varkel/links/networkbridge.h"
#include "varkel/links/sendurl.h"
#include "varkel/runtime/htmlpage.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmtimer.h"

namespace {
constexpr std::uint32_t kIdleMs = 50;
constexpr std::uint32_t kReadMs = 25;
constexpr std::uint32_t kNextInputMs = 10;
constexpr std::uint32_t kFrameMs = 20;
constexpr int kSelectWait = 7;
constexpr int kReadBytes = 16384;
}  // namespace

CNetGatorInterface::CNetGatorInterface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 1024, 1024) {}

void CNetGatorInterface::SetBridge(CBridge* bridge) {
    CDeviceNetwork::SetBridge(bridge);
    if (CNetworkBridge* network = NetworkBridge(); network && network->TCPPort() == 0) network->SetTCPPort(80);
}

int CNetGatorInterface::CanAccept(int typeId) { return typeId == CNetGator::kColour || typeId == CNetGator::kGray ? 1 : 0; }

CNetGator* CNetGatorInterface::Input(int number) {
    for (int i = 0; i < NClients(); ++i) {
        auto* input = dynamic_cast<CNetGator*>(Client(i));
        if (input && input->DeviceNetID() == number) return input;
    }
    return nullptr;
}

CNetGator* CNetGatorInterface::NextWatched(int after) {
    for (int step = 1; step <= netgator::kInputs; ++step) {
        const int number = (after + step - 1) % netgator::kInputs + 1;
        if (CNetGator* input = Input(number); input && input->Watched()) return input;
    }
    return nullptr;
}

// The outcome does not matter to the request that follows.
void CNetGatorInterface::SelectInput(CNetworkBridge& bridge, int code) {
    Trace("Calling HdwParams()");
    const std::string request = netgator::SelectRequest(bridge.DottedAddress(), code);
    std::unique_ptr<CHTMLPage> page(DoHTTPExchange(CQMString(bridge.Address().c_str()), request.c_str(), "</html>", kSelectWait, bridge.TCPPort()));
    if (page)
        Trace("Success");
    else
        Trace("WARNING: Call to HdwParams() Failed: NGID =  %d", code);
}

void CNetGatorInterface::FetchImage(CNetworkBridge& bridge, CNetGator& input) {
    const int code = netgator::InputCode(input.DeviceNetID());
    if (code < 0) {
        AssertWrap(".\\netgatori", 1298);
        return;
    }
    SelectInput(bridge, code);
    const int socket = bridge.ConnectTCP();
    if (socket < 0) return;
    const CQMTimer requested;
    std::vector<std::uint8_t> answer;
    bool complete = false;
    if (::SendURL(CommThread(), socket, netgator::ImageRequest(code, input.NViewers() > 0))) {
        CQMTimer sinceData;
        std::vector<std::uint8_t> bytes(kReadBytes);
        while (!complete && !bridge.ShutDownFlag()) {
            const int waiting = platform::SocketBytesWaiting(socket);
            if (waiting < 0) break;
            if (waiting == 0) {
                std::uint8_t probe;
                if (platform::SocketPeek(socket, &probe, 1) == 0) break;
                if (sinceData.Elapsed() > kImageMs) {
                    Trace("WARNING: Timeout waiting for image %d bytes received", static_cast<int>(answer.size()));
                    if (CommThread()) CommThread()->AddNReceiveErrors(1);
                    break;
                }
                QMSleep(kReadMs);
                continue;
            }
            const int room = netgator::kAnswerBytes - static_cast<int>(answer.size());
            if (room <= 0) break;
            const int n = platform::SocketRecv(socket, bytes.data(), std::min({waiting, room, kReadBytes}));
            if (n <= 0) break;
            if (CommThread()) {
                CommThread()->AddNReceives(1);
                CommThread()->AddNBytesReceived(n);
            }
            answer.insert(answer.end(), bytes.begin(), bytes.begin() + n);
            sinceData.Restart();
            complete = netgator::ReadImageAnswer(answer.data(), static_cast<int>(answer.size())).complete;
            if (!complete) QMSleep(kReadMs);
        }
    }
    platform::SocketClose(socket);
    if (!complete) return;
    input.TakeAnswer(answer, requested.Elapsed());
    QMSleep(kFrameMs);
}

// Every watched input in turn, one image at a time.
int CNetGatorInterface::Run() {
    CNetworkBridge* bridge = NetworkBridge();
    if (!bridge) return -1;
    Trace("Starting JPEG Mode");
    int last = 0;
    while (!bridge->ShutDownFlag()) {
        CNetGator* input = NextWatched(last);
        if (!input) {
            QMSleep(kIdleMs);
            continue;
        }
        last = input->DeviceNetID();
        FetchImage(*bridge, *input);
        QMSleep(kNextInputMs);
    }
    Connected(0);
    return 0;
}
