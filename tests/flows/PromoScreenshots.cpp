// Pictures of the promotion for the docs: the gift icon on the home screen, the interstitial with its tag, the quit dialog,
// the more-games list with both button faces, and the simulated phone's store sheet.
//   hex_promo_screenshots OUTPUT_FOLDER
#include "flows/PromoScene.h"

#include "ads/AdSdk.h"

#include "platform/engine/services/Log.h"
#include "platform/engine/services/Random.h"
#include "platform/engine/ui/Button.h"
#include "promo/SelfAdInterstitial.h"
#include "promo/UIMoreListItem.h"

#include <iostream>

namespace {

// All three apps share priority 1, unlike the flow tests' catalogue, so priority does not separate
// their rows in the picture of the list.
const char* kCatalogue = R"({"show":"true",
    "icon":["icon_jewel.png,1,com.maker.jewel","icon_ocean.png,1,com.maker.ocean",
            "icon_climb.png,1,com.maker.climb"],
    "app":[{"portrait_pic":["promo_jewel.png"],"url":"market://details?id=com.maker.jewel",
            "priority":1,"id":"com.maker.jewel","title":"Jewel Drop",
            "desc":"Match three, free to play","reward":5},
           {"portrait_pic":["promo_ocean.png"],"url":"market://details?id=com.maker.ocean",
            "priority":1,"id":"com.maker.ocean","title":"Word Ocean",
            "desc":"Find the words under the sea","reward":2},
           {"portrait_pic":["promo_climb.jpg"],"url":"market://details?id=com.maker.climb",
            "priority":1,"id":"com.maker.climb","title":"Tower Climb",
            "desc":"How high can you go?","reward":3}]})";

// Reports the outcome on the console and returns it without stopping the run, leaving the caller
// to gather the results.
bool Save(hex::promo::testing::PromoScene& scene, const std::filesystem::path& folder,
          const char* name) {
    std::string path = (folder / name).string();
    bool saved = scene.Host().SaveScreenshot(path);
    std::cout << (saved ? "wrote " : "could not write ") << path << "\n";
    return saved;
}

} // namespace

// Takes the pictures in one scene, closing the interstitial and the quit dialog before the next
// screen opens. Returns 2 for a wrong argument count, 1 when the promotion is not ready in time or
// a picture cannot be written, and 0 when all are saved.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: hex_promo_screenshots OUTPUT_FOLDER\n";
        return 2;
    }
    using namespace hex::promo;
    // Keeps engine log lines from mixing with the lines that Save prints.
    hex::engine::Log::SetConsoleEnabled(false);
    std::filesystem::path out = argv[1];
    hex::testing::TempFolder folder;
    testing::MakerServer server(kCatalogue);
    // Word Ocean is installed already, so the list shows both faces.
    testing::PromoScene scene(folder.Path(), server, {"com.maker.ocean"});
    // Fixes the random choices from here on; the constructor has already stepped the game by at
    // least 60 frames.
    scene.Host().GetEngine().GetRandom().SetSeed(3);
    if (!scene.StartPromotion())
        return 1;
    bool ok = true;
    scene.Frame(60);
    // The &= operator does not short-circuit, so Save runs even after an earlier failure, and one
    // failure is enough to make the final result false.
    ok &= Save(scene, out, "promo-home-gift.png");

    scene.Host().GetEngine().GetRandom().SetSeed(2); // an app whose picture has its button
    std::optional<SelfAdUnit> unit = SelfAd::Instance()->GetAvaiableAd("interstitial", true);
    scene.Own()->ShowInterstitial(unit);
    scene.Frame(40);
    ok &= Save(scene, out, "promo-interstitial.png");
    // The interstitial must be gone before the quit dialog opens, or it could appear in the next
    // picture.
    scene.Host().PressBack();
    scene.Frame(40);

    scene.quit->SetAd(*SelfAd::Instance()->GetAvaiableAd("quit", true));
    scene.quit->ShowQuitDialog(nullptr);
    scene.Frame(40);
    ok &= Save(scene, out, "promo-quit.png");
    // Cancelling closes the dialog without sending the game to the back, which the remaining
    // pictures need.
    scene.quit->onCancelBtn();
    scene.Frame(40);

    hex::ads::AdSdk::Instance()->ShowMore();
    scene.Frame(40);
    ok &= Save(scene, out, "promo-more.png");
    scene.Tap(*scene.more->moreItemList.front().Get()->mBtn.Get());
    scene.Frame(2);
    ok &= Save(scene, out, "promo-store-sheet.png");
    return ok ? 0 : 1;
}
