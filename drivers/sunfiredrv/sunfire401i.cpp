#include "drivers/sunfiredrv/sunfire401i.h"

#include "drivers/sunfiredrv/sunfire401.h"
#include "drivers/sunfiredrv/sunfire401tuner.h"
#include "drivers/sunfiredrv/sunfiretypes.h"

namespace {
constexpr const char* kSource = "sunfire401i";
}  // namespace

CSunfire401Interface::CSunfire401Interface(CDeviceInterfaceDef* def)
    : CSunfirePort(def, 250, 30000), m_cutter([this](char* message, int length) {
          DispatchMessage(message, length);
          ReleaseWait(message, length);
      }) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

int CSunfire401Interface::CanAccept(int typeId) {
    return typeId == sunfire::kReceiver401Type || typeId == sunfire::kTuner401Type || typeId == sunfire::kSirius401Type
               ? 1
               : 0;
}

CSunfire401Command* CSunfire401Interface::FirstCommand() { return new CSunfire401Command("BCASTON"); }

int CSunfire401Interface::AwaitedReply(const CSunfire401Command& command) {
    return command.AwaitedByte() > CSunfire401Command::kAnyReply ? command.AwaitedByte() : Queue::kAnyReply;
}

int CSunfire401Interface::ProcessIncomingData(const std::uint8_t* bytes, int n) { return m_cutter.Take(bytes, n); }

void CSunfire401Interface::DispatchMessage(char* message, int length) {
    Trace("receive MSG: %s", message);
    for (int i = 0, n = NClients(); i < n; ++i) {
        CBridgeClient* client = Client(i);
        if (auto* receiver = dynamic_cast<CSunfire401*>(client)) receiver->ParseReply(message, length);
        else if (auto* tuner = dynamic_cast<CSunfire401Tuner*>(client)) tuner->ParseTunerReply(message, length);
    }
}

void CSunfire401Interface::ReleaseWait(const char* message, int length) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    const int zoneDigit = length > 1 ? static_cast<unsigned char>(message[1]) : 0;
    if (m_queue.Release(zoneDigit) && m_bAwaitsZone) Trace("> CTS");
}
