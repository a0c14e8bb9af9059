#pragma once
#include <memory>
#include <vector>

#include "common/qmstring.h"
#include "common/qmtypes.h"
#include "varkel/house/idobject.h"
#include "varkel/lighting/lightingscene.h"

class CLightingDevice;
class CQMFile;
using CLightingDeviceList = std::vector<CLightingDevice*>;

// A lighting keypad: the scenes behind its buttons, the component it belongs to (SysCompID) and
// the device of that component it stands for, and the bounds of its buttons' layout (the
// coordinates of their positions). Templates (by type, number and name) are keypads
// whose copies a controller adds to the lighting server.
class CLightingKeypad : public CIDObject {
public:
    CLightingKeypad(int typeId = 0, int number = 0, const CQMString& name = CQMString());
    CLightingKeypad(const CLightingKeypad& other);
    CLightingKeypad& operator=(const CLightingKeypad&) = delete;

    int TypeID() const { return m_nTypeID; }
    int Number() const { return m_nNumber; }
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    int SysCompID() const { return m_nSysCompID; }
    void SetSysCompID(int id) { m_nSysCompID = id; }
    int DeviceID() const { return m_nDeviceID; }
    void SetDeviceID(int id) { m_nDeviceID = id; }

    int NScenes() const { return static_cast<int>(m_scenes.size()); }
    CLightingScene* SceneByIndex(int i) const;
    // The scene of that id, or null.
    CLightingScene* SceneByID(int id) const;
    CLightingScene* AddScene(int buttonType);
    const RECT& LayoutBounds() const { return m_layout; }
    void SetLayoutBounds(const RECT& bounds) { m_layout = bounds; }

    // The devices its scenes act on, each once, of the controllers the house has.
    void LoadDevices(CLightingDeviceList& devices) const;

    int Read(CQMFile* file);
    int Write(CQMFile* file) const;

private:
    int m_nTypeID;
    int m_nNumber;
    CQMString m_name;
    int m_nSysCompID = 0;
    int m_nDeviceID = 0;
    RECT m_layout;
    std::vector<std::unique_ptr<CLightingScene>> m_scenes;
};
