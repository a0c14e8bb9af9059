#pragma once
#include <string>

struct NodeReport;

// What the Z-Wave interface asks of the lighting component on its link: the node reports it
// hears, the nodes its discovery finds, the controllers' configuration it reads, and the level
// queries of each idle poll.
class CZWaveLightClient {
public:
    virtual ~CZWaveLightClient() = default;
    virtual void OnLevelReport(int node, int level) = 0;
    virtual void OnSceneReport(int node, int scene, int level) = 0;
    virtual void OnButtonReport(int node, int button, int event) = 0;
    // 1 when the node became a new sub-device, 0 when it was one already.
    virtual int AddDiscoveredNode(int deviceClass, int node, const std::string& name) = 0;
    virtual void StoreButtonScene(int node, int button, int scene) = 0;
    virtual void AddButtonNode(int node, int button, int member) = 0;
    virtual void QueueLevelQueries() = 0;
    // The component's reset, which starts the lighting discovery.
    virtual void ResetLights() = 0;
};

// What the Z-Wave interface asks of a thermostat on its link.
class CZWaveThermostatClient {
public:
    virtual ~CZWaveThermostatClient() = default;
    // A class report of its node that answers the command sent last.
    virtual void OnClassReport(const NodeReport& report) = 0;
    // Its turn in the idle poll.
    virtual void Poll() = 0;
    // The link is gone, or a command to it failed for good.
    virtual void OnNodeLost() = 0;
};
