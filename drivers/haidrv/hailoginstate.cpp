#include "drivers/haidrv/hailoginstate.h"

#include "drivers/haidrv/haiproc.h"

bool CHAILoginState::MayTry(const std::string& code) {
    if (m_state != kLockedOut) return true;
    if (m_lockOut.Elapsed() < kLockOutMs || code == m_refused) return false;
    m_state = kNone;
    return true;
}

void CHAILoginState::Record(int result, const std::string& code) {
    if (result == CHAILoginProc::kAccepted) {
        m_state = kLoggedIn;
    } else if (result == CHAILoginProc::kRefused) {
        m_refused = code;
        if (m_state == kRefusedOnce) {
            m_state = kLockedOut;
            m_lockOut.Restart();
        } else {
            m_state = kRefusedOnce;
        }
    }
}
