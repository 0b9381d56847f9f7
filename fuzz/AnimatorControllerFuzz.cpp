// Any bytes as an animation controller file: a controller always comes back.
#include "fuzz/FuzzCheck.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/base/Log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log log(nullptr);
    const auto controller =
        AnimatorControllerLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "anim.json", log);
    FuzzCheck(controller != nullptr, "no controller came back");
    return 0;
}
