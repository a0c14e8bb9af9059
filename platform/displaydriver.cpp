/*
 * The newest driver puts itself in g_pDriver, from where LoadDisplayDriver hands it out, and
 * remembers the one it displaced. Neither pointer owns its driver, so nested drivers have to end
 * in the reverse order of their creation.
 */
#include <atomic>

#include "platform/display.h"
#include "platform/headlessoutput.h"
#include "platform/sdloutput.h"

namespace platform {
namespace {
std::atomic<DisplayDriver*> g_pDriver{nullptr};
}  // namespace

DisplayDriver::DisplayDriver(DisplayBackEnd backEnd, DisplayMode mode)
    : m_backEnd(backEnd),
      m_mode(mode),
      m_pSyncEvent(NamedEvent::Create(kSyncEventName, EventReset::Auto, false)),
      m_pScaleEvent(NamedEvent::Create(kDisableScaleEventName, EventReset::Manual, false)),
      m_pPhysicalAddressEvent(NamedEvent::Create(kPhysicalAddressEventName, EventReset::Manual, false)),
      m_pPrevious(g_pDriver.exchange(this)) {}

DisplayDriver::~DisplayDriver() {
    DisplayDriver* self = this;
    // The previous driver comes back only if this one is still installed; if a later driver has
    // taken the place, the exchange fails and leaves it there.
    g_pDriver.compare_exchange_strong(self, m_pPrevious);
}

DisplayResult DisplayDriver::CreateDisplay(std::unique_ptr<Display>& out) {
    std::shared_ptr<DisplayOutput> output;
    if (m_backEnd == DisplayBackEnd::Window)
        output = SdlOutput::Open(m_mode.width, m_mode.height);
    else
        output = std::make_shared<HeadlessOutput>();
    // Only the window back end can leave this null.
    if (!output) return DisplayResult::NoDisplay;
    out = std::make_unique<Display>(m_mode, std::move(output));
    return DisplayResult::Ok;
}

DisplayDriver* LoadDisplayDriver() { return g_pDriver.load(); }

}  // namespace platform
