#pragma once
// Test failures show a LocalDateTime as ISO text with its milliseconds.

#include "platform/locale/LocalDateTime.h"

#include <ostream>

inline void PrintTo(const LocalDateTime& t, std::ostream* os) { *os << t.Iso() << "." << t.millisecond; }
