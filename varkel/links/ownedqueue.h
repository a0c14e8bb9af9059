#pragma once
#include <deque>
#include <memory>
#include <mutex>

// A locked list of owned records: a port's comm thread and the idle pass both reach it.
template <typename T>
class COwnedQueue {
public:
    void Add(std::unique_ptr<T> item) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_items.push_back(std::move(item));
    }
    // The head, or null when empty.
    std::unique_ptr<T> Take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_items.empty()) return nullptr;
        std::unique_ptr<T> head = std::move(m_items.front());
        m_items.pop_front();
        return head;
    }
    // Deletes every record that matches.
    template <typename Match>
    void RemoveIf(Match match) {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_items, [&](const std::unique_ptr<T>& item) { return match(*item); });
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
    std::deque<std::unique_ptr<T>> m_items;
};
