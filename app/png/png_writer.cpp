#include "app/png/png_writer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <zlib.h>

#include "app/files/safe_file.h"

namespace ostrel::png {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kBytesPerPixel = 4;
// A band is about a sixteenth of the image, enough to share out over many cores, within bounds:
// each band starts a deflate block of its own, whose code tables add to the file, and priming it
// costs about as much as compressing 32 KiB more.
constexpr std::size_t kBandsWanted = 16;
constexpr std::size_t kMinBandBytes = 64 * 1024, kMaxBandBytes = 512 * 1024;
// Deflate's window, the most of the data before a band that it can refer to.
constexpr std::size_t kWindow = 32 * 1024;
// The compression of the files ostrel wrote before: level 6, the default strategy.
constexpr int kLevel = 6;
constexpr int kStrategy = Z_DEFAULT_STRATEGY;
constexpr int kMemLevel = 8;
// zlib's stream header for a 32 KiB window at the default level.
constexpr std::uint8_t kZlibHeader[] = {0x78, 0x9c};

void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk around `data`, which the caller appended to `out` after a placeholder for the length
// and the type; `start` is where the placeholder begins.
void CloseChunk(Bytes& out, std::size_t start) {
  const std::size_t length = out.size() - start - 8;
  for (int i = 0; i < 4; ++i) out[start + i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
  const uLong crc = crc32_z(crc32(0, nullptr, 0), out.data() + start + 4, length + 4);
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::size_t OpenChunk(Bytes& out, const char (&type)[5]) {
  const std::size_t start = out.size();
  out.insert(out.end(), 4, 0);
  out.insert(out.end(), type, type + 4);
  return start;
}

// Size of a filtered byte taken as signed: small differences either way compress well.
inline unsigned Cost(int difference) { return static_cast<unsigned>(std::abs(static_cast<std::int8_t>(difference))); }

inline int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Calls visit(i, x, a, b, c) for each byte x of a row, with the bytes the filters predict it from:
// the one left of it (a), above it (b) and above left (c); left of the first pixel they are zero.
template <typename Visit>
inline void EachByte(const std::uint8_t* prev, const std::uint8_t* row, std::size_t n, Visit visit) {
  for (std::size_t i = 0; i < std::min<std::size_t>(n, kBytesPerPixel); ++i) visit(i, row[i], 0, prev[i], 0);
  for (std::size_t i = kBytesPerPixel; i < n; ++i)
    visit(i, row[i], row[i - kBytesPerPixel], prev[i], prev[i - kBytesPerPixel]);
}

// Filters a row of n bytes into out (its filter type first) the way libpng chooses by default:
// the filter whose bytes sum smallest taken as signed, the first of equals.
void FilterRow(const std::uint8_t* prev, const std::uint8_t* row, std::size_t n, std::uint8_t* out) {
  unsigned none = 0, sub = 0, up = 0, average = 0, paeth = 0;
  EachByte(prev, row, n, [&](std::size_t, int x, int a, int b, int c) {
    none += Cost(x);
    sub += Cost(x - a);
    up += Cost(x - b);
    average += Cost(x - (a + b) / 2);
    paeth += Cost(x - Paeth(a, b, c));
  });
  const unsigned costs[] = {none, sub, up, average, paeth};
  const int filter = static_cast<int>(std::min_element(std::begin(costs), std::end(costs)) - std::begin(costs));
  out[0] = static_cast<std::uint8_t>(filter);
  std::uint8_t* bytes = out + 1;
  const auto put = [&](auto predict) {
    EachByte(prev, row, n, [&](std::size_t i, int x, int a, int b, int c) {
      bytes[i] = static_cast<std::uint8_t>(x - predict(a, b, c));
    });
  };
  switch (filter) {
    case 0: put([](int, int, int) { return 0; }); break;
    case 1: put([](int a, int, int) { return a; }); break;
    case 2: put([](int, int b, int) { return b; }); break;
    case 3: put([](int a, int b, int) { return (a + b) / 2; }); break;
    default: put(Paeth); break;
  }
}

// One band: its rows filtered and deflated as an IDAT chunk, and what the stream's checksum needs.
struct Band {
  Bytes chunk;
  uLong adler = 0;
  std::size_t filteredBytes = 0;
  bool ok = false;
};

int BandRows(std::size_t rowBytes, std::size_t rows) {
  const std::size_t bytes = std::clamp(rowBytes * rows / kBandsWanted, kMinBandBytes, kMaxBandBytes);
  return static_cast<int>(std::max<std::size_t>(1, bytes / rowBytes));
}

class Encoder {
 public:
  explicit Encoder(const RowSource& image)
      : image_(image),
        rowBytes_(static_cast<std::size_t>(image.width) * kBytesPerPixel),
        bandRows_(BandRows(rowBytes_ + 1, static_cast<std::size_t>(image.height))),
        primingRows_(static_cast<int>((kWindow + rowBytes_) / (rowBytes_ + 1))) {}

  int Bands() const { return (image_.height + bandRows_ - 1) / bandRows_; }

  Band Encode(int band) const {
    const int first = band * bandRows_, end = std::min(image_.height, first + bandRows_);
    const int primed = std::min(first, primingRows_);
    const std::size_t filteredRow = rowBytes_ + 1;
    // The priming rows, then the band's own, filtered as the whole image is: against the row above.
    Bytes filtered(static_cast<std::size_t>(end - first + primed) * filteredRow);
    Bytes prev(rowBytes_, 0), row(rowBytes_);
    if (first - primed > 0) image_.row(first - primed - 1, prev.data());
    for (int y = first - primed; y < end; ++y) {
      image_.row(y, row.data());
      std::uint8_t* out = filtered.data() + static_cast<std::size_t>(y - first + primed) * filteredRow;
      FilterRow(prev.data(), row.data(), rowBytes_, out);
      std::swap(prev, row);
    }
    const std::size_t primeBytes = static_cast<std::size_t>(primed) * filteredRow;
    const std::uint8_t* own = filtered.data() + primeBytes;

    Band out;
    out.filteredBytes = filtered.size() - primeBytes;
    out.adler = adler32_z(adler32(0, nullptr, 0), own, out.filteredBytes);
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, kMemLevel, kStrategy) != Z_OK) return out;
    const std::size_t dictionary = std::min(primeBytes, kWindow);
    bool ok = dictionary == 0 ||
              deflateSetDictionary(&z, own - dictionary, static_cast<uInt>(dictionary)) == Z_OK;
    const std::size_t start = OpenChunk(out.chunk, "IDAT");
    if (band == 0) out.chunk.insert(out.chunk.end(), std::begin(kZlibHeader), std::end(kZlibHeader));
    const std::size_t head = out.chunk.size();
    out.chunk.resize(head + deflateBound(&z, static_cast<uLong>(out.filteredBytes)) + 8);
    z.next_in = const_cast<std::uint8_t*>(own);
    z.avail_in = static_cast<uInt>(out.filteredBytes);
    z.next_out = out.chunk.data() + head;
    z.avail_out = static_cast<uInt>(out.chunk.size() - head);
    // The last band ends the stream; the others end on a byte boundary for the next to follow.
    const int flush = end == image_.height ? Z_FINISH : Z_SYNC_FLUSH;
    ok = ok && deflate(&z, flush) == (flush == Z_FINISH ? Z_STREAM_END : Z_OK) && z.avail_in == 0;
    out.chunk.resize(out.chunk.size() - z.avail_out);
    deflateEnd(&z);
    if (!ok) return out;
    CloseChunk(out.chunk, start);
    out.ok = true;
    return out;
  }

 private:
  const RowSource& image_;
  std::size_t rowBytes_;
  int bandRows_;
  // Enough rows before a band to fill deflate's window.
  int primingRows_;
};

// Encodes bands on worker threads and hands them over in order as they are done.
class BandQueue {
 public:
  BandQueue(const Encoder& encoder, int threads) : encoder_(encoder), bands_(encoder.Bands()) {
    const int workers = std::clamp(threads, 1, static_cast<int>(bands_.size()));
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
  }
  ~BandQueue() {
    stop_ = true;
    for (std::thread& worker : workers_) worker.join();
  }

  int Count() const { return static_cast<int>(bands_.size()); }

  Band Take(int band) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return bands_[band].has_value(); });
    Band taken = std::move(*bands_[band]);
    bands_[band].reset();
    return taken;
  }

 private:
  void Work() {
    for (int band = next_++; band < Count() && !stop_; band = next_++) {
      Band encoded = encoder_.Encode(band);
      std::lock_guard lock(mutex_);
      bands_[band] = std::move(encoded);
      done_.notify_all();
    }
  }

  const Encoder& encoder_;
  std::vector<std::optional<Band>> bands_;
  std::atomic<int> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> workers_;
};

Bytes Header(const RowSource& image) {
  Bytes out(std::begin(kSignature), std::end(kSignature));
  const std::size_t start = OpenChunk(out, "IHDR");
  PutBigEndian(out, static_cast<std::uint32_t>(image.width));
  PutBigEndian(out, static_cast<std::uint32_t>(image.height));
  // 8 bits a channel, colour with alpha, deflate, adaptive filters, no interlacing.
  out.insert(out.end(), {8, 6, 0, 0, 0});
  CloseChunk(out, start);
  return out;
}

// The zlib stream's checksum in an IDAT chunk of its own, then the end.
Bytes Trailer(uLong adler) {
  Bytes out;
  const std::size_t start = OpenChunk(out, "IDAT");
  PutBigEndian(out, static_cast<std::uint32_t>(adler));
  CloseChunk(out, start);
  CloseChunk(out, OpenChunk(out, "IEND"));
  return out;
}

}  // namespace

bool EncodePng(const RowSource& image, int threads, const ByteSink& sink, std::string& error) {
  if (image.width < 1 || image.height < 1 || image.width > kMaxSide || image.height > kMaxSide) {
    error = "a PNG image must have 1 to " + std::to_string(kMaxSide) + " pixels a side, not " +
            std::to_string(image.width) + "x" + std::to_string(image.height);
    return false;
  }
  if (!sink(Header(image))) return false;
  const Encoder encoder(image);
  BandQueue queue(encoder, threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency()));
  uLong adler = adler32(0, nullptr, 0);
  for (int b = 0; b < queue.Count(); ++b) {
    const Band band = queue.Take(b);
    if (!band.ok) {
      error = "PNG compression failed";
      return false;
    }
    if (!sink(band.chunk)) return false;
    adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredBytes));
  }
  return sink(Trailer(adler));
}

bool WritePngFile(const std::filesystem::path& file, const RowSource& image, int threads, std::string& error) {
  files::SafeFile out;
  const auto write = [&](std::span<const std::uint8_t> bytes) { return out.Write(bytes.data(), bytes.size()); };
  if (out.Open(file) && EncodePng(image, threads, write, error) && out.Commit()) return true;
  // The file's own failure, or else the encoder's.
  error = out.Error().empty() ? file.string() + ": " + error : out.Error();
  return false;
}

}  // namespace ostrel::png
