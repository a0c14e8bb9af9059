#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "varkel/house/numericinput.h"

// The sensor inputs a link or a component owns, told apart by their user data; made on a comm
// thread while others look them up.
class CNumericInputList {
public:
    // The one with that user data, or null.
    CNumericInput* ByUserData(int userData) const;
    // A new one of that name with an id of its own, at the end of the list.
    CNumericInput* AddNew(const CQMString& name);
    int Count() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<CNumericInput>> m_inputs;
};
