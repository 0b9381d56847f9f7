#pragma once
// The game scene's control: the bullet template every shooter takes from the pool, and the
// buttons that start a rewarded ad, kept usable while an ad is loaded or ads are switched off.

#include "game/core/Singleton.h"
#include "platform/ui/Button.h"

#include <vector>

class GameControl final : public Singleton<GameControl> {
public:
    Ref<GameObject> bullet;                   // template of every bullet (pool key "bullet")
    std::vector<Ref<Button>> btn;             // rewarded-ad buttons; each one's last child marks it unusable

    FIELDS(GameControl, bullet, btn)

protected:
    void Start() override;

private:
    // Buttons clickable and markers hidden exactly when usable: an ad is loaded, or ads are off.
    void RefreshAdBtn(bool isLoaded);
};
