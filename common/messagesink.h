#pragma once
#include <cstdint>

class CQMMSG;

// The base of everything that receives records from the controller. Requests sent with the
// sink's id as sender id are answered with that id, and the connection's pump delivers those
// answers here. Registering and unregistering is the derived class's task (AddSink/RemoveSink).
class CMessageSink {
public:
    static constexpr std::int16_t kNoID = -1;

    // Takes a fresh id from the connection when there is one; the id stays unset otherwise.
    CMessageSink();
    explicit CMessageSink(std::int16_t id);
    CMessageSink(const CMessageSink&) = delete;
    CMessageSink& operator=(const CMessageSink&) = delete;
    virtual ~CMessageSink() = default;

    virtual void OnMessage(CQMMSG* /*record*/) {}
    // 1 when the link came up, 0 when it went down.
    virtual void OnConnectionChanged(int /*state*/) {}

    std::int16_t ID() const { return m_nID; }
    void SetID(std::int16_t id) { m_nID = id; }
    std::int16_t NewID();
    // Swaps the ids, so each sink receives the other's replies from now on.
    void ExchangeID(CMessageSink* other);

    // A mark the library never sets; the connection can tell whether any registered sink has it.
    int Marked() const { return m_nMark; }

protected:
    std::int16_t m_nID = kNoID;
    int m_nMark = 0;
};
