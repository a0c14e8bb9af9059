#include "drivers/sunfiredrv/sunfirei.h"

#include "drivers/sunfiredrv/sunfire.h"
#include "drivers/sunfiredrv/sunfiretuner.h"
#include "drivers/sunfiredrv/sunfiretypes.h"

namespace {
constexpr const char* kSource = "sunfirei";
}  // namespace

CSunfireInterface::CSunfireInterface(CDeviceInterfaceDef* def)
    : CSunfirePort(def, 128, 30000), m_cutter([this](char* message, int length) { DispatchMessage(message, length); }) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

int CSunfireInterface::CanAccept(int typeId) {
    return typeId == sunfire::kReceiverType || typeId == sunfire::kTunerType ? 1 : 0;
}

CSunfireCommand* CSunfireInterface::FirstCommand() { return new CSunfireCommand("FBKON", 0); }

void CSunfireInterface::Sent(const CSunfireCommand& command) {
    m_cAwaited = command.FirstCharacter();
    m_bEcho = command.ExpectsEcho();
}

void CSunfireInterface::WaitEnded() {
    m_bEcho = 0;
    m_cAwaited = 0;
}

int CSunfireInterface::ProcessIncomingData(const std::uint8_t* bytes, int n) { return m_cutter.Take(bytes, n); }

void CSunfireInterface::DispatchMessage(char* message, int length) {
    Trace("receive Sunfire MSG: %s", message);
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        if (m_bEcho) {
            if (length > 1 && message[1] == m_cAwaited) {
                m_bEcho = 0;
                Trace(". >command echo, ignore");
            }
            return;
        }
    }
    for (int i = 0, n = NClients(); i < n; ++i) {
        CBridgeClient* client = Client(i);
        if (auto* receiver = dynamic_cast<CSunfire*>(client)) receiver->ParseReply(message, length);
        else if (auto* tuner = dynamic_cast<CSunfireTuner*>(client)) tuner->ParseTunerReply(message, length);
    }
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    Trace(". >CTS (%c)", m_cAwaited ? m_cAwaited : ' ');
    m_cAwaited = 0;
    m_queue.EndWait();
}
