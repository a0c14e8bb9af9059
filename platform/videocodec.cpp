#include "platform/videocodec.h"

#include <map>
#include <mutex>
#include <vector>

#include "platform/sharedlibrary.h"

namespace platform {

struct OpenDecompressor {
    ICINFO info;
    std::unique_ptr<VideoDecompressor> decompressor;
};

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::map<std::uint32_t, DecompressorMaker>& Makers() {
    static std::map<std::uint32_t, DecompressorMaker> makers;
    return makers;
}

}  // namespace

void ICRegisterDecompressor(std::uint32_t handler, DecompressorMaker maker) {
    std::lock_guard<std::mutex> lock(Lock());
    if (maker)
        Makers()[handler] = std::move(maker);
    else
        Makers().erase(handler);
}

bool ICInfo(std::uint32_t type, int index, ICINFO* info) {
    std::lock_guard<std::mutex> lock(Lock());
    if (type != ICTYPE_VIDEO || index < 0 || index >= static_cast<int>(Makers().size()) || !info) return false;
    auto it = Makers().begin();
    std::advance(it, index);
    *info = {ICTYPE_VIDEO, it->first};
    return true;
}

HIC ICOpen(std::uint32_t type, std::uint32_t handler, int mode) {
    DecompressorMaker maker;
    {
        std::lock_guard<std::mutex> lock(Lock());
        const auto it = Makers().find(handler);
        if (type != ICTYPE_VIDEO || mode != ICMODE_DECOMPRESS || it == Makers().end()) return nullptr;
        maker = it->second;
    }
    std::unique_ptr<VideoDecompressor> decompressor = maker();
    if (!decompressor) return nullptr;
    return new OpenDecompressor{{type, handler}, std::move(decompressor)};
}

bool ICGetInfo(HIC codec, ICINFO* info) {
    if (!codec || !info) return false;
    *info = codec->info;
    return true;
}

long ICSendMessage(HIC codec, int message, const BITMAPINFOHEADER* in, const BITMAPINFOHEADER* out) {
    if (!codec || !in || !out) return ICERR_ERROR;
    if (message != ICM_DECOMPRESS_BEGIN) return ICERR_ERROR;
    return codec->decompressor->Begin(*in, *out);
}

long ICDecompress(HIC codec, int, const BITMAPINFOHEADER* in, const std::uint8_t* data, int bytes,
                  const BITMAPINFOHEADER* out, std::uint8_t* picture) {
    if (!codec || !in || !out || !data || bytes < 0 || !picture) return ICERR_ERROR;
    return codec->decompressor->Decompress(*in, data, bytes, *out, picture);
}

void ICClose(HIC codec) { delete codec; }

bool ICLoadCodecModule(const std::string& path, std::string* error) {
    auto module = std::make_unique<SharedLibrary>();
    if (!module->Open(path, error)) return false;
    using Register = void (*)();
    const auto registerCodecs = reinterpret_cast<Register>(module->Symbol("QMRegisterCodecs"));
    if (!registerCodecs) {
        if (error) *error = "no QMRegisterCodecs";
        return false;
    }
    registerCodecs();
    // Its decompressors' code must stay for as long as the process may open them, and after the
    // registered makers go at its end: the modules are never unloaded.
    static auto* modules = new std::vector<std::unique_ptr<SharedLibrary>>;
    std::lock_guard<std::mutex> lock(Lock());
    modules->push_back(std::move(module));
    return true;
}

}  // namespace platform
