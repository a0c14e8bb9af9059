#include "varkel/house/numericinput.h"

double CNumericInput::Value() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_dValue;
}

int CNumericInput::Set(double value) {
    std::lock_guard<std::mutex> lock(m_lock);
    const bool changed = !m_bSet || value != m_dValue;
    m_bSet = true;
    m_dValue = value;
    return changed ? 1 : 0;
}
