#include "monitor/programupdate.h"

#include <string>
#include <vector>

#include "monitor/errorlog.h"
#include "monitor/installfolder.h"
#include "monitor/monitorconsole.h"
#include "platform/diskfile.h"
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

// What the update is; one that is there but is not a module of its kind is reported, never
// installed.
ModuleFileState Checked(const std::u16string& path, ModuleKind kind, CMonitorConsole& console) {
    ModuleFileState state = platform::CheckModuleFile(path, kind);
    if (state == ModuleFileState::NotModule) {
        CQMString text;
        text.Format(u"Update Rejected %s", path.c_str());
        AppendErrorLog(text);
        text.Format(u"%s is not a valid module: not installed\n", path.c_str());
        console.Print(text);
    }
    return state;
}

// True when every driver update that could go in did.
bool UpdateDrivers(CMonitorConsole& console) {
    bool all = true;
    for (const std::u16string& found : DriverUpdates()) {
        const std::u16string name = found.substr(1);
        CQMString text;
        text.Format(u"Updating %s->%s", name.c_str(), found.c_str());
        AppendErrorLog(text);
        if (Checked(Driver(found), ModuleKind::Library, console) != ModuleFileState::Module) continue;
        console.Print(u"Renaming New File...\n");
        const bool renamed = platform::ReplaceModuleFile(Driver(found), Driver(name));
        console.Print(renamed ? u"Success\r\n" : u"Error Renaming DLL\r\n");
        all = all && renamed;
    }
    return all;
}

// The mark goes down to the disk before the first file is replaced.
bool MarkUpdate() {
    platform::DiskFile mark;
    bool written = mark.Open(installfolder::kUpdateMark, platform::FileMode::Write) && mark.Sync();
    written = mark.Close() && written;
    if (!written) AppendErrorLog(u"Update Mark Failed");
    return written;
}

bool UpdateCore(CMonitorConsole& console) {
    AppendErrorLog(u"New QM_CORE Found");
    console.Print(u"New VARKEL.DLL Found...\r\n");
    console.Print(u"Renaming New File...\n");
    if (!platform::ReplaceModuleFile(installfolder::kCoreUpdate, installfolder::kCore)) {
        AppendErrorLog(u"Rename VARKEL Failed");  // the gateway must stay with the core it was built for
        return false;
    }
    AppendErrorLog(u"Rename VARKEL Success");
    console.Print(u"Success\r\n");
    return true;
}

bool UpdateGateway(CMonitorConsole& console) {
    AppendErrorLog(u"New Gateway Found");
    console.Print(u"New GATEWAY.EXE Found...\r\n");
    console.Print(u"Renaming New File...\n");
    if (!platform::ReplaceModuleFile(installfolder::kGatewayUpdate, installfolder::kGateway)) {
        AppendErrorLog(u"Rename GATEWAY.EXE Failed");
        console.Print(u"Error Renaming New GATEWAY.EXE\r\n");
        return false;
    }
    AppendErrorLog(u"Rename GATEWAY.EXE Success");
    console.Print(u"Success\r\n");
    return true;
}

}  // namespace

void UpdateProgramFiles(CMonitorConsole& console) {
    // An update that was cut short goes on with what is left of it: the core and gateway
    // updates already in place are no longer there, and the drivers left belong to them.
    const bool resuming = platform::PathExists(installfolder::kUpdateMark);
    const ModuleFileState core = Checked(installfolder::kCoreUpdate, ModuleKind::Library, console);
    const ModuleFileState gateway = Checked(installfolder::kGatewayUpdate, ModuleKind::Program, console);
    const bool both = core == ModuleFileState::Module && gateway == ModuleFileState::Module;
    if (!resuming && !both) {
        for (const std::u16string& found : DriverUpdates()) platform::RemoveModuleFile(Driver(found));
        return;
    }
    if (!resuming && !MarkUpdate()) return;
    const bool drivers = UpdateDrivers(console);
    const bool coreInPlace = core == ModuleFileState::Module ? UpdateCore(console) : core == ModuleFileState::Missing;
    const bool gatewayInPlace = coreInPlace && (gateway == ModuleFileState::Module ? UpdateGateway(console)
                                                                                   : gateway == ModuleFileState::Missing);
    if (drivers && gatewayInPlace) platform::RemoveFile(installfolder::kUpdateMark);
}
