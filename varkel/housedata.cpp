/*
 * Keeps the saved data of links and components in one file: a version and a count, then records of
 * type, name, id, length and data. Read only indexes the records and leaves the file open; Find
 * then positions that same file at a record's data. Write builds a new file beside the old one and
 * swaps it in only when all of it was written.
 */
#include "varkel/housedata.h"

#include "common/memoryfile.h"
#include "common/qmfile.h"
#include "platform/diskfile.h"
#include "varkel/deviceinterface.h"
#include "varkel/system.h"
#include "varkel/systemcomponent.h"

namespace {

constexpr const char16_t* kNewFile = u"house.dat.new";

std::string Narrow(CQMString text) {
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

}  // namespace

CHouseData::CHouseData() = default;
CHouseData::~CHouseData() = default;

void CHouseData::Read() {
    m_records.clear();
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
        // Comparing with size - offset avoids the overflow that offset + length could give.
        // Records indexed before the damage stay usable.
        if (!ok || length < 0 || offset < 0 || length > size - offset) {
            CSystem::Report("the saved data is damaged after %d of %d components", i, count);
            return;
        }
        // Of two records with the same type and name, the later one wins.
        m_records[{typeId, Narrow(name)}] = CRecord{id, offset};
        file.Seek(length, 1);
    }
}

// The caller shares the one open file, so it must finish reading before the next Find moves the
// position. On null, id is left untouched.
CQMFile* CHouseData::Find(int typeId, const std::string& name, int* id) const {
    auto found = m_records.find({typeId, name});
    if (found == m_records.end() || m_pFile->Seek(found->second.offset, 0) < 0) return nullptr;
    *id = found->second.id;
    return m_pFile.get();
}

// Links are stored under the negated interface type, 14 as -14, which keeps them apart from
// components with positive types.
CQMFile* CHouseData::FindLink(int interfaceId, const std::string& name) const {
    int id = 0;
    return Find(-interfaceId, name, &id);
}

namespace {

// The data is gathered in memory first because its length has to go ahead of it.
bool WriteRecord(CQMFile& file, int typeId, const CQMString& name, int id, CMemoryFile& data) {
    return file.WriteInt(typeId) && file.WriteString(name) && file.WriteInt(id) && file.WriteInt(data.GetLength()) &&
           (data.GetLength() == 0 || file.WriteBytes(data.GetData(), data.GetLength()));
}

}  // namespace

int CHouseData::Write(const std::vector<CLink>& links, const std::vector<CSystemComponent*>& components,
                      int version) {
    CQMFile file{CQMString(kNewFile)};
    bool ok = file.Open(CQMFile::kWrite) && file.WriteInt(version) &&
              file.WriteInt(static_cast<std::int32_t>(links.size() + components.size()));
    for (const CLink& link : links) {
        if (!ok) break;
        CMemoryFile data;
        ok = link.pLink->WriteClientData(&data, version) &&
             WriteRecord(file, -link.pLink->InterfaceType(), CQMString(link.name.c_str()), 0, data);
        if (!ok) CSystem::Report("link \"%s\" could not write its data; the saved data stays as it was", link.name.c_str());
    }
    for (CSystemComponent* component : components) {
        if (!ok) break;
        CMemoryFile data;
        if (!component->WriteData(&data, version)) {
            CSystemComponent& c = *component;
            CSystem::Report("component %d (%s) could not write its data; the saved data stays as it was",
                            c.ID(), Narrow(c.Name()).c_str());
            ok = false;
            break;
        }
        ok = WriteRecord(file, component->ComponentType(), component->Name(), component->ID(), data);
    }
    // ok comes last so that Commit still runs after a record has failed.
    ok = file.Commit() && file.Close() && ok;
    // When ok is false ReplaceFile is not called, so the old file stays in place.
    if (!ok || !platform::ReplaceFile(kNewFile, kFile)) {
        platform::RemoveFile(kNewFile);
        CSystem::Report("the saved data could not be written");
        return 0;
    }
    return 1;
}
