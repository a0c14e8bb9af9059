#include "drivers/pooldrv/jandyqueues.h"

namespace {
constexpr std::size_t kTextBytes = CJandyCommand::kMaxBytes - 1;
}  // namespace

CJandyCommand::CJandyCommand(const std::string& text, std::uint32_t timeout) : line("#" + text.substr(0, kTextBytes)), timeoutMs(timeout) {
    if (line.size() < kMaxBytes) line += '\r';
}

std::string CJandyCommand::Text() const {
    const std::size_t end = line.back() == '\r' ? line.size() - 1 : line.size();
    return line.substr(1, end - 1);
}

void CJandyQueues::Control(const CJandyCommand& command) {
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    m_control.push_back(command);
}

void CJandyQueues::Query(const CJandyCommand& command) {
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    m_queries.push_back(command);
}

void CJandyQueues::SetPoint(int body, const CJandyCommand& command) {
    if (body != kPool && body != kSpa) return;
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    CSetPoint& point = m_setPoints[static_cast<std::size_t>(body)];
    point.command = command;
    point.age.Restart();
}

bool CJandyQueues::SetPointPending(int body) const {
    if (body != kPool && body != kSpa) return false;
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    return m_setPoints[static_cast<std::size_t>(body)].command.has_value();
}

void CJandyQueues::Clear() {
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    m_control.clear();
    m_queries.clear();
}

int CJandyQueues::NControl() const {
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    return static_cast<int>(m_control.size());
}

int CJandyQueues::NQueries() const {
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    return static_cast<int>(m_queries.size());
}

bool CJandyQueues::HasCommand() const {
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    return !m_control.empty() || !m_queries.empty() || Due(m_setPoints[kPool]) || Due(m_setPoints[kSpa]);
}

std::optional<CJandyCommand> CJandyQueues::Take() {
    CQMCriticalLock lock(m_lock, "jandyqueues", __LINE__);
    std::optional<CJandyCommand> next;
    if (!m_control.empty()) {
        next = m_control.front();
        m_control.pop_front();
        return next;
    }
    for (CSetPoint& point : m_setPoints)
        if (Due(point)) {
            next.swap(point.command);
            return next;
        }
    if (!m_queries.empty()) {
        next = m_queries.front();
        m_queries.pop_front();
    }
    return next;
}
