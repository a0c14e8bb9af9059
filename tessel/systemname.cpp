#include "tessel/systemname.h"

#include <memory>

#include "common/qmserver.h"
#include "platform/diskfile.h"
#include "platform/programpath.h"

namespace {

constexpr int kMaxSystemName = 31;
// A system name file holds one short line; a larger file is not read whole.
constexpr std::int64_t kMaxFileBytes = 64 * 1024;

}  // namespace

int ReadDefaultSystemName(CQMServer& server) {
    const std::u16string self = platform::ProgramPath();
    const std::size_t slash = self.rfind(u'\\');
    if (slash == std::u16string::npos) return 0;
    platform::DiskFile file;
    if (!file.Open(self.substr(0, slash + 1) + u"DEFAULT.TXT", platform::FileMode::Read)) return 0;
    const std::int64_t size = file.Size();
    if (size < 0 || size > kMaxFileBytes) return 0;
    auto bytes = std::make_unique<char[]>(static_cast<std::size_t>(size) + 1);
    if (file.Read(bytes.get(), static_cast<int>(size)) != size) return 0;
    bytes[static_cast<std::size_t>(size)] = 0;
    for (std::int64_t i = 0; i < size; ++i)
        if (bytes[i] == '\r' || bytes[i] == '\n') bytes[i] = 0;
    server.SetSystemName(bytes.get());
    return 1;
}

void TakeSystemName(CQMServer& server, const CQMString& commandLine) {
    CQMString line(commandLine);
    line.ToWide();
    const std::u16string text(static_cast<const char16_t*>(line));
    const std::size_t at = text.find(u"/NAME:");
    if (at != std::u16string::npos) {
        CQMString name(text.substr(at + 6, kMaxSystemName).c_str());
        name.ConvertTochar();
        if (!name.IsEmpty()) {
            server.SetSystemName(name);
            return;
        }
    }
    ReadDefaultSystemName(server);
}
