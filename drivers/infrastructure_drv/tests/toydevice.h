#pragma once
#include <map>
#include <string>

#include "tests/support/devicewire.h"

// The devices of the toy bus as one line sees them: each takes a command line and answers with a
// reply that starts with '>' and ends with CR. "GET a" answers ">VAL a,v"; "SET a,v" stores v
// and answers ">OK a"; "SCAN" answers ">SCAN OK", or ">SCAN ERR" while the scan is made to fail.
// A device that was never set reads 10 times its address.
class ToyDevice : public qmtest::LineDevice {
public:
    bool scanFails = false;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::map<int, int> m_values;
};
