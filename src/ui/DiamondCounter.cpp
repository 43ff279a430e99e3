/*
 * Keeps a text equal to the player's diamonds by comparing the count on every update and rewriting
 * the text only when it differs, with one forced write on enabling.
 */
#include "ui/DiamondCounter.h"

#include "data/DataGameUser.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "ui/dialog/LayoutKit.h"

#include <string>

namespace hex::ui {

void DiamondCounter::OnEnable() {
    Write(true);
}

void DiamondCounter::Update() {
    Write(false);
}

void DiamondCounter::Write(bool always) {
    data::DataGameUser* user = data::DataGameUser::Instance();
    engine::Text* text = GetGameObject().GetComponent<engine::Text>();
    // Without a user or a text, shown stays as it was, so a later update tries again.
    if (!user || !text)
        return;
    const int diamonds = user->GetDataCoin().kindOne;
    if (!always && diamonds == shown)
        return;
    shown = diamonds;
    text->text = std::to_string(diamonds);
}

void DiamondCount(engine::Engine& e, engine::Transform& parent, engine::Vector2 at) {
    layout::Picture(e, parent, "Diamonds", "g_diamond", at, {54, 48});
    engine::Text& count = layout::Label(e, parent, "mDiamondNum", "0", {at.x + 100, at.y - 2},
                                        {120, 56}, 38, true, layout::kGold);
    count.style.align = engine::TextStyle::Align::Left;
    // The counter must sit on the label's own object, because Write looks for the text there.
    count.GetGameObject().AddComponent<DiamondCounter>();
}

} // namespace hex::ui
