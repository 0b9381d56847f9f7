#include "content/hud/Pictures.h"

#include "content/hud/PictureArt.h"
#include "platform/ui/SpriteAtlas.h"

namespace Sprites {

const std::vector<std::string>& Resources() {
    static const std::vector<std::string> names = {"res_money", "res_energy", "res_yellow_ore", "res_red_ore",
                                                   "res_gear"};
    return names;
}

const std::vector<std::string>& Arms() {
    static const std::vector<std::string> names = {"arms_1", "arms_2", "arms_3", "arms_4", "arms_5"};
    return names;
}

const std::vector<std::string>& Guns() {
    static const std::vector<std::string> names = {"gun_1", "gun_2", "gun_3"};
    return names;
}

}  // namespace Sprites

void RegisterPictures(World& world) {
    struct Entry {
        const char* name;
        Vector2 size;
    };
    using namespace Sprites;
    const Entry fixed[] = {
        {joystickBase, {320, 320}},  {joystickKnob, {140, 140}}, {counter, {200, 76}},      {badge, {150, 150}},
        {frame, {900, 1100}},        {button, {360, 120}},       {adButton, {360, 120}},    {adMark, {56, 56}},
        {closeButton, {90, 90}},     {redDot, {36, 36}},         {barBack, {100, 14}},      {barFill, {100, 14}},
        {hand, {160, 160}},          {task, {140, 140}},         {settings, {110, 110}},    {hurt, {1080, 1920}},
        {backdrop, {1080, 1920}},    {daySlot, {220, 260}},      {check, {64, 64}},         {missionRow, {820, 180}},
        {switchOn, {160, 72}},       {switchOff, {160, 72}},     {languageRow, {600, 110}}, {loadingBack, {1080, 1920}},
        {loadingBarBack, {800, 40}}, {loadingBar, {800, 40}},    {spinner, {96, 96}},
        {daySigning, {220, 260}},    {daySigned, {220, 260}},    {languageIcon, {64, 64}},  {languageIconChosen, {72, 72}},
        {eventAccelerate, {130, 130}}, {eventDouble, {130, 130}}, {eventGetCoin, {130, 130}},
        {eventBadge, {240, 90}},
    };
    SpriteAtlas& atlas = world.Get<SpriteAtlas>();
    auto add = [&atlas](const std::string& name, Vector2 size) {
        atlas.Add(name, size, PictureArt::For(name, size), PictureArt::Border(name));
    };
    for (const Entry& e : fixed) add(e.name, e.size);
    for (const std::string& name : Resources()) add(name, {72, 72});
    for (const std::string& name : Arms()) add(name, {110, 110});
    for (const std::string& name : Guns()) add(name, {110, 110});
}
