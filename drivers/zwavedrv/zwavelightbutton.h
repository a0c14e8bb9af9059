#pragma once
#include <vector>

// One button of a Z-Wave scene controller, or the single button of an area: the scene it sends
// (0 none) and the nodes it sets, each once.
class CZWaveLightButton {
public:
    int Scene() const { return m_nScene; }
    void SetScene(int scene) { m_nScene = scene; }
    const std::vector<int>& Nodes() const { return m_nodes; }
    bool HasNode(int node) const;
    // False, and nothing added, for a node it holds already.
    bool AddNode(int node);
    void SetNodes(std::vector<int> nodes) { m_nodes = std::move(nodes); }

private:
    int m_nScene = 0;
    std::vector<int> m_nodes;
};
