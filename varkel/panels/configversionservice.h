#pragma once
#include <cstdint>
#include <vector>

#include "varkel/panels/panelservice.h"

// The house's configuration version for the panels (8267 → 8268), and the same record pushed to
// every panel when a driver's interface changed while they were connected (areas or circuits
// learned after a panel loaded its tabs), on which they rebuild their pages. A burst of changes
// is pushed once, when the version has held still for kSettleMs.
class CConfigVersionService : public CPanelService {
public:
    static constexpr std::int16_t kMsgConfigVersion = 8267;
    static constexpr std::uint32_t kSettleMs = 2000;

    CConfigVersionService();

    std::vector<std::int16_t> Records() const override { return {kMsgConfigVersion}; }
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;
    bool Ticking() const override { return m_nSeen != m_nPushed; }

private:
    int m_nPushed;  // the version the panels know
    int m_nSeen;    // the version last seen, since m_dwSeenAt
    std::uint32_t m_dwSeenAt = 0;
};
