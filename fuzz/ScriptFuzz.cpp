// Any bytes as an automation script: a script, or one short "NAME:LINE: message" per fault.
#include "app/driver/Script.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> errors;
    const std::optional<Script> script = Script::Parse(in, "fuzz.script", errors);
    FuzzCheck(script.has_value() == errors.empty(), "a script and faults, or neither");
    // Each fault names the script and its line, and quotes no more than a cut of what it read.
    for (const std::string& error : errors)
        FuzzCheck(error.rfind("fuzz.script:", 0) == 0 && error.size() <= 300, "a fault without its line, or too long");
    return 0;
}
