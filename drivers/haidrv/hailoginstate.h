#pragma once
#include <cstdint>
#include <string>

#include "varkel/runtime/qmtimer.h"

// The link's login state across attempts: a first refusal still lets a code be tried, a second
// locks the login out for an hour, and after that the code refused last is never tried again.
class CHAILoginState {
public:
    enum State { kNone = 0, kLoggedIn = 1, kRefusedOnce = 2, kLockedOut = 3 };
    static constexpr std::uint32_t kLockOutMs = 3'600'000;

    // Whether the code may be tried now; an ended lock-out returns to kNone for a changed code.
    bool MayTry(const std::string& code);
    // The result of a CHAILoginProc run with the code.
    void Record(int result, const std::string& code);
    void Reset() { m_state = kNone; }
    int State() const { return m_state; }

private:
    int m_state = kNone;
    CQMTimer m_lockOut;
    std::string m_refused;
};
