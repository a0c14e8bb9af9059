#pragma once
#include <deque>
#include <memory>
#include <mutex>

#include "drivers/elkdrv/elkm1command.h"

// A locked list of owned packets: the comm thread and the idle pass both reach it.
class CELKM1Queue {
public:
    void Add(std::unique_ptr<CELKM1Command> command) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.push_back(std::move(command));
    }
    // The head, or null when empty.
    std::unique_ptr<CELKM1Command> Take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_items.empty()) return nullptr;
        std::unique_ptr<CELKM1Command> head = std::move(m_items.front());
        m_items.pop_front();
        return head;
    }
    bool Empty() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.empty();
    }
    int Size() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_items.size());
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.clear();
    }

private:
    std::mutex m_mutex;
    std::deque<std::unique_ptr<CELKM1Command>> m_items;
};
