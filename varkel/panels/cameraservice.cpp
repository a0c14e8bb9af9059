#include "varkel/panels/cameraservice.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/displays/framedata.h"
#include "varkel/displays/videosink.h"
#include "varkel/displays/videosystem.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/households.h"
#include "varkel/panels/sinkfield.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgAck = 6001;
constexpr std::int16_t kMsgKeyDown = 6002;
constexpr std::int16_t kMsgKeyUp = 6003;
constexpr std::int16_t kMsgSound = 6004;
constexpr std::int16_t kMsgCameras = 6008;
constexpr std::int16_t kMsgStart = 6018;
constexpr std::int16_t kMsgStop = 6022;
constexpr std::int16_t kMsgKeyPress = 6024;
constexpr std::int16_t kMsgKeyRelease = 6026;
constexpr std::int16_t kMsgResolution = 6031;
constexpr std::int16_t kMsgRecorder = 6039;
constexpr std::int16_t kMsgSoundOn = 6045;
constexpr std::int16_t kMsgSoundOff = 6047;
constexpr std::int16_t kMsgLeft = 6049;
constexpr std::int16_t kMsgRight = 6051;
constexpr std::int16_t kMsgUp = 6053;
constexpr std::int16_t kMsgDown = 6055;
constexpr std::int16_t kMsgFrameTap = 6061;
constexpr std::int16_t kMsgZoomStep = 6065;
constexpr std::int16_t kMsgPreset = 6067;
constexpr std::int16_t kMsgMoveAbs = 6069;
constexpr std::int16_t kMsgZoomAbs = 6071;
constexpr std::int16_t kMsgPosition = 6073;
constexpr std::int16_t kMsgHeld = 6075;
constexpr std::int16_t kMsgFrame = 6080;
constexpr std::int16_t kMsgChunk = 6007;
constexpr std::int16_t kMsgCaption = 6076;
// The release that follows each step button: taken and ignored.
constexpr std::int16_t kMsgStepEnd = static_cast<std::int16_t>(0xFFFF);
// A layout page of the tab: never listed.
constexpr int kLayoutEntry = 0x10;

CVideoSystem* Camera(int id) {
    CSystem* system = CSystem::Instance();
    return system ? dynamic_cast<CVideoSystem*>(system->ComponentByID(id)) : nullptr;
}

std::vector<CVideoSystem*> Cameras() {
    std::vector<CVideoSystem*> cameras;
    if (CSystem* system = CSystem::Instance())
        for (CSystemComponent* component : system->Components())
            if (auto* camera = dynamic_cast<CVideoSystem*>(component)) cameras.push_back(camera);
    return cameras;
}

// A window of the small or medium size is a tile of the camera tab (160 x 120 or 320 x 240), which
// cameras that tell the two apart serve as a thumbnail and which takes only JPEG; a large window
// is a stream viewer, which also decodes a camera's MPEG stream.
void SetPreferredSize(CVideoSink& viewer, int sizeClass) {
    viewer.SetSizeClass(sizeClass);
    viewer.SetThumbnail(sizeClass < 2);
    viewer.SetFlags(sizeClass < 2 ? CComponentSink::kTakesJPEG : CComponentSink::kTakesJPEG | CComponentSink::kTakesMPEG);
}

int EntryFlags(CVideoSystem& camera) { return camera.CameraFlags() & ~kLayoutEntry; }

// The ints of a record after its camera id; false when it is cut short.
bool Ints(CQMMSG& record, std::int32_t* values, int n) {
    for (int i = 0; i < n; ++i)
        if (!record.GetInt(&values[i])) return false;
    return true;
}

}  // namespace

// A panel's video window or tile: its frames one at a time, and the camera's position.
class CCameraService::CPanelViewer : public CVideoSink {
public:
    CPanelViewer(CVideoSystem& camera, CServerClient* client, std::int16_t sink)
        : m_camera(camera), m_pClient(client), m_nSink(sink) {}

    CVideoSystem& Camera() const { return m_camera; }
    int AcceptFrame(int kind) override { return kind == 0 ? 1 : 0; }
    void OnFrame(const CFrameData& frame) override {
        std::lock_guard<std::mutex> lock(m_lock);
        m_caption.clear();
        if (m_bAwaiting) {
            m_waiting.assign(frame.pJPEG, frame.pJPEG + frame.nJPEGBytes);
            return;
        }
        m_bAwaiting = Send(frame.pJPEG, frame.nJPEGBytes);
    }
    void Acknowledged() {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bAwaiting = false;
        if (m_waiting.empty()) return;
        m_bAwaiting = Send(m_waiting.data(), static_cast<int>(m_waiting.size()));
        m_waiting.clear();
    }
    // Every chunk goes, unacknowledged: a stream with a gap does not decode. The first chunk of a
    // new stream says so, for the window's decoder to start again.
    void OnRawStream(const std::uint8_t* chunk, int bytes, int, int stream) override {
        CQMMSG record(m_nSink, kMsgChunk, bytes + 28);
        record.PutInt(stream != m_nLastStream ? 1 : 0);
        record.PutInt(bytes);
        record.PutInt(0);
        record.PutData(chunk, bytes);
        m_nLastStream = stream;
        CServerHost::SendToClient(m_pClient, m_nSink, record);
    }
    // The camera's off-line text as the window's caption, once until pictures come again.
    void OnOffLine(const std::string& text) override {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (text == m_caption) return;
            m_caption = text;
        }
        CQMMSG caption(m_nSink, kMsgCaption);
        caption.PutString(CQMString(text.c_str()));
        CServerHost::SendToClient(m_pClient, m_nSink, caption);
    }
    void OnAudio(const std::uint8_t*, int) override {}
    void OnCamPos(int pan, int tilt, int zoom, int preset) override {
        CQMMSG push(m_nSink, kMsgPosition + 1);
        for (int value : {pan, tilt, zoom, preset}) push.PutInt(value);
        CServerHost::SendToClient(m_pClient, m_nSink, push);
    }

private:
    bool Send(const std::uint8_t* jpeg, int bytes) {
        CQMMSG frame(m_nSink, kMsgFrame, bytes + 16);
        frame.PutData(jpeg, bytes);
        return CServerHost::SendToClient(m_pClient, m_nSink, frame) != 0;
    }

    CVideoSystem& m_camera;
    CServerClient* m_pClient;
    std::int16_t m_nSink;
    int m_nLastStream = -1;
    std::mutex m_lock;
    bool m_bAwaiting = false;
    std::vector<std::uint8_t> m_waiting;
    std::string m_caption;
};

// The camera's sound for the panels' wave devices that asked for it; it takes no frames.
class CCameraService::CSoundTap : public CVideoSink {
public:
    CSoundTap() { SetFlags(0); }
    int AcceptFrame(int) override { return 0; }
    void OnFrame(const CFrameData&) override {}
    int WantsAudio() override { return 1; }
    void OnAudio(const std::uint8_t* pcm, int bytes) override {
        CQMMSG sound(0, kMsgSound, bytes + 16);
        sound.PutInt(bytes);
        sound.PutData(pcm, bytes);
        std::lock_guard<std::mutex> lock(m_lock);
        for (const SinkKey& sink : m_sinks) CServerHost::SendToClient(sink.first, sink.second, sound);
    }
    void OnCamPos(int, int, int, int) override {}
    void Add(const SinkKey& sink) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_sinks.insert(sink);
    }
    // The sinks left.
    int Remove(const SinkKey& sink) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_sinks.erase(sink);
        return static_cast<int>(m_sinks.size());
    }
    int RemoveClient(CServerClient* client) {
        std::lock_guard<std::mutex> lock(m_lock);
        std::erase_if(m_sinks, [&](const SinkKey& sink) { return sink.first == client; });
        return static_cast<int>(m_sinks.size());
    }

private:
    std::mutex m_lock;
    std::set<SinkKey> m_sinks;
};

CCameraService::CCameraService() = default;
CCameraService::~CCameraService() { Stopped(); }

std::vector<std::int16_t> CCameraService::Records() const {
    return {kMsgAck,   kMsgKeyDown,  kMsgKeyUp,   kMsgCameras, kMsgStart,     kMsgStop,    kMsgKeyPress,
            kMsgKeyRelease, kMsgResolution, kMsgRecorder, kMsgSoundOn, kMsgSoundOff, kMsgLeft, kMsgRight,
            kMsgUp,    kMsgDown,     kMsgFrameTap, kMsgZoomStep, kMsgPreset,  kMsgMoveAbs, kMsgZoomAbs,
            kMsgPosition, kMsgHeld,  kMsgStepEnd};
}

std::vector<PanelTab> CCameraService::Tabs() const {
    if (!HouseHolds<CVideoSystem>()) return {};
    return {{9, "Cameras"}};
}

void CCameraService::Ignore(CClientLink& link, const CQMMSG& record, const char* why) {
    if (m_traced.insert({link.Client().ID(), record.MessageID()}).second)
        CSystem::Report("client %d: camera record %d %s", link.Client().ID(), record.MessageID(), why);
}

void CCameraService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    const std::int16_t id = record.MessageID();
    CServerClient* client = &link.Client();
    if (id == kMsgAck) {
        auto viewer = m_viewers.find({client, record.SenderID()});
        if (viewer != m_viewers.end()) viewer->second->Acknowledged();
        return;
    }
    if (id == kMsgKeyDown || id == kMsgKeyUp || id == kMsgKeyPress || id == kMsgKeyRelease || id == kMsgHeld)
        return Ignore(link, record, "is not served");
    if (id == kMsgCameras) {
        const std::vector<CVideoSystem*> cameras = Cameras();
        CQMMSG answer(record.SenderID(), kMsgCameras + 1);
        answer.PutInt(0);
        answer.PutInt(cameras.empty() ? 0 : cameras.front()->ID());
        answer.PutInt(static_cast<std::int32_t>(cameras.size()));
        for (CVideoSystem* camera : cameras) {
            answer.PutInt(camera->ID());
            answer.PutString(camera->Name());
            answer.PutInt(EntryFlags(*camera));
            answer.PutInt(0);
        }
        return link.Send(answer);
    }
    std::int32_t cameraId = 0;
    CVideoSystem* camera = record.GetInt(&cameraId) ? Camera(cameraId) : nullptr;
    if (!camera) return Ignore(link, record, "names no camera");
    if (id == kMsgStepEnd) return;
    CQMMSG answer(record.SenderID(), static_cast<std::int16_t>(id + 1));
    std::int16_t sink = 0;
    switch (id) {
        case kMsgStart: return StartViewer(link, record, *camera);
        case kMsgStop:
            if (!GetSinkField(record, &sink)) return Ignore(link, record, "without its sink");
            StopViewer(client, sink);
            return link.Send(answer);
        case kMsgRecorder:
            answer.PutInt(0);
            answer.PutInt(0);
            return link.Send(answer);
        case kMsgPosition:
            for (int value : {camera->PanPercent(), camera->TiltPercent(), camera->ZoomPercent(), camera->PresetIndex()})
                answer.PutInt(value);
            return link.Send(answer);
        case kMsgSoundOn: return StartSound(link, record, *camera);
        case kMsgSoundOff:
            if (!GetSinkField(record, &sink)) return Ignore(link, record, "without its sink");
            return StopSound(*camera, client, sink);
        case kMsgLeft: camera->MoveLeft(); return link.Send(answer);
        case kMsgRight: camera->MoveRight(); return link.Send(answer);
        case kMsgUp: camera->MoveUp(); return link.Send(answer);
        case kMsgDown: camera->MoveDown(); return link.Send(answer);
        default:
            if (!Control(*camera, record, client)) Ignore(link, record, "is cut short");
    }
}

bool CCameraService::Control(CVideoSystem& camera, CQMMSG& record, CServerClient* client) {
    std::int32_t v[4];
    switch (record.MessageID()) {
        case kMsgFrameTap: return Ints(record, v, 4) && (camera.MoveFrame(v[0], v[1], v[2], v[3]), true);
        case kMsgMoveAbs: return Ints(record, v, 2) && (camera.MoveAbs(v[0], v[1]), true);
        case kMsgZoomAbs: return Ints(record, v, 1) && (camera.ZoomAbs(v[0]), true);
        case kMsgZoomStep: return Ints(record, v, 1) && (camera.ZoomInOut(v[0]), true);
        case kMsgPreset: return Ints(record, v, 2) && (camera.PresetControl(v[0], v[1]), true);
        case kMsgResolution:
            if (!Ints(record, v, 1) || v[0] < 0 || v[0] > 2) return false;
            // The client's windows on the camera now prefer that size, which a camera that streams
            // one resolution per size class follows.
            for (const auto& [key, viewer] : m_viewers)
                if (key.first == client && &viewer->Camera() == &camera) SetPreferredSize(*viewer, v[0]);
            camera.ResMode(v[0]);
            return true;
        default: return false;
    }
}

void CCameraService::StartViewer(CClientLink& link, CQMMSG& record, CVideoSystem& camera) {
    std::int16_t sink = 0;
    std::int32_t v[4];
    if (!GetSinkField(record, &sink) || !Ints(record, v, 4)) return Ignore(link, record, "is cut short");
    const int sizeClass = std::clamp(v[3], 0, 2);
    const SinkKey key{&link.Client(), sink};
    auto found = m_viewers.find(key);
    if (found != m_viewers.end() && &found->second->Camera() != &camera) {
        StopViewer(key.first, sink);
        found = m_viewers.end();
    }
    if (found != m_viewers.end()) {
        SetPreferredSize(*found->second, sizeClass);
    } else {
        auto viewer = std::make_unique<CPanelViewer>(camera, key.first, sink);
        SetPreferredSize(*viewer, sizeClass);
        CPanelViewer* added = viewer.get();
        m_viewers.emplace(key, std::move(viewer));
        camera.AddViewer(added);
    }
    CQMMSG answer(record.SenderID(), kMsgStart + 1);
    answer.PutInt(EntryFlags(camera));
    link.Send(answer);
}

void CCameraService::StopViewer(CServerClient* client, std::int16_t sink) {
    auto found = m_viewers.find({client, sink});
    if (found == m_viewers.end()) return;
    std::unique_ptr<CPanelViewer> viewer = std::move(found->second);
    m_viewers.erase(found);
    viewer->Camera().RemoveViewer(viewer.get());
}

void CCameraService::StartSound(CClientLink& link, CQMMSG& record, CVideoSystem& camera) {
    std::int16_t sink = 0;
    if (!GetSinkField(record, &sink)) return Ignore(link, record, "without its sink");
    std::unique_ptr<CSoundTap>& tap = m_sound[&camera];
    if (!tap) {
        tap = std::make_unique<CSoundTap>();
        camera.AddViewer(tap.get());
    }
    tap->Add({&link.Client(), sink});
    camera.SetAudioOn(1);
    CQMMSG answer(record.SenderID(), kMsgSoundOn + 1);
    answer.PutData(&camera.WaveFormat(), sizeof camera.WaveFormat());
    link.Send(answer);
}

void CCameraService::StopSound(CVideoSystem& camera, CServerClient* client, std::int16_t sink) {
    auto found = m_sound.find(&camera);
    if (found == m_sound.end() || found->second->Remove({client, sink}) > 0) return;
    camera.SetAudioOn(0);
    camera.RemoveViewer(found->second.get());
    m_sound.erase(found);
}

void CCameraService::ClientGone(CServerClient* client) {
    std::vector<std::int16_t> sinks;
    for (const auto& [key, viewer] : m_viewers)
        if (key.first == client) sinks.push_back(key.second);
    for (std::int16_t sink : sinks) StopViewer(client, sink);
    for (auto tap = m_sound.begin(); tap != m_sound.end();) {
        if (tap->second->RemoveClient(client) > 0) {
            ++tap;
            continue;
        }
        tap->first->SetAudioOn(0);
        tap->first->RemoveViewer(tap->second.get());
        tap = m_sound.erase(tap);
    }
}

void CCameraService::Stopped() {
    while (!m_viewers.empty()) StopViewer(m_viewers.begin()->first.first, m_viewers.begin()->first.second);
    for (auto& [camera, tap] : m_sound) {
        camera->SetAudioOn(0);
        camera->RemoveViewer(tap.get());
    }
    m_sound.clear();
}
