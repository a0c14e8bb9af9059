// The account data the content gateway hands a service (message 18112): two opaque blocks,
// kept in the core's data file and never traced.
#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/netaudiodrv/internetaudioservice.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

// One block: its length (0 to 1023), then its bytes.
bool ReadBlock(CQMMSG& in, std::vector<std::uint8_t>& block) {
    // The length is checked before the resize: a negative one would turn into a huge size.
    std::int32_t length = 0;
    if (!in.GetInt(&length) || length < 0 || length > CInternetAudioService::kMaxAccountBytes) return false;
    block.resize(static_cast<std::size_t>(length));
    return in.GetData(block.data(), length) != 0;
}

// The same layout and limits as in a message, read from the data file.
bool ReadBlock(CQMFile& file, std::vector<std::uint8_t>& block) {
    std::int32_t length = 0;
    if (!file.ReadInt(length) || length < 0 || length > CInternetAudioService::kMaxAccountBytes) return false;
    block.resize(static_cast<std::size_t>(length));
    return file.Read(block.data(), length) != 0;
}

bool WriteBlock(CQMFile& file, const std::vector<std::uint8_t>& block) {
    const int length = static_cast<int>(block.size());
    // An empty block is its length alone; no bytes are written for it.
    return file.WriteInt(length) && (length == 0 || file.WriteBytes(block.data(), length));
}

}  // namespace

// Returns a copy made under the lock, so the caller may use it while a new account arrives. Any
// index but 0 means the second block.
std::vector<std::uint8_t> CInternetAudioService::AccountBlock(int i) const {
    std::lock_guard lock(m_accountLock);
    return m_account[i ? 1 : 0];
}

// Swapping with an empty vector gives the memory back, which clear() would not. The caller holds
// m_accountLock; it is not recursive, so it must not be taken again here.
void CInternetAudioService::FreeAccount() {
    for (std::vector<std::uint8_t>& block : m_account) std::vector<std::uint8_t>().swap(block);
}

// Both blocks, or none when the record is not the service's or not whole.
bool CInternetAudioService::TakeAccount(CQMMSG& in) {
    std::lock_guard lock(m_accountLock);
    // The old blocks go first, so a refused message also leaves the service without its former
    // account.
    FreeAccount();
    std::int32_t ignored = 0, type = 0;
    if (in.GetInt(&ignored) && in.GetInt(&type) && type == ID() && ReadBlock(in, m_account[0]) && ReadBlock(in, m_account[1]))
        return true;
    // The first block may be filled, or the second resized, when the reading fails.
    FreeAccount();
    return false;
}

int CInternetAudioService::ProcessQMMessage(CQMMSG* in, CQMMSG* reply, CQMString* errorText) {
    if (!in) return 0;
    const int message = in->MessageID();
    if (message != kAccountMessage) {
        if (errorText) errorText->Format("Unexpected message #%d", message);
        return 0;
    }
    // TakeAccount releases the lock on return, so the steps below run without it.
    if (!TakeAccount(*in)) {
        if (errorText) errorText->Format("Invalid message #%d", message);
        return 0;
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    // Only the service's name is traced, nothing of the blocks.
    TraceTimed(CQMString((NarrowText(Name()) + " account changed.").c_str()));
    if (errorText) *errorText = "";
    if (reply) {
        reply->PutInt(1);
        reply->PutString(CQMString(""));
    }
    return 1;
}

int CInternetAudioService::Read(CQMFile* file, int version) {
    if (!CAudioService::Read(file, version)) return 0;
    // A file of version 336 or older ends its service part without blocks, which is no error.
    if (version < kAccountVersion) return 1;
    std::lock_guard lock(m_accountLock);
    if (ReadBlock(*file, m_account[0]) && ReadBlock(*file, m_account[1])) return 1;
    FreeAccount();
    return 0;
}

// Must write in the order Read expects: the base class's part, then block 0, then block 1.
int CInternetAudioService::Write(CQMFile* file, int version) {
    if (!CAudioService::Write(file, version)) return 0;
    if (version < kAccountVersion) return 1;
    std::lock_guard lock(m_accountLock);
    return WriteBlock(*file, m_account[0]) && WriteBlock(*file, m_account[1]) ? 1 : 0;
}
