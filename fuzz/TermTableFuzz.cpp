// Any bytes as the terms file: what is read is kept, every bad entry is a line.
#include "platform/i18n/TermTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log log(nullptr);
    TermTable table;
    table.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "terms.json", log);
    for (const std::string& language : table.Languages()) (void)table.Find("Settings", language);
    return 0;
}
