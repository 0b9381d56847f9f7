/*
 * Latches a flag before logging, so repeated setup calls return early.
 */
#include "platform/publisher/PublisherServices.h"

void PublisherServices::Initialize() {
    if (done) return;
    done = true;
    log.Info("publisher services set up (offline: nothing is sent)");
}
