/*
 * Passes Show on to the SDK, if it still lives.
 */
#include "platform/ads/AdInterstitial.h"

#include "platform/ads/AdsSdk.h"

void AdInterstitial::Show() {
    if (AdsSdk* s = Sdk()) s->Show(*this);
}
