// The v.6 zones 1 and 2 of the house on the F.Series link to the simulated server, whose zones
// answer their commands with their state.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/audiorequest6.h"
#include "drivers/requestdrv/requestdbproc.h"
#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/dbquerydata.h"

namespace qmtest {

class Request6Fixture : public RequestFixture {
protected:
    Request6Fixture() {
        components = R"([ { "name": "Zone 1", "type": 5022, "link": "ReQuest", "address": 1 },
                          { "name": "Zone 2", "type": 5022, "link": "ReQuest", "address": 2 } ])";
    }
    void SetUp() override {
        RequestFixture::SetUp();
        library.zones.reportAfterCommand = true;
        FillLibrary();
    }
    // Loaded, connected, the server found and the zones' greetings and first play-queue reads
    // done.
    bool Start() {
        if (!Load()) return false;
        zone1 = Component<CAudioRequest6>("Zone 1");
        zone2 = Component<CAudioRequest6>("Zone 2");
        if (!zone1 || !zone2 || !Started() || !Settled()) return false;
        return PassUntil([&] { return library.zones.ZoneLog(0xF1).size() >= 3 && library.zones.ZoneLog(0xF2).size() >= 3; });
    }
    // Every queued command sent and every play-queue read done.
    bool Settled() {
        return PassUntil([&] { return link->NQueuedCommands() == 0 && zone1->NWorkItems() == 0 && zone2->NWorkItems() == 0; });
    }
    // The records the zone took since the mark, from the server's log.
    std::vector<std::string> ZoneRecords(int zoneByte, std::size_t from = 0) {
        std::vector<std::string> records = library.zones.ZoneLog(zoneByte);
        return std::vector<std::string>(records.begin() + static_cast<long>(std::min(from, records.size())), records.end());
    }
    // The same once the server took n of them (a record sent may still be on its way), or once
    // a few more passes brought none when n is 0.
    std::vector<std::string> ZoneRecords(int zoneByte, std::size_t from, std::size_t n) {
        if (n == 0)
            Passes();
        else
            PassUntil([&] { return library.zones.ZoneLog(zoneByte).size() >= from + n; });
        return ZoneRecords(zoneByte, from);
    }
    static std::string Record(std::initializer_list<int> bytes) {
        std::string out;
        for (int b : bytes) out += static_cast<char>(b);
        return out + "\xFF\xFB";
    }
    // A list of the link's with these records (text, key, media id), as its query would leave it.
    void AddList(int type, int p1, int p2, const std::vector<std::pair<std::string, int>>& rows) {
        auto query = std::make_shared<CReQuestDBProc>(type, p1, p2, 0);
        for (const auto& [key, id] : rows) {
            auto record = std::make_unique<CDBQueryData>(0, 0, 0, key);
            record->SetStringData(key);
            record->m_nMediaID = id;
            query->AddData(std::move(record));
        }
        query->SetState(CReQuestDBProc::kDone);
        link->AddProcedure(query);
    }

    CAudioRequest6* zone1 = nullptr;
    CAudioRequest6* zone2 = nullptr;
};

}  // namespace qmtest
