/*
 * Turns the level's groups of cells into pieces and lays them out in the tray.
 * CreatBlockContainerBoard creates the pieces, places them by the plan from PlanTray, has
 * TurnPieces turn some of them in the rotate family, and then puts a dark copy under each one. Two
 * orders of pieces are in use: the plan's piece numbers index the list of created pieces, while
 * blockContainerList follows the order of the plan's spots. Mixing them up would turn the wrong
 * pieces.
 */
#include "core/UIBlock.h"
#include "core/UIBlockContainer.h"
#include "core/UIGame.h"
#include "core/grid/TrayPlan.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Random.h"
#include "ui/UIControl.h"

#include <algorithm>

namespace hex::core {

namespace {

// A piece that may take any multiple of 60 degrees and still stand in its room.
bool FreeTurn(const UIBlockContainer& piece, int room, int gap) {
    // With a room of 300 and a gap of 20, a piece 200 wide may be up to 220 high.
    return piece.containerWidth <= room && piece.containerHeight <= piece.containerWidth + gap;
}

// `count` distinct pieces drawn at random among those `allowed`.
std::vector<int> PickDistinct(engine::Random& random, int count, int n,
                              const std::vector<UIBlockContainer*>& candidates,
                              const std::vector<engine::Handle<UIBlockContainer>>& pieces) {
    // Draws again whenever the piece is already picked or is a candidate, so at least `count`
    // pieces must lie outside the candidates or the loop never ends. TurnPieces keeps to this:
    // with 7 pieces and 1 candidate it asks for 2 of the other 6. The results index
    // blockContainerList.
    std::vector<int> picked;
    while (static_cast<int>(picked.size()) < count) {
        const int index = random.Range(0, n);
        const UIBlockContainer* piece = pieces[static_cast<std::size_t>(index)].Get();
        if (std::find(picked.begin(), picked.end(), index) != picked.end() ||
            std::find(candidates.begin(), candidates.end(), piece) != candidates.end())
            continue;
        picked.push_back(index);
    }
    return picked;
}

// Leaves a dark picture of the piece at its place in the tray. The copy loses its colliders and
// its piece and cell components, so that it can't be touched or treated as a piece.
void MakePlaceholder(engine::Scene& scene, UIBlockContainer& piece, engine::Transform& tray) {
    engine::GameObject& copy = scene.Instantiate(piece.GetGameObject(), &tray);
    // As the first child it is drawn beneath the pieces, including those placed earlier.
    copy.GetTransform().SetAsFirstSibling();
    piece.mCloneBg = &copy;
    for (engine::Transform* child : copy.GetTransform().Children()) {
        auto* cell = child->GetGameObject().GetComponent<UIBlock>();
        if (!cell || !child->GetGameObject().ActiveSelf())
            continue;
        cell->id = 1000;
        cell->ShowBlackImg();
        if (auto* collider = child->GetGameObject().GetComponent<engine::CircleCollider2D>())
            scene.Destroy(*collider);
        // Destroyed last, after the cell has been used to switch the picture.
        scene.Destroy(*cell);
    }
    if (auto* box = copy.GetComponent<engine::BoxCollider2D>())
        scene.Destroy(*box);
    if (auto* container = copy.GetComponent<UIBlockContainer>())
        scene.Destroy(*container);
}

} // namespace

void UIGame::CreatBlockContainerBoard() {
    engine::GameObject* trayObject = uiBlockContainerBoard.Get();
    if (!trayObject)
        return;
    engine::Transform& tray = trayObject->GetTransform();

    blockContainerList.clear();
    std::vector<UIBlockContainer*> created;
    // Runs parallel to `created`. A group that yields no piece is left out of both, which keeps
    // the plan's piece numbers valid for either list.
    std::vector<grid::PieceSize> sizes;
    for (const auto& group : blockCombinationInBoardList) {
        if (group.empty())
            continue;
        std::vector<UIBlock*> cells;
        for (const auto& handle : group)
            cells.push_back(handle.Get());
        if (UIBlockContainer* piece = UIBlockContainer::Creat(tray, cells)) {
            created.push_back(piece);
            sizes.push_back({piece->containerWidth, piece->containerHeight});
        }
    }

    if (created.size() == 1) {
        // The level data never has a single piece; centre it rather than divide by zero.
        UIBlockContainer& piece = *created.front();
        // Each axis takes the margin that centres the piece plus 0.55 of its size, so a width of
        // 200 adds 110 to the left margin. The final 8 raises the piece, as y is negative
        // downwards.
        const float w = static_cast<float>(piece.containerWidth);
        const float h = static_cast<float>(piece.containerHeight);
        piece.GetGameObject().Rect().anchoredPosition = {
            (grid::kTrayWidth - w) / 2 + 0.55f * w,
            -static_cast<float>((grid::kTrayHeight - piece.containerHeight) / 2) - 0.55f * h + 8};
        blockContainerList.emplace_back(&piece);
    } else if (created.size() >= 2) {
        const grid::TrayPlan plan = grid::PlanTray(sizes);
        // Fills blockContainerList in spot order, which may differ from the order of creation.
        for (const grid::TraySpot& spot : plan.spots) {
            UIBlockContainer* piece = created[static_cast<std::size_t>(spot.piece)];
            piece->GetGameObject().Rect().anchoredPosition = {spot.x, spot.y};
            blockContainerList.emplace_back(piece);
        }
        const ui::UIControl* control = ui::UIControl::gUIControl;
        if (control && control->gameMode == Define::GameMode::rotate) {
            std::vector<int> uppers;
            std::vector<int> lowers;
            for (const grid::TrayPair& pair : plan.pairs) {
                uppers.push_back(pair.upper);
                lowers.push_back(pair.lower);
            }
            TurnPieces(created, plan.oneRow, plan.gap, uppers, lowers, plan.singles,
                       plan.lastSlack);
        }
    }

    // Comes after placing and turning, so that each copy is taken from a piece already in its
    // final position.
    for (const auto& handle : blockContainerList)
        if (UIBlockContainer* piece = handle.Get())
            MakePlaceholder(GetScene(), *piece, tray);
    if (mFinish)
        HidePieces();
    // The board follows half a second later, even when no piece was created.
    StartRoutine(DoWaitFor(0.5f, [this] { ShowBoard(); }));
}

// Turns half of the pieces, rounded down. Candidates are those with room for turns in steps of 60
// degrees; if there are too few, other pieces make up the number with half turns. With 7 pieces
// and 1 candidate, the candidate gets a random turn and 2 others get 180 degrees.
void UIGame::TurnPieces(const std::vector<UIBlockContainer*>& created, bool oneRow, int gap,
                        const std::vector<int>& uppers, const std::vector<int>& lowers,
                        const std::vector<int>& singles, int lastSlack) {
    const int n = static_cast<int>(blockContainerList.size());
    std::vector<UIBlockContainer*> candidates;
    if (oneRow) {
        // The first and last piece of the row are left out: 5 pieces give indices 1 to 3, and 2
        // pieces give none.
        for (int i = 1; i <= n - 2; ++i)
            if (UIBlockContainer* piece = blockContainerList[static_cast<std::size_t>(i)].Get();
                FreeTurn(*piece, 300, gap))
                candidates.push_back(piece);
    } else {
        const int singleCount = static_cast<int>(singles.size());
        const int pairCount = static_cast<int>(uppers.size());
        // The last single is left out, so 3 singles offer the first two.
        if (singleCount >= 2)
            for (int s = 0; s <= singleCount - 2; ++s)
                if (UIBlockContainer* piece = created[static_cast<std::size_t>(singles[s])];
                    FreeTurn(*piece, 300, gap))
                    candidates.push_back(piece);
        if (pairCount >= 2) {
            // The first pair is always left out, and the last one too when no singles follow it.
            // Four pairs give 1 to 2 without singles and 1 to 3 with them.
            const int last = singleCount == 0 ? pairCount - 2 : pairCount - 1;
            // A turned piece of a pair must stay within its column's width and height.
            const auto fits = [&](const UIBlockContainer& piece) {
                // With a slack of 30 and a gap of 20, a piece 200 by 180 fits, while 240 by 200
                // fails because 240 exceeds 230.
                return piece.containerWidth <= piece.containerHeight + lastSlack &&
                       piece.containerHeight <= piece.containerWidth + gap;
            };
            for (int f = 1; f <= last; ++f) {
                UIBlockContainer* upper = created[static_cast<std::size_t>(uppers[f])];
                UIBlockContainer* lower = created[static_cast<std::size_t>(lowers[f])];
                // At most one piece of a pair may turn, the upper one by preference.
                if (fits(*upper))
                    candidates.push_back(upper);
                else if (fits(*lower))
                    candidates.push_back(lower);
            }
        }
    }

    engine::Random& random = GetEngine().GetRandom();
    const int half = n / 2;
    const int k = static_cast<int>(candidates.size());
    // This bound itself is not drawn: one row gives turns of 60 to 300 degrees, other layouts 60
    // to 360.
    const int turnDraws = oneRow ? 6 : 7;
    if (k == 0) {
        // A half turn keeps a piece's width and height, so it needs no room check.
        for (int index : PickDistinct(random, half, n, candidates, blockContainerList))
            blockContainerList[static_cast<std::size_t>(index)]->RotatePro(180);
    } else if (k < half) {
        // Picked before the candidates turn; swapping the steps would change the sequence of
        // random draws.
        const std::vector<int> picked =
            PickDistinct(random, half - k, n, candidates, blockContainerList);
        for (UIBlockContainer* piece : candidates)
            piece->RotatePro(60.0f * static_cast<float>(random.Range(1, turnDraws)));
        for (int index : picked)
            blockContainerList[static_cast<std::size_t>(index)]->RotatePro(180);
    } else if (n > 1) {
        // Takes the candidates in list order, not at random. There are at least `half` of them in
        // this branch, so the index stays in range.
        for (int i = 0; i < half; ++i)
            candidates[static_cast<std::size_t>(i)]->RotatePro(
                60.0f * static_cast<float>(random.Range(1, turnDraws)));
    }
}

} // namespace hex::core
