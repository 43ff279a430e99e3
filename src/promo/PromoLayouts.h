#pragma once

namespace hex::engine {
class Engine;
class Transform;
} // namespace hex::engine

namespace hex::promo {

class SelfAdQuitDialog;
class UIMore;

// The promotion interstitial "Prefabs/UIAdsWindow" and the list row "Prefabs/UIMoreListItem".
void RegisterPromoTemplates(engine::Engine& engine);
// The quit dialog and the more-games list under the canvas, each asleep until shown.
SelfAdQuitDialog& BuildSelfAdQuitDialog(engine::Engine& engine, engine::Transform& canvas);
UIMore& BuildUIMore(engine::Engine& engine, engine::Transform& canvas);

} // namespace hex::promo
