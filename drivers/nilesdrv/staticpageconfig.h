#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/nilesdrv/nilespageitem.h"
#include "drivers/nilesdrv/tunerentry.h"
#include "varkel/runtime/qmtimer.h"

class CTraceProducer;

// What a static configuration sends to its device: keys, typed text and page queries.
class NilesKeypadSender {
public:
    virtual ~NilesKeypadSender() = default;
    virtual void SendKey(int code) = 0;
    virtual void SendText(const std::string& text) = 0;
    virtual void QueryPage(const NilesAddressRecord& record, const std::uint8_t* data, const std::string& text) = 0;
};

// The panel page of a source device that sends no menu of its own: built in for the tuners and
// players the system knows (types 75, 79, 81, 87, 95, 96), else made of the soft keys the device
// describes. It turns panel codes into device keys, tuner digits into frequencies, and keeps the
// captions the device's status chooses.
class CStaticPageConfig {
public:
    static constexpr std::uint32_t kRefreshMs = 300000;
    static constexpr std::uint32_t kResetMs = 30000;
    static constexpr std::uint8_t kTagConfig = 32;
    static constexpr std::uint8_t kTagSoftKeys = 38;

    struct SoftKey {
        int key = 0, page = 0, slot = 0, command = 255, other = 0;
        std::string caption;
    };

    explicit CStaticPageConfig(int deviceType);
    static bool IsBuiltIn(int deviceType);

    // The device's answers while the keypad is set up: its configuration (tag 32) and each
    // soft-key page (tag 38 records).
    void AddConfigAnswer(const std::uint8_t* packet, int count);
    void AddSoftKeyPage(const std::uint8_t* packet, int count, CTraceProducer& trace);
    // Page data the device sends later; true when it changed what is shown.
    bool Data(const std::uint8_t* bytes, int count, CTraceProducer& trace);
    // Status choices: shuffle, play state and the tuner band (13 AM, 14 FM); true on a change.
    bool RefreshCaptions(int shuffle, int playing, int bandTag);
    // A fresh query page may go: the first time, then at most every 300 s.
    bool RefreshAllowed();
    // A panel code; true when what the panels show changed.
    bool HandleCode(int code, NilesKeypadSender& sender);
    // The timed return to the default page or out of entry mode; true when it happened.
    bool TimedReset();

    int DeviceType() const { return m_nType; }
    int EntryMode() const { return m_nEntryMode; }
    bool InEntry() const;
    // The template and the button count of its layout.
    int Template() const;
    int Buttons() const;
    // The caption for a control code, and whether any item has that code.
    std::string Caption(int code, bool* found = nullptr) const;
    bool Active(int code) const;
    const std::vector<SoftKey>& SoftKeys() const { return m_softKeys; }
    bool IsTuner() const;

private:
    void BuiltInItems();
    void SetCaption(int code, const std::string& caption);
    bool HandleTunerCode(int code, NilesKeypadSender& sender);

    int m_nType;
    int m_nEntryMode = 0;
    int m_nEntryDefault = 0;
    std::vector<SoftKey> m_softKeys;
    std::vector<NilesPageItem> m_items;  // built-in items have their code as kind
    std::vector<std::uint8_t> m_lastData;
    CTunerEntry m_entry;
    CTunerEntry::Band m_band = CTunerEntry::Band::FM;
    int m_bShuffle = 0;
    int m_bPlaying = 0;
    bool m_bRefreshed = false;
    CQMTimer m_refresh;
    CQMTimer m_reset;
};
