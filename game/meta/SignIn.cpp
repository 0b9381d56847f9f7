#include "game/meta/SignIn.h"

void SignIn::Awake() { Instance = this; }

void SignIn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SignIn::Sign() {}

void SignIn::SignDoubleBtnOnClickAd() {}
