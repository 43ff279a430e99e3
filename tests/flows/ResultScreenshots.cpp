// Pictures of a won level for the docs: the result while it counts and when done, a rotate
// result, the gift, the rating, the unlock offer and its success, the top tip.
//   HEX_SHOTS=docs/screenshots hex_result_screenshots
#include "ResultFixture.h"

#include <cstdlib>

namespace hex::flows {
namespace {

// Reuses the fixture of the result tests, so the pictures come from levels that are really played.
class ResultShots : public ResultFlowTest {
protected:
    void Shot(const char* name) {
        // Without HEX_SHOTS the path is relative to the working directory.
        const char* folder = std::getenv("HEX_SHOTS");
        const std::string path = std::string(folder ? folder : "docs/screenshots") + "/" + name;
        EXPECT_TRUE(host->SaveScreenshot(path)) << path;
    }
    // Ends 3 s after the solve, or 3.5 s when a gift has to be closed first, because the result
    // waits behind it.
    void WinUntilResultShows() {
        Solve();
        host->StepSeconds(1.6f);
        if (Gift().IsShow()) {
            TapButton(Gift().mBtnOK);
            host->StepSeconds(0.5f);
        }
        host->StepSeconds(1.4f);
    }
};

TEST_F(ResultShots, Normal) {
    StartScene();
    FinishLevels(Define::GameMode::normal, 1, 40);
    Play(Define::GameMode::normal, 1, 1);
    WinUntilResultShows();
    // Steps frame by frame to catch the count halfway. The limit of 600 frames ends the loop if
    // 24/60 never appears.
    for (int frame = 0; frame < 600 && host->TextOf("mPresentStarProgress") != "24/60"; ++frame)
        host->Step();
    Shot("result-counting.png");
    host->StepSeconds(2);
    Shot("result-done.png");
}

TEST_F(ResultShots, Rotate) {
    StartScene();
    FinishLevels(Define::GameMode::rotate, 1, 12);
    Play(Define::GameMode::rotate, 1, 1);
    WinUntilResultShows();
    host->StepSeconds(4);
    Shot("result-rotate.png");
}

TEST_F(ResultShots, Gift) {
    // The first win of level 10 brings the gift.
    Play(Define::GameMode::normal, 1, 10);
    Solve();
    host->StepSeconds(2);
    Shot("gift.png");
}

TEST_F(ResultShots, TopTipOverTheResult) {
    StartScene();
    // 29 stars and the win below reach the 30 that open the tip.
    FinishLevels(Define::GameMode::normal, 2, 29);
    Play(Define::GameMode::normal, 1, 1);
    WinUntilResultShows();
    host->StepSeconds(3);
    Shot("top-tip.png");
}

TEST_F(ResultShots, Rating) {
    StartScene();
    // Opens the prompt directly instead of playing the three wins.
    control->ShowTipRate(true, nullptr, nullptr);
    host->StepSeconds(1);
    Shot("rating.png");
}

TEST_F(ResultShots, Unlock) {
    StartScene();
    data::DataGameUser::Instance()->SetUserCoins(60);
    FinishLevels(Define::GameMode::normal, 2, 29);
    // Sets the family and swaps home for its menu by hand, so the offer has the rotate menu behind
    // it.
    control->gameMode = Define::GameMode::rotate;
    control->uihome->HideSilently();
    control->ShowRotateMenu(true, control->uihome.Get(), nullptr);
    host->StepSeconds(1);
    control->ShowUnlock(true, nullptr, nullptr,
                        *data::DataGameProgress::Instance()->GetRotateGameModeData(2));
    host->StepSeconds(1);
    Shot("unlock-offer.png");
    auto* tip = host->Find("UITipUnlock")->GetComponent<rewards::UITipUnlock>();
    TapButton(tip->mBtnUnlock);
    // Gives the payment time to end in the success panel.
    host->StepSeconds(2.6f);
    Shot("unlock-success.png");
}

} // namespace
} // namespace hex::flows
