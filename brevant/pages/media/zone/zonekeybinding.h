#pragma once
#include <cstdint>

#include "brevant/core/sink.h"

class CAudioZoneData;
class CInfoPopup;

// The front-panel keys and LEDs bound to the panel's own zone: the volume keys ramp its volume
// with a volume popup, the zone key turns it off or opens it, and held turns all zones off.
// LED 1 shows that the zone plays, LED 3 that it is muted.
class CZoneKeyBinding : public CObjectSink {
public:
    static constexpr std::uint32_t kKeyZone = 0x02;
    static constexpr std::uint32_t kKeyVolumeDown = 0x10;
    static constexpr std::uint32_t kKeyVolumeUp = 0x20;
    static constexpr int kLedZoneOn = 0;
    static constexpr int kLedMute = 2;
    static constexpr std::uint32_t kLongPressMs = 500;
    static constexpr std::uint32_t kAllOffMs = 2000;  // after the long press begins
    static constexpr std::uint32_t kPopupFadeMs = 500;
    static constexpr std::uint32_t kAllOffFadeMs = 250;

    // A null zone binds nothing but the keys' listener.
    explicit CZoneKeyBinding(CAudioZoneData* zone);
    ~CZoneKeyBinding() override;

    int NotifyState(int, int, void*) override { return 1; }
    // The zone's notices set the LEDs; any other id is a key change.
    int NotifyState(int id, int bits) override;
    void OnIdle();
    void ClosePopup();

    CInfoPopup* GetPopup() const { return m_pPopup; }
    CAudioZoneData* GetZone() const { return m_pZone; }

private:
    void OnZoneNotice(int bits);
    void OnKeys(std::uint32_t state);
    void PressZoneKey();
    void ReleaseZoneKey();
    void HoldVolumeKey(int direction);
    // The all-zones-off hold ran its course.
    void TurnAllZonesOff();
    void SetLed(int led, int on, int& state);
    // Replaces the binding's popup; the main window shows it over everything.
    void OpenPopup(CInfoPopup* popup);

    CAudioZoneData* m_pZone;
    CInfoPopup* m_pPopup = nullptr;  // owned
    bool m_bVolumePopup = false;  // the popup is the volume's, not the all-zones-off one
    int m_nZoneOnLed = -1;
    int m_nMuteLed = -1;
    int m_bZoneKeyHeld = 0;
    int m_bLongPress = 0;
    std::uint32_t m_dwPressTime = 0;
};
