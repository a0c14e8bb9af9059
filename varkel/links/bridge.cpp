/*
 * Queues codes from callers and writes them first in, first out when the comm pass calls
 * SendPushedCommands.
 */
#include "varkel/links/bridge.h"

CBridge::CBridge(int bridgeId, int interfaceType, CDeviceInterface* link)
    : m_nBridgeID(bridgeId), m_nInterfaceType(interfaceType), m_pLink(link) {}

void CBridge::PushCommand(CSerialCode* code) {
    if (!code) return;
    {
        std::lock_guard<std::mutex> lock(m_pushedLock);
        m_pushed.emplace_back(code);
    }
    CommWake().Signal();
}

void CBridge::SendPushedCommands() {
    for (;;) {
        std::unique_ptr<CSerialCode> code;
        {
            // Held only to take one code off the queue, so PushCommand does not wait for a Write
            // to finish.
            std::lock_guard<std::mutex> lock(m_pushedLock);
            if (m_pushed.empty()) return;
            code = std::move(m_pushed.front());
            m_pushed.pop_front();
        }
        const std::string& data = code->Data();
        if (!data.empty()) Write(data.data(), static_cast<int>(data.size()));
    }
}
