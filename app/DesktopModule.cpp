#include "app/DesktopModule.h"

#include "app/Desktop.h"
#include "app/DesktopStage.h"
#include "app/Options.h"

// Built into the module only: the executable reaches the desktop front end through this name.
extern "C" __attribute__((visibility("default"))) int SmashRunDesktop(World& world, const Options& options,
                                                                         PointerObserver* recorder) {
    return RunDesktop(world, options, recorder);
}

extern "C" __attribute__((visibility("default"))) FramePlayer* SmashMakeDesktopStage(const Options& options,
                                                                                      std::string& error) {
    if (!Desktop::HoldDisplay(error)) return nullptr;  // the stage lets it go
    return new DesktopStage(options.desktop, options.dataDir);
}
