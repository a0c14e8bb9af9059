#include "drivers/xperinetdrv/xperinetmessage.h"

int CXperinetMessage::Number(std::size_t at) const {
    if (m_text.size() < at + 2) return -1;
    int value = 0;
    for (std::size_t i = at; i < at + 2 && m_text[i] >= '0' && m_text[i] <= '9'; ++i) value = value * 10 + (m_text[i] - '0');
    return value;
}

void CXperinetFrames::Split(const Sink& sink) {
    for (;;) {
        int star = 0;
        while (star < m_buffer.Size() && m_buffer[star] != '*') ++star;
        if (star == m_buffer.Size()) {
            m_buffer.Clear();
            return;
        }
        m_buffer.DropFront(star);
        int end = 1;
        while (end + 1 < m_buffer.Size() && !(m_buffer[end] == '\r' && m_buffer[end + 1] == '\n')) ++end;
        if (end + 1 >= m_buffer.Size()) return;
        const CXperinetMessage message(m_buffer.Text(0, end));
        m_buffer.DropFront(end + 2);
        sink(message);
        // A rest of three bytes or fewer cannot be a message yet: it waits for more.
        if (m_buffer.Size() <= 3) return;
    }
}
