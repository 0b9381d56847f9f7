// Any bytes as an automation script: a script, or one "NAME:LINE: message" per fault.
#include "app/driver/Script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> errors;
    const std::optional<Script> script = Script::Parse(in, "fuzz.script", errors);
    if (script.has_value() == !errors.empty()) std::abort();   // a script exactly when nothing was wrong
    return 0;
}
