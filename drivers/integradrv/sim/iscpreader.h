#pragma once
#include <optional>
#include <string>

namespace qmtest {

inline constexpr char kIscpEof = 0x1A;

// What an ISCP device puts after each message it sends: the EOF byte, alone or followed by CR or
// CR LF (devices differ; the controller must take all three).
enum class IscpEndMark { kEof, kEofCr, kEofCrLf };
std::string IscpEndBytes(IscpEndMark mark);

// The device's side of a transport: cuts the controller's commands ("!1PWR01") out of the bytes
// that arrive, in order. Whatever is not a well-formed command is dropped and counted.
class IscpReader {
public:
    virtual ~IscpReader() = default;
    void Append(const std::string& bytes) { m_buffer += bytes; }
    // The next whole command, without its framing; none until one is complete.
    virtual std::optional<std::string> Next() = 0;
    // How many malformed pieces (noise, broken or over-long frames) were dropped so far.
    int Dropped() const { return m_nDropped; }
    std::size_t Buffered() const { return m_buffer.size(); }

protected:
    // A command text is "!", a unit character and at least one more character, with any CR, LF
    // and EOF at its end taken off; anything else counts as dropped.
    std::optional<std::string> Accept(std::string text);
    void CountDropped() { ++m_nDropped; }

    std::string m_buffer;

private:
    int m_nDropped = 0;
};

}  // namespace qmtest
