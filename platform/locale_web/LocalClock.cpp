// The browser's LocalClock: time zones through the page's Intl.DateTimeFormat, which reads the
// same IANA data ICU does.
#include "platform/locale/LocalClock.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int64_t fixedStartUtcMs = 1'767'268'800'000;   // 2026-01-01 12:00:00 UTC
constexpr int64_t nearTransition = 6 * 3'600'000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// The zone's offset from UTC at that instant, in milliseconds; NaN for a zone Intl does not know.
EM_JS(double, smash_zone_offset, (const char* zone, int length, double utcMs), {
    try {
        const name = UTF8ToString(zone, length);
        const cache = Module.smashZones || (Module.smashZones = {});
        const format = cache[name] || (cache[name] = new Intl.DateTimeFormat('en-US', {
            timeZone: name, hourCycle: 'h23', year: 'numeric', month: 'numeric', day: 'numeric',
            hour: 'numeric', minute: 'numeric', second: 'numeric'}));
        const whole = Math.floor(utcMs / 1000) * 1000;
        const parts = {};
        format.formatToParts(new Date(whole)).forEach(function(p) { parts[p.type] = p.value; });
        const face = new Date(0);
        face.setUTCFullYear(+parts.year, +parts.month - 1, +parts.day);
        face.setUTCHours(+parts.hour % 24, +parts.minute, +parts.second, 0);
        return face.getTime() - whole;
    } catch (e) {
        return NaN;
    }
});

// The page's own zone's name, or none.
EM_JS(char*, smash_page_zone, (), {
    try {
        return allocateUTF8(Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC');
    } catch (e) {
        return 0;
    }
});

struct LocalClock::Zone {
    std::string name;
    int64_t OffsetAt(int64_t utcMs) const {
        const double offset = smash_zone_offset(name.data(), int(name.size()), double(utcMs));
        return std::isnan(offset) ? 0 : int64_t(offset);
    }
};

LocalClock::LocalClock(World& w) : world(w), timeZone(std::make_unique<Zone>()) {
    timeZone->name = zoneName = "UTC";
    SetUtcMilliseconds(fixedStartUtcMs);
}

LocalClock::~LocalClock() = default;

void LocalClock::ReadFromSystem() {
    SetZone("");
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    anchorUtcMicros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    anchorTicks = world.time.RealTicks();
}

bool LocalClock::SetZone(std::string_view name) {
    std::string wanted(name);
    if (wanted.empty()) {
        char* page = smash_page_zone();
        wanted = page ? page : "UTC";
        std::free(page);
    }
    if (std::isnan(smash_zone_offset(wanted.data(), int(wanted.size()), 0))) {
        world.log.Warning("time zone '" + std::string(name) + "' is unknown; keeping " + zoneName);
        return false;
    }
    timeZone->name = zoneName = wanted;
    return true;
}

void LocalClock::SetUtcMilliseconds(int64_t sinceEpoch) {
    anchorUtcMicros = sinceEpoch * 1000;
    anchorTicks = world.time.RealTicks();
}

void LocalClock::SetLocal(const LocalDateTime& local) { SetUtcMilliseconds(ToUtc(local)); }

int64_t LocalClock::UtcMicroseconds() const { return anchorUtcMicros + (world.time.RealTicks() - anchorTicks); }

int64_t LocalClock::UtcMilliseconds() const { return FloorDiv(UtcMicroseconds(), 1000); }

LocalDateTime LocalClock::ToLocal(int64_t utcMs) const {
    return LocalDateTime::FromMilliseconds(utcMs + timeZone->OffsetAt(utcMs));
}

// The offset in force before a nearby transition is the former one: a repeated time is taken at
// its first occurrence, a skipped one after the gap.
int64_t LocalClock::ToUtc(const LocalDateTime& local) const {
    const int64_t face = local.Milliseconds();
    const int64_t before = timeZone->OffsetAt(face - nearTransition - timeZone->OffsetAt(face));
    const int64_t after = timeZone->OffsetAt(face + nearTransition - timeZone->OffsetAt(face));
    if (before == after) return face - before;
    if (timeZone->OffsetAt(face - before) == before) return face - before;
    if (timeZone->OffsetAt(face - after) == after) return face - after;
    return face - before;
}
