#pragma once
#include <cstdint>

#include "brevant/pages/control/pool/chemstatusblock.h"
#include "brevant/pages/control/pool/poolviewwnd.h"
#include "common/messagesink.h"

class CBarGauge;
class CTextLabel;

// The chemistry controller's view: pH, ORP, the tanks and the water balance from its status
// block, and six settings the user steps. The user's changes win over incoming values for a
// while, and go out together once the presses pause.
class CPoolChemPage : public CPoolViewWnd, public CMessageSink {
public:
    enum Command {
        kCmdPhUp = 1001, kCmdPhDown = 1002,
        kCmdOrpUp = 1003, kCmdOrpDown = 1004,
        kCmdCalciumUp = 1005, kCmdCalciumDown = 1006, kCmdCalciumRelease = 1007,
        kCmdAlkalinityUp = 1008, kCmdAlkalinityDown = 1009, kCmdAlkalinityRelease = 1010,
        kCmdCyanuricUp = 1011, kCmdCyanuricDown = 1012, kCmdCyanuricRelease = 1013,
        kCmdSaltUp = 1014, kCmdSaltDown = 1015, kCmdSaltRelease = 1016,
    };
    static constexpr std::uint32_t kLocalWinsMs = 12000;
    static constexpr std::uint32_t kSendPauseMs = 750;
    static constexpr std::uint32_t kChlorinator = 0x4;

    CPoolChemPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
    ~CPoolChemPage() override;

    int OnCommand(int id, int fromChild) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;

    // The water-balance text of a saturation index in hundredths.
    static CQMString SaturationText(int index);

    enum Label { kPhReading, kPhSetPoint, kOrpReading, kOrpSetPoint, kSaturation, kCalcium, kAlkalinity, kCyanuric, kSalt, kLabels };
    CTextLabel* GetLabel(Label which) const { return m_labels[which]; }
    CBarGauge* GetAcidGauge() const { return m_pAcidGauge; }
    CBarGauge* GetChlorineGauge() const { return m_pChlorineGauge; }

private:
    // The panel of pH or ORP: title, reading, set point with its arrows, and the column kept
    // for its tank.
    CQMWindow* AddReadingPanel(const CQMRect& rect, const char* title, Label reading, Label setPoint, int upCommand,
                               CQMRect& tankColumn);
    void AddBalancePanel(const CQMRect& rect);
    CBarGauge* AddTankGauge(CQMWindow* panel, const CQMRect& column, int secondCells, COLORREF colour,
                            COLORREF secondColour);
    void AddArrows(CQMWindow* parent, const CQMRect& column, int upCommand, int releaseCommand);
    void ReadStatus(CQMMSG* record);
    void Step(int id);
    void Refresh() override;
    void SendSettings();
    bool HasChlorinator() const;

    ChemStatusBlock m_block;
    std::int32_t m_nPh = 0;
    std::int32_t m_nPhSetPoint = 0;
    std::int32_t m_nOrp = 0;
    std::int32_t m_nOrpSetPoint = 0;
    std::int32_t m_nSaturation = 0;
    std::int32_t m_nCalcium = 0;
    std::int32_t m_nAlkalinity = 0;
    std::int32_t m_nCyanuric = 0;
    std::int32_t m_nSalt = 0;
    std::int32_t m_nAcidTank = 0;
    std::int32_t m_nChlorineTank = 0;
    std::uint32_t m_dwPhChange;
    std::uint32_t m_dwOrpChange;
    std::uint32_t m_dwBalanceChange;
    bool m_bPending = false;
    std::uint32_t m_dwLastCommand = 0;
    CTextLabel* m_labels[kLabels] = {};
    CQMRect m_acidColumn;
    CQMRect m_chlorineColumn;
    CQMWindow* m_pPhPanel = nullptr;
    CQMWindow* m_pOrpPanel = nullptr;
    CBarGauge* m_pAcidGauge = nullptr;      // made when the acid tank first reports
    CBarGauge* m_pChlorineGauge = nullptr;  // made when the chlorine tank first reports
};
