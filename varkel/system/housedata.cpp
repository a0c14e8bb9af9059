/*
 * Keeps the house's saved state in one file of length-prefixed records. Read walks the record
 * headers once and notes where the data of each begins; the Find calls then seek the still open
 * file there and lend it to the caller. Because that one file and its position are shared, a
 * caller must finish reading a record before the next Find. Write builds each record in memory
 * first, since its length stands before its bytes, and a failure in any part gives up the whole
 * save. The header order in Read and WriteRecord must stay the same.
 */
#include "varkel/system/housedata.h"

#include "common/memoryfile.h"
#include "common/qmfile.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/wholefile.h"

// Defined here, where CQMFile is complete: the header only declares it, and the unique_ptr to it
// needs the full type to delete the file.
CHouseData::CHouseData() = default;
CHouseData::~CHouseData() = default;

namespace {

// More than any house holds: damage, not a list to allocate.
constexpr std::int32_t kMaxAdded = 4096;
// The record of the added components: a type no component has, without a name.
constexpr std::int32_t kAddedRecordType = 0;

bool ReadAdded(CQMFile& file, std::vector<CAddedComponent>* added) {
    std::int32_t count = 0;
    // The count comes from the file, so it is bounded before it drives the loop; a negative one is
    // damage as well.
    if (!file.ReadInt(count) || count < 0 || count > kMaxAdded) return false;
    for (int i = 0; i < count; ++i) {
        std::int32_t typeId = 0, address = 0;
        CQMString name, link;
        if (!file.ReadInt(typeId) || !file.ReadString(name) || !file.ReadString(link) || !file.ReadInt(address))
            return false;
        added->push_back({typeId, NarrowText(name), NarrowText(link), address});
    }
    return true;
}

}  // namespace

void CHouseData::Read() {
    // A second Read starts afresh. Replacing the file below also ends the life of every pointer an
    // earlier Find returned.
    m_records.clear();
    m_added.clear();
    m_pFile = std::make_unique<CQMFile>(CQMString(kFile));
    CQMFile& file = *m_pFile;
    if (!file.Exists()) return;
    std::int32_t version = 0, count = 0;
    if (!file.Open(CQMFile::kRead) || !file.ReadInt(version) || !file.ReadInt(count)) {
        CSystem::Report("the saved data cannot be read; the house starts without it");
        return;
    }
    m_nVersion = version;
    const int size = file.GetLength();
    for (int i = 0; i < count; ++i) {
        std::int32_t typeId = 0, id = 0, length = 0;
        CQMString name;
        bool ok = file.ReadInt(typeId) && file.ReadString(name) && file.ReadInt(id) && file.ReadInt(length);
        const int offset = file.GetReadingPosition();
        // Written as a subtraction so that a huge damaged length cannot overflow the sum. With a
        // size of 1000 and an offset of 900, a length of 100 fits and 101 is damage. A header that
        // ran into the end of the file stops the walk here too.
        if (!ok || length < 0 || offset < 0 || length > size - offset) {
            CSystem::Report("the saved data is damaged after %d of %d components", i, count);
            return;
        }
        // Type 0 is shared: without a name it is the list of added components, with one it is a
        // server's or service's record and goes into the map like a component's.
        if (typeId == kAddedRecordType && name.IsEmpty()) {
            // A list that parses but runs past its own record has eaten into the next one and
            // counts as damaged. The entries read so far are dropped, and the walk goes on with
            // the next record.
            if (!ReadAdded(file, &m_added) || file.GetReadingPosition() > offset + length) {
                CSystem::Report("the saved list of added components is damaged; they are left out");
                m_added.clear();
            }
        } else {
            // A later record with the same type and name replaces the earlier one. The data itself
            // is not read here, just its place kept.
            m_records[{typeId, NarrowText(name)}] = CRecord{id, offset};
        }
        // The next header is found from the length, not from where reading stopped, so records
        // nobody has parsed are stepped over.
        file.Seek(offset + length, 0);
    }
}

CQMFile* CHouseData::Find(int typeId, const std::string& name, int* id) const {
    auto found = m_records.find({typeId, name});
    // Before the first Read the map is empty, so the missing file is never touched. When null is
    // returned, *id keeps its old value.
    if (found == m_records.end() || m_pFile->Seek(found->second.offset, 0) < 0) return nullptr;
    *id = found->second.id;
    return m_pFile.get();
}

CQMFile* CHouseData::FindLighting() const {
    int id = 0;
    return Find(kAddedRecordType, kLightingRecord, &id);
}

CQMFile* CHouseData::FindTuners() const {
    int id = 0;
    return Find(kAddedRecordType, kTunerRecord, &id);
}

namespace {

// A service's record is one of the added records, named by its player and its id.
std::string ServiceRecordName(const std::string& player, int serviceId) {
    // Both Write and FindService build the name here and must agree on it to the letter: id 3 of
    // player "Den" gives "Service 3 of Den".
    return "Service " + std::to_string(serviceId) + " of " + player;
}

}  // namespace

CQMFile* CHouseData::FindService(const std::string& player, int serviceId) const {
    int id = 0;
    return Find(kAddedRecordType, ServiceRecordName(player, serviceId), &id);
}

CQMFile* CHouseData::FindShares() const {
    int id = 0;
    return Find(kAddedRecordType, kShareRecord, &id);
}

CQMFile* CHouseData::FindLink(int interfaceId, const std::string& name) const {
    int id = 0;
    // The negated id matches what Write stores: interface 12 is looked up as type -12, which keeps
    // a link apart from a component of type 12 with the same name.
    return Find(-interfaceId, name, &id);
}

namespace {

bool WriteRecord(CQMFile& file, int typeId, const CQMString& name, int id, CMemoryFile& data) {
    // An empty buffer is a valid record: its length is 0 and no bytes follow.
    return file.WriteInt(typeId) && file.WriteString(name) && file.WriteInt(id) && file.WriteInt(data.GetLength()) &&
           (data.GetLength() == 0 || file.WriteBytes(data.GetData(), data.GetLength()));
}

struct CServiceData {
    std::string name;
    std::unique_ptr<CMemoryFile> data;
};

// The data of every attached service; false when one could not write it.
bool WriteServices(const std::vector<CAudioService*>& attached, int version, std::vector<CServiceData>* services) {
    for (CAudioService* service : attached) {
        // A service without a player is saved under an empty player name, as in "Service 3 of ".
        const std::string player = service->AudioSystem() ? NarrowText(service->AudioSystem()->Name()) : std::string();
        auto data = std::make_unique<CMemoryFile>();
        if (!service->Write(data.get(), version)) {
            CSystem::Report("service %d of \"%s\" could not write its data; the saved data stays as it was",
                            service->ID(), player.c_str());
            return false;
        }
        services->push_back({ServiceRecordName(player, service->ID()), std::move(data)});
    }
    return true;
}

bool WriteAdded(CQMFile& file, const std::vector<CAddedComponent>& added) {
    // The fields follow in the order ReadAdded takes them; a change on one side needs the same
    // change on the other.
    if (!file.WriteInt(static_cast<std::int32_t>(added.size()))) return false;
    for (const CAddedComponent& entry : added)
        if (!file.WriteInt(entry.typeId) || !file.WriteString(CQMString(entry.name.c_str())) ||
            !file.WriteString(CQMString(entry.link.c_str())) || !file.WriteInt(entry.address))
            return false;
    return true;
}

}  // namespace

int CHouseData::Write(const std::vector<CLink>& links, const std::vector<CSystemComponent*>& components,
                      int version, const std::vector<CAddedComponent>& added, const std::vector<CAudioService*>& services) {
    // Owner-only: components keep device passwords in their data, services their accounts'.
    const int written = WriteWholeFile(kFile, [&](CQMFile& file) {
        CMemoryFile lighting;
        // Lighting and tuners are written to memory even when HasData then leaves their record
        // out, so a failure there stops the save in either case. The shares are written just when
        // there are some.
        if (!CLightingServer::WriteData(&lighting)) return false;
        const bool withLighting = CLightingServer::HasData();
        CMemoryFile tuners;
        if (!CTunerServer::WriteData(&tuners)) return false;
        const bool withTuners = CTunerServer::HasData();
        CMemoryFile shares;
        const bool withShares = CAudioServer::Instance()->HasShares();
        if (withShares && !CAudioServer::Instance()->WriteShares(&shares)) return false;
        std::vector<CServiceData> serviceData;
        // The services' data is gathered before the file's header goes out because the number of
        // their records is part of the count.
        if (!WriteServices(services, version, &serviceData)) return false;
        // Must equal the number of records written below, as Read loops that many times. With 2
        // links, 5 components, 3 added components, lighting and 1 service it is 2 + 5 + 1 + 1 + 1
        // = 10: the added list is one record however long it is.
        const std::size_t count = links.size() + components.size() + (added.empty() ? 0 : 1) + (withLighting ? 1 : 0) +
                                  (withTuners ? 1 : 0) + (withShares ? 1 : 0) + serviceData.size();
        if (!file.WriteInt(version) || !file.WriteInt(static_cast<std::int32_t>(count))) return false;
        if (withLighting && !WriteRecord(file, kAddedRecordType, CQMString(kLightingRecord), 0, lighting)) return false;
        if (withTuners && !WriteRecord(file, kAddedRecordType, CQMString(kTunerRecord), 0, tuners)) return false;
        if (withShares && !WriteRecord(file, kAddedRecordType, CQMString(kShareRecord), 0, shares)) return false;
        for (CServiceData& service : serviceData)
            if (!WriteRecord(file, kAddedRecordType, CQMString(service.name.c_str()), 0, *service.data)) return false;
        if (!added.empty()) {
            CMemoryFile data;
            // The empty name is what Read knows the list by; any other name would send it into the
            // map.
            if (!WriteAdded(data, added) || !WriteRecord(file, kAddedRecordType, CQMString(), 0, data)) return false;
        }
        for (const CLink& link : links) {
            // Each link, and each component below, gets a buffer of its own, so the length in its
            // header covers its bytes alone.
            CMemoryFile data;
            if (!link.pLink->WriteClientData(&data, version) ||
                !WriteRecord(file, -link.pLink->InterfaceType(), CQMString(link.name.c_str()), 0, data)) {
                CSystem::Report("link \"%s\" could not write its data; the saved data stays as it was",
                                link.name.c_str());
                return false;
            }
        }
        for (CSystemComponent* component : components) {
            CMemoryFile data;
            if (!component->WriteData(&data, version)) {
                CSystem::Report("component %d (%s) could not write its data; the saved data stays as it was",
                                component->ID(), NarrowText(component->Name()).c_str());
                return false;
            }
            if (!WriteRecord(file, component->ComponentType(), component->Name(), component->ID(), data)) return false;
        }
        return true;
    }, WholeFileAccess::kOwnerOnly);
    // Comes in addition to the report of the link, component or service that caused the failure,
    // and is the sole one for a failed write to the file.
    if (!written) CSystem::Report("the saved data could not be written");
    return written;
}
