#include "drivers/imergedrv/imergeframer.h"

#include "platform/tcpsocket.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceproducer.h"

std::size_t CImergeStreamFramer::Room(std::size_t waiting) {
    if (m_buffer.size() + waiting > m_limits.size) {
        m_trace.Trace("Error: Buffer Overrun");
        if (m_limits.overrunLine) AssertWrap(m_limits.source, m_limits.overrunLine);
        m_buffer.clear();
    }
    return m_limits.size - m_buffer.size();
}

void CImergeStreamFramer::Take(const char* bytes, std::size_t n) {
    m_buffer.append(bytes, n < Room(0) ? n : Room(0));
    Split();
    if (m_buffer.size() > m_limits.maxLeftover) {
        AssertWrap(m_limits.source, m_limits.leftoverLine);
        m_buffer.clear();
    }
}

int CImergeStreamFramer::Receive(int socket, std::size_t waiting, CBridge* comm, const Sink& seen) {
    m_received.resize(Room(waiting));
    const int got = platform::SocketRecv(socket, m_received.data(), static_cast<int>(m_received.size()));
    if (got <= 0) return got;
    if (comm) {
        comm->AddNReceives(1);
        comm->AddNBytesReceived(got);
    }
    if (seen) seen(m_received.data(), got);
    Take(m_received.data(), static_cast<std::size_t>(got));
    return got;
}

void CImergeStreamFramer::Split() {
    for (;;) {
        const std::size_t start = m_buffer.find('#');
        if (start == std::string::npos) {
            m_buffer.clear();
            return;
        }
        m_buffer.erase(0, start);
        const std::size_t end = m_buffer.size() > m_limits.firstEnd ? m_buffer.find("\r\n", m_limits.firstEnd) : std::string::npos;
        if (end == std::string::npos) return;
        m_sink(m_buffer.data(), static_cast<int>(end + 1));
        m_buffer.erase(0, end + 2);
        if (m_buffer.size() <= 3) return;
    }
}

bool CImergeLineReader::Add(char byte, std::string& line) {
    if (m_bDiscarding) {
        m_bDiscarding = byte != '\n';
        return false;
    }
    if (m_line.size() >= kSize - 1) {
        m_trace.Trace("Error: Response Buffer Overrun");
        AssertWrap("imerge2interface", 2560);
        m_line.clear();
        m_bDiscarding = byte != '\n';
        return false;
    }
    m_line += byte;
    if (m_line.size() < 2 || m_line.compare(m_line.size() - 2, 2, "\r\n") != 0) return false;
    m_line.resize(m_line.size() - 2);
    line.swap(m_line);
    m_line.clear();
    return true;
}
