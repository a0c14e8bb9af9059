/*
 * Sets up a whole house in this process and steps it by hand. Both constructors go through Build,
 * which opens the pseudo-terminal, loads the plug-in and builds the house from text made here,
 * then run a first round of passes. Feed pushes an input into the link piece by piece and runs one
 * more round after the last piece. A setup that fails aborts the program.
 */
#include "fuzz/fuzzcore.h"

#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzzinput.h"
#include "fuzz/fuzzroot.h"
#include "fuzz/keptstate.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/house/house.h"
#include "varkel/system/system.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz core: %s\n", what.c_str());
    std::abort();
}

}  // namespace

// Every target on a core keeps it from one input to the next, as a controller keeps its own, so the
// flag is given here once for all of them (see keptstate.h).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

FuzzCore::FuzzCore(const char* plugin, int interfaceId, const std::string& components) {
    Build(plugin, R"({ "name": "Link", "interface": )" + std::to_string(interfaceId) + R"(, "serial": { "port": "COM1" } })",
          components);
    m_pLink = m_pSystem->LinkByName("Link");
    if (!m_pLink) Fail("no link");
    Passes();
}

// m_pLink stays null here, so Link and Feed must not be used on such a core.
FuzzCore::FuzzCore(const char* plugin, const std::string& components) {
    Build(plugin, "", components);
    Passes();
}

void FuzzCore::Build(const char* plugin, const std::string& links, const std::string& components) {
    // Called for its side effect: QM_ROOT is set before the system is made.
    FuzzRoot();
    if (!m_line.Open()) Fail("no pseudo-terminal");
    const std::string text = R"({ "ports": { "COM1": ")" + m_line.DevicePath() + R"(" },
  "links": [ )" + links + R"( ],
  "components": [ )" + components + " ] }";
    CHouse house;
    std::string error;
    m_pSystem = std::make_unique<CSystem>();
    if (!m_pSystem->LoadPlugIn(plugin)) Fail(std::string("plug-in refused: ") + plugin);
    if (!ParseHouse(text, &house, &error) || !m_pSystem->BuildHouse(house)) Fail("house refused: " + error);
    m_pSystem->StartStepping();
}

// Stopped while m_line still exists, since members go only after this body.
FuzzCore::~FuzzCore() { m_pSystem->Stop(); }

void FuzzCore::Feed(const std::uint8_t* data, std::size_t size) {
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        m_pLink->ProcessIncomingData(piece, static_cast<int>(n));
    });
    Passes();
}

void FuzzCore::Passes() {
    m_pSystem->IdlePass();
    m_pSystem->CommPass();
    char sent[4096];
    // Reads until nothing is waiting, so output cannot pile up in the terminal from one input to
    // the next.
    while (m_line.ReadAvailable(sent, sizeof sent) > 0) {
    }
}
