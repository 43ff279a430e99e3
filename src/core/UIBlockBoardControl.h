#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"

#include <vector>

namespace hex::engine {
class GameObject;
}

namespace hex::core {

class UIBlock;

// The playing board: a fixed grid of 9 columns by 6 rows of cells with two background images
// each. For every level it tells each cell what it is, centres the used columns and slides
// in from above.
class UIBlockBoardControl : public engine::Cloneable<UIBlockBoardControl> {
public:
    static constexpr int kColumns = 9;
    static constexpr int kRows = 6;
    static constexpr float kShownY = 385;
    static constexpr float kHiddenY = 1335;

    engine::Handle<engine::GameObject> blockGroup;
    engine::Handle<engine::GameObject> blockGroupBgBelow;
    engine::Handle<engine::GameObject> blockGroupBgCenter;
    std::vector<std::vector<engine::Handle<UIBlock>>> blockColumnList;

    UIBlockBoardControl() = default;
    UIBlockBoardControl(const UIBlockBoardControl&) = default;

    const std::vector<std::vector<engine::Handle<UIBlock>>>&
    CreatBlockBoard(const std::vector<std::vector<int>>& blocklist, bool showcolor);
    float PerfectX(const std::vector<std::vector<int>>& blocklist) const;
    void ReSetPosition();
    void Show(const std::vector<std::vector<int>>& blocklist);
    void Hide(const std::vector<std::vector<int>>& blocklist);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
};

} // namespace hex::core
