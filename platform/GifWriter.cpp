#include "platform/GifWriter.h"

#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/FileWrite.h"

namespace {

int AppendBytes(GifFileType *gif, const GifByteType *bytes, int count) {
  static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), count);
  return count;
}

QString GifMessage(int code) {
  const char *text = GifErrorString(code);
  return QStringLiteral("GIF encoding failed: %1").arg(text ? QString::fromLatin1(text) : QString::number(code));
}

// The smallest power of two that holds n colours, at least 2, as a colour map must be.
int MapSize(int n) {
  int size = 2;
  while (size < n) size *= 2;
  return size;
}

// The palette index of each colour met so far, at most 256 colours: an open-addressed table
// four times that size keeps the probes short whatever the colours.
class TColourIndex {
public:
  TColourIndex() { slots_.fill(kEmpty); }
  // The colour's index, entered into the palette when new; exact turns false on the 257th colour.
  int Find(QRgb c, std::vector<GifColorType> &palette, bool &exact) {
    std::uint32_t s = (c * 0x9E3779B1u) >> (32 - kBits);
    while (slots_[s] != kEmpty) {
      if ((slots_[s] & 0xFFFFFF) == c) return static_cast<int>(slots_[s] >> 24);
      s = (s + 1) & (kSize - 1);
    }
    if (palette.size() == 256) {
      exact = false;
      return 0;
    }
    const auto index = static_cast<std::uint32_t>(palette.size());
    slots_[s] = c | (index << 24);
    palette.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                       static_cast<GifByteType>(qBlue(c))});
    return static_cast<int>(index);
  }

private:
  static constexpr int kBits = 10, kSize = 1 << kBits;
  // An entry is the colour with its index above it, in 32 bits; the empty mark lies beyond them.
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  std::array<std::uint64_t, kSize> slots_;
};

// The pixels of each colour of a picture, and where it is first met: an open-addressed table kept
// at most half full, as a smooth drawing has thousands of colours, each met in many short runs.
class TColourCounts {
public:
  struct TSlot {
    std::uint32_t colour = kEmpty, pixels = 0, first = 0;
  };
  TColourCounts() : slots_(std::size_t{1} << bits_) {}
  void Add(QRgb colour, std::uint32_t pixels, std::uint32_t at) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    TSlot &slot = SlotOf(colour);
    if (slot.colour == kEmpty) {
      slot = {colour, 0, at};
      ++used_;
    }
    slot.pixels += pixels;
  }
  const std::vector<TSlot> &Slots() const { return slots_; }
  // Colours are of 24 bits: no colour is this.
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};

private:
  TSlot &SlotOf(QRgb colour) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t s = (colour * 0x9E3779B1u) >> (32 - bits_);
    while (slots_[s].colour != kEmpty && slots_[s].colour != colour) s = (s + 1) & mask;
    return slots_[s];
  }
  void Grow() {
    std::vector<TSlot> old(std::size_t{1} << ++bits_);
    old.swap(slots_);
    for (const TSlot &slot : old)
      if (slot.colour != kEmpty) SlotOf(slot.colour) = slot;
  }
  int bits_ = 12;
  std::size_t used_ = 0;
  std::vector<TSlot> slots_;
};

// giflib's reduction gives its entries in five bits a channel, so that white comes out as
// (248, 248, 248): a chart's ground would no longer match its page, and a transparent white would
// find no entry. An entry most of whose pixels are one colour (a drawing's ground or one of its
// inks) takes that colour exactly; any other the mean of its pixels' own colours. The reduction
// gives every pixel of one colour one entry, the one of its five bits a channel, so that the
// entry of a colour is that of the first pixel of it.
void SettleEntryColours(const TColourCounts &counts, const std::vector<GifByteType> &indexes,
                        std::vector<GifColorType> &palette) {
  struct TEntry {
    std::uint64_t pixels = 0, most = 0, red = 0, green = 0, blue = 0;
    QRgb commonest = 0;
    std::uint32_t commonestAt = 0;
  };
  std::vector<TEntry> entries(palette.size());
  for (const TColourCounts::TSlot &slot : counts.Slots()) {
    if (slot.colour == TColourCounts::kEmpty) continue;
    const size_t i = indexes[slot.first];
    if (i >= entries.size()) continue;
    TEntry &e = entries[i];
    const QRgb c = slot.colour;
    const std::uint64_t count = slot.pixels;
    e.pixels += count;
    e.red += std::uint64_t(qRed(c)) * count;
    e.green += std::uint64_t(qGreen(c)) * count;
    e.blue += std::uint64_t(qBlue(c)) * count;
    // Of two colours of one count, the one met first, whatever order the table holds them in.
    if (count > e.most || (count == e.most && slot.first < e.commonestAt)) {
      e.most = count;
      e.commonest = c;
      e.commonestAt = slot.first;
    }
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const TEntry &e = entries[i];
    if (e.pixels == 0) continue;
    auto mean = [&](std::uint64_t sum) { return static_cast<GifByteType>((sum + e.pixels / 2) / e.pixels); };
    palette[i] = 2 * e.most >= e.pixels
                     ? GifColorType{static_cast<GifByteType>(qRed(e.commonest)), static_cast<GifByteType>(qGreen(e.commonest)),
                                    static_cast<GifByteType>(qBlue(e.commonest))}
                     : GifColorType{mean(e.red), mean(e.green), mean(e.blue)};
  }
}

}  // namespace

namespace {

// Every pixel's palette entry where the image has no more colours than a GIF holds; false
// (the palette and entries then partly made) where it has more.
bool IndexExactly(const QImage &image, std::vector<GifByteType> &indexes, std::vector<GifColorType> &palette) {
  const int w = image.width(), h = image.height();
  TColourIndex known;
  bool exact = true;
  for (int y = 0; y < h && exact; ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    GifByteType *out = indexes.data() + static_cast<size_t>(y) * w;
    // A drawing is long runs of one colour: each run is looked up once and filled at once. A run
    // ends where the whole pixel changes; the lookup takes its colour alone.
    for (int x = 0; x < w && exact;) {
      const QRgb c = row[x];
      int end = x + 1;
      while (end < w && row[end] == c) ++end;
      const int index = known.Find(c & 0xFFFFFF, palette, exact);
      std::memset(out + x, index, static_cast<size_t>(end - x));
      x = end;
    }
  }
  return exact;
}

// More colours than a GIF holds: giflib's own reduction, its entries then settled on the
// image's colours.
bool ReduceColours(const QImage &image, std::vector<GifByteType> &indexes, std::vector<GifColorType> &palette,
                   QString &error) {
  const int w = image.width(), h = image.height();
  const size_t n = indexes.size();
  std::vector<GifByteType> r(n), g(n), b(n);
  TColourCounts counts;
  for (int y = 0; y < h; ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    const size_t first = static_cast<size_t>(y) * w;
    GifByteType *red = r.data() + first, *green = g.data() + first, *blue = b.data() + first;
    // Each run of one colour split into its channels and counted once, in one pass: a run of
    // an antialiased edge is a pixel or two, too short to fill by calls.
    for (int x = 0; x < w;) {
      const QRgb c = row[x];
      const auto cr = static_cast<GifByteType>(qRed(c)), cg = static_cast<GifByteType>(qGreen(c)),
                 cb = static_cast<GifByteType>(qBlue(c));
      int end = x;
      do {
        red[end] = cr;
        green[end] = cg;
        blue[end] = cb;
        ++end;
      } while (end < w && row[end] == c);
      counts.Add(c & 0xFFFFFF, static_cast<std::uint32_t>(end - x), static_cast<std::uint32_t>(first + x));
      x = end;
    }
  }
  int size = 256;
  palette.assign(256, GifColorType{0, 0, 0});
  if (GifQuantizeBuffer(static_cast<unsigned>(w), static_cast<unsigned>(h), &size, r.data(), g.data(), b.data(),
                        indexes.data(), palette.data()) != GIF_OK) {
    error = QStringLiteral("GIF encoding failed: the colours could not be reduced");
    return false;
  }
  palette.resize(static_cast<size_t>(size));
  SettleEntryColours(counts, indexes, palette);
  return true;
}

// The palette entry of the transparent colour, when the image has that colour at all.
int TransparentEntry(const std::vector<GifColorType> &palette, std::optional<QRgb> transparent) {
  int clear = NO_TRANSPARENT_COLOR;
  if (!transparent) return clear;
  const GifColorType t{GifByteType(qRed(*transparent)), GifByteType(qGreen(*transparent)),
                       GifByteType(qBlue(*transparent))};
  for (std::size_t i = 0; i < palette.size() && clear == NO_TRANSPARENT_COLOR; ++i)
    if (palette[i].Red == t.Red && palette[i].Green == t.Green && palette[i].Blue == t.Blue) clear = int(i);
  return clear;
}

// The GIF stream of a w x h picture of palette entries, with its transparent entry or none.
bool WriteGifStream(int w, int h, const std::vector<GifColorType> &palette, std::vector<GifByteType> &indexes,
                    int clear, QByteArray &out, QString &error) {
  std::vector<GifColorType> padded = palette;
  padded.resize(static_cast<size_t>(MapSize(static_cast<int>(palette.size()))), GifColorType{0, 0, 0});
  ColorMapObject *map = GifMakeMapObject(static_cast<int>(padded.size()), padded.data());
  if (!map) {
    error = GifMessage(E_GIF_ERR_NOT_ENOUGH_MEM);
    return false;
  }
  int code = 0;
  GifFileType *file = EGifOpen(&out, AppendBytes, &code);
  if (!file) {
    GifFreeMapObject(map);
    error = GifMessage(code);
    return false;
  }
  // Transparency is the graphics control extension of GIF89a, before the image it applies to.
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSAL_UNSPECIFIED;
  control.TransparentColor = clear;
  GifByteType extension[4];
  if (clear != NO_TRANSPARENT_COLOR) EGifSetGifVersion(file, true);
  bool ok = EGifPutScreenDesc(file, w, h, map->BitsPerPixel, 0, map) == GIF_OK &&
            (clear == NO_TRANSPARENT_COLOR ||
             EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(EGifGCBToExtension(&control, extension)),
                              extension) == GIF_OK) &&
            EGifPutImageDesc(file, 0, 0, w, h, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < h; ++y) ok = EGifPutLine(file, indexes.data() + static_cast<size_t>(y) * w, w) == GIF_OK;
  if (!ok) code = file->Error;
  int closeCode = 0;
  if (EGifCloseFile(file, &closeCode) != GIF_OK && ok) {
    ok = false;
    code = closeCode;
  }
  GifFreeMapObject(map);
  if (!ok) {
    error = GifMessage(code);
    return false;
  }
  return true;
}

}  // namespace

bool EncodeGif(const QImage &source, QByteArray &gif, QString &error, std::optional<QRgb> transparent) {
  if (source.isNull() || source.width() <= 0 || source.height() <= 0 || source.width() > 65535 ||
      source.height() > 65535) {
    error = QStringLiteral("GIF encoding failed: the image is empty or too large");
    return false;
  }
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  std::vector<GifByteType> indexes(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
  std::vector<GifColorType> palette;
  if (!IndexExactly(image, indexes, palette) && !ReduceColours(image, indexes, palette, error)) return false;
  QByteArray out;
  if (!WriteGifStream(image.width(), image.height(), palette, indexes, TransparentEntry(palette, transparent), out,
                      error))
    return false;
  gif = std::move(out);
  return true;
}

bool WriteGifFile(const QImage &image, const QString &path, QString &error, std::optional<QRgb> transparent,
                  TWriteRules rules) {
  QByteArray gif;
  if (!EncodeGif(image, gif, error, transparent)) return false;
  rules.NewFileMode = 0644;
  return WriteFileWhole(path, gif, error, rules);
}
