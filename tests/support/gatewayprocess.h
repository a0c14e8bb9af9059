#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace qmtest {

// The gateway program on a test's root: its client server on free loopback ports (written to the
// root's registry), started and stopped as the test asks, and its trace log read back.
class GatewayProcess {
public:
    GatewayProcess(const TempRoot& root, std::string program);
    ~GatewayProcess();  // stops a gateway that still runs
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    // Starts the gateway on the root's house file; true once its client server listens.
    bool Start();
    // Ends it as its watchdog would; its exit code (-1 when it did not run).
    int Stop();
    std::uint16_t Port() const { return m_nPort; }
    // How often the trace log holds the text.
    int TraceCount(const std::string& text) const;

private:
    const TempRoot& m_root;
    std::string m_strProgram;
    std::uint16_t m_nPort;
    std::unique_ptr<ChildProcess> m_process;
};

}  // namespace qmtest
