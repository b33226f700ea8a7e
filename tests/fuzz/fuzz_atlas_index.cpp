// The atlas index file: any file loads or is refused, and every loaded key can be found again.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/render/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string path =
        fuzz::WriteScratchFile("atlas.json", std::string_view(reinterpret_cast<const char*>(data), size));
    SpriteAtlas atlas;
    std::string error;
    if (!atlas.Load(path, error)) {
        if (!atlas.empty()) std::abort();
        return 0;
    }
    for (int i = 0; i < atlas.Count(); ++i)
        if (atlas.Find(atlas.At(i).key) == nullptr) std::abort();
    (void)atlas.Keys();
    return 0;
}
