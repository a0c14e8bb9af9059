/*
 * Keeps a button's node list free of duplicates by searching it before a node is appended.
 */
#include "drivers/zwavedrv/zwavelightbutton.h"

#include <algorithm>

bool CZWaveLightButton::HasNode(int node) const { return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end(); }

bool CZWaveLightButton::AddNode(int node) {
    if (HasNode(node)) return false;
    m_nodes.push_back(node);
    return true;
}
