#pragma once

#include <string>
#include <string_view>

namespace hex::engine {
class Image;
class WebRequest;
} // namespace hex::engine

namespace hex::promo {

// The address a dialog loads a cached picture from: "file:///" put in front unless the text
// already holds it, so an absolute path reads "file:////abs/path", which the engine's file
// loader takes.
std::string PictureAddress(std::string_view texutre);

// Shows the picture a finished file request read, covering the whole picture. False (and a
// log line) when it could not be read or does not decode; a cache file that does not decode
// is removed, so a later run fetches it again.
bool ShowLoadedPicture(engine::Image& image, const engine::WebRequest& done);

} // namespace hex::promo
