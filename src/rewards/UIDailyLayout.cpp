/*
 * Builds the daily levels screen and registers the daily login pop-up, storing the parts that
 * change later in the dialogs' fields. The screen's cards come from one table, and the order of
 * that table becomes the order of the button, count and check lists. Texts such as "0" and "0/1"
 * are only starting values. Marks, gifts and checks are created asleep, so a freshly built dialog
 * claims nothing until its own code wakes them.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Templates.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "rewards/UIDaily.h"
#include "rewards/UITipDailyLogin.h"
#include "ui/dialog/LayoutKit.h"

#include <array>
#include <string>

namespace hex::rewards {

using engine::GameObject;
using engine::Vector2;
using namespace ui::layout;

namespace {

// What differs between the cards; everything else about them is the same code in BuildUIDaily.
struct Card {
    const char* name;
    const char* title;
    const char* desc;
    const char* unlock; // "" for the mode that is always open
    const char* plate;
    // The card's centre on the screen. Steps of 270 with cards 230 high leave a gap of 40.
    float y;
};

// The order easy, normal, hard fixes the indexes in the dialog's lists. The star counts in the
// captions repeat kNormalStars and kHardStars of UIDaily and have to change with them.
constexpr std::array<Card, 3> kCards = {{
    {"Easy", "Easy", "block 3 to 6 levels", "", "g_btn_green", 290},
    {"Normal", "Normal", "block 5 to 7 levels", "60 To Unlock", "g_btn_blue", 20},
    {"Hard", "Hard", "block 7 to 10 levels", "120 To Unlock", "g_btn_orange", -250},
}};

// A dark veil over a card with the lock and the stars it takes; presses pass through, so a
// locked card's button is still the one that decides.
GameObject& LockOverlay(engine::Engine& e, engine::Transform& card, const Card& c) {
    // Has the size of the card, so the veil covers it exactly.
    GameObject& lock = Picture(e, card, "Lock", "g_panel", {0, 0}, {600, 230});
    lock.GetComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    // Where Play is, the lock: no Play shows under it.
    GameObject& cover = Picture(e, lock.GetTransform(), "Cover", "g_panel", {150, -10}, {236, 112});
    // Fully opaque, and at 236 by 112 it reaches 8 past the 220 by 96 Play button on every side.
    cover.GetComponent<engine::Image>()->color = {0.1f, 0.12f, 0.25f, 1};
    // Added after the cover so that it is drawn on top of it.
    Picture(e, lock.GetTransform(), "Icon", "g_lock", {150, 10}, {70, 84});
    Picture(e, lock.GetTransform(), "Star", "g_star_on", {40, -62}, {34, 32});
    Label(e, lock.GetTransform(), "Stars", c.unlock, {168, -62}, {180, 40}, 26, true, kGold);
    return lock;
}

} // namespace

UIDaily& BuildUIDaily(engine::Engine& e, engine::Transform& canvas) {
    GameObject& screen = ScreenObject(e, canvas, "UIDaily");
    engine::Transform& root = screen.GetTransform();
    auto& daily = screen.AddComponent<UIDaily>();
    AddEntry(daily, FadeIn(screen));

    Picture(e, root, "Ribbon", "g_title_ribbon", {0, 540}, {520, 100});
    Label(e, root, "Title", "Daily Levels", {0, 546}, {480, 60}, 42);
    engine::Button& back = SpriteButton(e, root, "BtnBack", "g_back", {-300, 546}, {88, 88});
    daily.mCloseBtn.push_back(&back);
    Picture(e, root, "Star", "g_star_on", {-40, 445}, {56, 56});
    daily.mStarTxt = &Label(e, root, "mStarTxt", "0", {40, 443}, {120, 50}, 36, true, kGold);

    // Each card enters 0.08 after the one before: 0, 0.08 and 0.16.
    float delay = 0;
    for (const Card& c : kCards) {
        GameObject& card = Picture(e, root, c.name, "g_panel", {0, c.y}, {600, 230});
        engine::Transform& t = card.GetTransform();
        Label(e, t, "Title", c.title, {-120, 52}, {320, 56}, 40);
        Label(e, t, "Desc", c.desc, {-120, 2}, {320, 40}, 24, false, kPaleBlue);
        daily.mModeText.emplace_back(&Label(e, t, "Count", "0/1", {-170, -58}, {120, 44}, 32));
        GameObject& check = Picture(e, t, "Checked", "g_check", {-90, -58}, {56, 56});
        check.SetActive(false);
        daily.mModeChecked.emplace_back(&check);
        engine::Button& play =
            PlateButton(e, t, "Play", c.plate, "Play", {150, -10}, {220, 96}, 38);
        daily.mModeBtn.emplace_back(&play);
        // The easy card adds no lock, so mModeLock is one shorter than the other lists and
        // shifted: index 0 is normal and 1 is hard, while mModeBtn has them at 1 and 2. The lock
        // is built last to lie over the card's other parts.
        if (*c.unlock)
            daily.mModeLock.emplace_back(&LockOverlay(e, t, c));
        AddEntry(daily, SlideIn(card, {0, -60}, delay));
        delay += 0.08f;
    }
    return daily;
}

void RegisterUITipDailyLoginTemplate(engine::Engine& e) {
    e.GetTemplates().Register("Prefabs/UITipDailyLogin", [&e](GameObject& root) {
        root.Rect().Fill();
        GameObject& panel = PopupObject(e, root.GetTransform(), "Tip", {620, 760});
        // The inner pop-up comes asleep, but here the dialog sits on the outer root, which is what
        // gets shown or hidden. The inner one therefore has to be awake from the start.
        panel.GetTransform().Parent()->GetGameObject().SetActive(true);
        auto& tip = root.AddComponent<UITipDailyLogin>();
        PopupEntries(tip, panel);
        engine::Transform& p = panel.GetTransform();
        Label(e, p, "Title", "Daily Login", {0, 320}, {500, 64}, 44);
        Label(e, p, "Desc", "Come back every day for a bigger gift!", {0, 262}, {560, 40}, 26,
              false, kPaleBlue);

        // The seven days of the ladder, four in the first row and three in the second.
        for (int day = 1; day <= 7; ++day) {
            // Both rows are centred with a step of 140. Day 4 is the last of the first row at
            // {210, 150}; day 5 starts the second at {-140, 20} and day 7 ends it at {140, 20}.
            const int row = day <= 4 ? 0 : 1;
            const int inRow = row == 0 ? day - 1 : day - 5;
            const float x = row == 0 ? -210.0f + 140.0f * static_cast<float>(inRow)
                                     : -140.0f + 140.0f * static_cast<float>(inRow);
            const float y = row == 0 ? 150.0f : 20.0f;
            const std::string name = "Day" + std::to_string(day);
            GameObject& slot = Picture(e, p, name.c_str(), "g_hex_solid", {x, y}, {118, 106});
            slot.GetComponent<engine::Image>()->color = {0.18f, 0.27f, 0.58f, 1};
            // Even days show the hint bulb and odd days the diamond. This chooses the picture
            // alone; no amount is set here.
            const bool hints = day % 2 == 0;
            Picture(e, slot.GetTransform(), "Reward", hints ? "g_btn_hint" : "g_diamond", {0, 12},
                    {54, 54});
            const std::string caption = "Day " + std::to_string(day);
            Label(e, slot.GetTransform(), "Caption", caption, {0, -32}, {110, 30}, 20);
            GameObject& got = Picture(e, slot.GetTransform(), "Got", "g_check", {34, 30}, {44, 44});
            got.SetActive(false);
            // Filled in day order, so day 1 is index 0 and day 7 is index 6.
            tip.mGot.emplace_back(&got);
        }

        // Holds both kinds of gift in the same spot. The node and each gift sleep separately, so
        // showing one takes waking mGifts and that gift.
        GameObject& gifts = Node(e, p, "mGifts", {0, -140}, {560, 160});
        gifts.SetActive(false);
        tip.mGifts = &gifts;
        GameObject& hint =
            Picture(e, gifts.GetTransform(), "mGiftHint", "g_btn_hint", {-70, 0}, {120, 120});
        // A child of the bulb picture, so the amount appears and disappears with it.
        tip.mGiftHintText =
            &Label(e, hint.GetTransform(), "Text", "", {150, 0}, {200, 70}, 52, true, kGold);
        hint.SetActive(false);
        tip.mGiftHint = &hint;
        GameObject& diamond =
            Picture(e, gifts.GetTransform(), "mGiftDiamond", "g_diamond", {-70, 0}, {120, 120});
        tip.mGiftDiamondText =
            &Label(e, diamond.GetTransform(), "Text", "", {150, 0}, {200, 70}, 52, true, kGold);
        diamond.SetActive(false);
        tip.mGiftDiamond = &diamond;

        engine::Button& ok =
            PlateButton(e, p, "OK", "g_btn_green", "OK", {0, -300}, {260, 100}, 40);
        // OK only closes the dialog, like the corner button added next.
        tip.mCloseBtn.push_back(&ok);
        CloseButton(e, tip, panel);
    });
}

} // namespace hex::rewards
