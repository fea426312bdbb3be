#include "platform/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/atomic_file.h"
#include "engine/log/log.h"

namespace platform {
namespace {

// An SDL stream that appends everything written to a string, so the file can then be replaced
// atomically instead of being written in place by SDL_image.
SDL_RWops* StringWriter(std::string* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // The PNG encoder only appends; seeking is refused.
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return size;
        return SDL_SetError("screenshot stream cannot seek");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// SDL_image opened on the first screenshot instead of linked: it pulls in the TIFF, WebP, JPEG
// and JBIG libraries, memory and start-up that every run paid for a feature few runs use.
using SavePngFn = decltype(&IMG_SavePNG_RW);
SavePngFn LoadSavePng() {
    void* lib = SDL_LoadObject("libSDL2_image-2.0.so.0");
    return lib ? reinterpret_cast<SavePngFn>(SDL_LoadFunction(lib, "IMG_SavePNG_RW")) : nullptr;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    // The surface only borrows the pixels (SDL does not write to them while saving).
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        engine::Debug::LogWarning(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    static const SavePngFn savePng = LoadSavePng();
    if (!savePng) {
        engine::Debug::LogWarning(std::string("Screenshot: no PNG encoder: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    std::string png;
    SDL_RWops* out = StringWriter(&png);
    const bool encoded = out && savePng(surface, out, 1) == 0;
    SDL_FreeSurface(surface);
    if (!encoded) {
        engine::Debug::LogWarning(std::string("Screenshot could not be encoded: ") + SDL_GetError());
        return false;
    }
    const auto written = engine::WriteFileAtomically(path, png);
    if (!written.ok) engine::Debug::LogWarning("Screenshot could not be written: " + written.error);
    return written.ok;
}

}  // namespace platform
