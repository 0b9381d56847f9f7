// Any bytes as an animation controller file: a controller always comes back.
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log log(nullptr);
    const auto controller =
        AnimatorControllerLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "anim.json", log);
    if (!controller) std::abort();
    return 0;
}
