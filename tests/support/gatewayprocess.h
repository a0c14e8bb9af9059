#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/socket.h"
#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace qmtest {

// Our gateway program on the house the test writes into its root: the plug-ins it names linked
// into a drivers folder of the root, its client server on loopback ports that were free, its
// trace read back. Started and stopped as often as the test likes (a restart keeps the root).
class GatewayProcess {
public:
    // Each plug-in (or codec module) as its built file and the name it takes in the drivers folder
    // (a codec module's "codecs/<name>.so"); extra registry
    // lines go into the registry beside the client server's settings.
    GatewayProcess(const TempRoot& root, const std::string& program, const std::vector<std::pair<std::string, std::string>>& plugins,
                   const std::string& registry = "");
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    // Starts the program and waits until its client server listens; false when it never did.
    bool Start();
    // Ends it as its controller would; its exit code (0 also when it did not run).
    int Stop();
    bool Running() const { return m_process != nullptr; }
    int Pid() const { return m_process ? m_process->Pid() : -1; }

    std::uint16_t Port() const { return m_port; }
    platform::SocketAddress Address() const { return platform::MakeSocketAddress(127, 0, 0, 1, m_port); }

    std::string Trace() const;
    bool Traced(const std::string& text) const { return TraceCount(text) > 0; }
    int TraceCount(const std::string& text) const;

private:
    const TempRoot& m_root;
    std::string m_program;
    std::uint16_t m_port = 0;
    std::unique_ptr<ChildProcess> m_process;
};

}  // namespace qmtest
