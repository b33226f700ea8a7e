// Skeleton JSON: any text parses or is refused with an error; what parses can be looked up.
#include <string>

#include "FuzzSupport.h"
#include "engine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    const auto skeleton =
        SkeletonData::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!skeleton) return 0;
    (void)skeleton->DefaultSkin();
    (void)skeleton->FindBone("root");
    (void)skeleton->FindSlot("body");
    (void)skeleton->FindAnimation("idle");
    return 0;
}
