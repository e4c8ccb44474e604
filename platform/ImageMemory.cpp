#include "platform/ImageMemory.h"

#include <sys/mman.h>

#include <limits>

namespace {
// Below this the allocator's own pages serve: they are reused from one picture to the next.
constexpr qsizetype LargeBytes = qsizetype(32) << 20;

struct TMapping {
  void *address;
  size_t bytes;
};

void Unmap(void *info) {
  auto *mapping = static_cast<TMapping *>(info);
  munmap(mapping->address, mapping->bytes);
  delete mapping;
}
}  // namespace

QImage MakeLargeImage(int width, int height, QImage::Format format) {
  if (width <= 0 || height <= 0 || QImage::toPixelFormat(format).bitsPerPixel() != 32)
    return QImage(width, height, format);
  const qsizetype stride = qsizetype(width) * 4;
  if (stride > std::numeric_limits<qsizetype>::max() / height) return {};
  const qsizetype bytes = stride * height;
  if (bytes < LargeBytes) return QImage(width, height, format);
  void *address = mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED) return {};
  // Only advice: where the system keeps no large pages the picture is as any other.
  madvise(address, size_t(bytes), MADV_HUGEPAGE);
  auto *mapping = new TMapping{address, size_t(bytes)};
  return QImage(static_cast<uchar *>(address), width, height, stride, format, Unmap, mapping);
}
