#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "drivers/nilesdrv/nilespage.h"
#include "drivers/nilesdrv/staticpageconfig.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CNilesGXR2_Ethernet;
struct GXR2SourceRecord;
class CWndLayout;

// The menu of a Niles source device on a GXR2 Ethernet system, mirrored for the panels: the
// device's current page or its static configuration, pop-ups, and the device's status. Panel keys
// become device packets on the owning controller's link; every change goes to the keypad's
// clients as one page-controls record (4725).
class CNilesKeypad_Ethernet : public CAudioKeypad, public CTraceProducer, public CQMCritical, public NilesKeypadSender {
public:
    static constexpr int kType = 13004;
    static constexpr int kPageMessage = 4725;
    static constexpr std::uint32_t kPopupMs = 3000;
    static constexpr std::uint32_t kAnswerMs = 1000;

    explicit CNilesKeypad_Ethernet(CSystemComponentDef* def);
    ~CNilesKeypad_Ethernet() override;

    void OnComponentIdle() override;
    int TabletPageType() override { return 3122; }
    int GetStatus(CServerClient* client, CQMMSG* msg) override;
    int ExecuteUniversal(int code, int flags) override;
    int ExecuteCommand(int command) override;
    int DoCustomCommand(int code, const CQMString& text) override;
    int DoCustomCommand(int code) override;
    int ZoneCommand(int command) override;

    // Device traffic, as the controller's comm thread passes it: a whole CIP 1 packet, the status
    // tags of a CMD 2 status and the data of a CMD 3 one (the slot byte taken off).
    void PageTraffic(const std::uint8_t* packet, int count);
    void StatusTags(const std::uint8_t* bytes, int count);
    void StaticPageData(const std::uint8_t* bytes, int count);
    // On the controller's comm thread, during the configuration query; 0 when an answer is missing.
    int SetUpFromRecord(CNilesGXR2_Ethernet& controller, int slot, const GXR2SourceRecord& record);

    void SendKey(int code) override;
    void SendText(const std::string& text) override;
    void QueryPage(const NilesAddressRecord& record, const std::uint8_t* data, const std::string& text) override;

    // What the panels would show now, for the client's screen (tests read it).
    void BuildLayout(CServerClient* client, CWndLayout& layout);
    bool HasPage() const { return m_pPage != nullptr; }
    const std::string& PopupText() const { return m_popupText; }

private:
    CNilesGXR2_Ethernet* Controller(int* slot) const;
    void ShowPopup(const std::string& text, int kind, std::uint32_t timeoutMs);
    void ClearPopup();
    void SelectItem(int code, const std::string& text);
    void PushToClients();

    std::string m_popupText;
    std::uint32_t m_nPopupMs = 0;
    CQMTimer m_popupTimer;
    int m_nPopupKind = 0;
    NilesAddressRecord m_address;
    bool m_bHasAddress = false;
    std::uint8_t m_tagBytes[9] = {};  // tags 1, 2, 7 and 8 by number
    int m_tagValues[15] = {};         // tags 9-14 by number
    int m_nBandTag = 0;
    std::unique_ptr<CNilesPage> m_pPage;
    std::unique_ptr<CStaticPageConfig> m_pStatic;
    bool m_bUpdate = false;
};
