#pragma once
#include <vector>

#include "common/qmstring.h"
#include "varkel/lighting/keypadbutton.h"
#include "varkel/lighting/linkcomponent.h"
#include "varkel/runtime/sinkserver.h"

class CQMFile;

// One button of a lighting keypad, or one of the house's scenes: the devices it sets. A house
// scene has an id (CIDServer), a name and a room (a CLevelArea id); a keypad button has a button
// type. Read and Write keep a keypad button's record. A keypad's scene tells its object sinks
// when it becomes active or inactive (NotifyState (scene id, active)); a copy has no sinks.
class CLightingScene {
public:
    explicit CLightingScene(int buttonType = 0) { m_button.SetType(buttonType); }
    CLightingScene(const CLightingScene& other);
    CLightingScene& operator=(const CLightingScene&) = delete;

    int ID() const { return m_nID; }
    void SetID(int id) { m_nID = id; }
    CQMString Name() const { return m_name; }
    void SetName(const CQMString& name) { m_name = name; }
    int RoomID() const { return m_nRoomID; }
    void SetRoomID(int areaId) { m_nRoomID = areaId; }

    int ButtonType() const { return m_button.Type(); }
    void SetButtonType(int type) { m_button.SetType(type); }
    CKeypadButton& Button() { return m_button; }
    const CKeypadButton& Button() const { return m_button; }

    // Whether the scene is lit, as the keypad's controller or the core last found it; a change
    // is told to the sinks.
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active);
    CSinkServer& Sinks() { return m_sinks; }
    // The members to their controllers, as a press of the button.
    void Execute() const;
    // A button that acts while held: pressed 1, released 0.
    void ExecuteMomentary(int pressed) const;

    int NComponents() const { return static_cast<int>(m_components.size()); }
    const CLinkComponent* Component(int i) const;
    void AddNewComponent(int family, int componentId, int deviceId, int action);
    // Deletes every member naming that device of that component; how many went.
    int RemoveDevice(int componentId, int deviceId);
    bool HasDevice(int componentId, int deviceId) const;
    void RemoveAll() { m_components.clear(); }
    // The member of that device takes the action; false when the scene has none.
    bool SetAction(int componentId, int deviceId, int action);

    int Read(CQMFile* file);
    int Write(CQMFile* file) const;

private:
    int m_nID = 0;
    CQMString m_name;
    int m_nRoomID = 0;
    CKeypadButton m_button;
    std::vector<CLinkComponent> m_components;
    bool m_bActive = false;
    CSinkServer m_sinks;
};
