#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// One line for the adapter: "#", the command cut to 24 characters, and "\r" while that leaves
// room in its 25 bytes; with how long its reply may take.
struct CJandyCommand {
    static constexpr std::uint32_t kReplyMs = 900;
    static constexpr std::size_t kMaxBytes = 25;

    explicit CJandyCommand(const std::string& text, std::uint32_t timeoutMs = kReplyMs);
    // The command as sent, without its "#" and "\r".
    std::string Text() const;

    std::string line;
    std::uint32_t timeoutMs;
};

// The commands waiting for the line: control commands before the set points (each body's newest,
// once it is a second old) before the status queries. Any thread queues; the comm thread takes.
class CJandyQueues {
public:
    static constexpr std::uint32_t kSetPointMs = 1000;
    enum EBody { kPool = 0, kSpa = 1 };

    void Control(const CJandyCommand& command);
    void Query(const CJandyCommand& command);
    // Replaces the body's pending set point and starts its second again.
    void SetPoint(int body, const CJandyCommand& command);
    bool SetPointPending(int body) const;
    void Clear();
    int NControl() const;
    int NQueries() const;

    bool HasCommand() const;
    // The next command in the order above; none when nothing is due.
    std::optional<CJandyCommand> Take();

private:
    struct CSetPoint {
        std::optional<CJandyCommand> command;
        CQMTimer age;
    };
    bool Due(const CSetPoint& point) const { return point.command && point.age.Elapsed() > kSetPointMs; }

    mutable CQMCritical m_lock;
    std::deque<CJandyCommand> m_control;
    std::deque<CJandyCommand> m_queries;
    std::array<CSetPoint, 2> m_setPoints;
};
