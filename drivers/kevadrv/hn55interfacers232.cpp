#include "drivers/kevadrv/hn55interfacers232.h"

#include "varkel/runtime/assertwrap.h"

CHN55InterfaceRS232::CHN55InterfaceRS232(CDeviceInterfaceDef* def) : CHN55Interface(def) {
    SetDefaultSerial(0, 115200, 0, 0, 8, 1);
}

void CHN55InterfaceRS232::Connected(int connected) {
    CHN55Interface::Connected(connected);
    if (!connected) return;
    Trace(">> HN55 RS232 Bridge Connected");
    AnnounceConnected();
}

// A buffer that would overflow keeps the newest bytes.
int CHN55InterfaceRS232::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (m_buffer.Size() + n >= kBufferSize) {
        AssertWrap("kevaHN55Tuner", 821);
        if (n >= kBufferSize) {
            bytes += n - kBufferSize;
            n = kBufferSize;
        }
        m_buffer.DropFront(m_buffer.Size() + n - kBufferSize);
    }
    m_buffer.Append(bytes, n);
    CutLines();
    return 1;
}
