#pragma once
#include "common/qmstring.h"

// One choice of a list the configuration offers for the house's automation (a routing input or
// output): its name and the value the component receives back.
class CEventMapOption {
public:
    CEventMapOption(const CQMString& name, int value) : m_name(name), m_nValue(value) {}
    virtual ~CEventMapOption() = default;

    CQMString Name() const { return m_name; }
    int Value() const { return m_nValue; }

private:
    CQMString m_name;
    int m_nValue;
};
