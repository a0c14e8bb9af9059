// A core with the Axonix link on the simulated MediaDeck server (127.0.0.50, on its port and the
// alternative one); the server's music folders are made below the network root as a test needs.
#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/axonixdrv/axonixinterface.h"
#include "drivers/axonixdrv/axonixshare.h"
#include "drivers/axonixdrv/sim/mediadeckserver.h"
#include "tests/support/plugincoretest.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace qmtest {

// The definition a stub component is made from, built before the component.
struct CDeckDef {
    explicit CDeckDef(int type) : def(type, CQMString("Deck"), CQMString("Device ID"), 0, 0) {}
    CSystemComponentDef def;
};

// A deck component as the link sees it: only its type and its deck number.
class CDeckStub : private CDeckDef, public CSystemComponent, public CBridgeClient {
public:
    CDeckStub(int type, int deck) : CDeckDef(type), CSystemComponent(&def) { SetDeviceNetID(deck); }
};

class AxonixFixture : public PluginCoreTest {
protected:
    static constexpr const char* kMusic = "NETWORK/127.0.0.50/Media Drive M/Media/Music";

    void SetUp() override {
        ASSERT_TRUE(server.main.Listening());
        ASSERT_TRUE(server.alt.Listening());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }
    std::string House() const {
        return R"({ "trace": true, "links": [ { "name": "Axonix", "interface": 31, "tcp": { "host": ")" + server.Host() +
               R"(", "port": )" + std::to_string(server.Port()) + R"( }, "settings": { "AltPort": ")" +
               std::to_string(server.AltPort()) + R"(", "DeckPort": ")" + std::to_string(server.DeckPort()) +
               R"(" } } ], "components": )" + components + " }";
    }
    // The house built (its share created and its scan begun) and the link stepping.
    bool Load() {
        if (!LoadHouse(QM_AXONIXDRV, House())) return false;
        link = dynamic_cast<CAxonixInterface*>(system->LinkByName("Axonix"));
        if (!link) return false;
        system->StartStepping();
        return true;
    }
    // The share's scan came to its end, the clock moving on through its pauses.
    bool Scanned(int share = 1) {
        return ClockUntil([&] { return CCallLog::Contains("ScanShare(" + std::to_string(share) + ") done"); });
    }
    CAudioShareAxonix* Share() { return link ? link->Share() : nullptr; }
    // A deck component on the link, owned by the core.
    CDeckStub* AddDeck(int type, int deck) {
        auto* component = new CDeckStub(type, deck);
        system->AddComponent(component, type / 1000);
        link->AddClient(component);
        return component;
    }
    static std::vector<std::string> Names(const CAudioDatabase& database, bool albums) {
        std::vector<std::string> names;
        const int n = albums ? database.NAlbums() : database.NArtists();
        for (int i = 0; i < n; ++i) names.push_back(NarrowText(albums ? database.X_Album(i).name : database.X_Artist(i).name));
        return names;
    }

    MediaDeckServer server;
    CAxonixInterface* link = nullptr;
    // The house's components on the link, as the house file lists them.
    std::string components = "[]";
};

}  // namespace qmtest
