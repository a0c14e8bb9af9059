// The remote's service turn on the server's comm thread: rebuilding its files, its hash, its tab
// lists, its IR codes, long presses, the idle return, housekeeping, the zone's news, key repeats,
// the link measurement, its streams, its drawing and its volume.
#include <algorithm>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7server.h"
#include "varkel/audio/audiozone.h"
#include "varkel/system/system.h"

namespace {

constexpr std::uint32_t kLongPressMs = 500;
constexpr std::uint32_t kRepeatTimeoutMs = 750;
constexpr std::uint32_t kFastRepeatTimeoutMs = 250;
constexpr std::uint32_t kHousekeepingMs = 5000;
constexpr std::uint32_t kMeasurementMs = 5000;
constexpr int kMeasurementQueue = 2;
constexpr std::uint32_t kCommandRestartWindowMs = 60000;
constexpr std::uint32_t kVolumeIntervalMs = 100;

}  // namespace

// The whole turn runs under m_lock. The order of the steps matters: a rebuild marks the hash as
// due, so the hash goes out in the same turn, and the streams are pumped before the drawing, which
// gives way when they sent something. The result is PumpStreams' answer.
bool CPK7Device::Service(CPK7Server& server) {
    std::lock_guard lock(m_lock);
    m_pServer = &server;
    if (HasState(kRebuild)) RebuildResources();
    if (HasState(kHashDue | kAwake)) {
        SendConfigHash();
        ClearState(kHashDue);
    }
    if (HasState(kCheckTabs)) CheckTabs();
    SendNextIRCommand();
    // A long menu press on an interface without pages ends the turn here: nothing is pumped or
    // drawn, and the caller gets the same false as after a turn that sent nothing.
    if (!ServiceLongPresses()) return false;
    ServiceIdleReturn();
    ServiceHousekeeping();
    ServiceZoneChanges();
    ServiceKeyRepeat();
    ServiceLinkMeasurement();
    const bool sent = PumpStreams(server);
    ServiceDrawing(sent);
    ServiceVolume();
    // A page that is ready but still owes its redraw gets no tick. One that is not ready is ticked
    // even with kRedraw set, as its drawing waits for IsReadyToDraw.
    if (m_page && !(HasState(kRedraw) && m_page->IsReadyToDraw())) m_page->Tick();
    return sent;
}

void CPK7Device::RebuildResources() {
    ClearState(kRebuild);
    // Pictures and fonts are sent as a file's digest and an offset into it, so new files need both
    // a new hash and a full redraw.
    SetState(kHashDue | kRedraw);
    for (auto& file : m_files) file.reset();
    // Here threads all run at one priority: the build takes its turn like any other work.
    for (int which = 0; which < kRemoteFiles; ++which) RemoteFile(which, false);
}

void CPK7Device::CheckTabs() {
    ClearState(kCheckTabs);
    // When ValidateTabs returns true the page is dropped, and made again at once only for a remote
    // that is awake. Otherwise the present page is kept and refreshed.
    if (ValidateTabs()) {
        m_page.reset();
        if (IsAwake()) EnsurePage();
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    } else if (m_page) {
        m_page->Refresh();
    }
}

void CPK7Device::SendNextIRCommand() {
    // At most one command goes out per turn, and the next waits for the duration of the last:
    // after one of 200 ms the queue rests until the timer reaches 200. A gap of 0 does not wait.
    if (m_irQueue.empty() || (m_nIRGap != 0 && m_irTimer.Elapsed() < static_cast<std::uint32_t>(m_nIRGap))) return;
    std::unique_ptr<CPK7IR_Command> command = std::move(m_irQueue.front());
    m_irQueue.pop_front();
    if (CPK7Stream* stream = CommandStream(false)) command->Encode(*stream);
    m_nIRGap = command->Duration();
    m_irTimer.Restart();
}

bool CPK7Device::ServiceLongPresses() {
    if (m_nHeldKey == kMenuKey && m_keyDownTimer.Elapsed() > kLongPressMs) {
        // Forgetting the held key makes the long press act once, and also keeps ServiceKeyRepeat
        // from timing it out later.
        m_nHeldKey = -1;
        if (!InterfaceHasPages(CurrentAudioInterface())) return false;
        ShowPage(kZonePage);
    }
    // The power key stays held: its early release takes the all-zones-off page back.
    if (m_nHeldKey == kPowerKey && m_keyDownTimer.Elapsed() > kLongPressMs && (!m_page || m_page->PageID() != kAllZonesOffPage))
        ReplacePage(kAllZonesOffPage);
    return true;
}

void CPK7Device::ServiceIdleReturn() {
    if (m_nIdleReturnMs == 0) return;
    // In OSD mode 2 the idle time starts over each turn, so it counts only from the moment that
    // mode is left.
    if (OSDMode() == 2) m_idleReturnTimer.Restart();
    if (m_idleReturnTimer.Elapsed() < m_nIdleReturnMs) return;
    // Zero means no return is pending, so this fires once for each time the period is set.
    m_nIdleReturnMs = 0;
    if (!m_page || m_page->PageID() != kMediaPage) ShowPage(kMediaPage);
}

void CPK7Device::ServiceHousekeeping() {
    if (m_housekeepingTimer.Elapsed() < kHousekeepingMs) return;
    m_housekeepingTimer.Restart();
    // Only the data is released; the file objects keep their slots. As this runs every 5 seconds,
    // a release can come that much later than its age limit.
    for (const auto& file : m_files)
        if (file && file->DataValid() && file->AgeTimer().Elapsed() >= CPK7Server::kReleaseAfterMs) file->ReleaseData();
    if (OSDMode() == 2 && (!m_page || m_page->PageID() != kMainMenuPage)) ReplacePage(kMainMenuPage);
}

void CPK7Device::ServiceZoneChanges() {
    CAudioZone* zone = CurrentZone();
    // The exchange reads and clears the flag in one step, so a change arriving meanwhile is kept
    // for the next turn. The flag is tested first and so is cleared even without a page. The page
    // sees the change as a key: media for a zone that is on, menu for one that is off or absent.
    if (m_bZonePowerChanged.exchange(false) && m_page) m_page->OnKeyDown(zone && zone->IsOn() ? kMediaKey : kMenuKey);
    if (!m_bSourceChanged.exchange(false)) return;
    if (m_page && m_page->PageID() == kMediaPage && !ZoneHasMediaView(zone)) ReplacePage(kSourcePage);
    else if (m_page && zone) m_page->OnSourceChanged(zone->ActiveSourceID());
}

void CPK7Device::ServiceKeyRepeat() {
    if (m_nHeldKey == -1) return;
    const std::uint32_t timeout = m_nHeldKey == 2118 || m_nHeldKey == 2119 ? kFastRepeatTimeoutMs : kRepeatTimeoutMs;
    if (m_keyRepeatTimer.Elapsed() <= timeout) return;
    Trace("WARNING: Button Repeat Timeout");
    // The repeats stopped without a release, so the key is ended here with -1, the value
    // m_nHeldKey has when no key is down.
    HandleKey(-1);
}

void CPK7Device::ServiceLinkMeasurement() {
    if (!m_bMeasuring) return;
    if (m_measurementTimer.Elapsed() > kMeasurementMs) {
        m_bMeasuring = false;
        return;
    }
    CPK7Stream* stream = CommandStream(true);
    // Topping up only a short queue keeps packets waiting without piling them up. ServiceDrawing
    // stays silent for as long as m_bMeasuring is set.
    if (stream && stream->QueuedPackets() <= kMeasurementQueue) stream->SendSpeedPacket();
}

bool CPK7Device::PumpStreams(CPK7Server& server) {
    bool sent = false;
    bool downloaded = false;
    for (auto it = m_streams.begin(); it != m_streams.end();) {
        CPK7Stream& stream = **it;
        const bool download = CPK7Stream::IsDownload(stream.StreamID());
        // A download earlier in the list makes the command stream, number 0, sit out this turn.
        // Pump stands left of the || so that it runs even when an earlier stream has already sent.
        if (!(downloaded && stream.StreamID() == 0)) sent = stream.Pump(server, m_peer) || sent;
        downloaded = downloaded || download;
        if (stream.State() == CPK7Stream::kFailed && download) {
            Trace("ABORTING STREAM: %d", stream.StreamID());
            it = m_streams.erase(it);
            continue;
        }
        // Unlike a failed download, the command stream is kept. It restarts only if the remote was
        // heard from within the last 60 seconds; until then it stays failed and is looked at again
        // each turn.
        if (stream.State() == CPK7Stream::kFailed && stream.StreamID() == 0) {
            SetState(kHashDue | kRedraw);
            if (m_receiver.ReceiveTimer().Elapsed() < kCommandRestartWindowMs) {
                Trace("WARNING: Resetting Command Stream");
                stream.Restart();
            }
        }
        if (stream.State() == CPK7Stream::kComplete) {
            Trace("CLOSING STREAM: %d", stream.StreamID());
            it = m_streams.erase(it);
            continue;
        }
        ++it;
    }
    return sent;
}

void CPK7Device::ServiceDrawing(bool sent) {
    if (sent || m_bMeasuring || !m_page || !IsAwake()) return;
    if (HasState(kRedraw)) {
        // Leaving here, or below without a stream, keeps kRedraw set, so the drawing is tried
        // again next turn.
        if (!m_page->IsReadyToDraw()) return;
        CPK7Stream* stream = CommandStream(false);
        if (!stream) return;
        stream->BeginDrawing();
        m_page->Erase(*stream);
        m_page->Paint(*stream);
        stream->EndDrawing();
        // EndDrawing has just sent the end marker, so a separately requested one is settled too.
        ClearState(kRedraw | kEndMarker);
        return;
    }
    if (!HasState(kEndMarker)) return;
    if (CPK7Stream* stream = CommandStream(false)) {
        stream->EndDrawing();
        ClearState(kEndMarker);
    }
}

void CPK7Device::ServiceVolume() {
    const int volume = m_nZoneVolume.load();
    if (volume == m_nShownVolume) return;
    const CPK7Stream* stream = FindStream(0);
    // The shown volume is left unchanged here, so the change is retried later. Values passed
    // through meanwhile are skipped: 20, 21, 24 within 100 ms shows only 24.
    if (!stream || stream->QueuedPackets() != 0 || m_volumeTimer.Elapsed() <= kVolumeIntervalMs) return;
    CAudioZone* zone = CurrentZone();
    CVolumeControl* control = zone ? zone->ActiveVolumeControl() : nullptr;
    if (m_nHeldKey != -1 && m_page && control && control->VolumeKind() == CVolumeControl::kLevelVolume) m_page->ShowVolume(volume);
    // The value counts as shown even if no key was held and nothing was drawn; otherwise it would
    // pop up at the next key press.
    m_nShownVolume = volume;
    m_volumeTimer.Restart();
}
