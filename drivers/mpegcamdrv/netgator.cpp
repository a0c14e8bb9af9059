/*
 * Turns what the server's link receives into pictures for one input's viewers, by one of two
 * paths. While the server streams this input, the idle pass hands the raw chunks to MPEG viewers
 * and decodes, scales and re-encodes pictures for those that take only JPEG. Otherwise TakeAnswer,
 * on the link's thread, checks each image answer and queues its JPEG, and the idle pass empties
 * that queue. Both paths restart the start timer on delivery, and the idle pass reads it to notice
 * a dead camera.
 */
#include "drivers/mpegcamdrv/netgator.h"

#include "varkel/displays/componentsink.h"
#include "varkel/displays/framedata.h"
#include "varkel/runtime/photopicture.h"
#include <algorithm>

#include "drivers/mpegcamdrv/netgatoranswer.h"
#include "drivers/mpegcamdrv/netgatorinterface.h"
#include "drivers/mpegcamdrv/netgatorpicture.h"
#include "varkel/house/eventserver.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/videodecoder.h"
#include "varkel/system/system.h"

CNetGator::CNetGator(CSystemComponentDef* def) : CVideoSystem(def), CTraceProducer(def->TypeName()) {
    SetCameraFlags(kCapabilities);
    StoreResMode(0);
    SetOptions(1, 1);
    SetFrameFormat({});
}

// Null without a bridge, or when the bridge's interface is of another class, so callers test the
// result before use.
CNetGatorInterface* CNetGator::Server() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CNetGatorInterface*>(bridge->DeviceInterface()) : nullptr;
}

// The base class's part comes first in the file and the link's part second; WriteData keeps the
// same order, and the two must change together.
int CNetGator::ReadData(CQMFile* file, int version) {
    return CVideoSystem::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CNetGator::WriteData(CQMFile* file, int version) {
    return CVideoSystem::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

// An input without a number takes the lowest one no other input of the server uses.
void CNetGator::OnPostSystemInit() {
    CNetGatorInterface* server = Server();
    if (DeviceNetID() != 0 || !server) return;
    // Number 0 means not yet assigned, so the search starts at 1. With inputs 1 and 3 in use this
    // one becomes 2; with all four in use it stays 0.
    for (int number = 1; number <= netgator::kInputs; ++number)
        if (!server->Input(number)) {
            SetDeviceNetID(number);
            break;
        }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    CVideoSystem::OnPostSystemInit();
}

void CNetGator::RegisterEventServer() {
    CVideoSystem::RegisterEventServer();
    CEventServer::DeleteEvent(ID(), kFirstEvent);
    CEventServer::DeleteEvent(ID(), kSecondEvent);
}

void CNetGator::SinkAdded(CComponentSink* viewer) {
    CVideoSystem::SinkAdded(viewer);
    // The count is read after the base class has handled the viewer. The atomic flag repeats it so
    // that Watched() can be asked from another thread without touching the viewer list.
    if (NViewers() > 0) m_bViewers.store(true);
}

void CNetGator::SinkRemoved(CComponentSink* viewer) {
    CVideoSystem::SinkRemoved(viewer);
    // Falls only with the last viewer: going from two to one leaves the flag set.
    if (NViewers() == 0) m_bViewers.store(false);
}

// An unknown mode asserts and gives 0, which DeliverStreamPicture checks for before it scales.
int CNetGator::XPixels() {
    switch (ResMode()) {
        case 0: return 160;
        case 1: return 320;
        case 2: return 352;
        default: AssertWrap(".\\netgator", 309); return 0;
    }
}

int CNetGator::YPixels() {
    switch (ResMode()) {
        case 0: return 120;
        case 1:
        case 2: return 240;
        default: AssertWrap(".\\netgator", 328); return 0;
    }
}

int CNetGator::ResMode(int mode) {
    // The stream's resolution is part of its request, so a running stream of this input has to be
    // requested again. The mode is set first, so that the restart finds the new one.
    const int result = CVideoSystem::ResMode(mode);
    CNetGatorInterface* server = Server();
    if (server && server->Streamed() == this) server->RestartStream();
    return result;
}

bool CNetGator::OtherStreamed() const {
    CNetGatorInterface* server = Server();
    return server && server->Streamed() && server->Streamed() != this;
}

// The type alone is not enough: pictures fetched as single JPEGs stay in colour, and DeliverFrames
// marks them so.
bool CNetGator::Grayscale() const {
    CNetGatorInterface* server = Server();
    return ComponentType() == kGray && server && server->Streamed() == this;
}


// The raw stream's chunks to the viewers that take it, and its next picture, scaled to the input's
// size, to every other viewer of pictures, with its JPEG for the viewers that take only JPEG.
void CNetGator::DeliverStreamPicture(CNetGatorInterface& server) {
    std::vector<std::uint8_t> chunk;
    bool passed = false;
    // Empties the waiting chunks in one pass. Once a viewer has taken one, the start timer is
    // restarted, so raw delivery alone keeps the input from counting as dead.
    while (server.TakeChunk(chunk)) {
        ForEachViewer([&](CComponentSink* viewer) {
            if (!(viewer->Flags() & CComponentSink::kTakesMPEG) || viewer->IsShutDown()) return;
            viewer->OnRawStream(chunk.data(), static_cast<int>(chunk.size()), ResMode(), StreamValue());
            passed = true;
        });
        if (passed) StartTimer().Restart();
    }
    if (!passed && OffLine()) SendOffLineText();
    bool pictures = false;
    // Decoding, scaling and encoding are worth their cost only if some viewer takes JPEG and not
    // MPEG; the others already have the chunks.
    ForEachViewer([&](CComponentSink* viewer) {
        pictures = pictures || ((viewer->Flags() & CComponentSink::kTakesJPEG) && !(viewer->Flags() & CComponentSink::kTakesMPEG));
    });
    if (!pictures || !server.Decoder().Started()) return;
    if (OtherStreamed()) Trace("Decompressing MPEG from old stream\r\n");
    int width = 0, height = 0;
    // The room is 450560 * 3 = 1351680 bytes. Without a new picture the pass ends here and the
    // viewers keep what they have.
    if (!server.Decoder().Decode(m_decoded, width, height, static_cast<std::size_t>(kMaxPixels) * 3)) return;
    FrameReady(-1);
    const int tw = XPixels(), th = YPixels();
    if (tw <= 0 || th <= 0) return;
    const bool gray = Grayscale();
    const std::vector<std::uint8_t> picture = netgator::ScalePicture(m_decoded, width, height, tw, th, gray);
    CRgbImage colour{tw, th, picture};
    if (gray) {
        // The gray picture has one byte a pixel but the encoder's image has three, so each value
        // is repeated: at 160 by 120, 19200 bytes become 57600.
        colour.rgb.resize(picture.size() * 3);
        for (std::size_t i = 0; i < picture.size(); ++i) colour.rgb[i * 3] = colour.rgb[i * 3 + 1] = colour.rgb[i * 3 + 2] = picture[i];
    }
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(colour);
    const int grayscale = MarkFrameGrayscale(gray ? 1 : 0);
    ForEachViewer([&](CComponentSink* viewer) {
        const int flags = viewer->Flags();
        if (!viewer->AcceptFrame(1) || viewer->IsShutDown() || !(flags & CComponentSink::kTakesJPEG) || (flags & CComponentSink::kTakesMPEG))
            return;
        // The frame only points at the local picture and JPEG buffers, which last until this
        // method returns.
        CFrameData frame{picture.data(), tw, th, this, 0, 0, jpeg.data(), static_cast<int>(jpeg.size()), -1};
        frame.bGrayscale = grayscale;
        viewer->OnFrame(frame);
    });
    // This timer keeps LocalImageValid() true for the next 30 seconds; the start timer holds off
    // the dead camera check.
    m_pictureTimer.Restart();
    StartTimer().Restart();
}

bool CNetGator::DecompressImage(const std::uint8_t* jpeg, int length, std::vector<std::uint8_t>& picture, int& width, int& height) {
    if (OtherStreamed()) Trace("Decompressing JPEG from old stream\r\n");
    int sw = 0, sh = 0, components = 0;
    // The header is read first because the decompressor is given no buffer size: the buffer must
    // already fit the picture. The product is taken in 64 bits so that huge dimensions cannot
    // overflow past the limit.
    if (!CVideoDecoder::GetJPEGDimensions(jpeg, length, sw, sh, components) || components != 3 ||
        static_cast<long long>(sw) * sh > kMaxPixels)
        return false;
    m_decoded.resize(static_cast<std::size_t>(sw) * sh * 3);
    if (!CVideoDecoder::DecompressJPEG(jpeg, length, m_decoded.data())) return false;
    // The core's decompressor gives blue first.
    for (std::size_t i = 0; i + 2 < m_decoded.size(); i += 3) std::swap(m_decoded[i], m_decoded[i + 2]);
    width = XPixels();
    height = YPixels();
    picture = netgator::ScalePicture(m_decoded, sw, sh, width, height, false);
    return !picture.empty();
}

// Each queued JPEG picture, decompressed once, to the viewers that take JPEG.
void CNetGator::DeliverFrames() {
    // The off-line text is sent only when no picture is queued.
    CJPEGBuffer* frame = NextReadyFrame();
    if (!frame && OffLine()) SendOffLineText();
    std::vector<std::uint8_t> picture;
    for (; frame; frame = NextReadyFrame()) {
        FrameReady(-1);
        bool decompressed = false, failed = false;
        int width = 0, height = 0;
        // Decompression waits for the first viewer that accepts the frame, and later viewers share
        // the result: three viewers cost one decompression, none cost nothing. After a failure the
        // remaining viewers are passed over.
        ForEachViewer([&](CComponentSink* viewer) {
            if (failed || !(viewer->Flags() & CComponentSink::kTakesJPEG) || !viewer->AcceptFrame(0) || viewer->IsShutDown()) return;
            if (!decompressed) {
                failed = !DecompressImage(frame->Data(), frame->NBytesData(), picture, width, height);
                decompressed = true;
                if (failed) return;
                m_pictureTimer.Restart();
            }
            // The picture is scaled to the input's size, but the JPEG beside it is the server's
            // own and may have other dimensions.
            CFrameData data{picture.data(), width, height, this, 0, 0, frame->Data(), frame->NBytesData(), -1};
            data.bGrayscale = MarkFrameGrayscale(0);
            viewer->OnFrame(data);
            StartTimer().Restart();
        });
        // Popped only after all viewers are done, since their frame data points into it, and
        // popped after a failure too, or the loop would meet the same frame again.
        PopReadyFrame();
    }
}

void CNetGator::TakeAnswer(const std::vector<std::uint8_t>& answer, std::uint32_t elapsedMs) {
    const netgator::ImageAnswer image = netgator::ReadImageAnswer(answer.data(), static_cast<int>(answer.size()));
    Trace("Get JPEG Took %d msec HTML size %d bytes\r\n", static_cast<int>(elapsedMs), static_cast<int>(answer.size()));
    // Tested before the picture, because an answer without signal is a valid one and must mark the
    // input off line.
    if (image.noVideo) {
        Trace("No Video Signal");
        SetOffLine(1, kNoSignal);
        return;
    }
    if (image.jpeg < 0) {
        Trace("ERROR: Couldn't find header");
        return;
    }
    // Any answer with a JPEG start puts the input back on line, even if the picture is dropped
    // below for its size.
    SetOffLine(0, "");
    const std::uint8_t* jpeg = answer.data() + image.jpeg;
    // Counts everything from the JPEG's start to the end of the answer, not the content length.
    const int length = static_cast<int>(answer.size()) - image.jpeg;
    int width = 0, height = 0, components = 0;
    // A picture larger than the input's picture buffer is refused whole.
    if (!CVideoDecoder::GetJPEGDimensions(jpeg, length, width, height, components) ||
        static_cast<long long>(width) * height > kMaxPixels) {
        Trace("JPEG of %dx%d does not fit, dropped", width, height);
        return;
    }
    Trace("JPEG Size = %d Bytes\r\n", length);
    // With no free frame this picture is lost and only traced; nothing is kept for a second try.
    if (!ProcessVideoChunk(jpeg, length, -1, -1)) Trace("No Free Frames Available");
}

void CNetGator::OnComponentIdle() {
    CVideoSystem::OnComponentIdle();
    CNetGatorInterface* server = Server();
    if (server && server->Streamed() == this)
        DeliverStreamPicture(*server);
    else
        DeliverFrames();
    // Without viewers nothing is expected, so silence is no fault. The timer restarts even when
    // nothing is reported, so a silent input is looked at about every ten seconds, not on every
    // idle pass.
    if (NViewers() > 0 && StartTimer().Elapsed() > kFrameTimeoutMs) {
        // An input that waits while another is streamed is not dead.
        if (!server || !server->Streamed() || server->Streamed() == this) ProcessDeadCamera();
        StartTimer().Restart();
    }
}
