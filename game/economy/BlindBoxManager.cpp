#include "game/economy/BlindBoxManager.h"

void BlindBoxManager::InitBlindBoxDialogData(BlindBoxControl* blindBox, GameObject* dialog) {}

void BlindBoxManager::InitBlindBoxResultDialogData(BlindBoxControl* blindBox, GameObject* dialog) {}
