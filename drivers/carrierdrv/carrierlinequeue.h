#pragma once
#include <deque>
#include <mutex>
#include <optional>
#include <string>

// A line waiting to go to the access module: its text with CR LF, its key (the network id of the
// zone it concerns, a system number, or 0) and whether it waits for an acknowledge.
struct CCarrierLine {
    std::string text;
    int key = 0;
    int waitAck = 0;
};

// One of the interface's queues of lines. The thermostats queue from the controller's command
// threads while the comm thread takes from the head, so every call takes the queue's lock.
class CCarrierLineQueue {
public:
    int Count() const {
        std::lock_guard<std::mutex> lock(m_lock);
        return static_cast<int>(m_lines.size());
    }
    void Add(CCarrierLine line) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lines.push_back(std::move(line));
    }
    std::optional<CCarrierLine> TakeHead() {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_lines.empty()) return std::nullopt;
        CCarrierLine head = std::move(m_lines.front());
        m_lines.pop_front();
        return head;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lines.clear();
    }
    template <typename Predicate>
    void RemoveIf(Predicate drop) {
        std::lock_guard<std::mutex> lock(m_lock);
        std::erase_if(m_lines, drop);
    }

private:
    mutable std::mutex m_lock;
    std::deque<CCarrierLine> m_lines;
};
