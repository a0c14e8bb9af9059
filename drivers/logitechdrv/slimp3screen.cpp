// What the SliMP3 shows on its two-line display: the screens the core and the remote ask for,
// the clock and weather pages when nothing plays, and the now-playing text.
#include <string>

#include "drivers/logitechdrv/displaypacket.h"
#include "drivers/logitechdrv/playerscreens.h"
#include "drivers/logitechdrv/slimp3.h"
#include "varkel/climate/weatherserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr int kIdleScreenCycle = 10;

CQMString Centred(const CQMString& text) { return CQMString(DisplayPacket::Centre(NarrowText(text)).c_str()); }

}  // namespace

void CSliMP3::Display(const CQMString& line1, const CQMString& line2) {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_display.clear();
    const bool on = m_bPower;
    m_lastDisplay.Restart();
    m_display.push_back(std::make_unique<CDisplayItem>(on ? line1 : CQMString(""), on ? line2 : CQMString(""), m_nBrightness));
}

void CSliMP3::QueueItem(const CQMString& line1, const CQMString& line2) {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    m_display.push_back(std::make_unique<CDisplayItem>(line1, line2, m_nBrightness));
}

void CSliMP3::SendNextDisplayItem() {
    std::unique_ptr<CDisplayItem> item;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        if (m_display.empty()) return;
        item = std::move(m_display.front());
        m_display.pop_front();
    }
    const auto packet = DisplayPacket::Build(*item);
    Send(packet.data(), DisplayPacket::kLength);
}

void CSliMP3::ShowIdleScreen() {
    int page;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        page = m_nIdleScreens;
        m_nIdleScreens = (m_nIdleScreens + 1) % kIdleScreenCycle;
    }
    const std::optional<CForecast> forecast = CWeatherServer::Instance()->CurrentForecast();
    if (page != 0 || !forecast) {
        CQMString date, time;
        PlayerScreens::ClockLines(&date, &time);
        QueueItem(Centred(date), Centred(time));
        return;
    }
    QueueItem(forecast->Text(), PlayerScreens::CurrentTemperature());
}

bool CSliMP3::HasSource() const {
    // The core's source has a track to show once it plays one.
    CMP3Source& source = const_cast<CSliMP3*>(this)->MP3Source();
    return !source.CurrentTrackTitle().IsEmpty() || !source.CurrentTrackArtist().IsEmpty();
}

void CSliMP3::ShowNowPlaying() {
    CQMString line1("Playing");
    CQMString line2("");
    if (HasSource()) {
        line1 = MP3Source().CurrentTrackArtist();
        line2 = MP3Source().CurrentTrackTitle();
    }
    if (State() == kPaused) {
        line1 = CQMString("Paused");
        line2 = CQMString("");
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_nowPlayingTimer.Restart();
    }
    if (!line1.IsEmpty() || !line2.IsEmpty()) QueueItem(line1, line2);
}

void CSliMP3::ShowName() { Display(CQMString("Quillmont"), Name()); }

int CSliMP3::PowerOn() const {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_bPower ? 1 : 0;
}

int CSliMP3::Brightness() const {
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    return m_nBrightness;
}
