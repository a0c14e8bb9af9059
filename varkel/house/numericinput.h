#pragma once
#include <atomic>
#include <mutex>

#include "common/qmstring.h"
#include "varkel/house/idobject.h"

// A sensor reading of the house that a link reports (an outside temperature, a humidity), known
// by its id; the driver tells its inputs apart by their user data.
class CNumericInput : public CIDObject {
public:
    explicit CNumericInput(const CQMString& name) : m_name(name) {}

    CQMString Name() const;
    void SetName(const CQMString& name);
    int UserData() const { return m_nUserData; }
    void SetUserData(int data) { m_nUserData = data; }
    double Value() const;
    // Stores a reading; nonzero when it differs from the one held (the first always does).
    int Set(double value);

private:
    std::atomic<int> m_nUserData{0};
    mutable std::mutex m_lock;
    CQMString m_name;
    bool m_bSet = false;
    double m_dValue = 0;
};
