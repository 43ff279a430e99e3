#include "platform/engine/backend/sdl/SdlCanvas.h"

#include "platform/engine/backend/sdl/SdlImage.h"
#include "platform/engine/services/Log.h"
#include "platform/engine/services/Resources.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cmath>

namespace hex::engine {

namespace {

constexpr int kMaxTextPixels = 512;
// Split along the lower-right to upper-left diagonal: SDL's software renderer takes two
// triangles sharing the other diagonal for a plain rectangle and mirrors a quad turned by 90°.
constexpr int kQuadIndices[6] = {0, 1, 3, 1, 2, 3};
// Texture corners matching the quad's lower-left, lower-right, upper-right, upper-left.
constexpr SDL_FPoint kQuadUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

// Clamps before rounding, so values outside 0..1 cannot wrap in the byte: 0.5 becomes 127.5 and
// rounds to 128, while 1.7 becomes 255.
SDL_Color ToSdl(Color c) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Whether the colour's alpha reaches the pixels as 0, so drawing it changes nothing (a fade
// starts there): nothing is drawn, and no sprite is rasterised for it.
bool Unseen(Color c) {
    // Uses the same rounding as the draw itself, so alpha below about 0.002 (half of 1/255) counts
    // as unseen.
    return ToSdl(c).a == 0;
}

// The surface stays the caller's to free, whether or not a texture comes back.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

// Whether the corners (lower-left, lower-right, upper-right, upper-left in pixels, y down)
// form an upright, unmirrored rectangle.
bool IsUpright(const SDL_FPoint (&corners)[4]) {
    // Slack of a thousandth of a pixel for float error in the corners. The two last tests turn
    // away mirrored, upside-down and zero-size quads, which DrawQuad then draws as triangles.
    const float kSnug = 1e-3f;
    return std::abs(corners[0].y - corners[1].y) < kSnug &&
           std::abs(corners[0].x - corners[3].x) < kSnug &&
           std::abs(corners[2].x - corners[1].x) < kSnug &&
           std::abs(corners[2].y - corners[3].y) < kSnug && corners[1].x > corners[0].x &&
           corners[3].y < corners[0].y;
}

// The upright rectangle that holds the corners.
SDL_FRect Bounds(const SDL_FPoint (&corners)[4]) {
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const SDL_FPoint& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

// The picture resampled to exactly width x height; the given surface is freed.
SDL_Surface* Stretched(SDL_Surface* surface, int width, int height) {
    // The stretch needs both surfaces in the same 32-bit format, so the picture is converted
    // first. If any step fails the result is null, and the given surface is gone all the same.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    SDL_Surface* stretched =
        source ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
               : nullptr;
    if (stretched != nullptr && SDL_SoftStretchLinear(source, nullptr, stretched, nullptr) != 0) {
        SDL_FreeSurface(stretched);
        stretched = nullptr;
    }
    if (source != nullptr)
        SDL_FreeSurface(source);
    return stretched;
}

// The picture with its colour multiplied by the tint (0xRRGGBB) as SDL's colour modulation
// would, pixel for pixel; the given surface is freed.
SDL_Surface* Tinted(SDL_Surface* surface, std::uint32_t tint) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr)
        return nullptr;
    const std::uint32_t r = tint >> 16 & 0xFF, g = tint >> 8 & 0xFF, b = tint & 0xFF;
    for (int row = 0; row < argb->h; ++row) {
        // Rows are found through the pitch, since a surface's rows may be padded beyond 4 bytes
        // times the width.
        auto* pixel =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) +
                                             static_cast<std::ptrdiff_t>(row) * argb->pitch);
        for (int x = 0; x < argb->w; ++x, ++pixel) {
            // Alpha is kept and each colour channel is scaled with truncation: 200 under a tint of
            // 128 gives 25600 / 255 = 100.
            std::uint32_t p = *pixel;
            *pixel = (p & 0xFF000000u) | ((p >> 16 & 0xFF) * r / 255) << 16 |
                     ((p >> 8 & 0xFF) * g / 255) << 8 | (p & 0xFF) * b / 255;
        }
    }
    return argb;
}

// Compares from the end and lowers the text but not the suffix, so the suffix must be in lower
// case; "A.SVG" ends with ".svg".
bool EndsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SpriteLibrary& sprites_, std::size_t spriteMemory_)
    : sdl(renderer), sprites(sprites_), spriteMemory(spriteMemory_) {
    // In software a tinted copy runs several times slower than a plain one, so each tint in
    // use gets pixels of its own; a GPU tints for free.
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, tints are not baked and are applied as colour
    // modulation at draw time.
    bakeTints =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

RenderStats SdlCanvas::Stats() const {
    // The byte total is a running value kept outside the counters, so it is copied in at the
    // moment of asking.
    RenderStats now = stats;
    now.spriteBytes = spriteBytes;
    return now;
}

SdlCanvas::~SdlCanvas() {
    Shutdown();
}

// The canvas owns the renderer. Textures go first, because they belong to the renderer and SDL
// frees what is left when it is destroyed. Clearing the pointer lets the destructor call this
// again after an explicit shutdown.
void SdlCanvas::Shutdown() {
    ReleaseTextures();
    if (sdl != nullptr)
        SDL_DestroyRenderer(sdl);
    sdl = nullptr;
}

// Drops what can be made again but keeps the SVG sources and the failed marks, so the next draw
// rebuilds textures without rereading SVG files.
void SdlCanvas::ReleaseTextures() {
    for (SpriteCache& cache : spriteCaches) {
        for (SpriteTexture& t : cache.textures)
            SDL_DestroyTexture(t.texture);
        cache.textures.clear();
        if (cache.decoded != nullptr)
            SDL_FreeSurface(cache.decoded);
        cache.decoded = nullptr;
    }
    spriteBytes = 0;
    for (auto& [key, cache] : textCaches) {
        if (cache.texture != nullptr)
            SDL_DestroyTexture(cache.texture);
        cache.texture = nullptr;
        // DrawText asks for a size of at least 1, so 0 cannot match and the text is rendered
        // again.
        cache.pixelSize = 0; // made again on the next draw
    }
}

void SdlCanvas::BeginCanvas(int widthPx, int heightPx, Color clear) {
    StartFrame(widthPx, heightPx);
    // Must precede SetClip, which would otherwise cut the clip to the area of an earlier partial
    // frame.
    inArea = false;
    SetClip(nullptr);
    // A fill, not a clear: a clear would also paint the window's bars.
    Fill({0, 0, widthPx, heightPx}, clear);
}

// Starts a frame that redraws a part of the canvas and returns the pixels it cleared. StartFrame
// comes first because SetClip needs this frame's scale. For an empty area nothing is filled, and
// clipEmpty makes the draws that follow return at once.
SDL_Rect SdlCanvas::BeginCanvasArea(int widthPx, int heightPx, Color clear, const Rect& area) {
    StartFrame(widthPx, heightPx);
    inArea = true;
    frameArea = area;
    SetClip(nullptr);
    if (clipEmpty)
        return {0, 0, 0, 0};
    // The hook gets the rectangle while it still holds the earlier pixels, before the fill covers
    // them.
    BeforeAreaFill(clipPixels);
    Fill(clipPixels, clear);
    return clipPixels;
}

void SdlCanvas::StartFrame(int widthPx, int heightPx) {
    // Counted up before the owed pictures are made, so they carry this frame's number and cannot
    // be dropped by one another.
    ++frame;
    // Last frame's misses become the ones SpriteTextureFor compares with, and the swap reuses both
    // buffers.
    std::swap(misses, previousMisses);
    misses.clear();
    standInArea = {};
    MakeOwedPictures();
    pixelsPerUnitX = static_cast<float>(widthPx) / Camera::kCanvasWidth;
    pixelsPerUnitY = static_cast<float>(heightPx) / Camera::kCanvasHeight;
    canvasHeightPixels = static_cast<float>(heightPx);
}

void SdlCanvas::Fill(const SDL_Rect& pixels, Color color) {
    SDL_Color c = ToSdl(color);
    // Without blending the colour replaces the pixels outright, alpha included. Blending is
    // switched back on because DrawQuad's plain fills rely on it.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(sdl, &pixels);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

// Whether nothing of the quad can show: it lies wholly outside the clip.
bool SdlCanvas::OutsideClip(const SDL_FPoint (&corners)[4]) const {
    // With no clip set the answer is false even for a quad beyond the window. With a clip, a quad
    // that merely touches its edge counts as outside.
    if (!clipped)
        return false;
    const SDL_FRect bounds = Bounds(corners);
    return bounds.x + bounds.w <= static_cast<float>(clipPixels.x) ||
           bounds.x >= static_cast<float>(clipPixels.x + clipPixels.w) ||
           bounds.y + bounds.h <= static_cast<float>(clipPixels.y) ||
           bounds.y >= static_cast<float>(clipPixels.y + clipPixels.h);
}

SDL_FPoint SdlCanvas::ToPixels(Vector2 canvas) const {
    // Canvas y runs up and pixel y runs down: at 2 pixels a unit on a 200 pixel high canvas, y =
    // 30 lands on 200 - 60 = 140.
    return {canvas.x * pixelsPerUnitX, canvasHeightPixels - canvas.y * pixelsPerUnitY};
}

// The canvas rectangle that holds the corners (pixels, y down).
Rect SdlCanvas::ToCanvas(const SDL_FPoint (&corners)[4]) const {
    // The inverse of ToPixels, with y at the lower edge: with 2 pixels a unit and a height of 200,
    // a box at pixel y 120 that is 20 high starts at (200 - 120 - 20) / 2 = 30.
    const SDL_FRect bounds = Bounds(corners);
    return {bounds.x / pixelsPerUnitX, (canvasHeightPixels - bounds.y - bounds.h) / pixelsPerUnitY,
            bounds.w / pixelsPerUnitX, bounds.h / pixelsPerUnitY};
}

// Null means no clip of the caller's own. During a partial frame it still leaves the frame's area
// as the clip, and any given clip is cut to that area, so draws stay inside what was cleared.
void SdlCanvas::SetClip(const Rect* canvasClip) {
    Rect withinArea;
    if (inArea) {
        withinArea = canvasClip != nullptr ? canvasClip->Intersect(frameArea) : frameArea;
        canvasClip = &withinArea;
    }
    if (canvasClip == nullptr) {
        SDL_RenderSetClipRect(sdl, nullptr);
        clipEmpty = false;
        clipped = false;
        return;
    }
    SDL_FPoint topLeft = ToPixels({canvasClip->x, canvasClip->YMax()});
    SDL_FPoint bottomRight = ToPixels({canvasClip->XMax(), canvasClip->y});
    // Edges are rounded and the size follows from them, so clips that share an edge meet without a
    // gap or overlap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11.
    SDL_Rect r;
    r.x = static_cast<int>(std::lround(topLeft.x));
    r.y = static_cast<int>(std::lround(topLeft.y));
    r.w = static_cast<int>(std::lround(bottomRight.x)) - r.x;
    r.h = static_cast<int>(std::lround(bottomRight.y)) - r.y;
    // SDL treats an empty clip rectangle unevenly across back ends; skip the draws instead.
    clipEmpty = r.w <= 0 || r.h <= 0;
    clipped = true;
    clipPixels = r;
    // For an empty clip SDL keeps its former rectangle, so each public draw has to check clipEmpty
    // before it draws.
    if (!clipEmpty)
        SDL_RenderSetClipRect(sdl, &r);
}

// The common end of all untextured, text and whole-sprite draws; a null texture means a plain
// coloured fill.
void SdlCanvas::DrawQuad(SDL_Texture* texture, const SDL_FPoint (&corners)[4], Color color) {
    if (OutsideClip(corners))
        return;
    ++stats.drawnQuads;
    SDL_Color c = ToSdl(color);
    // Most quads stand upright; a plain copy is several times faster in software than
    // triangles and is filtered there too.
    if (IsUpright(corners)) {
        SDL_FRect area{corners[3].x, corners[3].y, corners[1].x - corners[0].x,
                       corners[0].y - corners[3].y};
        if (texture == nullptr) {
            SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(sdl, &area);
        } else {
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            SDL_RenderCopyF(sdl, texture, nullptr, &area);
        }
        return;
    }
    // Triangles take the colour from their vertices. An earlier upright copy may have left its
    // modulation on the texture, so that is set back to neutral.
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {corners[i], c, kQuadUv[i]};
    SDL_RenderGeometry(sdl, texture, vertices, 4, kQuadIndices, 6);
}

void SdlCanvas::DrawRect(const Quad& quad, Color color) {
    if (clipEmpty || Unseen(color))
        return;
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = ToPixels(quad.p[i]);
    DrawQuad(nullptr, corners, color);
}

// Fits the quad to pixels, finds or makes a texture of that size, and draws it. Work that cannot
// show is ruled out before the cache is asked, so a sprite outside the clip costs no rasterising.
void SdlCanvas::DrawSprite(const Sprite& sprite, const Quad& quad, Color tint) {
    if (clipEmpty || Unseen(tint))
        return;
    SDL_FPoint corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = ToPixels(quad.p[i]);
    int width = 0, height = 0;
    if (IsUpright(corners)) {
        // Whole pixels, so a sprite rasterised at this size is copied without scaling. The
        // size comes from the quad's extent, not from its rounded edges: a sprite moving by
        // fractions of a pixel (a dragged piece) keeps its size and its pixels.
        SDL_FPoint topLeft{std::round(corners[3].x), std::round(corners[3].y)};
        // Example: edges at 10.6 and 50.8 give left 11 and width 40; moved to 10.4 and 50.6 they
        // give left 10 and still width 40. Rounding both edges would have given 40, then 41, and a
        // second texture.
        width = static_cast<int>(std::lround(corners[1].x - corners[3].x));
        height = static_cast<int>(std::lround(corners[1].y - corners[3].y));
        SDL_FPoint bottomRight{topLeft.x + static_cast<float>(width),
                               topLeft.y + static_cast<float>(height)};
        corners[0] = {topLeft.x, bottomRight.y};
        corners[1] = bottomRight;
        corners[2] = {bottomRight.x, topLeft.y};
        corners[3] = topLeft;
    } else {
        // A turned quad is sized by its side lengths, not its bounds, so with equal scales on both
        // axes a turning sprite keeps the same texture size.
        auto length = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
        width = static_cast<int>(std::lround(length(corners[0], corners[1])));
        height = static_cast<int>(std::lround(length(corners[0], corners[3])));
    }
    if (width <= 0 || height <= 0 || OutsideClip(corners))
        return;
    std::uint32_t tintKey = kUntinted;
    if (bakeTints) {
        // Colour goes into the key, such as 255, 128, 0 to 0xFF8000, while alpha stays in the
        // tint. A fade therefore reuses one texture instead of needing one for each step.
        SDL_Color c = ToSdl(tint);
        tintKey =
            static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
        tint = {1, 1, 1, tint.a};
    }
    const std::size_t standInsBefore = misses.size();
    const bool faint = tint.a < kFaintAlpha;
    if (const SpriteTexture* texture = SpriteTextureFor(sprite, width, height, tintKey, faint))
        DrawTextured(*texture, corners, tint);
    if (misses.size() != standInsBefore)
        standInArea = standInArea.Union(ToCanvas(corners));
}

void SdlCanvas::DrawTextured(const SpriteTexture& t, const SDL_FPoint (&corners)[4], Color tint) {
    // A texture can hold an extra row or column beyond the size asked for. For a 40 x 30 request
    // that came out 40 x 31, the usable part is 40 x 30 and must be cut out with a source
    // rectangle; a texture without excess takes the simpler DrawQuad path.
    bool whole = t.usableWidth == t.width && t.usableHeight == t.height;
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(t.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (whole && t.usableWidth == textureWidth && t.usableHeight == textureHeight) {
        DrawQuad(t.texture, corners, tint);
        return;
    }
    ++stats.drawnQuads;
    SDL_Color c = ToSdl(tint);
    const SDL_Rect source{0, 0, t.usableWidth, t.usableHeight};
    if (IsUpright(corners)) {
        SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.texture, c.a);
        SDL_FRect area{corners[3].x, corners[3].y, corners[1].x - corners[0].x,
                       corners[0].y - corners[3].y};
        SDL_RenderCopyF(sdl, t.texture, &source, &area);
        return;
    }
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t.texture, 255);
    // Texture coordinates shrink to the usable part: with 30 usable rows of 31, the quad's lower
    // edge samples at v = 30/31. The max guards the division if the query gave no size.
    float u = static_cast<float>(t.usableWidth) / static_cast<float>(std::max(textureWidth, 1));
    float v = static_cast<float>(t.usableHeight) / static_cast<float>(std::max(textureHeight, 1));
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {corners[i], c, {kQuadUv[i].x * u, kQuadUv[i].y * v}};
    SDL_RenderGeometry(sdl, t.texture, vertices, 4, kQuadIndices, 6);
}

// Finds the sprite's cache by its id and reads an SVG's source on first use; other pictures are
// decoded later, in Picture. Returns null for a sprite that has failed, so it is neither retried
// nor logged again.
SdlCanvas::SpriteCache* SdlCanvas::CacheOf(const Sprite& sprite) {
    assert(sprite.id >= 0 && sprite.id < sprites.Count());
    auto id = static_cast<std::size_t>(sprite.id);
    // Growing may move all caches, so a SpriteCache pointer or reference must not be held across a
    // CacheOf call for another sprite.
    if (id >= spriteCaches.size())
        spriteCaches.resize(id + 1);
    SpriteCache& cache = spriteCaches[id];
    assert(cache.sprite == nullptr || cache.sprite == &sprite); // sprites come from one library
    if (cache.failed)
        return nullptr;
    if (!cache.loaded) {
        cache.loaded = true;
        cache.sprite = &sprite;
        cache.isSvg = EndsWith(sprite.path, ".svg");
        if (cache.isSvg) {
            // A missing file and an empty one are treated alike, since neither can be drawn.
            cache.svgSource = Resources::ReadFile(sprite.path).value_or("");
            if (cache.svgSource.empty()) {
                Log::Error("Sprite " + sprite.path + " cannot be read");
                cache.failed = true;
                return nullptr;
            }
        }
    }
    return &cache;
}

// Returns a surface that the caller must free, or null. No texture is made, so the sprite memory
// budget is not touched.
SDL_Surface* SdlCanvas::SpritePixels(const Sprite& sprite, int width, int height) {
    SpriteCache* cache = CacheOf(sprite);
    if (cache == nullptr)
        return nullptr;
    // Must live until the copy below is made, because the surface may point into its bytes.
    MappedFile keptFile;
    SDL_Surface* surface =
        Pixels(sprite, *cache, width, height, kUntinted, PixelSource::KeptOrRasterised, keptFile);
    if (surface == nullptr || keptFile.Bytes().empty())
        return surface;
    // Kept pixels live in the mapped file: the caller gets its own copy.
    SDL_Surface* copy = SDL_DuplicateSurface(surface);
    SDL_FreeSurface(surface);
    return copy;
}

const SdlCanvas::SpriteTexture* SdlCanvas::SpriteTextureFor(const Sprite& sprite, int width,
                                                            int height, std::uint32_t tint,
                                                            bool faint) {
    SpriteCache* found = CacheOf(sprite);
    if (found == nullptr)
        return nullptr;
    // Sides beyond kMaxRasterSize are capped, and the quad then scales the smaller texture up.
    SpriteCache& cache = *found;
    // One texture per pixel size and tint the sprite is drawn at.
    width = std::min(width, kMaxRasterSize);
    height = std::min(height, kMaxRasterSize);
    if (SpriteTexture* made = Made(cache, width, height, tint)) {
        made->lastUse = frame;
        return made;
    }
    if (standIns) {
        Miss miss{sprite.id, width, height, tint};
        bool held =
            std::find(previousMisses.begin(), previousMisses.end(), miss) != previousMisses.end();
        const SpriteTexture* standIn = held ? nullptr : StandIn(cache, width, height, tint, faint);
        // A faint sprite with nothing to stand in takes its exact kept pixels if there are any, as
        // they need no rasterising. Otherwise a coarse version is drawn now and the exact one is
        // made at the start of the next frame.
        if (standIn == nullptr && !held && faint && cache.isSvg) {
            if (const SpriteTexture* kept =
                    Rasterise(sprite, cache, width, height, tint, PixelSource::KeptOnly))
                return kept;
            standIn = CoarseStandIn(sprite, cache, miss);
            if (cache.failed)
                return nullptr; // logged once
        }
        if (standIn != nullptr) {
            misses.push_back(miss);
            return standIn;
        }
    }
    return Rasterise(sprite, cache, width, height, tint);
}

SdlCanvas::SpriteTexture* SdlCanvas::Made(SpriteCache& cache, int width, int height,
                                          std::uint32_t tint) {
    // Compares the size asked for, not the surface's own size, so a texture with an extra row is
    // still found.
    for (SpriteTexture& t : cache.textures)
        if (t.width == width && t.height == height && t.tint == tint)
            return &t;
    return nullptr;
}

// The rasterisation nearest in size, if it is close enough to pass for this one for a frame.
const SdlCanvas::SpriteTexture* SdlCanvas::StandIn(const SpriteCache& cache, int width, int height,
                                                   std::uint32_t tint, bool faint) const {
    const SpriteTexture* best = nullptr;
    float bestRatio = 0;
    for (const SpriteTexture& t : cache.textures) {
        if (t.tint != tint)
            continue;
        // Ratio of the longer sides, wanted over available. For a wanted side of 100, a texture of
        // 90 gives 1.11 and passes, 70 gives 1.43 and is too coarse, and 200 gives 0.5 and just
        // passes. A faint sprite accepts any ratio.
        float ratio = static_cast<float>(std::max(width, height)) /
                      static_cast<float>(std::max({t.usableWidth, t.usableHeight, 1}));
        // The logarithm makes half and double the size equally far away. bestRatio holds this
        // distance, not a ratio.
        float distance = std::abs(std::log(ratio));
        const bool close = faint || (ratio >= 0.5f && ratio <= 1.25f);
        if (close && (best == nullptr || distance < bestRatio)) {
            best = &t;
            bestRatio = distance;
        }
    }
    return best;
}

const SdlCanvas::SpriteTexture* SdlCanvas::CoarseStandIn(const Sprite& sprite, SpriteCache& cache,
                                                         const Miss& miss) {
    // Dividing each side by 4 leaves a sixteenth of the pixels, by 2 a quarter: 80 x 60 halved is
    // 40 x 30. The lower bound of 1 keeps a thin sprite from vanishing.
    const int divisor = std::max(miss.width, miss.height) > kCoarseQuarterFrom ? 4 : 2;
    auto coarse = [divisor](int side) { return std::max(1, side / divisor); };
    // Rasterised bypasses the pixel cache both ways, so these passing sizes are not stored there.
    const SpriteTexture* standIn = Rasterise(sprite, cache, coarse(miss.width), coarse(miss.height),
                                             miss.tint, PixelSource::Rasterised);
    // The same sprite may be drawn several times in a frame, but its exact picture is owed once.
    if (standIn != nullptr &&
        std::find(owedPictures.begin(), owedPictures.end(), miss) == owedPictures.end())
        owedPictures.push_back(miss);
    return standIn;
}

// Before the frame draws, so each owed picture is there for the draw that wants it.
void SdlCanvas::MakeOwedPictures() {
    // Ids index spriteCaches directly, since CacheOf made room for them before the miss was noted.
    // Rasterise does not resize that vector, so the reference below stays valid.
    for (const Miss& owed : owedPictures) {
        SpriteCache& cache = spriteCaches[static_cast<std::size_t>(owed.id)];
        if (cache.failed || cache.sprite == nullptr)
            continue;
        // The exact picture may have been made after it was owed, for instance by a less faint
        // draw in the same frame.
        if (Made(cache, owed.width, owed.height, owed.tint) == nullptr)
            Rasterise(*cache.sprite, cache, owed.width, owed.height, owed.tint);
    }
    owedPictures.clear();
}

SDL_Surface* SdlCanvas::Picture(const Sprite& sprite, SpriteCache& cache, int width, int height) {
    // Asks for one side and passes 0 for the other, which follows from the proportions. A 100 x 50
    // sprite wanted at 80 x 60 compares 80 * 50 with 60 * 100 and goes by height: 120 x 60, which
    // covers the request and is resampled in Pixels.
    if (cache.isSvg) {
        ++stats.spriteRasterisations;
        // Scaled evenly by the more magnified side, so the picture covers the size asked.
        bool byWidth =
            static_cast<float>(width) * sprite.size.y >= static_cast<float>(height) * sprite.size.x;
        SDL_RWops* source =
            SDL_RWFromConstMem(cache.svgSource.data(), static_cast<int>(cache.svgSource.size()));
        SDL_Surface* surface = ImgLoadSizedSvg(source, byWidth ? width : 0, byWidth ? 0 : height);
        SDL_RWclose(source);
        return surface;
    }
    // Other formats are decoded once, at their own size, and kept for later sizes.
    if (cache.decoded == nullptr) {
        ++stats.spriteRasterisations;
        if (SDL_Surface* loaded = ImgLoad(sprite.path.c_str())) {
            cache.decoded = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        if (cache.decoded == nullptr)
            return nullptr;
    }
    // A copy, because Stretched and Tinted free the surface they are given, which would destroy
    // the kept one.
    return SDL_DuplicateSurface(cache.decoded);
}

// Tries the kept pixels first, then makes the picture, fits it, tints it and stores it. The caller
// frees the result and must keep keptFile alive as long as a loaded surface is used.
SDL_Surface* SdlCanvas::Pixels(const Sprite& sprite, SpriteCache& cache, int width, int height,
                               std::uint32_t tint, PixelSource source, MappedFile& keptFile) {
    // The pixel cache serves SVGs alone, with the source text, size and tint as the key. With
    // KeptOnly and no entry the result is null, and nothing is rasterised.
    const bool kept = pixelCache && cache.isSvg && source != PixelSource::Rasterised;
    SDL_Surface* surface =
        kept ? pixelCache->Load(cache.svgSource, width, height, tint, keptFile) : nullptr;
    if (surface == nullptr && source != PixelSource::KeptOnly) {
        // For 100 x 100, a surface of 101 x 100 passes as it is, while 102 x 100 or 99 x 100 is
        // resampled. Tinting follows, so what is stored is the finished picture.
        surface = Picture(sprite, cache, width, height);
        // The rasteriser rounds up, which may add a row or column of nothing: that is left
        // out. Any other size (a stretched sprite, a PNG) is resampled once here, so every
        // copy of the texture is exact and clips exactly.
        if (surface != nullptr && (surface->w < width || surface->h < height ||
                                   surface->w > width + 1 || surface->h > height + 1))
            surface = Stretched(surface, width, height);
        if (surface != nullptr && tint != kUntinted)
            surface = Tinted(surface, tint);
        if (surface != nullptr && kept) {
            // The cache is given a single pixel format. A tinted surface already has it; an
            // untinted one may come in another.
            if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(surface);
                surface = argb;
            }
            if (surface != nullptr)
                pixelCache->Store(cache.svgSource, width, height, tint, surface);
        }
    }
    return surface;
}

const SdlCanvas::SpriteTexture* SdlCanvas::Rasterise(const Sprite& sprite, SpriteCache& cache,
                                                     int width, int height, std::uint32_t tint,
                                                     PixelSource source) {
    MappedFile keptFile; // holds a kept surface's pixels until the texture has them
    SDL_Surface* surface = Pixels(sprite, cache, width, height, tint, source, keptFile);
    // For KeptOnly, no pixels is an ordinary miss, so the sprite must not be marked as failed.
    if (surface == nullptr && source == PixelSource::KeptOnly)
        return nullptr;
    SDL_Texture* texture = surface != nullptr ? MakeTexture(sdl, surface) : nullptr;
    if (texture == nullptr) {
        Log::Error("Sprite " + sprite.path + " cannot be drawn: " + SDL_GetError());
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        // Lasting: CacheOf returns null for this sprite from now on, at every size, which also
        // keeps the error from being logged each frame.
        cache.failed = true;
        return nullptr;
    }
    // Usable sizes leave out the rasteriser's extra row or column, but the bytes count it: 40 x 31
    // pixels take 4960 bytes.
    SpriteTexture t{width,
                    height,
                    std::min(surface->w, width),
                    std::min(surface->h, height),
                    texture,
                    static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4,
                    frame,
                    tint};
    SDL_FreeSurface(surface);
    // Counted before the dropping, so room is made for the new texture as well.
    spriteBytes += t.bytes;
    DropLeastRecentlyDrawn(); // before the new one joins, so no kept pointer moves
    cache.textures.push_back(t);
    return &cache.textures.back();
}

void SdlCanvas::DropLeastRecentlyDrawn() {
    // Each pass scans all sprites for the texture unused the longest and removes it, until the
    // total fits. Those marked with the current frame are spared, so the total can stay above the
    // budget while one frame needs more than it allows.
    while (spriteBytes > spriteMemory) {
        SpriteCache* owner = nullptr;
        std::size_t index = 0;
        for (SpriteCache& cache : spriteCaches) {
            for (std::size_t i = 0; i < cache.textures.size(); ++i) {
                const SpriteTexture& t = cache.textures[i];
                if (t.lastUse < frame &&
                    (owner == nullptr || t.lastUse < owner->textures[index].lastUse)) {
                    owner = &cache;
                    index = i;
                }
            }
        }
        if (owner == nullptr)
            return; // everything is in this frame's picture
        SpriteTexture& victim = owner->textures[index];
        SDL_DestroyTexture(victim.texture);
        spriteBytes -= victim.bytes;
        // Shifts the textures behind it, so pointers into this sprite's textures are stale
        // afterwards.
        owner->textures.erase(owner->textures.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void SdlCanvas::RenderText(TextCache& cache, std::string_view text, const TextStyle& style,
                           int pixelSize) {
    if (cache.texture != nullptr)
        SDL_DestroyTexture(cache.texture);
    cache.texture = nullptr;
    // The request is recorded before the early returns. Empty text or a failed render therefore
    // matches on the next draw and is skipped for its null texture, not tried again each frame.
    cache.text.assign(text);
    cache.pixelSize = pixelSize;
    cache.bold = style.bold;
    cache.align = style.align;
    if (text.empty())
        return;
    TTF_Font* font = SdlFontAccess::Face(style.bold, pixelSize);
    if (font == nullptr)
        return;
    ++stats.textRenders;
    // Rendered in white so that the draw can give it any colour by modulation; a change of colour
    // needs no new texture.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (text.find('\n') != std::string_view::npos) {
        int align = style.align == TextStyle::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : style.align == TextStyle::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER;
        // The alignment is set on the shared face right before use, and it arranges the lines
        // within the texture. The wrap width of 0 below breaks lines at newlines alone.
        TTF_SetFontWrappedAlign(font, align);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, cache.text.c_str(), white, 0);
    } else {
        surface = TTF_RenderUTF8_Blended(font, cache.text.c_str(), white);
    }
    if (surface == nullptr) {
        Log::Error(std::string("Text cannot be rendered: ") + TTF_GetError());
        return;
    }
    cache.texture = MakeTexture(sdl, surface);
    cache.width = surface->w;
    cache.height = surface->h;
    SDL_FreeSurface(surface);
}

void SdlCanvas::DrawText(std::uint64_t cacheKey, std::string_view text, const TextStyle& style,
                         const Quad& box, Color color) {
    if (clipEmpty || Unseen(color))
        return;
    // Font size 20 at scale 1.5 is 30 units tall; at 2 pixels a unit the face is set to 60 pixels.
    float unitsTall = static_cast<float>(style.fontSize) * style.scale;
    int pixelSize =
        std::clamp(static_cast<int>(std::lround(unitsTall * pixelsPerUnitY)), 1, kMaxTextPixels);
    TextCache& cache = textCaches[cacheKey];
    if (cache.pixelSize != pixelSize || cache.bold != style.bold || cache.align != style.align ||
        cache.text != text)
        RenderText(cache, text, style, pixelSize);
    if (cache.texture == nullptr)
        return;

    // Lay the text out in the box's own axes, so it turns and mirrors with the box.
    Vector2 across = box.p[1] - box.p[0];
    // Corner 0 is the box's lower left, 1 its lower right and 3 its upper left. The two edges
    // become unit axes u and v, and a side of zero length gets a substitute axis so that nothing
    // is divided by zero.
    Vector2 up = box.p[3] - box.p[0];
    float boxWidth = across.Length();
    float boxHeight = up.Length();
    Vector2 u = boxWidth > 0 ? across / boxWidth : Vector2(1, 0);
    Vector2 v = boxHeight > 0 ? up / boxHeight : Vector2(-u.y, u.x);
    // Turns texture pixels into canvas units: 60 pixels for 30 units is 0.5, so text 200 pixels
    // wide is 100 units. Centred in a box of 160 it starts at x = 30; in a box of 80 it starts at
    // -10 and overhangs both sides equally.
    float unitsPerPixel = unitsTall / static_cast<float>(pixelSize);
    float textWidth = static_cast<float>(cache.width) * unitsPerPixel;
    float textHeight = static_cast<float>(cache.height) * unitsPerPixel;
    float x = style.align == TextStyle::Align::Left    ? 0
              : style.align == TextStyle::Align::Right ? boxWidth - textWidth
                                                       : (boxWidth - textWidth) / 2;
    float y = (boxHeight - textHeight) / 2;
    Vector2 origin = box.p[0] + u * x + v * y;

    SDL_FPoint corners[4];
    // Both are unit vectors, so one component near 1 settles the direction.
    bool upright = std::abs(u.x - 1) < 1e-4f && std::abs(v.y - 1) < 1e-4f;
    if (upright) {
        // Glyphs stay sharp when the texture lands on whole pixels at its own size.
        SDL_FPoint topLeft = ToPixels(origin + v * textHeight);
        float left = std::round(topLeft.x), top = std::round(topLeft.y);
        auto w = static_cast<float>(cache.width), h = static_cast<float>(cache.height);
        corners[0] = {left, top + h};
        corners[1] = {left + w, top + h};
        corners[2] = {left + w, top};
        corners[3] = {left, top};
    } else {
        corners[0] = ToPixels(origin);
        corners[1] = ToPixels(origin + u * textWidth);
        corners[2] = ToPixels(origin + u * textWidth + v * textHeight);
        corners[3] = ToPixels(origin + v * textHeight);
    }
    // Noted even if the quad then falls outside the clip, because TextReach describes where the
    // text lies, not what was painted.
    cache.drawnBox = box;
    cache.reach = ToCanvas(corners);
    DrawQuad(cache.texture, corners, color);
}

// Gives the canvas rectangle the text covered when last drawn, which can extend past its box.
// There is no answer if the text or box differs from that draw or no texture exists, so a stale
// extent is not returned.
std::optional<Rect> SdlCanvas::TextReach(std::uint64_t cacheKey, std::string_view text,
                                         const Quad& box) const {
    auto it = textCaches.find(cacheKey);
    if (it == textCaches.end() || it->second.texture == nullptr || it->second.text != text ||
        !(it->second.drawnBox == box))
        return std::nullopt;
    return it->second.reach;
}

// Frees the text's texture and entry; an unknown key is ignored, and drawing the key again starts
// afresh.
void SdlCanvas::ForgetText(std::uint64_t cacheKey) {
    auto it = textCaches.find(cacheKey);
    if (it == textCaches.end())
        return;
    if (it->second.texture != nullptr)
        SDL_DestroyTexture(it->second.texture);
    textCaches.erase(it);
}

} // namespace hex::engine
