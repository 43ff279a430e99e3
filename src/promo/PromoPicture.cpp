/*
 * Turns a cached picture's path into an address the web client can load, and puts the finished
 * request's picture on an image. The sprite is decoded from the file behind the address, not from
 * the request's body, and the downloader is told whether the file was shown or is unusable.
 */
#include "promo/PromoPicture.h"

#include "platform/engine/Engine.h"
#include "platform/engine/backend/sdl/SpriteLibrary.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"
#include "platform/engine/services/WebClient.h"
#include "platform/engine/ui/Image.h"
#include "promo/AssetDownloader.h"

namespace hex::promo {

std::string PictureAddress(std::string_view texutre) {
    if (texutre.find("file:///") != std::string_view::npos)
        return std::string(texutre);
    return "file:///" + std::string(texutre);
}

// On failure the image keeps its former sprite, so the caller must hide it or close.
bool ShowLoadedPicture(engine::Image& image, const engine::WebRequest& done) {
    if (!done.Error().empty()) {
        engine::Log::Error("Promotion picture " + done.Url() + ": " + done.Error());
        return false;
    }
    std::optional<std::filesystem::path> file = engine::Resources::PathOfFileAddress(done.Url());
    const engine::Sprite* sprite =
        file ? image.GetEngine().GetSprites().GetFile(file->string()) : nullptr;
    if (!sprite) {
        engine::Log::Error("Promotion picture " + done.Url() + " does not decode");
        AssetDownloader* downloader = AssetDownloader::Instance();
        if (file && downloader)
            downloader->DropCachedFile(file->string());
        return false;
    }
    // `file` holds a value here, because without one `sprite` would be null and the function would
    // have returned.
    if (AssetDownloader* downloader = AssetDownloader::Instance())
        downloader->MarkShown(file->string());
    image.sprite = sprite;
    return true;
}

} // namespace hex::promo
