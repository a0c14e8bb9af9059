#pragma once
#include <cstdint>
#include <string>

#include "common/qmoblist.h"
#include "varkel/runtime/qmcritical.h"

// A command for an ISCP unit on a line of its own (the disc player "!2", the 3.7 tuner "!6"): "!",
// the unit character, the word and CR, cut to the unit's limit (the CR goes first when there is no
// room), with the reply time-out and the gap that follow it.
struct CIntegraUnitCommand {
    CIntegraUnitCommand(char unit, const std::string& word, std::size_t limit, int replyTimeout);

    std::string text;
    int nReplyTimeout;
    int nGap = 0;
};

// The unit's own queue of commands, guarded by its own lock: the core's threads add, the comm
// thread takes. It owns what it holds.
class CIntegraUnitQueue {
public:
    CIntegraUnitQueue(char unit, std::size_t limit, int replyTimeout)
        : m_unit(unit), m_limit(limit), m_nReplyTimeout(replyTimeout) {}
    ~CIntegraUnitQueue();
    CIntegraUnitQueue(const CIntegraUnitQueue&) = delete;
    CIntegraUnitQueue& operator=(const CIntegraUnitQueue&) = delete;

    void Send(const std::string& word);
    // The first command, now the caller's, or null.
    CIntegraUnitCommand* Take();
    int IsEmpty();
    // The lock of the queue, which the unit also holds over its send state.
    CQMCritical& Lock() { return m_lock; }

private:
    char m_unit;
    std::size_t m_limit;
    int m_nReplyTimeout;
    CQMCritical m_lock;
    CQMObList m_commands;
};
