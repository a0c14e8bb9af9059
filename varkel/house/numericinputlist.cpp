#include "varkel/house/numericinputlist.h"

#include "varkel/house/idserver.h"

CNumericInput* CNumericInputList::ByUserData(int userData) const {
    std::lock_guard<std::mutex> lock(m_lock);
    for (const auto& input : m_inputs)
        if (input->UserData() == userData) return input.get();
    return nullptr;
}

CNumericInput* CNumericInputList::AddNew(const CQMString& name) {
    auto input = std::make_unique<CNumericInput>(name);
    input->SetID(CIDServer::NewID());
    std::lock_guard<std::mutex> lock(m_lock);
    m_inputs.push_back(std::move(input));
    return m_inputs.back().get();
}

int CNumericInputList::Count() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<int>(m_inputs.size());
}
