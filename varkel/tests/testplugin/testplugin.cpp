// The exports of the test plug-in: one zone controller type, three thermostat types, a security
// system, three media systems, a serial and a TCP link type, and a share kind, a track file type and
// a browse service.
#include "common/qmoblist.h"
#include "testlink.h"
#include "testmedia.h"
#include "testsecurity.h"
#include "testtcplink.h"
#include "testthermostat.h"
#include "testzonectlr.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/pluginexports.h"
#include "varkel/plugins/systemcomponentdef.h"

QM_PLUGIN_EXPORT void LoadSystemComponentDefs(int category, CQMObList* list) {
    if (category == 0) AppendSystemComponentDef(list, CTestSecurity::kType, "Test Security System", "");
    if (category == 3) {
        AppendSystemComponentDef(list, CTestMediaSystem::kType, "Test Media System", "");
        AppendSystemComponentDef(list, CTestMediaSystem::kStreamType, "Test Streamed Media System", "");
        AppendSystemComponentDef(list, CTestLibrarySystem::kType, "Test Library Media System", "");
    }
    if (category == 10) AppendSystemComponentDef(list, CTestZoneCtlr::kType, "Test Zone Controller", "");
    if (category == 4) {
        AppendSystemComponentDef(list, CTestThermostat::kType, "Test Thermostat", "");
        AppendSystemComponentDef(list, CTestSingleThermostat::kType, "Test Single Set-Point Thermostat", "");
        AppendSystemComponentDef(list, CTestHumidStat::kType, "Test Humidity Thermostat", "");
    }
}

QM_PLUGIN_EXPORT CSystemComponent* CreateSystemComponent(CSystemComponentDef* def) {
    switch (def->TypeID()) {
        case CTestZoneCtlr::kType: return new CTestZoneCtlr(def);
        case CTestThermostat::kType: return new CTestThermostat(def);
        case CTestSingleThermostat::kType: return new CTestSingleThermostat(def);
        case CTestHumidStat::kType: return new CTestHumidStat(def);
        case CTestSecurity::kType: return new CTestSecurity(def);
        case CTestMediaSystem::kType:
        case CTestMediaSystem::kStreamType: return new CTestMediaSystem(def);
        case CTestLibrarySystem::kType: return new CTestLibrarySystem(def);
        default: return nullptr;
    }
}

QM_PLUGIN_EXPORT void LoadDeviceInterfaces(CQMObList* list) {
    AppendDeviceInterfaceDef(list, CTestLink::kInterfaceSerial, "Test Serial Link", 3, 0);
    AppendDeviceInterfaceDef(list, CTestLink::kInterfaceTCP, "Test TCP Link", 3, 8);
}

QM_PLUGIN_EXPORT CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def) {
    switch (def->InterfaceID()) {
        case CTestLink::kInterfaceSerial: return new CTestLink(def);
        case CTestLink::kInterfaceTCP: return new CTestTcpLink(def);
    }
    AssertWrap("varkeltest", __LINE__);
    return nullptr;
}

QM_PLUGIN_EXPORT void LoadAudioFileTypes(CQMObList* list) {
    AppendSystemComponentDef(list, CTestAudioFile::kType, "Test Track", "");
}

QM_PLUGIN_EXPORT CAudioFile* CreateAudioFile(int type, QMT_TRACK* track) {
    return type == CTestAudioFile::kType && track ? new CTestAudioFile(*track) : nullptr;
}

QM_PLUGIN_EXPORT CAudioShare* CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link) {
    return kind == CTestShare::kKind ? new CTestShare(name, link) : nullptr;
}

QM_PLUGIN_EXPORT void LoadAudioServices(CQMObList* list) {
    AppendSystemComponentDef(list, CTestService::kID, "Test Service", "");
}

QM_PLUGIN_EXPORT CAudioService* CreateAudioService(CSystemComponentDef* def, CAudioSystem* system) {
    return def && def->TypeID() == CTestService::kID ? new CTestService(def->TypeID(), system) : nullptr;
}
