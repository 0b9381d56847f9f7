#pragma once
// The floating value label: on every spawn its text rises and fades and its picture fades, for
// 3 s, then it goes back to the pool. The spawner sets text and picture after each spawn; the
// label never writes them.

#include "platform/scene/All.h"
#include "platform/tween/Tween.h"

class Image;
class Text;

class Up final : public ComponentOf<Up> {
public:
    Tween textTween;                // the text rises; built once, replayed on every spawn
    Tween faceTween;                // the text fades out
    Tween moneyTween;               // the picture fades out
    Ref<Text> text;                 // the amount
    Ref<Image> money;               // the resource picture beside it

    FIELDS(Up, text, money)

protected:
    void Awake() override;          // builds the three tweens
    void OnEnable() override;       // every spawn

private:
    void UnSpawn();                 // 3 s after the spawn
};
