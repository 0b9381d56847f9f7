/*
 * Passes Show on to the SDK; without one, nothing happens.
 */
#include "platform/ads/AdRewarded.h"

#include "platform/ads/AdsSdk.h"

void AdRewarded::Show() {
    if (AdsSdk* s = Sdk()) s->Show(*this);
}
