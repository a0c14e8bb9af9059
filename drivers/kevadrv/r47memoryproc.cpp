/*
 * Runs one configuration transfer against the device and reports how it went. Perform checks the
 * chassis, hands the page transfer a mask of those that answered and keeps the outcome in
 * m_nResult; Complete later sends that outcome to the client that asked. Progress and errors go
 * out as broadcasts while the transfer is still running, separately from that reply. Perform
 * returns 1 even for a failed transfer, because the client still has to be told.
 */
#include "drivers/kevadrv/r47memoryproc.h"

#include <string>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "drivers/kevadrv/kevafields.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::uint32_t kDrainMs = 500;
constexpr std::uint32_t kFinishMs = 500;
constexpr int kVersionTries = 5;
constexpr std::uint32_t kMinR39Version = 0x02000103;  // 2.0.1.3
constexpr std::size_t kMinVersionText = 10;
constexpr std::size_t kVersionStart = 8;

enum BroadcastState { kClear = 0, kProgress = 1, kError = 3, kFinished = 5 };

void Broadcast(int percent, const CQMString& text, int state) {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, text, state);
}

// "2.0.1.3" from the ninth character on, one number a byte, the first on top; a number without a
// "." after it fills the remaining bytes. False for a text that holds no such numbers.
bool ReadVersion(const std::string& field, std::uint32_t& version) {
    // Ten characters leave at least two from index 8 on, where the number text begins.
    if (field.size() < kMinVersionText) return false;
    std::size_t at = kVersionStart;
    version = 0;
    int number = -1;
    for (int byte = 0; byte < 4; ++byte) {
        if (at < field.size() && field[at] >= '0' && field[at] <= '9') {
            number = 0;
            while (at < field.size() && field[at] >= '0' && field[at] <= '9') {
                number = number * 10 + (field[at++] - '0');
                // Stopping here keeps the number within its byte and keeps a long digit run from
                // overflowing the int.
                if (number > 255) return false;
            }
            if (at < field.size() && field[at] == '.') ++at;
        }
        // Still -1 only when the first position holds no digit; later rounds reuse the previous
        // number.
        if (number < 0) return false;
        version = (version << 8) | static_cast<std::uint32_t>(number);
    }
    return true;
}

// The reply of a transfer, addressed to the client's sink: page id + 1, the result and, on a
// successful read, the page.
template <typename Payload>
void Reply(CServerClient* client, std::int16_t sinkId, int pageId, int result, Payload payload) {
    // The client may have disconnected during the transfer, so the pointer is checked with the
    // server host before it is used.
    if (!client || !CServerHost::IsExistingClient(client)) return;
    CQMMSG msg(sinkId, static_cast<std::int16_t>(pageId + 1));
    msg.PutInt(result);
    if (result == 1) payload(msg);
    CServerHost::SendToClient(client, sinkId, msg);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// The chassis check and the outcome broadcasts around one transfer; the result is the page's.
template <typename Transfer>
int RunTransfer(CKEVAR47* controller, CKEVAInterface* link, const char* failure, Transfer transfer) {
    link->Drain(controller, kDrainMs);
    // One bit per chassis, the first in bit 0: three chassis give binary 111, which is 7.
    int mask = (1 << controller->Chassis()) - 1;
    const int checked = CheckChassis(controller, link, mask);
    if (checked == 0) Broadcast(100, failure, kError);
    // Result 9 goes back without a broadcast; the client learns of it through the reply.
    if (checked != 1) return checked;
    const int result = transfer(mask);
    // A silent chassis does not change the result. The page can succeed on the others, but the
    // error broadcast then takes the place of "Success".
    bool missing = false;
    for (int ch = 0; ch < controller->Chassis(); ++ch) {
        if (mask & (1 << ch)) continue;
        missing = true;
        Broadcast(100, KevaFormat("ERROR: Chassis %d not responding", ch + 1), kError);
    }
    if (result != 1) {
        Broadcast(100, failure, kError);
    } else if (!missing) {
        Broadcast(100, "Success", kProgress);
        QMSleep(kFinishMs);
        Broadcast(100, "Success", kFinished);
    }
    return result;
}

}  // namespace

int CheckChassis(CKEVAR47* controller, CKEVAInterface* link, int& mask) {
    for (int ch = 0; ch < controller->Chassis(); ++ch) {
        CQMString reply;
        bool answered = false;
        for (int attempt = 0; attempt < kVersionTries && !answered; ++attempt)
            answered = link->Query(controller, KevaFormat("VER,%d?", ch + 1), reply, 1) != 0;
        if (!answered) {
            // A silent chassis is left out and the check goes on: with three chassis and the
            // second silent, mask 7 becomes 5.
            mask &= ~(1 << ch);
            continue;
        }
        // For an R47 an answer is enough; its version text is not examined.
        if (controller->IsR47()) continue;
        const CKEVAFields fields(reply);
        std::uint32_t version = 0;
        if (fields.Count() < 3 || !ReadVersion(fields.Text(2), version)) {
            controller->Trace("Chassis %d: unreadable version \"%s\"", ch + 1, KevaBytes(reply).c_str());
            return 0;
        }
        if (version < kMinR39Version) return 9;
    }
    return 1;
}

int CR47MemoryReadProc::Perform(CKEVAInterface* link) {
    if (!m_pController) return 0;
    m_nResult = RunTransfer(m_pController, link, "ERROR: Configuration read failed",
                            [&](int mask) { return m_pController->ReadConfigPage(link, m_nPageID, mask, m_pZone); });
    return 1;
}

void CR47MemoryReadProc::Complete() {
    Broadcast(0, CQMString(), kClear);
    // The page is appended only for result 1, which Perform can set only with a controller
    // present, so the lambda needs no null check.
    Reply(m_pClient, m_nSinkID, m_nPageID, m_nResult,
          [&](CQMMSG& msg) { m_pController->AppendConfigPage(msg, m_nPageID, m_pZone); });
}

CR47MemoryWriteProc::CR47MemoryWriteProc(CKEVAR47* controller, CServerClient* client, std::int16_t sinkId,
                                         int pageId, CQMObList* objects)
    : CR47Proc(controller), m_pClient(client), m_nSinkID(sinkId), m_nPageID(pageId) {
    if (!objects) return;
    // The pointers are copied into the procedure's own list, so the caller's list may change
    // before Perform runs. The objects themselves must outlive the procedure.
    for (CQMPos pos = objects->GetHeadPosition(); pos;) m_objects.AddTail(objects->GetNext(pos));
}

int CR47MemoryWriteProc::Perform(CKEVAInterface* link) {
    if (!m_pController) return 0;
    m_nResult = RunTransfer(m_pController, link, "ERROR: Configuration write failed", [&](int mask) {
        return m_pController->WriteConfigPages(link, m_nPageID, mask, m_objects);
    });
    return 1;
}

void CR47MemoryWriteProc::Complete() {
    Reply(m_pClient, m_nSinkID, m_nPageID, m_nResult, [](CQMMSG&) {});
}
