/*
 * Keeps the present as an anchor pair, a UTC instant in microseconds and the tick count read along
 * with it; a reading adds the ticks elapsed since then. Setting the time replaces both halves
 * together, because a new instant with an old tick count would be off by the time between.
 * Changing the zone leaves the pair alone and only alters how ICU's offsets turn an instant into a
 * local reading and back.
 */
#include "platform/locale/LocalClock.h"

#include <unicode/basictz.h>
#include <unicode/timezone.h>

#include <chrono>

namespace {

constexpr int64_t fixedStartUtcMs = 1'767'268'800'000;   // 2026-01-01 12:00:00 UTC

std::unique_ptr<icu::TimeZone> ZoneNamed(std::string_view name) {
    if (name.empty()) return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
    std::unique_ptr<icu::TimeZone> zone(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), int32_t(name.size())))));
    // ICU answers an unrecognised name with its Unknown zone, which behaves like GMT, rather than
    // with null, so it has to be compared for.
    if (*zone == icu::TimeZone::getUnknown()) return nullptr;
    return zone;
}

// Rounds down, not toward zero: -1 microsecond is millisecond -1, where plain division would give
// 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

struct LocalClock::Zone {
    std::unique_ptr<icu::TimeZone> zone;
};

LocalClock::LocalClock(World& w) : world(w), timeZone(std::make_unique<Zone>()) {
    timeZone->zone = ZoneNamed("UTC");
    zoneName = "UTC";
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
    // Looked up before any member changes, so a refused name leaves the zone and its name as they
    // were.
    std::unique_ptr<icu::TimeZone> zone = ZoneNamed(name);
    if (!zone) {
        world.log.Warning("time zone '" + std::string(name) + "' is unknown; keeping " + zoneName);
        return false;
    }
    icu::UnicodeString id;
    zone->getID(id);
    // toUTF8String appends, so the old name must go first.
    zoneName.clear();
    id.toUTF8String(zoneName);
    timeZone->zone = std::move(zone);
    return true;
}

void LocalClock::SetUtcMilliseconds(int64_t sinceEpoch) {
    anchorUtcMicros = sinceEpoch * 1000;
    anchorTicks = world.time.RealTicks();
}

void LocalClock::SetLocal(const LocalDateTime& local) { SetUtcMilliseconds(ToUtc(local)); }

int64_t LocalClock::UtcMicroseconds() const {
    // Ticks are microseconds of real time.
    return anchorUtcMicros + (world.time.RealTicks() - anchorTicks);
}

int64_t LocalClock::UtcMilliseconds() const { return FloorDiv(UtcMicroseconds(), 1000); }

LocalDateTime LocalClock::ToLocal(int64_t utcMs) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    timeZone->zone->getOffset(UDate(utcMs), false, raw, dst, status);
    if (U_FAILURE(status)) raw = dst = 0;
    return LocalDateTime::FromMilliseconds(utcMs + raw + dst);
}

int64_t LocalClock::ToUtc(const LocalDateTime& local) const {
    const int64_t face = local.Milliseconds();
    UErrorCode status = U_ZERO_ERROR;
    int32_t raw = 0, dst = 0;
    // FORMER picks the offset in force before a transition. In New York a skipped 02:30 takes -5
    // h, giving 07:30 UTC, which reads back as 03:30; a repeated 01:30 takes -4 h, the first pass.
    if (const auto* basic = dynamic_cast<const icu::BasicTimeZone*>(timeZone->zone.get()))
        basic->getOffsetFromLocal(UDate(face), UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst, status);
    else
        timeZone->zone->getOffset(UDate(face), true, raw, dst, status);
    if (U_FAILURE(status)) raw = dst = 0;
    return face - raw - dst;
}
