/*
 * A dialog that keeps its rows as handles and shares one reward rate; a row calls back into it
 * when its gift has been handed over.
 */
#pragma once

#include "platform/engine/scene/Handle.h"
#include "ui/dialog/UIDialog.h"

#include <vector>

namespace hex::promo {

class UIMoreListItem;

// The more-games list: the maker's other apps with their install rewards.
class UIMore : public engine::Cloneable<UIMore, ui::UIDialog> {
public:
    engine::Handle<engine::GameObject> mParent;
    int rewardRate = 1;
    std::vector<engine::Handle<UIMoreListItem>> moreItemList;

    void BeforeShow() override;
    void DoClose() override;
    void CloseWindow();
    // Called by the row while it is still alive; the row destroys its own object right afterwards.
    void RemoveItem(UIMoreListItem* item);
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine LoadRows();
    void DestroyRows();
};

} // namespace hex::promo
