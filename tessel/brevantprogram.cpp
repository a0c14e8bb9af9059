#include "tessel/brevantprogram.h"

#include "common/qmserver.h"
#include "common/widetext.h"
#include "platform/clock.h"
#include "platform/modulefile.h"
#include "platform/namedmutex.h"
#include "platform/programpath.h"
#include "platform/shell.h"
#include "tessel/launchlist.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselstate.h"

namespace {

constexpr std::uint32_t kMutexWaitMs = 100;
// Long enough for a started panel program to hold its mutex before the next check.
constexpr std::uint32_t kStartSettleMs = 5000;

}  // namespace

CQMString BrevantPath() {
    const std::u16string self = platform::ProgramPath();
    const std::size_t slash = self.rfind(u'\\');
    CQMString folder(self.substr(0, slash == std::u16string::npos ? 0 : slash + 1).c_str());
    CQMString path;
    path.Format(u"%sBREVANT.EXE", static_cast<const char16_t*>(folder));
    return path;
}

int FileVersionText(CQMString& text) {
    platform::ModuleVersion version;
    if (!platform::ReadModuleVersion(WideText(BrevantPath()), version)) return 0;
    text.Format(u"%d.%d.%d.%d", static_cast<int>(version.mostSignificant >> 16),
                static_cast<int>(version.mostSignificant & 0xffff), static_cast<int>(version.leastSignificant >> 16),
                static_cast<int>(version.leastSignificant & 0xffff));
    return 1;
}

int IsBrevantRunning() {
    platform::NamedMutex mutex(kBrevantMutexName);
    if (!mutex.Lock(kMutexWaitMs)) return 1;
    mutex.Unlock();
    return 0;
}

int LaunchBrevant(TesselState& state, int remote) {
    AddToLaunchList(state);
    if (CQMServer* server = GetServer()) server->Socket()->Disconnect();
    const std::u16string path = WideText(BrevantPath());
    if (platform::CheckModuleFile(path, platform::ModuleKind::Program) == platform::ModuleFileState::Missing) return 0;
    CQMString parameters;
    if (remote) {
        parameters = u"/R";
    } else if (CQMServer* server = GetServer(); server && server->SystemName()[0]) {
        parameters.Format(u"/NAME:%hs", server->SystemName());
    }
    if (!platform::OpenProgram(path, WideText(parameters))) return 0;
    platform::Sleep(kStartSettleMs);
    return 1;
}
