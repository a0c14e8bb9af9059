#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/qmstring.h"
#include "varkel/house/settingtable.h"

class CQMFile;
class CQMMSG;
class CServerClient;
struct CDeviceConfig;
class CSystemComponentDef;

// The base of every component object a plug-in creates. The core sets its id and name, installs
// it or reads its saved data, and calls the slots below on its own threads.
class CSystemComponent {
public:
    explicit CSystemComponent(CSystemComponentDef* def);
    virtual ~CSystemComponent();
    CSystemComponent(const CSystemComponent&) = delete;
    CSystemComponent& operator=(const CSystemComponent&) = delete;

    int ID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    // The type of the definition it was made from, unless the driver gave it another one.
    int ComponentType() const;
    CQMString TypeName() const;
    CSystemComponentDef* Definition() const { return m_pDef; }
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    // The component flag word: its bits are the core's; drivers set the values their type needs.
    int ComponentFlags() const { return m_nComponentFlags; }
    void SetComponentFlags(int flags) { m_nComponentFlags = flags; }
    // The area of the house the component is placed in (CSystemLayout); 0 for none.
    int AreaID() const { return m_nAreaID; }
    void SetAreaID(int id) { m_nAreaID = id; }

    // Saved data; the base part is the id and the name. Nonzero on success.
    virtual int ReadData(CQMFile* file, int version);
    virtual int WriteData(CQMFile* file, int version);
    // A component new to the house: ids are handed out here, then events are registered.
    virtual void Install();
    // Leaving the house: its events go.
    virtual void UnInstall();
    virtual void OnComponentInit() {}
    virtual void OnPostSystemInit() {}
    virtual void OnComponentIdle() {}
    // The house changed to the mode of that index.
    virtual void OnModeChanged(int) {}
    // The controller's clock was set.
    virtual void OnSystemTimeChange() {}
    // The core is stopping and waits next for the threads the drivers started: a component's
    // worker threads end their waits now.
    virtual void OnSystemStop() {}
    // The configuration client's reset of the component (a hand-written house asks for it).
    virtual void Reset() {}
    // The component's configuration choice list: current value, count, then text and value
    // pairs. Zero when it has none.
    virtual int LoadConfigDropList(CQMMSG* msg);
    virtual void SetConfigDropList(int value);
    // Zero for a component that talks to no device of its own; kOwnCommLoop for one that runs
    // its own comm loop (the core gives it a thread).
    static constexpr int kOwnCommLoop = 3;
    virtual int ConnectionType() { return 1; }
    virtual void SinkAdded() {}
    // A setting the house file gives the component by name; 0 when it has no such setting or
    // refuses the text. The base takes those its setting table declares.
    virtual int SetSetting(const std::string& name, const std::string& text) { return m_settings.Set(name, text); }
    // The settings for the configuration client; 0 when the component declares none.
    virtual int GetConfig(CQMMSG* msg) { return m_settings.PutConfig(msg); }
    CSettingTable& Settings() { return m_settings; }
    const CSettingTable& Settings() const { return m_settings; }
    virtual void RegisterEventServer() {}
    // The core's device search: a driver that finds devices of its type on the network appends
    // each new one; adopting one makes a new component that takes it (nonzero when it did).
    virtual void FindNewDevices(std::vector<CDeviceConfig>&) {}
    virtual int LoadFrom(const CDeviceConfig&) { return 0; }

    // The clients' sinks that follow the component's own records (a client and sink id each,
    // added once); a client that goes away is dropped from them.
    void AddComponentSink(CServerClient* client, std::int16_t sinkId);
    void RemoveComponentSink(CServerClient* client, std::int16_t sinkId);
    void RemoveComponentSinks(CServerClient* client);
    int NComponentSinks() const;
    // Sends the record to every component sink through the server host; the number reached.
    int SendToComponentSinks(CQMMSG& msg);

protected:
    // A driver whose models all become one generic type once made (saved and found again as that type).
    void SetComponentType(int typeId) { m_nTypeID = typeId; }

private:
    CSystemComponentDef* m_pDef;
    int m_nTypeID = 0;
    int m_nID = 0;
    CQMString m_name;
    int m_nComponentFlags = 0;
    int m_nAreaID = 0;
    CSettingTable m_settings;
    mutable std::mutex m_sinkMutex;
    std::vector<std::pair<CServerClient*, std::int16_t>> m_componentSinks;
};
