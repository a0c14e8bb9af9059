// The remote's messages: power, wake and sleep, touches, buttons, drawing reports, requests for
// firmware, the configuration hash and resource blocks, status, hash checks and link measurement.
#include <cstdio>
#include <cstring>
#include <string>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7server.h"
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/assertwrap.h"

namespace {

enum Message : std::uint8_t {
    kPowerUp = 0,
    kWakeUp = 1,
    kSleep = 2,
    kTouchDown = 3,
    kTouchMove = 4,
    kTouchUp = 5,
    kButtonDown = 6,
    kButtonUp = 7,
    kDrawingShown = 8,
    kRequest = 9,
    kButtonKeepAlive = 10,
    kStatus = 11,
    kHashCheck = 12,
    kMeasurementStart = 13,
    kMeasurementStop = 14,
};
enum Request : std::uint8_t { kFirmware = 0, kConfigHash = 1, kResourceBlock = 2 };

constexpr int kUnknownRequestLine = 1733;
constexpr std::uint8_t kConfigHashCommand = 12;
// A touch's raw units across the screen.
constexpr int kTouchRange = 62000;
// A wake-up longer than this carries the firmware version.
constexpr int kWakeUpWithVersion = 10;

// The bytes each message reads; a shorter one is skipped.
int NeededLength(std::uint8_t code) {
    switch (code) {
        case kTouchDown:
        case kTouchMove:
        case kTouchUp: return 6;
        case kButtonDown:
        case kButtonUp: return 3;
        case kDrawingShown: return 6;
        case kRequest: return 4;
        case kStatus: return 6;
        case kHashCheck: return 3 + CMD5::kDigestSize;
        default: return 1;
    }
}

bool MarksAwake(std::uint8_t code) { return code == kPowerUp || code == kWakeUp || (code >= kTouchDown && code <= kButtonKeepAlive); }

std::string Hex(const std::uint8_t* bytes, int n) {
    std::string text;
    char pair[3];
    for (int i = 0; i < n; ++i) {
        std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 | static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}

}  // namespace

void CPK7Device::OnMessage(const std::uint8_t* payload, int n) {
    if (!payload || n <= 0) return;
    const std::uint8_t code = payload[0];
    if (n < NeededLength(code)) {
        Trace("WARNING: Short Message: 0x%02X, %d bytes", code, n);
        return;
    }
    const bool wasAwake = IsAwake();
    if (MarksAwake(code)) SetState(kAwake);
    switch (code) {
        case kPowerUp:
            Trace("Power Up");
            SetState(kHashDue);
            EnsurePage();
            SetState(kRedraw);
            return;
        case kWakeUp: OnWakeUp(payload, n, wasAwake); return;
        case kSleep:
            Trace("Sleep");
            m_irQueue.clear();
            ClearState(kAwake);
            return;
        case kTouchDown:
        case kTouchMove:
        case kTouchUp: OnTouch(code, payload); return;
        case kButtonDown:
            Trace("ButtonDown");
            m_inputTimer.Restart();
            m_keyDownTimer.Restart();
            m_keyRepeatTimer.Restart();
            HandleKey(payload[2]);
            return;
        case kButtonUp:
            Trace("ButtonUp");
            m_inputTimer.Restart();
            if (!wasAwake && m_nHeldKey == -1) {
                Trace("WARNING: Missed button Down, inserting...");
                HandleKey(payload[2]);
            }
            if (m_page) m_page->OnButton(m_nHeldKey, false);
            HandleKey(-1);
            return;
        case kDrawingShown:
            m_nReportedDrawing = payload[2] | payload[3] << 8 | payload[4] << 16 | static_cast<std::uint32_t>(payload[5]) << 24;
            Trace("ScreenDraw %d waiting for %d", static_cast<int>(m_nReportedDrawing), m_nDrawingNumber);
            return;
        case kRequest: OnRequest(payload, n); return;
        case kButtonKeepAlive: m_keyRepeatTimer.Restart(); return;
        case kStatus: OnStatus(payload); return;
        case kHashCheck:
            if (std::memcmp(payload + 3, ConfigHash().data(), CMD5::kDigestSize) != 0) SetState(kHashDue);
            return;
        case kMeasurementStart:
            if (!m_bMeasuring)
                if (CPK7Stream* stream = FindStream(0)) stream->ResetStats();
            m_bMeasuring = true;
            m_measurementTimer.Restart();
            return;
        case kMeasurementStop: m_bMeasuring = false; return;
        default: Trace("WARNING: Unhandled Message: 0x%02X", code); return;
    }
}

void CPK7Device::OnWakeUp(const std::uint8_t* payload, int n, bool wasAwake) {
    Trace("Wake Up");
    if (wasAwake && m_nHeldKey == -1) {
        Trace("Unexpected Wake Up");
        SetState(kHashDue);
    }
    m_nFirmware = n > kWakeUpWithVersion ? BigEndian32(payload + 3) : 0;
    const std::uint32_t newest = m_pServer ? m_pServer->NewestFirmware() : 0;
    if (newest > m_nFirmware) {
        if (CPK7Stream* stream = CommandStream(true)) {
            Trace("Offering firmware %08X to a remote at %08X", newest, m_nFirmware);
            ClearState(kAwake);
            stream->SendFirmwareOffer(newest);
            return;
        }
    }
    if (HasState(kHashDue | kAwake)) {
        SendConfigHash();
        ClearState(kHashDue);
    }
    EnsurePage();
    SetState(kRedraw);
}

void CPK7Device::OnTouch(std::uint8_t code, const std::uint8_t* payload) {
    m_inputTimer.Restart();
    const int x = (payload[3] * 256 + payload[2]) * kScreenWidth / kTouchRange;
    const int y = kScreenHeight - (payload[5] * 256 + payload[4]) * kScreenHeight / kTouchRange;
    const char* what = code == kTouchDown ? "Down" : code == kTouchMove ? "Move" : "Up  ";
    // Where a code pad's keys were touched would give the code away.
    if (m_page && m_page->ShowsCodePad()) Trace("MOUSE:%s", what);
    else Trace("MOUSE:%s %d,%d", what, x, y);
    if (!m_page || !IsAwake()) return;
    m_idleReturnTimer.Restart();
    if (code == kTouchDown) m_page->OnPenDown(x, y);
    else if (code == kTouchMove) m_page->OnPenMove(x, y);
    else m_page->OnPenUp();
}

CPK7Stream& CPK7Device::DownloadStream(std::uint8_t streamId) {
    if (CPK7Stream* stream = FindStream(streamId)) {
        stream->Restart();
        return *stream;
    }
    m_streams.insert(m_streams.begin(), std::make_unique<CPK7Stream>(streamId, this, CPK7Stream::kDownload));
    return *m_streams.front();
}

void CPK7Device::OnRequest(const std::uint8_t* payload, int n) {
    const std::uint8_t streamId = payload[2];
    const std::uint8_t kind = payload[3];
    if (kind > kResourceBlock) {
        AssertWrap("pk7device", kUnknownRequestLine);
        return;
    }
    if (kind == kResourceBlock && n < 4 + CMD5::kDigestSize) {
        Trace("WARNING: Short Message: 0x%02X, %d bytes", payload[0], n);
        return;
    }
    if (kind == kFirmware) {
        Trace("Sending FIRMWARE");
        CPK7Stream& stream = DownloadStream(streamId);
        const std::uint32_t newest = m_pServer ? m_pServer->NewestFirmware() : 0;
        if (!newest || !stream.SendFile(CPK7Server::FirmwareFilePath(newest))) stream.SetState(CPK7Stream::kComplete);
        return;
    }
    if (kind == kConfigHash) {
        Trace("Sending Config HASH");
        const auto hash = ConfigHash();
        Trace("CONFIG HASH MD5 = %s", Hex(hash.data(), CMD5::kDigestSize).c_str());
        DownloadStream(streamId).SendBuffer(hash.data(), CMD5::kDigestSize);
        SetState(kRedraw);
        return;
    }
    ClearState(kAwake);
    const std::uint8_t* digest = payload + 4;
    CPK7ResourceFile* file = m_pServer ? m_pServer->FileByDigest(digest) : nullptr;
    for (int index = 6; !file && index <= 8; ++index) {
        CPK7ResourceFile* own = ResourceFile(index, true);
        if (own && std::memcmp(own->Digest(), digest, CMD5::kDigestSize) == 0) file = own;
    }
    if (!file) {
        Trace("ERROR:Bad MD5 in request");
        // The remote gets an empty stream that closes, not one that blocks the drawing for ever.
        DownloadStream(streamId).SetState(CPK7Stream::kComplete);
        return;
    }
    if (TraceOn()) Trace("Sending Resource Block ID %s", Hex(digest, CMD5::kDigestSize).c_str());
    CPK7Stream& stream = DownloadStream(streamId);
    file->SendBlock(stream);
    if (stream.QueuedPackets() == 0) stream.SetState(CPK7Stream::kComplete);
    Trace("Starting Download Stream ID %d npack %d", streamId, stream.QueuedPackets());
}

void CPK7Device::OnStatus(const std::uint8_t* payload) {
    const int bits = payload[4] & 3;
    const int power = bits == 0 ? 1 : bits == 2 ? 2 : 0;
    const int level = payload[5];
    if (m_nPowerState == 0 && power != 0) {
        const int index = m_tabs[kZoneTabs].IndexOf(m_nDefaultZone);
        if (m_nDefaultZone != kNone && index >= 0 && index != m_index[kZoneTabs]) {
            SetCurrentIndex(kZoneTabs, index);
            ShowPage(kMediaPage);
            return;
        }
    }
    if (power == m_nPowerState && level == m_nLevel) return;
    m_nPowerState = power;
    m_nLevel = level;
    if (m_page) m_page->OnRemoteStatus();
}

void CPK7Device::SendConfigHash() {
    CPK7Stream* stream = CommandStream(true);
    if (!stream) return;
    const auto hash = ConfigHash();
    Trace("TX HASH %s", Hex(hash.data(), CMD5::kDigestSize).c_str());
    CPK7Packet* packet = stream->NewPacket();
    packet->PutByte(kConfigHashCommand);
    packet->PutByte(CMD5::kDigestSize);
    packet->PutBytes(hash.data(), CMD5::kDigestSize);
}
