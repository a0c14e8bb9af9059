/*
 * Stands in for the lighting and thermostat components that the serial interface talks to. What
 * the interface reports is turned into plain text or counts that a test can compare, in the order
 * the calls came. Traffic the other way goes through the bus pointer, which a test must set before
 * anything here queues a command or starts a discovery. Neither class checks it for null.
 */
#pragma once
#include <string>
#include <vector>

#include "drivers/infrastructure_drv/devicenetworkbridgeclient.h"
#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "drivers/zwavedrv/nodereport.h"
#include "drivers/zwavedrv/zwavenodeclients.h"
#include "varkel/house/systemcomponent.h"

namespace qmtest {

// A lighting component as the interface meets it: a record of what it was handed, and the
// nodes it holds.
class ZWaveTestLights : public CSystemComponent, public CDeviceNetworkBridgeClient, public CZWaveLightClient {
public:
    explicit ZWaveTestLights(CSystemComponentDef* def) : CSystemComponent(def) {}
    int ReadData(CQMFile* file, int version) override { return CSystemComponent::ReadData(file, version); }
    int WriteData(CQMFile* file, int version) override { return CSystemComponent::WriteData(file, version); }
    void TraceStatus() override {}

    void OnLevelReport(int node, int level) override { events.push_back("level " + std::to_string(node) + " " + std::to_string(level)); }
    void OnSceneReport(int node, int scene, int level) override {
        events.push_back("scene " + std::to_string(node) + " " + std::to_string(scene) + " " + std::to_string(level));
    }
    void OnButtonReport(int node, int button, int event) override {
        events.push_back("button " + std::to_string(node) + " " + std::to_string(button) + " " + std::to_string(event));
    }
    // Returns 1 for a new node and 0 for one already held, which then queues nothing. A new
    // controller also queues eight queries, two for each of its buttons 1 to 4: "SE45,2,1",
    // "SE133,2,1", "SE45,2,2" and so on.
    int AddDiscoveredNode(int deviceClass, int node, const std::string& name) override {
        for (int held : nodes)
            if (held == node) return 0;
        nodes.push_back(node);
        names.push_back(name);
        if (deviceClass == CZWaveLevitonCOM::kController)
            for (int button = 1; button <= 4; ++button) {
                bus->QueueNodeCommand(node, "SE45,2," + std::to_string(button), CZWaveLevitonCOM::kDiscoverLights);
                bus->QueueNodeCommand(node, "SE133,2," + std::to_string(button), CZWaveLevitonCOM::kDiscoverLights);
            }
        return 1;
    }
    void StoreButtonScene(int node, int button, int scene) override {
        events.push_back("scene of " + std::to_string(node) + "/" + std::to_string(button) + " " + std::to_string(scene));
    }
    void AddButtonNode(int node, int button, int member) override {
        events.push_back("member of " + std::to_string(node) + "/" + std::to_string(button) + " " + std::to_string(member));
    }
    void QueueLevelQueries() override {
        // The poll list is separate from the nodes found by discovery, so a test chooses who is
        // asked. With 3 and 12 in it, ">?N3" and then ">?N12" are queued. The node is written into
        // the text because the last argument is 0 here.
        for (int node : pollNodes) bus->QueueTextCommand(">?N" + std::to_string(node), CZWaveLevitonCOM::kStatusQuery, 0);
    }
    void ResetLights() override { bus->StartLightDiscovery(this); }

    CZWaveLevitonCOM* bus = nullptr;
    std::vector<std::string> events;
    std::vector<int> nodes;
    std::vector<std::string> names;
    std::vector<int> pollNodes;
};

// A thermostat as the interface meets it.
class ZWaveTestThermostat : public CSystemComponent, public CDeviceNetworkBridgeClient, public CZWaveThermostatClient {
public:
    explicit ZWaveTestThermostat(CSystemComponentDef* def) : CSystemComponent(def) {}
    int ReadData(CQMFile* file, int version) override { return CSystemComponent::ReadData(file, version); }
    int WriteData(CQMFile* file, int version) override { return CSystemComponent::WriteData(file, version); }
    void TraceStatus() override {}

    void OnClassReport(const NodeReport& report) override {
        // The class number comes first and the values follow, so class 49 with the values 1, 9 and
        // 70 is kept as "49 1 9 70".
        std::string text = std::to_string(report.commandClass);
        for (int i = 0; i < report.count; ++i) text += " " + std::to_string(report.values[i]);
        reports.push_back(text);
    }
    void Poll() override {
        // Counted before the query is queued, so this is the number of turns given, whether or not
        // an answer follows.
        ++polls;
        bus->QueueNodeCommand(DeviceNetID(), "SE64,2", CZWaveLevitonCOM::kStatusQuery);
    }
    void OnNodeLost() override { ++lost; }

    CZWaveLevitonCOM* bus = nullptr;
    std::vector<std::string> reports;
    int polls = 0;
    int lost = 0;
};

}  // namespace qmtest
