#pragma once

#include "platform/engine/scene/Handle.h"
#include "ui/dialog/UIPopup.h"

#include <array>
#include <string_view>
#include <vector>

namespace hex::engine {
class GameObject;
class Text;
} // namespace hex::engine

namespace hex::rewards {

// The first start of a day: the reward of the seven-day login ladder, alternating diamonds
// and hints, with a mark for every day of the streak so far.
class UITipDailyLogin : public engine::Cloneable<UITipDailyLogin, ui::UIPopup> {
public:
    struct Reward {
        int diamonds = 0;
        int hints = 0;
        std::string_view text;
    };
    // Days 1 to 7 of the ladder.
    static constexpr std::array<Reward, 7> kLadder = {{{10, 0, "+ 10"},
                                                       {0, 5, "+ 5"},
                                                       {50, 0, "+ 50"},
                                                       {0, 10, "+ 10"},
                                                       {100, 0, "+ 100"},
                                                       {0, 20, "+ 20"},
                                                       {150, 0, "+ 150"}}};
    static constexpr float kMarkDelay = 3.5f;
    static constexpr float kDestroyDelay = 1.5f;

    std::vector<engine::Handle<engine::GameObject>> mGot;
    engine::Handle<engine::GameObject> mGifts;
    engine::Handle<engine::GameObject> mGiftHint;
    engine::Handle<engine::Text> mGiftHintText;
    engine::Handle<engine::GameObject> mGiftDiamond;
    engine::Handle<engine::Text> mGiftDiamondText;
    int mDate = 0;

    // Marks the days before `date` and pays that day's reward at once, so a player who quits
    // while the tip pops in keeps it.
    void SetDate(int date);
    void AfterShow() override;
    void Ending() override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    // The ladder row of mDate, or nullptr outside 1 to 7.
    const Reward* Today() const;
    bool paid = false;
};

// "Prefabs/UITipDailyLogin".
void RegisterUITipDailyLoginTemplate(engine::Engine& engine);

} // namespace hex::rewards
