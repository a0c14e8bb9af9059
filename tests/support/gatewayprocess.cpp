/*
 * Lays out a root folder with plug-in links and a registry file, runs the gateway as a child
 * process, and judges its progress by counting lines in the trace log. The constructor prepares
 * the root once, after which Start and Stop can alternate on the same port. The root is held by
 * reference and must outlive this object.
 */
#include "tests/support/gatewayprocess.h"

#include <signal.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/loopback.h"
#include "tests/support/waituntil.h"

namespace qmtest {

namespace {
constexpr const char* kListening = "client server: listening";
}

GatewayProcess::GatewayProcess(const TempRoot& root, const std::string& program,
                               const std::vector<std::pair<std::string, std::string>>& plugins, const std::string& registry)
    : m_root(root), m_program(program), m_port(FreeLoopbackPort()) {
    std::filesystem::create_directories(root.Path() / "drivers");
    for (const auto& [file, name] : plugins) {
        // A name may lie in a folder of the drivers folder ("codecs/...").
        std::filesystem::create_directories((root.Path() / "drivers" / name).parent_path());
        // Throws when the link already exists, so two plug-ins cannot share a name.
        std::filesystem::create_symlink(file, root.Path() / "drivers" / name);
    }
    // The caller's registry text is put directly in front of this key, so it has to end with a
    // line break.
    const std::string server = "SOFTWARE\\Quillmont\\gateway\\ClientServer\t";
    root.WriteFile("registry.txt", registry + server + "BasePort\tREG_DWORD\t" + std::to_string(m_port) + "\n" + server +
                                       "PingPort\tREG_DWORD\t" + std::to_string(FreeLoopbackPort()) + "\n" + server +
                                       "Address\tREG_SZ\t127.0.0.1\n");
}

GatewayProcess::~GatewayProcess() { Stop(); }

bool GatewayProcess::Start() {
    // A restart keeps the old trace, so the wait is for one more line than before: with 2 already
    // there, for a third.
    const int before = TraceCount(kListening);
    // Only the gateway looks for plug-ins: the setting is in the environment while it starts.
    ::setenv("QM_DRIVERS", (m_root.Path() / "drivers").c_str(), 1);
    m_process = std::make_unique<ChildProcess>(m_program, std::vector<std::string>{});
    ::unsetenv("QM_DRIVERS");
    return WaitUntil([&] { return TraceCount(kListening) > before; });
}

int GatewayProcess::Stop() {
    // This lets the destructor follow an explicit Stop.
    if (!m_process) return 0;
    ::kill(m_process->Pid(), SIGTERM);
    const int code = m_process->Wait();
    m_process.reset();
    return code;
}

std::string GatewayProcess::Trace() const { return m_root.ReadFile("trace.log"); }

int GatewayProcess::TraceCount(const std::string& text) const {
    const std::string log = Trace();
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

}  // namespace qmtest
