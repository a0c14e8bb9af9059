#pragma once
#include <memory>
#include <string>

#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace qmtest {

// A device simulator program run with "--pty": it serves a pseudo-terminal of its own, prints what
// it hears into a file of the root and takes remote-control lines ("pty <command>") from a pipe.
class PtySimulator {
public:
    // Returns once the simulator named its terminal; Pty() stays empty when it did not.
    PtySimulator(const TempRoot& root, const std::string& program);
    ~PtySimulator();
    PtySimulator(const PtySimulator&) = delete;
    PtySimulator& operator=(const PtySimulator&) = delete;

    const std::string& Pty() const { return m_pty; }
    // All it printed so far: "received pty <command>" for each command the driver sent.
    std::string Output() const;
    // A command as if from the device's own remote control.
    bool RemoteControl(const std::string& command);

private:
    const TempRoot& m_root;
    std::unique_ptr<ChildProcess> m_process;
    int m_remote = -1;
    std::string m_pty;
};

}  // namespace qmtest
