#include "game/economy/WinCelebration.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

void WinCelebration::Play() {
    shown.Kill();
    gameObject()->SetActive(true);
    Text* text = GetComponent<Text>();
    if (text) text->color.a = 1;
    Transform* t = transform();
    t->SetLocalScale(Vector3(0));
    const int beats = 6;                      // a yoyo of two halves each
    shown = Tweens::Sequence(world())
                .Append(Tweens::ScaleUniform(t, 1, popSeconds).SetEase(Ease::OutBack))
                .Append(Tweens::ScaleUniform(t, 1.08f, pulseSeconds / beats)
                            .SetEase(Ease::InOutQuad)
                            .SetLoops(beats, LoopType::Yoyo))
                .Append(UiTweens::Fade(text, 0, fadeSeconds))
                .AppendCallback(this, &WinCelebration::Hide)
                .SetRealTime()
                .SetLink(this);
}

void WinCelebration::Hide() { gameObject()->SetActive(false); }
