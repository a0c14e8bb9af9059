#include "drivers/kevadrv/hn55interface.h"

#include <cstring>

#include "drivers/kevadrv/kevaHN55Tuner.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "kevaHN55Tuner";
constexpr std::size_t kCommandCapacity = 32;
// A line is cut only once this much has arrived, and cutting goes on while more remains.
constexpr int kMinLine = 6;
constexpr int kMoreLines = 7;

}  // namespace

CHN55Interface::CHN55Interface(CDeviceInterfaceDef* def) : CDeviceNetwork(def, 2025, 60000) {}

int CHN55Interface::CanAccept(int typeId) { return CKevaHN55Tuner::IsType(typeId) ? 1 : 0; }

void CHN55Interface::AddCommand(const std::string& text, std::uint32_t timeoutMs, int dump) {
    auto* command = new CKevaMessage("&HN," + text + "\r", kCommandCapacity, timeoutMs);
    command->m_bFlag = dump;
    m_queue.Add(command);
}

int CHN55Interface::AwaitingReply() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_bAwaitingReply;
}

int CHN55Interface::InPresetDump() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return m_bDump;
}

int CHN55Interface::HasCommand() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (m_commandTimer.Elapsed() < m_nGapMs) return 0;
    if (m_bAwaitingReply) {
        if (m_commandTimer.Elapsed() < m_nTimeoutMs) return 0;
        if (m_nTimeoutMs) Trace("Command timed out");
        m_bAwaitingReply = 0;
        // A dump that never ended: the tables stay as they were, feedback goes back on.
        if (m_bDump) {
            m_bDump = 0;
            AddCommand("CH,UFB,ON");
        }
    }
    return m_queue.IsEmpty() ? 0 : 1;
}

int CHN55Interface::SendCommand() {
    std::unique_ptr<CKevaMessage> command = m_queue.TakeHead();
    if (!command || !PortOpen()) return 1;
    {
        CQMCriticalLock lock(*this, kSource, __LINE__);
        Trace("send: %s", command->Text().c_str());
        m_nTimeoutMs = command->m_nTimeoutMs;
        m_nGapMs = command->m_nGapMs;
        m_bDump = command->m_bFlag;
        m_commandTimer.Restart();
        m_bAwaitingReply = 1;
    }
    return Write(command->Bytes(), command->Length());
}

void CHN55Interface::AnnounceConnected() {
    AddCommand("CH,UFB,ON");
    AddCommand("CH,POWER,?");
    ForEachTuner([](CKevaHN55Tuner& tuner) { tuner.ConnectStep(); });
}

void CHN55Interface::CutLines() {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    for (;;) {
        if (!m_bDump) {
            const void* star = std::memchr(m_buffer.Data(), '*', static_cast<std::size_t>(m_buffer.Size()));
            m_buffer.DropFront(star ? static_cast<int>(static_cast<const std::uint8_t*>(star) - m_buffer.Data())
                                    : m_buffer.Size() - 1);
        }
        if (m_buffer.Size() < kMinLine) return;
        const void* cr = std::memchr(m_buffer.Data(), '\r', static_cast<std::size_t>(m_buffer.Size()));
        if (!cr) {
            if (m_buffer.Size() >= kMaxLine) {
                AssertWrap(kSource, 367);
                m_buffer.Clear();
            }
            return;
        }
        const int end = static_cast<int>(static_cast<const std::uint8_t*>(cr) - m_buffer.Data());
        const std::string line = m_buffer.Text(0, end);
        m_buffer.DropFront(end + 1);
        ProcessLine(line);
        if (m_buffer.Size() <= kMoreLines) return;
    }
}

void CHN55Interface::ProcessLine(const std::string& line) {
    if (m_bDump) {
        ProcessDumpLine(line);
        return;
    }
    m_bAwaitingReply = 0;
    Trace("recv: %s", line.c_str());
    ForEachTuner([&](CKevaHN55Tuner& tuner) { tuner.ProcessStatusLine(line); });
}

void CHN55Interface::ForEachTuner(const std::function<void(CKevaHN55Tuner&)>& f) {
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* tuner = dynamic_cast<CKevaHN55Tuner*>(Client(i))) f(*tuner);
}

int CHN55Interface::ReadClientData(CQMFile* file, int version) {
    if (!CDeviceNetwork::ReadClientData(file, version)) return 0;
    CQMCriticalLock lock(*this, kSource, __LINE__);
    if (!m_amfm.Read(file)) return 0;
    return version < 283 || m_sirius.Read(file) ? 1 : 0;
}

int CHN55Interface::WriteClientData(CQMFile* file, int version) {
    CQMCriticalLock lock(*this, kSource, __LINE__);
    return CDeviceNetwork::WriteClientData(file, version) && m_amfm.Write(file) && m_sirius.Write(file) ? 1 : 0;
}
