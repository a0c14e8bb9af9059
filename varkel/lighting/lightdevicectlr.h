#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "common/qmstring.h"
#include "varkel/lighting/lightingdevice.h"
#include "varkel/house/systemcomponent.h"

class CQMMSG;

// A lighting controller component: the sub-device types it offers, its sub-devices (saved with
// it, with the keypads that belong to it), the scene pairs a scene hands it, and the operations
// the lighting server calls on its devices. Drivers override what their hardware does.
class CLightDeviceCtlr : public CSystemComponent {
public:
    static constexpr int kMaxSceneComps = 128;
    // The family number of lighting devices in scene members.
    static constexpr int kLightingFamily = 1;

    struct CDeviceType {
        int typeId;
        CQMString name;
        int maxDevices;
        CQMString addressLabel;
        int flags;
    };
    struct CSceneComp {
        int deviceId;
        int action;
    };

    explicit CLightDeviceCtlr(CSystemComponentDef* def);
    ~CLightDeviceCtlr() override;

    void AddType(int typeId, const CQMString& name, int maxDevices, const CQMString& addressLabel, int flags);
    const std::vector<CDeviceType>& Types() const { return m_types; }
    const CDeviceType* TypeByID(int typeId) const;

    // Sub-devices: a new one gets an id and the name; the controller owns it.
    CLightingDevice* AddNewSubDevice(int typeId, const CQMString& name, int flags);
    void RemoveSubDevice(int deviceId);
    int NSubDevices() const;
    CLightingDevice* SubDevice(int i) const;
    CLightingDevice* SubDeviceByID(int deviceId) const;
    CLightingDevice* SubDeviceByName(const CQMString& name) const;

    int OptionWord() const { return m_nOptionWord; }
    void SetOptionWord(int word) { m_nOptionWord = word; }

    virtual CLightingDevice* CreateDevice(int typeId);
    // Whether the device takes part in the controller's bulk handling (house-wide commands).
    virtual int IncludeInBulk(CLightingDevice*) { return 1; }
    virtual int ActivateDevice(CLightingDevice*) { return 0; }
    virtual int DeactivateDevice(CLightingDevice*) { return 0; }
    virtual int ToggleDevice(CLightingDevice* device);
    virtual int DimDevice(CLightingDevice*) { return 0; }
    virtual int BrightDevice(CLightingDevice*) { return 0; }
    virtual int ActivateDevicePreset(CLightingDevice*, int) { return 0; }
    virtual int DimDeviceTo(CLightingDevice*, int) { return 0; }
    virtual int ExecuteRampDevice(CLightingDevice*, int) { return 0; }
    // A scene device stores the loads' present levels as its scene.
    virtual int ExecuteStoreScene(CLightingDevice*) { return 0; }
    // A device function beyond on, off, dim and ramp (a shade's louvre step).
    virtual int ExecuteDeviceFunction(CLightingDevice*, int) { return 0; }
    // A bus device's datapoint record as the configuration client reads and writes it: a count,
    // then the datapoints' ints. A controller without one answers a count of 0.
    virtual void GetKNXConfig(CLightingDevice*, CQMMSG* msg);
    virtual void SetKNXConfig(CLightingDevice*, CQMMSG*) {}
    virtual int IsDeviceState(CLightingDevice* device, int state, int flag);
    virtual void ResetSubDeviceStates();
    virtual void GetDeviceGroup(CLightingDevice*, CQMMSG*) {}
    virtual void NotifyConfigChanged(CLightingDevice*) {}
    // Runs the stored scene pairs, then forgets them.
    virtual void ExecuteSceneComps();
    virtual int KeypadControlTargetType() { return 0; }
    // A configuration job's word to the client that asked for it (state 0 busy, 1 done, 2 failed).
    static void AddConfigMessage(int client, int sink, int state, const CQMString& text, int deviceId);

    int ActivateDeviceByID(int deviceId);
    int DeactivateDeviceByID(int deviceId);
    int ToggleDeviceByID(int deviceId);
    int ActivateDevicePresetByID(int deviceId, int n);
    int DimDeviceToByID(int deviceId, int percent);

    // A scene's member for this controller; 0 once 128 are held.
    int AddSceneComps(int deviceId, int action);
    int NSceneComps() const { return static_cast<int>(m_sceneComps.size()); }
    const std::vector<CSceneComp>& SceneComps() const { return m_sceneComps; }
    void ClearSceneComps() { m_sceneComps.clear(); }

    // The component data, the sub-devices, then the keypads that belong to the controller.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    // Leaving the house takes the controller's keypads with it.
    void UnInstall() override;

private:
    int ReadSubDevices(CQMFile* file, int version);
    int ReadKeypads(CQMFile* file);

    std::vector<CDeviceType> m_types;
    mutable std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<CLightingDevice>> m_devices;
    std::vector<CSceneComp> m_sceneComps;
    int m_nOptionWord = 0;
};
