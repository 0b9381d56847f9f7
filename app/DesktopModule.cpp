#include "app/DesktopModule.h"

#include "app/Desktop.h"

// Built into the module only: the executable reaches the desktop front end through this name.
extern "C" __attribute__((visibility("default"))) int SmashRunDesktop(World& world, const Options& options) {
    return RunDesktop(world, options);
}
