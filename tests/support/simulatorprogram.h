#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace qmtest {

// A device simulator program of drivers/<plugin>/sim/ as the demo runs it: started with --pty and
// its arguments, its remote control on a named pipe and its output in a file of the root; the
// pseudo-terminal it prints is the device's line. A device that opens a line of another kind (a
// TCP server, whose port it prints, or a UDP socket) is started with its arguments alone
// (lineOption empty).
class SimulatorProgram {
public:
    SimulatorProgram(const TempRoot& root, const std::string& name, const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& lineOption = "--pty");
    ~SimulatorProgram();
    SimulatorProgram(const SimulatorProgram&) = delete;
    SimulatorProgram& operator=(const SimulatorProgram&) = delete;

    // Empty when the program did not come up.
    const std::string& Pty() const { return m_pty; }
    // 0 when the program did not come up.
    int TcpPort() const { return m_nTcpPort; }
    std::string Output() const;
    // Whether it printed "received LINE".
    bool Received(const std::string& line) const;
    bool Remote(const std::string& line);

private:
    const TempRoot& m_root;
    std::string m_name;
    std::unique_ptr<ChildProcess> m_process;
    int m_remote = -1;
    std::string m_pty;
    int m_nTcpPort = 0;
};

}  // namespace qmtest
