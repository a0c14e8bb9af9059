#include "monitor/programupdate.h"

#include <string>
#include <vector>

#include "monitor/errorlog.h"
#include "monitor/installfolder.h"
#include "monitor/monitorconsole.h"
#include "platform/filesearch.h"
#include "platform/modulefile.h"

namespace {

using platform::ModuleFileState;
using platform::ModuleKind;

// The update files of the driver folder, by name ("_KEVADRV.DLL").
std::vector<std::u16string> DriverUpdates() {
    std::vector<std::u16string> names;
    for (const platform::FoundFile& found : platform::FindModuleFiles(installfolder::kDriverUpdates))
        if (!found.folder && !found.name.empty() && found.name[0] != u'.') names.push_back(found.name);
    return names;
}

std::u16string Driver(const std::u16string& name) { return installfolder::kDrivers + name; }

// Whether the update is a module of its kind; one that is there but is not is reported, never
// installed.
bool Installable(const std::u16string& path, ModuleKind kind, CMonitorConsole& console) {
    ModuleFileState state = platform::CheckModuleFile(path, kind);
    if (state == ModuleFileState::NotModule) {
        CQMString text;
        text.Format(u"Update Rejected %s", path.c_str());
        AppendErrorLog(text);
        text.Format(u"%s is not a valid module: not installed\n", path.c_str());
        console.Print(text);
    }
    return state == ModuleFileState::Module;
}

void UpdateDrivers(CMonitorConsole& console) {
    for (const std::u16string& found : DriverUpdates()) {
        const std::u16string name = found.substr(1);
        CQMString text;
        text.Format(u"Updating %s->%s", name.c_str(), found.c_str());
        AppendErrorLog(text);
        if (!Installable(Driver(found), ModuleKind::Library, console)) continue;
        console.Print(u"Renaming New File...\n");
        console.Print(platform::ReplaceFile(Driver(found), Driver(name)) ? u"Success\r\n" : u"Error Renaming DLL\r\n");
    }
}

}  // namespace

void UpdateProgramFiles(CMonitorConsole& console) {
    const bool core = Installable(installfolder::kCoreUpdate, ModuleKind::Library, console);
    const bool gateway = Installable(installfolder::kGatewayUpdate, ModuleKind::Program, console);
    if (!core || !gateway) {
        for (const std::u16string& found : DriverUpdates()) platform::RemoveFile(Driver(found));
        return;
    }
    UpdateDrivers(console);

    AppendErrorLog(u"New QM_CORE Found");
    console.Print(u"New VARKEL.DLL Found...\r\n");
    console.Print(u"Renaming New File...\n");
    if (!platform::ReplaceFile(installfolder::kCoreUpdate, installfolder::kCore)) {
        AppendErrorLog(u"Rename VARKEL Failed");  // the gateway must stay with the core it was built for
        return;
    }
    AppendErrorLog(u"Rename VARKEL Success");
    console.Print(u"Success\r\n");

    AppendErrorLog(u"New Gateway Found");
    console.Print(u"New GATEWAY.EXE Found...\r\n");
    console.Print(u"Renaming New File...\n");
    if (platform::ReplaceFile(installfolder::kGatewayUpdate, installfolder::kGateway)) {
        AppendErrorLog(u"Rename GATEWAY.EXE Success");
        console.Print(u"Success\r\n");
    } else {
        AppendErrorLog(u"Rename GATEWAY.EXE Failed");
        console.Print(u"Error Renaming New GATEWAY.EXE\r\n");
    }
}
