#include "tests/support/gatewayprocess.h"

#include <signal.h>

#include "tests/support/loopback.h"
#include "tests/support/waituntil.h"

namespace qmtest {

namespace {
constexpr const char* kListening = "client server: listening";
}  // namespace

GatewayProcess::GatewayProcess(const TempRoot& root, std::string program)
    : m_root(root), m_strProgram(std::move(program)), m_nPort(FreeLoopbackPort(true)) {
    const std::string server = "SOFTWARE\\Quillmont\\gateway\\ClientServer\t";
    root.WriteFile("registry.txt", server + "BasePort\tREG_DWORD\t" + std::to_string(m_nPort) + "\n" + server + "PingPort\tREG_DWORD\t" +
                                       std::to_string(FreeLoopbackPort(false)) + "\n" + server + "Address\tREG_SZ\t127.0.0.1\n");
}

GatewayProcess::~GatewayProcess() { Stop(); }

bool GatewayProcess::Start() {
    const int started = TraceCount(kListening);
    m_process = std::make_unique<ChildProcess>(m_strProgram, std::vector<std::string>{});
    return WaitUntil([&] { return TraceCount(kListening) > started; }, 20000);
}

int GatewayProcess::Stop() {
    if (!m_process) return -1;
    ::kill(m_process->Pid(), SIGTERM);
    const int code = m_process->Wait();
    m_process.reset();
    return code;
}

int GatewayProcess::TraceCount(const std::string& text) const {
    const std::string log = m_root.ReadFile("trace.log");
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

}  // namespace qmtest
