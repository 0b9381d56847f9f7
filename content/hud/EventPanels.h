#pragma once
// The HUD's pieces of the random events, named after EventManager's fields: the strip of event
// buttons "eventBtnContentTrans" (left, below the missions entry), the two countdown badges
// "accelerateCountdownImg" and "doubleCountdownImg" with their texts, the event window
// "eventWindow" (closed) with its picture, title, effect line and the buttons
// "EventTriggerBtnOnclick" and "EventCloseBtnOnclick", and the button template "eventBtnPrefab".

#include "platform/scene/All.h"

#include <string>
#include <vector>

class Button;
class EventManager;

namespace EventPanels {

void Strip(World& world, Transform* canvas);                    // the strip and the badges
GameObject* Window(World& world, Transform* canvas, Button*& trigger);
GameObject* Template(World& world, Transform* templates);

// Sets EventManager's HUD references by name, its pictures and the window's buttons. Gives the
// references left unset.
std::vector<std::string> Bind(EventManager& events, const std::vector<Transform*>& roots);

}  // namespace EventPanels
