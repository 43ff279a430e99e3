#pragma once

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::rewards {

class UITipGetGift;
class UITipNoDaimond;
class UITipRate;
class UITipTop;

// The reward pop-ups under the canvas, each asleep until shown.
UITipGetGift& BuildUITipGetGift(engine::Engine& engine, engine::Transform& canvas);
UITipRate& BuildUITipRate(engine::Engine& engine, engine::Transform& canvas);
UITipTop& BuildUITipTop(engine::Engine& engine, engine::Transform& canvas);
UITipNoDaimond& BuildUITipNoDaimond(engine::Engine& engine, engine::Transform& canvas);
// "Prefabs/UITipScore" and "Prefabs/UITipScore_Brain": the results of a normal and a rotate
// level.
void RegisterUITipScoreTemplates(engine::Engine& engine);
// "Prefabs/UITipUnlock": the offer to unlock a rotate mode.
void RegisterUITipUnlockTemplate(engine::Engine& engine);

} // namespace hex::rewards
