/*
 * Checks how a promotion picture gets from the downloader's cache to an Image. A path becomes a
 * file address, the engine's web client loads it within one host step, and ShowLoadedPicture then
 * either sets the sprite or refuses. A refused picture must also leave the cache.
 */
#include "promo/PromoPicture.h"

#include "platform/engine/scene/Scene.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/ui/Image.h"
#include "promo/AssetDownloader.h"
#include "promo/PromoFixtures.h"
#include "support/TestHost.h"
#include "utils/Utils.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hex::promo {
namespace {

TEST(PromoPicture, FilePrefixIsAddedOnceAndTheLoaderTakesFourSlashes) {
    EXPECT_EQ(PictureAddress("/data/abc"), "file:////data/abc");
    EXPECT_EQ(PictureAddress("file:///data/abc"), "file:///data/abc");
    EXPECT_EQ(engine::Resources::PathOfFileAddress(PictureAddress("/data/abc"))->string(),
              "/data/abc");
}

TEST(PromoPicture, ACachedPictureThatDoesNotDecodeIsRemoved) {
    hex::testing::TestHost host;
    AssetDownloader* downloader = AssetDownloader::Instance();
    auto& image = host.GetScene().CreateGameObject("Picture").AddComponent<engine::Image>();
    struct Case {
        const char* url;
        std::string content;
        bool shown;
    };
    // Thirty bytes hold the PNG signature, the header chunk's fields and one byte of its checksum,
    // so no pixel data remains.
    const Case cases[] = {{"http://x/good.png", testing::SmallPng(), true},
                          {"http://x/cut.png", testing::SmallPng().substr(0, 30), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string path = downloader->CachePath(c.url).string();
        std::ofstream(path, std::ios::binary) << c.content;
        // Cleared so the cut picture's check cannot see the sprite left by the good one.
        image.sprite = nullptr;
        auto request = host.GetEngine().GetWeb().Get(PictureAddress(path));
        host.Step();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(ShowLoadedPicture(image, *request), c.shown);
        EXPECT_EQ(image.sprite != nullptr, c.shown);
        EXPECT_EQ(downloader->IsAssetCached(c.url), c.shown);
    }
    auto missing = host.GetEngine().GetWeb().Get(PictureAddress("/nonexistent/x"));
    host.Step();
    EXPECT_FALSE(ShowLoadedPicture(image, *missing));
}

} // namespace
} // namespace hex::promo
