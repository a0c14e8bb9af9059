/*
 * Cuts commands out of a serial byte stream, dropping noise, broken starts and over-long text.
 * Next repeats until Accept takes a command or the buffer holds no finished one, and an unfinished
 * rest waits there for the next Append.
 */
#include "drivers/integradrv/sim/iscplinereader.h"

namespace qmtest {

void IscpLineReader::SkipToStart() {
    std::size_t start = m_buffer.find('!');
    std::size_t skipped = start == std::string::npos ? m_buffer.size() : start;
    if (m_buffer.substr(0, skipped).find_first_not_of(std::string("\r\n") + kIscpEof) !=
        std::string::npos)
        CountDropped();
    m_buffer.erase(0, skipped);
}

std::optional<std::string> IscpLineReader::Next() {
    for (;;) {
        SkipToStart();
        if (m_buffer.empty()) return std::nullopt;
        // The search starts at 1 because the buffer begins with this command's own "!". From
        // "!1PW!1PWR01" and CR, "!1PW" is dropped and "!1PWR01" returned.
        std::size_t end = m_buffer.find_first_of(std::string("!\r\n") + kIscpEof, 1);
        if (end == std::string::npos) {
            if (m_buffer.size() > kMaxCommand) {
                CountDropped();
                m_buffer.clear();
            }
            return std::nullopt;
        }
        std::string text = m_buffer.substr(0, end);
        if (m_buffer[end] == '!') {  // unfinished: the new "!" starts over
            CountDropped();
            m_buffer.erase(0, end);
            continue;
        }
        m_buffer.erase(0, end + 1);
        if (text.size() > kMaxCommand) {
            CountDropped();
            continue;
        }
        if (auto command = Accept(text)) return command;
    }
}

}  // namespace qmtest
