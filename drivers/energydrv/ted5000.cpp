#include "drivers/energydrv/ted5000.h"

#include <string>

#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/xmldocument.h"

namespace {

struct Poll {
    std::uint32_t everyMs;
    const char* path;
};
constexpr Poll kPolls[] = {{1000, "/history/secondhistory.xml?COUNT=2"},
                           {60000, "/history/minutehistory.xml?COUNT=2"},
                           {3600000, "/history/hourlyhistory.xml?COUNT=2"}};

constexpr const char* kHandled[] = {"LiveData", "History", "LoadProfileConfig", "UtilitySettings"};

}  // namespace

CTED5000::CTED5000(CSystemComponentDef* def) : CEnergyMonitors(def) {
    SetDefaultNetworkPort(kHttpPort);
    LoadResponseTags();
}

void CTED5000::LoadResponseTags() {
    for (const char* tag : {"<LiveData>", "<History>", "<LoadProfileConfig>", "<UtilitySettings>", "<SystemSettings>"})
        m_responseTags.emplace_back(tag);
}

CQMString CTED5000::Request(const char* path) const {
    std::string host = Host();
    if (Port() != kHttpPort) host += ":" + std::to_string(Port());
    const std::string text = std::string("GET ") + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    return CQMString(text.c_str());
}

void CTED5000::OnComponentIdle() {
    {
        CQMCriticalLock lock(*this, __FILE__, __LINE__);  // the poll timers, which HasCommand reads
        for (std::size_t i = 0; i < m_pollTimers.size(); ++i) {
            if (m_pollTimers[i].Elapsed() < kPolls[i].everyMs || !CommandStackEmpty()) continue;
            QueueCommand(std::make_unique<CEnergyMonitorCommand>(Request(kPolls[i].path), RequestKind(), 0, 0));
            m_pollTimers[i].Restart();
        }
    }
    CEnergyMonitors::OnComponentIdle();
}

void CTED5000::ProcessResponse(const CQMString& element) {
    XMLDocument document(element);
    XMLElement* root = document.XMLRoot();
    if (!root) {
        Trace("XML error: %s", document.Error().c_str());
        return;
    }
    const std::string name = NarrowText(root->Name());
    for (const char* handled : kHandled) {
        if (name != handled) continue;
        Trace("RECEIVED: %s", name.c_str());
        return;
    }
    Trace("RECEIVED, not handled: %s", name.c_str());
}
