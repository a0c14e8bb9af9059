#include "varkel/house/numericinput.h"

CQMString CNumericInput::Name() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_name;
}

void CNumericInput::SetName(const CQMString& name) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_name = name;
}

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
