/*
 * Stands between a camera's device and its viewers. Pictures are located in their stream part, put
 * into recycled buffers and queued; the delivering side looks at the front frame with
 * NextReadyFrame and gives it back with PopReadyFrame. Sound gathers in a separate byte queue that
 * SendAudio drains. Login, viewers, frames, off-line text, format and sound have a mutex each;
 * only the viewer lock is recursive, so a callback run by ForEachViewer may ask for NViewers or
 * GetResMask on the same thread. The base movement operations log the call and return 1, and some
 * also update the current preset.
 */
#include "varkel/displays/videosystem.h"

#include <algorithm>
#include <array>

#include "common/qmfile.h"
#include "varkel/displays/componentsink.h"
#include "varkel/displays/videocontroller.h"
#include "varkel/displays/videosink.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/runtime/base64coder.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {
constexpr int kBytesPerMs = 16;  // 8000 samples of 2 bytes a second
constexpr std::size_t kMaxLoginText = 64;
}  // namespace

CVideoSystem::CVideoSystem(CSystemComponentDef* def) : CSystemComponent(def) {
    // Plain PCM, mono, 16 bits: a block is 1 * 16 / 8 = 2 bytes and a second is 8000 * 2 = 16000.
    // kBytesPerMs and kMaxAudioBytes rest on these numbers and must change with them.
    m_waveFormat.wFormatTag = 1;
    m_waveFormat.nChannels = 1;
    m_waveFormat.nSamplesPerSec = 8000;
    m_waveFormat.nAvgBytesPerSec = 16000;
    m_waveFormat.nBlockAlign = 2;
    m_waveFormat.wBitsPerSample = 16;
    m_waveFormat.cbSize = 0;
}

CVideoSystem::~CVideoSystem() = default;

int CVideoSystem::ReadData(CQMFile* file, int version) {
    CQMString user, password;
    // Both texts are read into locals first, so a failed read leaves the present login as it was.
    if (!CSystemComponent::ReadData(file, version) || !file->ReadString(user) || !file->ReadString(password)) return 0;
    std::lock_guard<std::mutex> lock(m_loginLock);
    m_userName = NarrowText(user);
    m_password = NarrowText(password);
    return 1;
}

int CVideoSystem::WriteData(CQMFile* file, int version) {
    std::lock_guard<std::mutex> lock(m_loginLock);
    // The order must match ReadData: base data, user name, password. The first failed write ends
    // the chain and gives 0.
    return CSystemComponent::WriteData(file, version) && file->WriteString(CQMString(m_userName.c_str())) &&
                   file->WriteString(CQMString(m_password.c_str()))
               ? 1
               : 0;
}

int CVideoSystem::SetSetting(const std::string& name, const std::string& value) {
    if (name == "controller") {
        std::lock_guard<std::mutex> lock(m_loginLock);
        m_controller = value;
        return 1;
    }
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the
    // string would end before it. A value of exactly 64 bytes still passes.
    if ((name != "user" && name != "password") || value.size() > kMaxLoginText ||
        value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return 0;
    std::lock_guard<std::mutex> lock(m_loginLock);
    (name == "user" ? m_userName : m_password) = value;
    return 1;
}

int CVideoSystem::VideoControllerID() const {
    std::string name;
    {
        // The name is copied so that the lock is released before the system is searched for the
        // component.
        std::lock_guard<std::mutex> lock(m_loginLock);
        name = m_controller;
    }
    CSystem* system = CSystem::Instance();
    if (name.empty() || !system) return 0;
    // A name that belongs to some other kind of component fails the cast and counts as no head.
    auto* controller = dynamic_cast<CVideoController*>(system->ComponentByName(name));
    return controller ? controller->ID() : 0;
}

std::string CVideoSystem::UserName() {
    std::lock_guard<std::mutex> lock(m_loginLock);
    return m_userName;
}

std::string CVideoSystem::Password() {
    std::lock_guard<std::mutex> lock(m_loginLock);
    return m_password;
}

std::string CVideoSystem::Base64Username() {
    Base64Coder coder;
    coder.Encode(UserName());
    return coder.EncodedMessage();
}

std::string CVideoSystem::Base64Password() {
    Base64Coder coder;
    coder.Encode(Password());
    return coder.EncodedMessage();
}

std::string CVideoSystem::BasicCredentials() {
    Base64Coder coder;
    // UserName and Password each take m_loginLock, which is not recursive, so this must not be
    // called with that lock held.
    coder.Encode(UserName() + ":" + Password());
    return coder.EncodedMessage();
}

void CVideoSystem::AddViewer(CComponentSink* viewer) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_viewerLock);
        // A viewer already in the list is left alone, so SinkAdded runs once for each real
        // attachment.
        if (std::find(m_viewers.begin(), m_viewers.end(), viewer) != m_viewers.end()) return;
        m_viewers.push_back(viewer);
    }
    // Called after the viewer lock is released, so a driver's hook does not run with the list held
    // by this call.
    SinkAdded(viewer);
}

void CVideoSystem::RemoveViewer(CComponentSink* viewer) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_viewerLock);
        auto found = std::find(m_viewers.begin(), m_viewers.end(), viewer);
        // An unknown viewer returns here, so SinkRemoved answers only a removal that took place.
        if (found == m_viewers.end()) return;
        m_viewers.erase(found);
    }
    SinkRemoved(viewer);
}

int CVideoSystem::NViewers() {
    std::lock_guard<std::recursive_mutex> lock(m_viewerLock);
    return static_cast<int>(m_viewers.size());
}

int CVideoSystem::GetResMask() {
    int mask = 0;
    ForEachViewer([&](CComponentSink* viewer) {
        auto* video = dynamic_cast<CVideoSink*>(viewer);
        // The clamp keeps the shift within the three mode bits. One small and one large viewer
        // give 1 | 4 = 5; viewers that take no JPEG add nothing.
        if (video && (video->Flags() & CComponentSink::kTakesJPEG)) mask |= 1 << std::clamp(video->SizeClass(), 0, 2);
    });
    return mask;
}

int CVideoSystem::ProcessVideoChunk(const std::uint8_t* data, int length, int mode, int motion) {
    int start = 0, size = 0;
    // FindJPEG gives the picture's offset and size inside the part, so whatever surrounds it is
    // not queued.
    if (!CHTTPBuffer::FindJPEG(data, length, &start, &size) || size > m_nMaxFrameBytes) return 0;
    QueueFrame(data + start, size, mode, motion);
    return 1;
}

// Takes a free buffer first, then the oldest waiting one if the queue is full, and allocates only
// when neither applies. Hence at most kQueueFrames buffers exist, waiting and free together: with
// three waiting, a fourth picture reuses the front one and goes to the back.
void CVideoSystem::QueueFrame(const std::uint8_t* data, int length, int mode, int motion) {
    std::lock_guard<std::mutex> lock(m_frameLock);
    std::unique_ptr<CJPEGBuffer> frame;
    if (!m_free.empty()) {
        frame = std::move(m_free.back());
        m_free.pop_back();
    } else if (static_cast<int>(m_ready.size()) >= kQueueFrames) {
        frame = std::move(m_ready.front());
        m_ready.pop_front();
    } else {
        frame = std::make_unique<CJPEGBuffer>();
    }
    frame->SetData(data, length, mode, motion);
    m_ready.push_back(std::move(frame));
}

// The frame stays in the queue, which still owns it and counts it as waiting until PopReadyFrame.
CJPEGBuffer* CVideoSystem::NextReadyFrame() {
    std::lock_guard<std::mutex> lock(m_frameLock);
    return m_ready.empty() ? nullptr : m_ready.front().get();
}

void CVideoSystem::PopReadyFrame() {
    std::lock_guard<std::mutex> lock(m_frameLock);
    if (m_ready.empty()) return;
    // The buffer moves to the free list instead of being destroyed, so that QueueFrame can fill it
    // again.
    m_free.push_back(std::move(m_ready.front()));
    m_ready.pop_front();
}

void CVideoSystem::FrameReady(int) {
    m_lastFrame.Restart();
    m_bReportedDead = false;
}

int CVideoSystem::ReadyForData() {
    std::lock_guard<std::mutex> lock(m_frameLock);
    return static_cast<int>(m_ready.size()) < kQueueFrames ? 1 : 0;
}

void CVideoSystem::ProcessDeadCamera() {
    if (NViewers() == 0) {
        // Without viewers the clock keeps restarting, so the time before a report counts only from
        // when somebody is watching.
        m_lastFrame.Restart();
        return;
    }
    if (m_bReportedDead || m_lastFrame.Elapsed() < kDeadCameraMs) return;
    // Holds back further reports until FrameReady clears it.
    m_bReportedDead = true;
    CCallLog::Record("ProcessDeadCamera(%d)", ID());
}

CRgbImage CVideoSystem::LoadDummyImage() {
    constexpr std::uint8_t kDark = 0x20;
    const int width = std::max(1, XPixels()), height = std::max(1, YPixels());
    m_bDummyImage.store(true);
    CCallLog::Record("LoadDummyImage(%d)", ID());
    return CRgbImage{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, kDark)};
}

void CVideoSystem::SetOffLine(int off, const std::string& text) {
    std::lock_guard<std::mutex> lock(m_offLineLock);
    m_bOffLine.store(off != 0);
    m_offLineText = text;
}

std::string CVideoSystem::OffLineText() {
    std::lock_guard<std::mutex> lock(m_offLineLock);
    return m_offLineText;
}

void CVideoSystem::SendOffLineText() {
    // A copy, so that m_offLineLock is not held while the viewers' callbacks run.
    const std::string text = OffLineText();
    ForEachViewer([&](CComponentSink* viewer) { viewer->OnOffLine(text); });
}

void CVideoSystem::SetFrameFormat(const CFrameFormat& format) {
    std::lock_guard<std::mutex> lock(m_formatLock);
    m_pFrameFormat = std::make_unique<CFrameFormat>(format);
}

int CVideoSystem::MarkFrameGrayscale(int grayscale) {
    std::lock_guard<std::mutex> lock(m_formatLock);
    if (!m_pFrameFormat) return 0;
    m_pFrameFormat->nGrayscale = grayscale;
    return grayscale;
}

std::uint8_t CVideoSystem::GrayOfSum(int sum) {
    // Built once, on first use. 766 entries cover the sums 0 to 3 * 255 = 765; the division rounds
    // down, so 765 gives 255 and 764 gives 254.
    static const auto kTable = [] {
        std::array<std::uint8_t, 766> table{};
        for (int i = 0; i < static_cast<int>(table.size()); ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i / 3);
        return table;
    }();
    return kTable[static_cast<std::size_t>(std::clamp(sum, 0, 765))];
}

void CVideoSystem::AddAudioData(const std::uint8_t* pcm, int bytes) {
    if (bytes <= 0) return;
    std::lock_guard<std::mutex> lock(m_audioLock);
    m_audio.insert(m_audio.end(), pcm, pcm + bytes);
    // Drops the oldest sound: 15000 bytes held plus 2000 new make 17000, so the first 1000 go.
    if (m_audio.size() > kMaxAudioBytes) m_audio.erase(m_audio.begin(), m_audio.end() - kMaxAudioBytes);
}

void CVideoSystem::SendAudio(int ms) {
    std::vector<std::uint8_t> pcm;
    {
        std::lock_guard<std::mutex> lock(m_audioLock);
        // 20 ms asks for 20 * 16 = 320 bytes; less is taken if less is there, and a negative ms
        // takes none.
        const std::size_t n = std::min(m_audio.size(), static_cast<std::size_t>(std::max(ms, 0) * kBytesPerMs));
        pcm.assign(m_audio.begin(), m_audio.begin() + static_cast<std::ptrdiff_t>(n));
        m_audio.erase(m_audio.begin(), m_audio.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // Checked after the bytes have left the queue, so sound that comes due while the audio is off
    // is discarded, not played late when it is turned on.
    if (pcm.empty() || !AudioOn()) return;
    ForEachViewer([&](CComponentSink* viewer) {
        auto* video = dynamic_cast<CVideoSink*>(viewer);
        if (video && video->WantsAudio()) video->OnAudio(pcm.data(), static_cast<int>(pcm.size()));
    });
}

void CVideoSystem::SetCamPos(int pan, int tilt, int zoom) {
    m_nPanPercent.store(pan);
    m_nTiltPercent.store(tilt);
    m_nZoomPercent.store(zoom);
}

void CVideoSystem::BroadcastCamPos() {
    // Read once before the loop, so that every viewer is told the same position.
    const int pan = PanPercent(), tilt = TiltPercent(), zoom = ZoomPercent(), preset = PresetIndex();
    CCallLog::Record("BroadcastCamPos(%d, %d, %d, %d)", ID(), pan, tilt, zoom);
    ForEachViewer([&](CComponentSink* viewer) {
        if (auto* video = dynamic_cast<CVideoSink*>(viewer)) video->OnCamPos(pan, tilt, zoom, preset);
    });
}

int CVideoSystem::ResMode(int mode) {
    m_nResMode.store(mode);
    CCallLog::Record("ResMode(%d, %d)", ID(), mode);
    return 1;
}

// The four steps go through the virtual MoveFrame, so a driver that overrides it gets them too.
// Negative y is up and negative x is left.
int CVideoSystem::MoveUp() { return MoveFrame(0, -25, 0, 0); }
int CVideoSystem::MoveDown() { return MoveFrame(0, 25, 0, 0); }
int CVideoSystem::MoveLeft() { return MoveFrame(-25, 0, 0, 0); }
int CVideoSystem::MoveRight() { return MoveFrame(25, 0, 0, 0); }

int CVideoSystem::MoveFrame(int x, int y, int w, int h) {
    CCallLog::Record("MoveFrame(%d, %d, %d, %d, %d)", ID(), x, y, w, h);
    // After a move the camera no longer stands at a preset, so viewers are told -1 at the next
    // broadcast.
    m_nPresetIndex.store(-1);
    return 1;
}

int CVideoSystem::MoveAbs(int x, int y) {
    CCallLog::Record("MoveAbs(%d, %d, %d)", ID(), x, y);
    m_nPresetIndex.store(-1);
    return 1;
}

int CVideoSystem::ZoomInOut(int out) {
    CCallLog::Record("ZoomInOut(%d, %d)", ID(), out);
    return 1;
}

int CVideoSystem::ZoomAbs(int percent) {
    CCallLog::Record("ZoomAbs(%d, %d)", ID(), percent);
    return 1;
}

int CVideoSystem::PresetControl(int save, int index) {
    CCallLog::Record("PresetControl(%d, %d, %d)", ID(), save, index);
    // Only going to a preset changes the current index; saving one leaves it as it was.
    if (!save) m_nPresetIndex.store(index);
    return 1;
}
