#pragma once
// The game's lasting state in one world, and its one writer: the nine save values, what the
// stations have been paid, the daily counters and their marks, the sign-in calendar, the settings
// and the language. Each change is written to its store, then Save is reloaded (for the save
// store's values), then every listener is told, in the order they began to listen: so when a
// change returns, the store, Save and the HUD's texts agree. Reading may go to the stores directly.
//
// It also keeps the world's links up game/'s layers (Provide) and the rewarded ads' routines.
//
// Made by the scene's first loading step (world.Get<GameModel>()), so no frame of play makes it.

#include "game/core/Language.h"
#include "platform/base/BoundCall.h"
#include "platform/scene/World.h"

#include <array>
#include <string_view>

enum class GameChange { Amount, Level, Win, Paid, Missions, DailyCount, DailyMark, SignIn, Setting, Language };

class GameModel final : public WorldSystem {
public:
    // What changed and the store key it is kept under; bound to its owner, so it dies with it.
    using Listener = BoundCall<GameChange, std::string_view>;
    static constexpr int maxListeners = 16;

    explicit GameModel(World& world) : world(world) {}
    void Run(Phase) override {}

    // The save store.
    // A resource's amount: Save's field where there is a Save, else the store's (0 when absent).
    static int Amount(const World& world, std::string_view key);
    int AddAmount(std::string_view key, int current, int add);   // held at the 32-bit limits; the new amount
    void SetLevel(std::string_view key, int level);
    void SetWin();
    void SetPaid(std::string_view key, int paid);
    void SetMissionNum(int claimed);

    // The preference store.
    void RaiseDailyCount(int row);                 // by 1; held at its goal until the row is claimed
    void SetDailyCount(int row, int count);
    void MarkDailyClaimed(int row);
    void StartDay();                               // the counters, marks and claims of a new day: none
    void SetSignNum(int days);
    void SetSignData(std::string_view dateTime);
    void ClearSignIn();
    void SetSwitch(std::string_view key, bool on); // "Music", "Sound", "Vibrations"
    void SetLanguage(Language language);

    // The row's goal met and its mission not claimed today; false for a row outside the four.
    static bool Claimable(const World& world, int row);

    // False when every place is held by a live listener.
    bool Listen(Listener listener);

    // Links up the layers: a file reaches a component of a layer above it through an interface I
    // of its own layer (or one below) that the component implements and provides here. The one
    // provided last is reached, while its owner lives; none once it is gone, or in a world with no
    // model (nothing is made).
    template <class I> void Provide(const Object& owner, I& implementer);
    template <class I> static I* Provided(const World& world);

    // The reward routine of each rewarded ad's purpose (AdType, of the ads above), handed by its
    // feature and run by the ad router. False, calling nothing, when none lives for the purpose.
    void SetReward(int purpose, BoundCall<> reward);
    bool Reward(int purpose) const;
    static constexpr int maxPurposes = 8, maxLinks = 8;

private:
    void Saved(GameChange what, std::string_view key);
    void Tell(GameChange what, std::string_view key);

    struct Link {
        const void* key = nullptr;     // the interface's linkKey
        ObjectId owner;
        void* implementer = nullptr;   // an I*
    };
    template <class I> static constexpr char linkKey = 0;
    Link* LinkOf(const void* key);     // the interface's place, else a free one; none when all are held
    const Link* FindLink(const void* key) const;

    World& world;
    std::array<Listener, maxListeners> listeners{};
    int listenerCount = 0;
    std::array<BoundCall<>, maxPurposes> rewards{};
    std::array<Link, maxLinks> links{};
};

template <class I>
void GameModel::Provide(const Object& owner, I& implementer) {
    if (Link* link = LinkOf(&linkKey<I>)) *link = {&linkKey<I>, owner.Id(), &implementer};
}

template <class I>
I* GameModel::Provided(const World& world) {
    const GameModel* model = world.Find<GameModel>();
    const Link* link = model ? model->FindLink(&linkKey<I>) : nullptr;
    return link && Object::Resolve(link->owner) ? static_cast<I*>(link->implementer) : nullptr;
}
