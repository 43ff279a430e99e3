/*
 * Draws a file of levels as one PNG sheet, ten numbered tiles to a row. The lines are parsed first
 * because their count fixes the image size; each level is then painted into a shared pixel buffer,
 * which is encoded in one go at the end. Boards are drawn pixel by pixel: each pixel looks up its
 * two nearest cells, and their values decide between fill, edge and background.
 */
#include "levels/Render.h"

#include "levels/Level.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <png.h>
#include <vector>

namespace hex::levels {

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// Piece colours by id, as the game's cell pictures show them; 0 is the lock cell.
constexpr std::array<Rgb, 13> kColours{{
    {128, 132, 140},
    {240, 128, 172},
    {250, 212, 64},
    {44, 64, 156},
    {70, 176, 84},
    {150, 102, 62},
    {72, 144, 232},
    {152, 84, 196},
    {168, 224, 112},
    {246, 152, 52},
    {112, 102, 222},
    {222, 62, 62},
    {62, 204, 214},
}};
constexpr Rgb kBackground{28, 32, 46};
constexpr Rgb kTile{40, 46, 64};
constexpr Rgb kEdge{16, 18, 26};
constexpr Rgb kText{210, 214, 228};

constexpr double kRadius = 13;
// Height of a flat-topped hexagon with corner radius 13, about 22.5 pixels; neighbouring columns
// lie 1.5 radii, or 19.5 pixels, apart.
const double kRowStep = std::sqrt(3.0) * kRadius;
constexpr int kPerRow = 10;
// 13 * 14 + 24 = 206 pixels: the board's 182 plus room at the sides. DrawLevel's box and its
// offset in the tile must stay within this and kTileHeight.
constexpr int kTileWidth = static_cast<int>(kRadius * 14) + 24;
constexpr int kTileHeight = 178;
constexpr int kMargin = 8;

// 3 x 5 digits, one row per 3 bits.
constexpr std::array<std::array<int, 5>, 10> kDigits{{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

// RGB buffer, three bytes per pixel, row after row from the top, which is the layout Write hands
// to libpng.
class Image {
public:
    Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 3) {
        Fill(0, 0, w, h, kBackground);
    }

    // Pixels outside the image are dropped, so callers need not clip their shapes.
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }

    void Fill(int x0, int y0, int w, int h, Rgb c) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                Set(x, y, c);
            }
        }
    }

    // `value` must not be negative, since a minus sign has no entry in kDigits. Each digit is 6
    // pixels wide and 10 high, and the step of 8 leaves a gap of 2.
    void Number(int x, int y, int value) {
        const std::string text = std::to_string(value);
        for (const char ch : text) {
            const auto& digit = kDigits[ch - '0'];
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // The highest of the three bits is the left column: a row of 6 lights the left
                    // and middle columns.
                    if (digit[row] & (4 >> col)) {
                        Fill(x + col * 2, y + row * 2, 2, 2, kText);
                    }
                }
            }
            x += 8;
        }
    }

    bool Write(const std::filesystem::path& path, std::string* error) const {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            *error = "cannot write " + path.string();
            return false;
        }
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        // libpng reports errors by jumping back to this setjmp, so failed creation and later
        // encoding errors share one clean-up. The null tests come first because png_jmpbuf needs a
        // valid `png`.
        if (!png || !info || setjmp(png_jmpbuf(png))) {
            png_destroy_write_struct(&png, &info);
            std::fclose(file);
            *error = "PNG encoding failed for " + path.string();
            return false;
        }
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            png_write_row(png, &pixels[static_cast<std::size_t>(y) * width * 3]);
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return true;
    }

private:
    int width;
    int height;
    std::vector<unsigned char> pixels;
};

struct Centre {
    double x;
    double y;
};

Centre CentreOf(grid::Cell cell) {
    // Even columns sit half a row lower. The centre of column 1, row 1 is the origin, so column 2,
    // row 1 lies at about (19.5, 11.3).
    const double lift = (cell.column & 1) ? 0.0 : kRowStep / 2;
    return {(cell.column - 1) * 1.5 * kRadius, (cell.row - 1) * kRowStep + lift};
}

int ValueAt(const Level& level, grid::Cell cell) {
    return grid::OnBoard(cell) ? level.values[grid::CellIndex(cell)] : kNoCell;
}

Rgb Shade(Rgb c, double f) {
    const auto s = [f](unsigned char v) {
        // Clamped before the cast, as converting a double outside the byte range is undefined.
        return static_cast<unsigned char>(std::min(255.0, std::max(0.0, v * f)));
    };
    return {s(c.r), s(c.g), s(c.b)};
}

// Each pixel belongs to the nearest cell centre; close to the second nearest it is an edge,
// dark between pieces and faint inside a piece.
void DrawLevel(Image& image, const Level& level, int ox, int oy) {
    // Nine columns span 8 * 1.5 + 2 = 14 radii; the height takes six rows and the half-row drop of
    // the even columns.
    const double width = kRadius * 14;
    const double height = kRowStep * 6.5;
    for (int py = 0; py < static_cast<int>(height) + 2; ++py) {
        for (int px = 0; px < static_cast<int>(width) + 2; ++px) {
            // Moves the origin from the box's corner to the centre of column 1, row 1, so that
            // cell's left corner and top side touch the box.
            const double x = px - kRadius;
            const double y = py - kRowStep / 2;
            // Rounding gives only a first guess, which can miss near slanted sides. At px 23, py
            // 11, x is 10 and the guess is column 2, row 0, though the centre of column 1, row 1
            // is nearer (10 against 14.5 pixels). Hence the neighbours are measured too.
            const int column = static_cast<int>(std::lround(x / (1.5 * kRadius))) + 1;
            const double lift = (column & 1) ? 0.0 : kRowStep / 2;
            const int row = static_cast<int>(std::lround((y - lift) / kRowStep)) + 1;
            const grid::Cell guess{column, row};
            std::array<grid::Cell, 7> around{};
            around[0] = guess;
            const auto neighbours = grid::Neighbours(guess);
            std::copy(neighbours.begin(), neighbours.end(), around.begin() + 1);
            double best = 1e9, second = 1e9;
            grid::Cell nearest = guess, runnerUp = guess;
            for (const grid::Cell cell : around) {
                const Centre c = CentreOf(cell);
                const double d = std::hypot(x - c.x, y - c.y);
                if (d < best) {
                    // The old best must move to second place before it is overwritten.
                    second = best;
                    runnerUp = nearest;
                    best = d;
                    nearest = cell;
                } else if (d < second) {
                    second = d;
                    runnerUp = cell;
                }
            }
            const int value = ValueAt(level, nearest);
            // Tested before the colour lookup, because `value` is the index into kColours. Skipped
            // pixels keep the tile's colour.
            if (value < 0 || value > kMaxPieces) {
                continue;
            }
            const int other = ValueAt(level, runnerUp);
            Rgb colour = kColours[value];
            // Zero on the side shared by two cells, growing by about 2 per pixel away from it; a
            // limit of 2.2 thus darkens roughly 1.1 pixels on each side.
            const double edge = second - best;
            if (edge < 2.2 && other != value) {
                colour = kEdge;
            } else if (edge < 1.2) {
                colour = Shade(colour, 0.8);
            } else if (value == 0 && std::abs(y - CentreOf(nearest).y) < 2 &&
                       std::abs(x - CentreOf(nearest).x) < kRadius * 0.5) {
                // Less than 2 pixels above or below the centre and 6.5 to either side: a bar about
                // 4 by 13 pixels.
                colour = kEdge; // the lock's bar
            }
            image.Set(ox + px, oy + py, colour);
        }
    }
}

} // namespace

bool RenderContactSheet(const std::filesystem::path& levelFile, const std::filesystem::path& png,
                        std::string* error) {
    std::ifstream in(levelFile, std::ios::binary);
    if (!in) {
        *error = "cannot read " + levelFile.string();
        return false;
    }
    std::vector<std::optional<Level>> levels;
    for (std::string line; std::getline(in, line);) {
        // Binary mode keeps the carriage return of Windows line ends, so it is removed before
        // parsing.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            // A line that gives no level still takes a place, so its tile stays empty and later
            // numbers do not shift. Blank lines are not counted.
            levels.push_back(Level::FromLine(line));
        }
    }
    if (levels.empty()) {
        *error = levelFile.string() + " holds no levels";
        return false;
    }
    // Rounds up: 23 levels need (23 + 9) / 10 = 3 rows.
    const int rows = (static_cast<int>(levels.size()) + kPerRow - 1) / kPerRow;
    Image image(kMargin + kPerRow * (kTileWidth + kMargin),
                kMargin + rows * (kTileHeight + kMargin));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // For i = 12 this is column 2 of row 1: tx = 8 + 2 * 214 = 436 and ty = 8 + 186 = 194.
        const int tx = kMargin + static_cast<int>(i % kPerRow) * (kTileWidth + kMargin);
        const int ty = kMargin + static_cast<int>(i / kPerRow) * (kTileHeight + kMargin);
        image.Fill(tx, ty, kTileWidth, kTileHeight, kTile);
        image.Number(tx + 6, ty + 5, static_cast<int>(i) + 1);
        if (levels[i]) {
            DrawLevel(image, *levels[i], tx + 10, ty + 22);
        }
    }
    return image.Write(png, error);
}

} // namespace hex::levels
