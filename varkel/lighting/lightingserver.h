#pragma once
#include <vector>

#include "common/qmstring.h"

class CLightingDevice;
class CLightingKeypad;
class CTraceProducer;

// The core's lighting service: it hears of device state changes, re-evaluates the scenes, and
// keeps the house's lighting keypads (owned here) and the keypad templates by type, number and
// name. A keypad reached through Keypad(i) stays valid until keypads are removed.
class CLightingServer {
public:
    // The scenes' lit states follow the devices' states again.
    static void UpdateScenes(int notify);
    static void DeviceStateChanged(int controllerId, int deviceId, int state);
    static void BroadcastRampState(int controllerId, int deviceId, int state);

    // Takes the keypad; notify nonzero also sends the store's change notice.
    static void AddKeypad(CLightingKeypad* keypad, int notify);
    static int NKeypads();
    static CLightingKeypad* Keypad(int i);
    static CLightingKeypad* KeypadByDevice(int sysCompId, int deviceId);
    static std::vector<const CLightingKeypad*> KeypadsOf(int sysCompId);
    static void RemoveKeypadsOf(int sysCompId);
    // The keypad store's change notice to the configuration clients.
    static void NotifyKeypadsChanged();

    // Templates: a copy is kept; an unregistered template is none.
    static void AddTemplate(const CLightingKeypad& keypad);
    static const CLightingKeypad* TemplateByTypeName(int typeId, int number, const CQMString& name);

    // A sub-device of any lighting controller of the house.
    static CLightingDevice* SubDeviceByID(int deviceId);
    static CTraceProducer& Tracer();
    // Forgets every keypad and template (a core that ends).
    static void Clear();
};
