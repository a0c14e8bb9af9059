/*
 * Builds the three-byte messages that go out and cuts incoming bytes back into messages. Append
 * lines the held bytes up on a 0x40, and Next then takes whole messages off the front, so it is
 * called until it returns none.
 */
#include "drivers/irrigationdrv/rain8netframe.h"

Rain8netFrame Rain8netFrame::Command(int unit, int command) {
    return {{kStart, static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(command)}};
}

Rain8netFrame Rain8netFrame::Reset(int unit) {
    return {{kReset, static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(~unit)}};
}

bool CRain8netFrameCutter::Append(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return true;
    const bool fits = n <= m_buffer.Room();
    if (!fits) m_buffer.Clear();
    m_buffer.Append(bytes, n);
    int start = 0;
    while (start < m_buffer.Size() && m_buffer[start] != Rain8netFrame::kStart) ++start;
    m_buffer.DropFront(start);
    return fits;
}

std::optional<Rain8netFrame> CRain8netFrameCutter::Next(bool* bad) {
    if (bad) *bad = false;
    if (m_buffer.Size() < Rain8netFrame::kSize) return std::nullopt;
    // Append only aligns the front: of 40 01 31 07 40 02 the first message is returned, then 07 40
    // 02 is reported as bad.
    if (m_buffer[0] != Rain8netFrame::kStart) {
        if (bad) *bad = true;
        return std::nullopt;
    }
    const Rain8netFrame frame{{m_buffer[0], m_buffer[1], m_buffer[2]}};
    m_buffer.DropFront(Rain8netFrame::kSize);
    return frame;
}
