#pragma once
// The device's wall clock (world.Get<LocalClock>()): the present as a UTC instant and as local
// date and time in a time zone. It is read once, at the start or when set, and then advances with
// the world's real-time clock, so a run is reproducible from the moment it started at. Fixed to
// 2026-01-01 12:00:00 UTC unless ReadFromSystem or a Set, so tests never depend on the machine.

#include "platform/locale/LocalDateTime.h"
#include "platform/scene/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class LocalClock final : public WorldSystem {
public:
    explicit LocalClock(World& world);
    ~LocalClock() override;
    void Run(Phase) override {}

    // The system's time now, in the machine's time zone (the TZ variable, else the system's).
    void ReadFromSystem();
    // An IANA zone ("Asia/Shanghai", "UTC"); empty: the machine's. An unknown name is refused
    // with a log line. The instant stays; local readings follow the new zone.
    bool SetZone(std::string_view zone);
    const std::string& zone() const { return zoneName; }

    void SetUtcMilliseconds(int64_t sinceEpoch);      // the present instant, from now on
    void SetLocal(const LocalDateTime& local);        // the present local time, from now on

    int64_t UtcMilliseconds() const;                  // since 1970-01-01 00:00:00 UTC
    int64_t UtcMicroseconds() const;
    LocalDateTime Now() const { return ToLocal(UtcMilliseconds()); }

    LocalDateTime ToLocal(int64_t utcMilliseconds) const;
    // A local time that the zone skips (spring forward) is taken after the gap; a repeated one
    // as its first occurrence.
    int64_t ToUtc(const LocalDateTime& local) const;

private:
    World& world;
    struct Zone;                                      // ICU's, kept out of this header
    std::unique_ptr<Zone> timeZone;
    std::string zoneName;
    int64_t anchorUtcMicros = 0;                      // the instant when the world's real time read anchorTicks
    int64_t anchorTicks = 0;
};
