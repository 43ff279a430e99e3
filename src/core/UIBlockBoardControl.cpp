/*
 * Turns a level's columns of numbers into the state of a fixed grid of cells and moves that grid
 * into and out of view. Awake looks the cells up by name and keeps them in blockColumnList, which
 * CreatBlockBoard and PerfectX both read, so it has to run before either. CreatBlockBoard hands
 * each listed cell its value and backgrounds. Show then centres the used columns and slides the
 * board down, and Hide slides it back up.
 */
#include "core/UIBlockBoardControl.h"

#include "core/UIBlock.h"
#include "platform/engine/scene/CloneMap.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/motion/Tweening.h"

#include <cassert>
#include <string>

namespace hex::core {

namespace {

// Both numbers count from 1, so index [2][4] of the grid is "Block3_5". The same name finds the
// cell and its two backgrounds, each under its own parent.
std::string CellName(int column, int row) {
    return "Block" + std::to_string(column) + "_" + std::to_string(row);
}

void ActivateChildren(engine::GameObject* parent) {
    if (!parent)
        return;
    for (engine::Transform* child : parent->GetTransform().Children())
        child->GetGameObject().SetActive(true);
}

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::Transform* found = parent ? parent->GetTransform().Find(name) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
}

// A column counts as used as soon as one value differs from -1; an empty column is unused.
bool UsedColumn(const std::vector<int>& column) {
    for (int v : column)
        if (v != -1)
            return true;
    return false;
}

} // namespace

void UIBlockBoardControl::RemapReferences(const engine::CloneMap& map) {
    map.Remap(blockGroup);
    map.Remap(blockGroupBgBelow);
    map.Remap(blockGroupBgCenter);
    for (auto& column : blockColumnList)
        for (auto& cell : column)
            map.Remap(cell);
}

void UIBlockBoardControl::Awake() {
    blockColumnList.assign(kColumns, {});
    for (int c = 1; c <= kColumns; ++c)
        for (int r = 1; r <= kRows; ++r) {
            engine::GameObject* cell = Child(blockGroup.Get(), CellName(c, r));
            assert(cell && "the board layout has all 54 cells");
            if (auto* block = cell ? cell->GetComponent<UIBlock>() : nullptr)
                blockColumnList[static_cast<std::size_t>(c - 1)].emplace_back(block);
        }
}

const std::vector<std::vector<engine::Handle<UIBlock>>>&
UIBlockBoardControl::CreatBlockBoard(const std::vector<std::vector<int>>& blocklist,
                                     bool showcolor) {
    ActivateChildren(blockGroup.Get());
    ActivateChildren(blockGroupBgBelow.Get());
    ActivateChildren(blockGroupBgCenter.Get());
    // The grid holds 9 x 6 cells; a level line never lists more.
    const std::size_t columns = std::min(blocklist.size(), blockColumnList.size());
    for (std::size_t c = 0; c < columns; ++c) {
        // The shorter length bounds each loop, so cells past the end of blocklist keep the state
        // they had.
        const std::size_t rows = std::min(blocklist[c].size(), blockColumnList[c].size());
        for (std::size_t r = 0; r < rows; ++r) {
            const int v = blocklist[c][r];
            UIBlock* cell = blockColumnList[c][r].Get();
            const int column = static_cast<int>(c) + 1;
            const int row = static_cast<int>(r) + 1;
            cell->uiBlockBgBelow = Child(blockGroupBgBelow.Get(), CellName(column, row));
            cell->uiBlockBgCenter = Child(blockGroupBgCenter.Get(), CellName(column, row));
            cell->SetBlockState(Define::BlockType::board, v, column, row);
            cell->SetColliderRadius(UIBlock::kBoardRadius);
            if (showcolor)
                cell->ShowColorImg(true, 1);
            else
                cell->ShowBlackImg();
        }
    }
    return blockColumnList;
}

// Finds the first and last used column and returns the shift that cancels the x of the point
// midway between them. With columns 2 to 5 used, m is 3 and the span is odd, so the middle lies
// between columns 3 and 4; with 2 to 6, m is 4 and that column is itself the middle.
float UIBlockBoardControl::PerfectX(const std::vector<std::vector<int>>& blocklist) const {
    const int count = static_cast<int>(blocklist.size());
    int a = 0;
    for (int c = 0; c < count; ++c)
        if (UsedColumn(blocklist[static_cast<std::size_t>(c)])) {
            a = c;
            break;
        }
    // A level with no used column keeps a at 0 and b at 8, so m is 4, the middle of the full grid.
    int b = kColumns - 1;
    for (int c = count - 1; c >= 0; --c)
        if (UsedColumn(blocklist[static_cast<std::size_t>(c)])) {
            b = c;
            break;
        }
    const int m = (a + b) / 2;
    const auto firstCellX = [this](int column) {
        const UIBlock* cell = blockColumnList[static_cast<std::size_t>(column)].front().Get();
        return cell->GetGameObject().Rect().anchoredPosition.x;
    };
    float x = 0;
    if ((b - a) % 2 != 0)
        x = (firstCellX(m) + firstCellX(m + 1)) / 2;
    else
        x = firstCellX(m);
    engine::Log::Info(std::to_string(a) + "--" + std::to_string(b) + "--" + std::to_string(m) +
                      "--" + std::to_string(-x));
    return -x;
}

void UIBlockBoardControl::ReSetPosition() {
    GetGameObject().Rect().anchoredPosition = {0, kHiddenY};
}

// Sets x at once and animates only y, so the full slide from 1335 to 385 needs ReSetPosition or a
// finished Hide beforehand.
void UIBlockBoardControl::Show(const std::vector<std::vector<int>>& blocklist) {
    engine::RectTransform& rect = GetGameObject().Rect();
    rect.anchoredPosition = {PerfectX(blocklist), rect.anchoredPosition.y};
    engine::Tweening::LocalMoveY(GetTransform(), kShownY, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.3f);
}

void UIBlockBoardControl::Hide(const std::vector<std::vector<int>>&) {
    engine::Tweening::LocalMoveY(GetTransform(), kHiddenY, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(0.3f);
}

} // namespace hex::core
