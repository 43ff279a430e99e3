/*
 * Checks the MD5 digest in its hex and Base64 forms against known values, and checks that text fed
 * in pieces gives the digest of the whole. An object is filled with Add and then finished once.
 */
#include "platform/engine/services/Md5.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace hex::engine
