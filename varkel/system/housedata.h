#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAudioService;
class CDeviceInterface;
class CQMFile;
class CSystemComponent;

// A component a driver added at run time on a link (a device its discovery found), which the
// house file does not list: rebuilt at the next start on the same link and network id.
struct CAddedComponent {
    int typeId = 0;
    std::string name;
    std::string link;
    int address = 0;
};

// The saved data of the links and components: one file below the root folder with a record per
// link (its interface id negated, its name, 0 and the bytes its WriteClientData wrote), then one
// per component (type id, name, id and the bytes its WriteData wrote), replaced whole on every
// save. The components added at run time are listed in a record of type 0 without a name (count;
// type id, name, link name, network id each), which houses without them do not have; the lighting
// server's record (varkel/lightingserver.h) is of type 0 named "Lighting", and the tuner server's
// favourites (varkel/audio/tunerserver.h) of type 0 named "Tuners", the audio shares of type 0
// named "Shares", and each attached service's data (varkel/audio/audioservice.h) of type 0 named
// "Service <id> of <player>". The file is its owner's only: it holds device and account passwords.
class CHouseData {
public:
    static constexpr const char16_t* kFile = u"house.dat";

    CHouseData();
    ~CHouseData();

    // Opens the saved data and finds its records; a missing file is an empty house, a damaged one
    // is reported and the records before the damage are kept.
    void Read();
    int Version() const { return m_nVersion; }
    // The saved record of the component with that type and name: its id, and the file positioned
    // at its data (valid while this object lives); null when there is none.
    CQMFile* Find(int typeId, const std::string& name, int* id) const;
    // The saved record of the link with that interface and name, or null.
    CQMFile* FindLink(int interfaceId, const std::string& name) const;
    const std::vector<CAddedComponent>& Added() const { return m_added; }

    struct CLink {
        std::string name;
        CDeviceInterface* pLink;
    };
    // Writes every link's and component's data to a new file, then puts it in place of the old one.
    static int Write(const std::vector<CLink>& links, const std::vector<CSystemComponent*>& components, int version,
                     const std::vector<CAddedComponent>& added = {}, const std::vector<CAudioService*>& services = {});
    static constexpr const char* kLightingRecord = "Lighting";
    // The lighting server's record, positioned at its data; null when there is none.
    CQMFile* FindLighting() const;
    static constexpr const char* kTunerRecord = "Tuners";
    CQMFile* FindTuners() const;
    // The audio server's shares (varkel/audio/audioserver.h).
    static constexpr const char* kShareRecord = "Shares";
    CQMFile* FindShares() const;
    // The data of the audio service with the id that the player with the name has (its account),
    // or null; only a service that keeps data has a record.
    CQMFile* FindService(const std::string& player, int serviceId) const;

private:
    struct CRecord {
        int id;
        int offset;
    };
    std::unique_ptr<CQMFile> m_pFile;
    int m_nVersion = 0;
    std::map<std::pair<int, std::string>, CRecord> m_records;
    std::vector<CAddedComponent> m_added;
};
