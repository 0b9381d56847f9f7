/*
 * Fills the world's SpriteAtlas with the pictures that the builders refer to by name.
 * RegisterPictures goes through one table of single pictures and then the four name lists, and
 * gives the atlas each name with its size, its drawing and its border from PictureArt. The lists
 * are built on the first call and kept, so the references handed out stay valid while the program
 * runs.
 */
#include "content/hud/Pictures.h"

#include "content/hud/PictureArt.h"
#include "platform/ui/SpriteAtlas.h"

namespace Sprites {

// The order must follow ResourceType: Resource() uses the enum's value as an unchecked index, so
// value 0 gets "res_money".
const std::vector<std::string>& Resources() {
    static const std::vector<std::string> names = {"res_money", "res_energy", "res_yellow_ore", "res_red_ore",
                                                   "res_gear"};
    return names;
}

// Entry 1 is "arms_2", the picture the arms station puts on its board.
const std::vector<std::string>& Arms() {
    static const std::vector<std::string> names = {"arms_1", "arms_2", "arms_3", "arms_4", "arms_5"};
    return names;
}

const std::vector<std::string>& Guns() {
    static const std::vector<std::string> names = {"gun_1", "gun_2", "gun_3"};
    return names;
}

const std::vector<std::string>& Missions() {
    static const std::vector<std::string> names = {"mission_object", "mission_random", "mission_blind_box",
                                                   "mission_ad"};
    return names;
}

}  // namespace Sprites

void RegisterPictures(World& world) {
    struct Entry {
        const char* name;
        Vector2 size;
    };
    using namespace Sprites;
    // Sprites' single names get their picture and size here; a new constant in the header has no
    // picture until it has an entry in this table.
    const Entry fixed[] = {
        {joystickBase, {320, 320}},    {joystickKnob, {140, 140}},   {counter, {196, 76}},
        {hand, {160, 160}},            {task, {130, 130}},           {settings, {110, 110}},
        {redDot, {40, 40}},            {hurt, {1080, 1080}},         {backdrop, {64, 64}},
        {eventAccelerate, {130, 130}}, {eventDouble, {130, 130}},    {eventGetCoin, {130, 130}},
        {eventBadge, {240, 90}},       {frame, {960, 960}},          {header, {640, 110}},
        {button, {360, 120}},          {adButton, {360, 120}},       {adPlay, {60, 60}},
        {adMark, {56, 56}},            {closeButton, {90, 90}},      {barBack, {100, 26}},
        {barFill, {100, 26}},          {check, {64, 64}},            {plotArt, {640, 300}},
        {blindBoxArt, {200, 200}},     {daySlot, {200, 250}},        {daySigning, {200, 250}},
        {daySigned, {200, 250}},       {missionRow, {880, 170}},     {soundOn, {170, 80}},
        {soundOff, {170, 80}},         {musicOn, {170, 80}},         {musicOff, {170, 80}},
        {vibrationOn, {170, 80}},      {vibrationOff, {170, 80}},    {globe, {64, 64}},
        {languageRow, {250, 96}},      {languageIcon, {44, 44}},     {languageIconChosen, {44, 44}},
        {loadingBack, {64, 256}},      {skyline, {1920, 320}},       {logo, {720, 300}},
        {loadingBarBack, {800, 44}},   {loadingBar, {800, 44}},      {spinner, {96, 96}},
    };
    SpriteAtlas& atlas = world.Get<SpriteAtlas>();
    // The same size goes to the art and to the atlas, so a picture is drawn for the dimensions it
    // is registered with.
    auto add = [&atlas](const std::string& name, Vector2 size) {
        atlas.Add(name, size, PictureArt::For(name, size), PictureArt::Border(name));
    };
    for (const Entry& e : fixed) add(e.name, e.size);
    // Each list shares one size, so a name added to a list is registered without a change here.
    for (const std::string& name : Resources()) add(name, {72, 72});
    for (const std::string& name : Arms()) add(name, {130, 130});
    for (const std::string& name : Guns()) add(name, {130, 130});
    for (const std::string& name : Missions()) add(name, {110, 110});
}
