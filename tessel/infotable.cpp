#include "tessel/infotable.h"

#include "common/qmassert.h"
#include "common/qmserver.h"
#include "platform/networkadapters.h"
#include "platform/registrykey.h"
#include "tessel/registrytext.h"

namespace {

CQMString YesNo(int yes) { return CQMString(yes ? "YES" : "NO"); }

// One row per IPv4 address of this machine other than loopback; "Unknown" when there is none.
void AddAdapterRows(InfoRows& rows) {
    std::vector<platform::NetworkAdapter> adapters;
    const std::size_t before = rows.size();
    if (platform::GetNetworkAdapters(adapters)) {
        for (const auto& adapter : adapters) {
            if (adapter.loopback) continue;
            for (const auto& address : adapter.addresses) {
                const std::uint32_t a = address.address;
                CQMString text;
                text.Format("%d.%d.%d.%d", a & 0xff, (a >> 8) & 0xff, (a >> 16) & 0xff, a >> 24);
                rows.emplace_back(CQMString("Local Adapter"), text);
            }
        }
    }
    if (rows.size() == before) rows.emplace_back(CQMString("Local Adapter"), CQMString("Unknown"));
}

}  // namespace

InfoRows BuildInfoTable(const InfoSources& sources) {
    InfoRows rows;
    rows.emplace_back(CQMString("MachineID"), sources.description);
    AddAdapterRows(rows);
    rows.emplace_back(CQMString("Local Version"), sources.localVersion);
    rows.emplace_back(CQMString("Gateway Version"), sources.gatewayVersion);
    rows.emplace_back(CQMString("Brevant running"), YesNo(sources.lastRunning));
    CQMServer* server = GetServer();
    rows.emplace_back(CQMString("Con Gateway"), YesNo(server && server->IsConnected()));
    rows.emplace_back(CQMString("TESSEL.EXE Version"), CQMString(kQMBuildText));
    rows.emplace_back(CQMString("Build Date"), CQMString(__DATE__));
    rows.emplace_back(CQMString("Build Time"), CQMString(__TIME__));
    rows.emplace_back(CQMString("Target CPU"), CQMString(sources.targetCpu));
    return rows;
}

CQMString DeviceDescription() {
    auto key = platform::RegistryKey::OpenForReading(u"Ident");
    std::u16string text;
    if (!key || !ReadRegistryText(*key, u"Desc", text)) return CQMString();
    return CQMString(text.c_str());
}
