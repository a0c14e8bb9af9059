// The configuration client's pages of a zone controller: which page starts which transfer, the
// R39 memory images read and written whole, and the page replies.
#include <string>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevar47features.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/r47memoryproc.h"
#include "drivers/kevadrv/r47pages.h"
#include "varkel/system/system.h"

namespace {

// The first four ids ask for a page and are accepted by LoadConfigData; the others name a page to
// be written.
enum Page {
    kSourcesPage = 4137,
    kZonesPage = 4139,
    kControllerPage = 4141,
    kLocalInputPage = 4151,
    kSourcesWrite = 4135,
    kSourcesWriteOld = 1,
    kZonesWrite = 4145,
    kControllerWrite = 4155,
};

constexpr int kReadTries = 5;
constexpr int kConfigTries = 5;
constexpr std::uint32_t kReadBlockMs = 5000;
constexpr std::uint32_t kConfigWaitMs = 10000;
constexpr std::uint32_t kDrainMs = 500;
constexpr std::uint32_t kCommitMs = 500;

bool IsReadPage(int pageId) {
    return pageId == kSourcesPage || pageId == kZonesPage || pageId == kControllerPage || pageId == kLocalInputPage;
}

// On an R39 only these pages need the memory images rewritten; a controller page goes out without
// them.
bool WritesImage(int pageId) {
    return pageId == kSourcesWrite || pageId == kSourcesWriteOld || pageId == kZonesWrite ||
           pageId == CR47MemoryWriteProc::kAllPages;
}

// Step i of n: i * 100 / n, or the fixed value when there is only one step.
int StepPercent(int i, int n, int single) { return n < 2 ? single : i * 100 / n; }

}  // namespace

// Only queues the read and returns; the page is fetched on the comm thread and answered later. The
// result is 0 only without a link, so a page that is not readable still returns 1 with nothing
// queued.
int CKEVAR47::LoadConfigData(int pageId, CServerClient* client, std::int16_t sinkId, void* data) {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (!link) return 0;
    if (!IsReadPage(pageId)) return 1;
    // The zone a local-input read names, when it is one of ours.
    CAudioZone* zone = nullptr;
    // The pointer from the client is only compared with our own zones and not followed, so a stale
    // or null one simply leaves zone null.
    for (int z = 0; z < NZones(); ++z)
        if (Zone(z) == data) zone = Zone(z);
    if (pageId == kLocalInputPage && !zone) return 1;
    link->AddProc(new CR47MemoryReadProc(this, client, sinkId, pageId, zone));
    ConfigProgress(0, "Working...");
    return 1;
}

void CKEVAR47::NotifyAZCConfigChanged(int pageId, CQMMSG*, CServerClient* client, std::int16_t sinkId,
                                      CQMObList* objects) {
    if (CKEVAInterface* link = CKEVAInterface::Of(*this))
        link->AddProc(new CR47MemoryWriteProc(this, client, sinkId, pageId, objects));
}

int CKEVAR47::Transfer(int, CQMMSG*) {
    CKEVAInterface* link = CKEVAInterface::Of(*this);
    if (!link) return 0;
    // A full transfer is the same write procedure with no client, no sink and no object list;
    // kAllPages makes WriteConfigPages send the controller settings as well.
    link->AddProc(new CR47MemoryWriteProc(this, nullptr, -1, CR47MemoryWriteProc::kAllPages, nullptr));
    return 1;
}

void CKEVAR47::ConfigProgress(int percent, const CQMString& text) {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, text, 1);
}

int CKEVAR47::ReadConfigPage(CKEVAInterface* link, int pageId, int mask, CAudioZone* zone) {
    // An R47 is asked for the single page. An R39 has no such request here: whatever the page, the
    // whole images are read and AppendConfigPage picks the page out of them.
    if (IsR47()) return CR47Pages(this, link, mask).Read(pageId, zone);
    return ReadImages(link, mask, "Reading Chassis Configuration");
}

// Every chassis image of the mask, five tries each; an image whose records do not add up is
// refused, so that it is neither shown nor written back.
int CKEVAR47::ReadImages(CKEVAInterface* link, int mask, const char* progress) {
    // Cleared before the first byte arrives, so that a read failing halfway leaves nothing for
    // AppendConfigPage to decode.
    m_bImagesRead = 0;
    for (int ch = 0; ch < Chassis(); ++ch) {
        // Bit ch stands for chassis ch + 1: a mask of 5 reads chassis 1 and 3.
        if (!(mask & (1 << ch))) continue;
        // Four chassis show 0, 25, 50 and 75 percent; a single one shows 50.
        ConfigProgress(StepPercent(ch, Chassis(), 50), progress);
        bool read = false;
        for (int attempt = 0; attempt < kReadTries && !read; ++attempt)
            read = link->SendReadBlock(this, KevaFormat("E2QRY,%d?", ch + 1), KevaFormat("&R39,DUMP,%d,", ch + 1),
                                       m_images[ch].Bytes(), CR39Image::kBytes, kReadBlockMs) != 0;
        if (!read) return 0;
        // Only a failed transfer is tried again; an image that arrives but does not add up ends
        // the whole read at once.
        if (!m_images[ch].ChecksumsOk()) {
            Trace("ERROR: Chassis %d memory image is corrupt", ch + 1);
            return 0;
        }
    }
    ConfigProgress(0, "Done");
    m_bImagesRead = 1;
    return 1;
}

void CKEVAR47::DecodeImages() {
    // Sources are taken from the first chassis alone, as WriteImages encodes the same sources into
    // each image.
    for (int j = 0; j < SharedSources() && j < CR39Image::kSources; ++j)
        m_images[0].DecodeSource(j, Source(j), m_nFeatures);
    for (int z = 0; z < NZones() && z < kMaxZones; ++z) {
        // Zone index 7 lies in the second image as its zone 1, with six zones to an image.
        const int ch = z / CR39Image::kZones;
        Trace("***********GET************");
        Trace("Chassis:                 %d", ch + 1);
        Trace("Zone:                   %2d", z + 1);
        m_images[ch].DecodeZone(z % CR39Image::kZones, Zone(z), m_nFeatures, m_triggers[z], this);
    }
}

int CKEVAR47::WriteConfigPages(CKEVAInterface* link, int pageId, int mask, CQMObList& objects) {
    CR47Pages pages(this, link, mask);
    // For an R39 the second half applies: a page that touches no image skips WriteImages and
    // counts as no failure here.
    if (IsR47() ? !pages.Write(pageId, objects) : WritesImage(pageId) && !WriteImages(link, mask)) return 0;
    if ((pageId == kControllerWrite || pageId == CR47MemoryWriteProc::kAllPages) && !pages.WriteController())
        return 0;
    // PGM goes out only after each earlier step has succeeded; a failure above returns before it.
    // The sleep then holds the calling thread for 500 ms before success is reported.
    if (!link->SendNow(this, "PGM", 1)) return 0;
    QMSleep(kCommitMs);
    ConfigProgress(0, "Done");
    return 1;
}

// The images are read afresh, so that the bytes this side does not know stay as the device has
// them; then every zone, name, source and trigger goes in and each chassis takes its image.
int CKEVAR47::WriteImages(CKEVAInterface* link, int mask) {
    if (!ReadImages(link, mask, "Reading Old Configuration")) return 0;
    for (int z = 0; z < NZones() && z < kMaxZones; ++z) {
        const int ch = z / CR39Image::kZones;
        Trace("***********SET************");
        Trace("Chassis:                 %d", ch + 1);
        Trace("Zone:                   %2d", z + 1);
        m_images[ch].EncodeZone(z % CR39Image::kZones, Zone(z), m_triggers[z], this);
    }
    for (int ch = 0; ch < Chassis(); ++ch) {
        for (int j = 0; j < SharedSources() && j < CR39Image::kSources; ++j) m_images[ch].EncodeSource(j, Source(j));
        // Has to follow the zone loop above, since EncodeZone is what receives the trigger bytes.
        m_images[ch].SealTriggers();
    }
    // A loop of its own, so that no chassis is written before all images are complete. If one
    // fails, the chassis before it have already taken their new image, the rest are not tried, and
    // the caller sends no PGM.
    for (int ch = 0; ch < Chassis(); ++ch) {
        if (!(mask & (1 << ch))) continue;
        ConfigProgress(StepPercent(ch, Chassis(), 75), "Writing New Configuration");
        if (!WriteImage(link, ch)) return 0;
    }
    return 1;
}

// The CONFIG handshake: announced, the raw bytes, then the device's verdict within 10 s.
int CKEVAR47::WriteImage(CKEVAInterface* link, int ch) {
    CQMString reply;
    bool announced = false;
    // The second chassis is announced as "CONFIG,2," and the byte count. Only the announcement is
    // repeated; the image itself is sent once.
    for (int attempt = 0; attempt < kConfigTries && !announced; ++attempt)
        announced = link->Query(this, KevaFormat("CONFIG,%d,%d", ch + 1, CR39Image::kWriteBytes), reply, 1) != 0;
    if (!announced) return 0;
    Trace("Sending CONFIG");
    if (!link->Write(m_images[ch].Bytes(), CR39Image::kWriteBytes)) return 0;
    int result = 0;
    CQMTimer window;
    CQMString line;
    // Ends at SUCCESS, at ERROR, when the port closes or when the time is up. Lines without CONFIG
    // are traced and passed over, and a CONFIG line with neither word keeps the wait going.
    while (link->PortOpen() && window.Elapsed() < kConfigWaitMs) {
        if (!link->ReadLine(line)) continue;
        Trace("RX: %s", KevaBytes(line).c_str());
        if (!KevaContains(line, "CONFIG")) continue;
        if (KevaContains(line, "SUCCESS")) {
            result = 1;
            break;
        }
        if (KevaContains(line, "ERROR")) break;
    }
    // Silence is no confirmation: the chassis may not have taken the image.
    if (!result) Trace("ERROR: Chassis %d did not confirm its configuration", ch + 1);
    // Done after success and failure alike, before the next chassis is announced.
    link->Drain(this, kDrainMs);
    return result;
}

void CKEVAR47::AppendConfigPage(CQMMSG& msg, int pageId, CAudioZone* zone) {
    // Decoding waits until here because the images are filled on the comm thread, while the zones
    // and sources they update belong to the idle loop.
    if (!IsR47() && m_bImagesRead) DecodeImages();
    // The order of the values below is the message format. A field whose feature bit is clear is
    // left out with no placeholder, and the feature word is not sent along, so the reader must
    // already know the controller's features.
    const int f = m_nFeatures;
    switch (pageId) {
        case kSourcesPage:
            msg.PutInt(SharedSources());
            for (int j = 0; j < SharedSources(); ++j) {
                CAudioSource* source = Source(j);
                msg.PutString(source->DisplayName());
                if (f & kIRRouting) msg.PutInt(source->IRPortRouting());
                if (f & kInputLevel) msg.PutString(source->AudioInputValue());
            }
            if (f & kControllerIRRouting) msg.PutInt(m_nIRPortRouting);
            break;
        case kZonesPage:
            // Unlike the sources page, this one does not begin with a count.
            for (int z = 0; z < NZones(); ++z) {
                CAudioZone* zn = Zone(z);
                msg.PutString(zn->Name());
                if (f & kMaxVol) msg.PutInt(zn->MaxVolume());
                if (f & kMaxTurnOn) msg.PutInt(zn->m_nMaxVolTurnOn);
                if (f & kMinTurnOn) msg.PutInt(zn->m_nMinVolTurnOn);
                if (f & kPageVol) msg.PutInt(zn->m_nPageVolTurnOn);
                if (f & kWholeHouse) msg.PutInt(zn->m_nWHM);
                if (f & kGroup) msg.PutInt(zn->m_nGroup);
                if (f & kBalance) msg.PutInt(zn->m_nBalance);
                if (f & kPageGroups) msg.PutInt(zn->m_nZnPageGroup);
                if (f & kDoorbell) {
                    msg.PutInt(zn->m_nZnDB);
                    msg.PutInt(zn->m_nZnDBVolume);
                }
                // The trigger table holds 32 zones; a zone beyond it would report 0, which keeps
                // the fields aligned.
                if (f & kTrigger) msg.PutInt(z < kMaxZones ? m_triggers[z] : 0);
            }
            break;
        case kControllerPage:
            if (f & kLEDBrightness) msg.PutString(m_ledBrightness);
            if (f & kDisplayTimeout) msg.PutString(m_displayTimeout);
            if (f & kVideoProgramming) msg.PutInt(m_nVideoProgramming);
            break;
        case kLocalInputPage:
            if ((f & kLocalInputLevel) && zone) msg.PutString(zone->m_audioInputValue);
            break;
        default:
            break;
    }
}
