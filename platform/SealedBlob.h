#pragma once
// Bytes that only a library can read back (Qt's window state) travel through a text file with
// the SHA-256 of the bytes beside them. A library's restore function trusts its input, so what it
// gets is only what this program wrote itself: damaged or foreign bytes never reach it.
#include <string>
#include <string_view>

// "<base64 of the bytes> <SHA-256 of the bytes, lower-case hexadecimal>"
std::string SealedBlobText(std::string_view bytes);
// The bytes of such a text (surrounding blanks allowed); false, with `bytes` emptied, for any
// other text: no checksum, one that does not match, base64 that does not decode.
bool OpenSealedBlob(std::string_view text, std::string &bytes);
