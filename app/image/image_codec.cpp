#include "app/image/image_codec.h"

#include "app/base/app_error.h"
#include "host/library/plugin_api.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <system_error>

namespace {

/// The folder of the host library, where the image library is installed beside it.
std::string HostLibraryFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&GetModuleHandleFromAddress), &info) || !info.dli_fname)
        return ".";
    std::string path = info.dli_fname;
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

struct LoadedCodec {
    const ImageCodec* codec = nullptr;
    std::string error;
};

using Entry = const ImageCodec* (*)();

// Set once the library has loaded, for those that must not wait for it.
std::atomic<const ImageCodec*> loadedCodec{nullptr};

LoadedCodec Load() {
    // A program linked with the library (the sanitizer builds, whose leak checker cannot walk
    // the thread-local storage of libraries loaded late) finds it in place.
    if (auto linked = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, IMAGE_CODEC_ENTRY)))
        return {linked(), {}};
    const std::string path = HostLibraryFolder() + "/" + IMAGE_CODEC_LIBRARY;
    // Never closed: the codec stays in use until the program ends.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return {nullptr, dlerror()};
    auto entry = reinterpret_cast<Entry>(dlsym(library, IMAGE_CODEC_ENTRY));
    if (!entry) return {nullptr, path + ": no entry point " + IMAGE_CODEC_ENTRY};
    return {entry(), {}};
}

} // namespace

const ImageCodec& GetImageCodec(const std::string& user) {
    static std::once_flag once;
    static LoadedCodec loaded;
    std::call_once(once, [] {
        loaded = Load();
        loadedCodec = loaded.codec;
    });
    if (!loaded.codec) throw AppError(user, "cannot load the image library: " + loaded.error);
    return *loaded.codec;
}

const ImageCodec* LoadedImageCodec() {
    return loadedCodec;
}

void ImageCodecPreload::Start() {
    if (loader.joinable()) return;
    try {
        loader = std::thread([] {
            try {
                GetImageCodec("");
            } catch (const AppError&) {
                // GetImageCodec reports it again to whoever needs the library.
            }
        });
    } catch (const std::system_error&) {
        // No thread to spare: the library loads when the first image needs it.
    }
}

ImageCodecPreload::~ImageCodecPreload() {
    if (loader.joinable()) loader.join();
}
