#include "platform/engine/services/Md5.h"

#include "platform/engine/services/Md5Blocks.h"

#include <gtest/gtest.h>
#include <string>

namespace hex::engine {
namespace {

// RFC 1321's test suite; the Base64 form is what a Content-MD5 header carries.
TEST(Md5, DigestsMatchTheReferenceValues) {
    struct Case {
        const char* text;
        const char* hex;
        const char* base64;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "kAFQmDzST7DWlj99KOF/cg=="},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "+WtpfXy3k41SWi8xqvFh0A=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One object for each form, since finishing uses the digest up.
        Md5 hex, base64;
        hex.Add(std::string_view(c.text));
        base64.Add(std::string_view(c.text));
        EXPECT_EQ(hex.FinishHex(), c.hex);
        EXPECT_EQ(base64.FinishBase64(), c.base64);
    }
}

TEST(Md5, PiecesDigestAsTheWhole) {
    std::string text;
    for (int i = 0; i < 8; ++i)
        text += "1234567890";
    Md5 pieces;
    // 80 characters in steps of 7 make eleven full pieces and a last one of 3, which substr
    // shortens by itself. The piece from 63 to 69 crosses MD5's 64-byte block boundary.
    for (std::size_t at = 0; at < text.size(); at += 7)
        pieces.Add(std::string_view(text).substr(at, 7));
    EXPECT_EQ(pieces.FinishHex(), "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(pieces.FinishHex(), ""); // finished: nothing more to give
}

// The web page's own MD5 against libcrypto's: every length around the 64-byte blocks and the
// 56-byte padding edge, given whole and in uneven pieces.
TEST(Md5, OwnBlocksMatchLibcrypto) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>((i * 37 + 11) & 0xff);
    for (std::size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string_view part = std::string_view(text).substr(0, length);
        Md5 reference;
        reference.Add(part);
        const std::string want = reference.FinishHex();
        for (std::size_t piece : {length + 1, std::size_t{1}, std::size_t{13}, std::size_t{64}}) {
            Md5Blocks own;
            for (std::size_t at = 0; at < length; at += piece)
                own.Add(std::as_bytes(std::span(part.substr(at, piece))));
            std::string got;
            for (std::uint8_t byte : own.Finish())
                got += "0123456789abcdef"[byte >> 4], got += "0123456789abcdef"[byte & 15];
            ASSERT_EQ(got, want) << "pieces of " << piece;
        }
    }
}

} // namespace
} // namespace hex::engine
