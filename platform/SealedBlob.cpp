/*
 * Packs bytes as base64 beside their checksum; opening decodes first, then hashes the decoded
 * bytes, so the caller's string is filled only after the checksums agree.
 */
#include "platform/SealedBlob.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {
QByteArray Sha256Hex(const QByteArray &bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}
}  // namespace

std::string SealedBlobText(std::string_view bytes) {
  const QByteArray blob(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return (blob.toBase64() + ' ' + Sha256Hex(blob)).toStdString();
}

bool OpenSealedBlob(std::string_view text, std::string &bytes) {
  // Emptied before the text is read, so the text must not be a view into this same string.
  bytes.clear();
  text = Trimmed(text);
  const size_t blank = text.find(' ');
  if (blank == std::string_view::npos) return false;
  const std::string_view encoded = text.substr(0, blank), seal = Trimmed(text.substr(blank + 1));
  if (seal.size() != 64) return false;
  // Without the abort option Qt skips characters outside the base64 alphabet and decodes the rest.
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size())),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return false;
  // The comparison is exact, so a checksum in upper-case digits is refused.
  if (Sha256Hex(decoded.decoded) != QByteArrayView(seal.data(), static_cast<qsizetype>(seal.size()))) return false;
  bytes.assign(decoded.decoded.constData(), static_cast<size_t>(decoded.decoded.size()));
  return true;
}
