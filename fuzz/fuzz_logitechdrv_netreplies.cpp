// The network music service's answers as its readers take them: the login's cookie, the JSON
// fields of the radio and playback APIs, the artwork address, and a media URL's direct stream.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/safeurl.h"
#include "drivers/logitechdrv/slimproc.h"
#include "drivers/logitechdrv/squeezereplies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    std::string value;
    if (squeezereplies::LoginCookie(reply, value) && value.find_first_of(";\r\n") != std::string::npos) __builtin_trap();
    for (const char* key : {"mediaUrl", "format", "trackId", "audioUrl", "secs", "name"}) {
        if (squeezereplies::JSONField(reply, key, value)) (void)squeezereplies::CleanField(value);
        (void)squeezereplies::PlaybackField(reply, key, value);
    }
    if (squeezereplies::AlbumArtURL(reply, value) && value.rfind("http:", 0) != 0) __builtin_trap();
    (void)IsSafeURL(reply);
    (void)squeezereplies::FormValue(reply);
    // Only dotted hosts resolve without a name server: a URL of the input's own.
    SlimProto::Message strm("strm");
    (void)BuildDirectStream("127.0.0.1/" + std::string(reply.substr(0, 200)), 'm', '1', strm);
    return 0;
}
