/*
 * Runs the win message as one tween sequence: pop, pulse, fade, hide. Play may be called again at
 * any moment, so it first resets the scale and opacity that an earlier run changed.
 */
#include "game/economy/WinCelebration.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

#include <vector>

void WinCelebration::Play() {
    shown.Kill();
    gameObject()->SetActive(true);
    std::vector<Text*> texts;
    gameObject()->GetComponentsInChildren(texts);
    Transform* t = transform();
    t->SetLocalScale(Vector3(0));
    const int beats = 6;                      // a yoyo of two halves each
    shown = Tweens::Sequence(world())
                .Append(Tweens::ScaleUniform(t, 1, popSeconds).SetEase(Ease::OutBack))
                .Append(Tweens::ScaleUniform(t, 1.08f, pulseSeconds / beats)
                            .SetEase(Ease::InOutQuad)
                            .SetLoops(beats, LoopType::Yoyo));
    // Every text fades together, from the opacity it was made with.
    for (size_t i = 0; i < texts.size(); ++i) {
        // Filled on the first play only; later the texts may be faded, and their current opacity
        // would be the wrong one to restore.
        if (opacities.size() < texts.size()) opacities.push_back(texts[i]->color.a);
        texts[i]->color.a = opacities[i];
        const Tween fade = UiTweens::Fade(texts[i], 0, fadeSeconds);
        if (i == 0) shown.Append(fade);
        else shown.Join(fade);
    }
    shown.AppendCallback(this, &WinCelebration::Hide).SetRealTime().SetLink(this);
}

void WinCelebration::Hide() { gameObject()->SetActive(false); }
