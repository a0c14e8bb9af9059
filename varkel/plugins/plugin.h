#pragma once
#include <memory>
#include <string>

#include "platform/sharedlibrary.h"

class CAudioFile;
class CAudioService;
class CAudioShare;
class CAudioSystem;
class CQMObList;
class CQMString;
class CSystemComponent;
class CSystemComponentDef;
class CDeviceInterface;
class CDeviceInterfaceDef;
struct QMT_TRACK;

// One loaded driver plug-in: its two component exports, which every plug-in has but one of audio
// services alone, the two port-type exports, which a plug-in without port types leaves out, and
// the five audio exports of the media plug-ins.
class CPlugIn {
public:
    // Loads the file; a file that cannot be loaded, or lacks a component export without being a
    // plug-in of the two audio-service exports alone, gives null and the reason.
    static std::unique_ptr<CPlugIn> Load(const std::string& path, std::string* error);

    const std::string& Path() const { return m_path; }
    // Without the exports (a plug-in of services alone): no types, and nothing is created.
    void LoadSystemComponentDefs(int category, CQMObList* list);
    CSystemComponent* CreateSystemComponent(CSystemComponentDef* def);
    // Without the exports: no port types, and nothing is created.
    void LoadDeviceInterfaces(CQMObList* list);
    CDeviceInterface* CreateDeviceInterface(CDeviceInterfaceDef* def);
    // Without the exports: no services or file types, and nothing is created.
    void LoadAudioServices(CQMObList* list);
    CAudioService* CreateAudioService(CSystemComponentDef* def, CAudioSystem* system);
    void LoadAudioFileTypes(CQMObList* list);
    CAudioFile* CreateAudioFile(int type, QMT_TRACK* track);
    CAudioShare* CreateAudioShare(int kind, const CQMString& name, CDeviceInterface* link);

private:
    CPlugIn() = default;

    std::string m_path;
    platform::SharedLibrary m_library;
    void (*m_loadComponentDefs)(int, CQMObList*) = nullptr;
    CSystemComponent* (*m_createComponent)(CSystemComponentDef*) = nullptr;
    void (*m_loadInterfaces)(CQMObList*) = nullptr;
    CDeviceInterface* (*m_createInterface)(CDeviceInterfaceDef*) = nullptr;
    void (*m_loadServices)(CQMObList*) = nullptr;
    CAudioService* (*m_createService)(CSystemComponentDef*, CAudioSystem*) = nullptr;
    void (*m_loadFileTypes)(CQMObList*) = nullptr;
    CAudioFile* (*m_createFile)(int, QMT_TRACK*) = nullptr;
    CAudioShare* (*m_createShare)(int, const CQMString&, CDeviceInterface*) = nullptr;
};
