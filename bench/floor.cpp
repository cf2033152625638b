// The floor that an export of the photograph document is measured against: the same pages made
// with the same libraries, each picture decoded once at the eighths that it needs, every page on
// a core of its own, and the files stored in a ZIP file as they are made.
//
//     floor jpeg|png|pdf PAGES OUTPUT

#include <cairo-pdf.h>
#include <fmt/core.h>
#include <sched.h>
#include <zip.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/floor_pages.h"

namespace bench::floor {
namespace {

constexpr int kPictureWidth = 1536;
constexpr int kPictureHeight = 1024;
/// A PDF stores its pictures at 108 ppi times the page's scale, and the pages' 144 ppi are twice
/// 72: half as many pixels again on each side as the page image gives the picture.
constexpr int kPdfPictureWidth = kPictureWidth * 3 / 2;
constexpr int kPdfPictureHeight = kPictureHeight * 3 / 2;
constexpr int kThumbnailWidth = 384;
constexpr int kThumbnailHeight = 512;

struct PageFiles {
  /// The page image, or for a PDF the picture that the page shows.
  std::string page;
  std::string thumbnail;
};

PageFiles MakePage(int page, Format format) {
  if (format == Format::kPdf) {
    const Surface picture = DecodePhotograph(page, kPdfPictureWidth, kPdfPictureHeight);
    const Surface shown = Scaled(picture.get(), kPdfPictureWidth, kPdfPictureHeight);
    const Surface small =
        Scaled(picture.get(), kThumbnailWidth, kThumbnailHeight / 2, CAIRO_FILTER_GOOD);
    const Surface thumbnail = DrawPage(page, small.get(), kThumbnailScale * kPixelsPerPoint);
    return {EncodeJpeg(shown.get()), EncodeJpeg(thumbnail.get())};
  }
  const Surface picture = DecodePhotograph(page, kPictureWidth, kPictureHeight);
  const Surface image = DrawPage(page, picture.get(), kPixelsPerPoint);
  const Surface thumbnail =
      Scaled(image.get(), kThumbnailWidth, kThumbnailHeight, CAIRO_FILTER_GOOD);
  const auto encode = format == Format::kJpeg ? EncodeJpeg : EncodePng;
  return {encode(image.get()), encode(thumbnail.get())};
}

/// Pages made on every core, handed out in their order.
class Pages {
 public:
  Pages(int count, Format format) : files_(count) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int threads = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    for (int thread = 0; thread < threads; ++thread) {
      threads_.emplace_back([this, format] {
        for (int page; (page = next_++) < int(files_.size());) {
          PageFiles made = MakePage(page, format);
          const std::lock_guard lock(mutex_);
          files_[page] = std::move(made);
          made_.notify_all();
        }
      });
    }
  }
  ~Pages() {
    for (std::thread& thread : threads_) thread.join();
  }

  PageFiles Take(int page) {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [&] { return files_[page].has_value(); });
    return *std::exchange(files_[page], std::nullopt);
  }

 private:
  std::vector<std::optional<PageFiles>> files_;
  std::atomic<int> next_ = 0;
  std::mutex mutex_;
  std::condition_variable made_;
  std::vector<std::thread> threads_;
};

class Package {
 public:
  explicit Package(const std::string& path) : zip_(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {
    if (!zip_) throw std::runtime_error("cannot make " + path);
  }
  ~Package() { zipClose(zip_, nullptr); }

  void Store(const std::string& name, std::string_view bytes) {
    const zip_fileinfo info{};
    if (zipOpenNewFileInZip64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0,
                              0) != ZIP_OK ||
        zipWriteInFileInZip(zip_, bytes.data(), unsigned(bytes.size())) != ZIP_OK ||
        zipCloseFileInZip(zip_) != ZIP_OK) {
      throw std::runtime_error("cannot store " + name);
    }
  }

 private:
  zipFile zip_;
};

cairo_status_t Append(void* bytes, const unsigned char* data, unsigned size) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), size);
  return CAIRO_STATUS_SUCCESS;
}

/// One PDF of all pages, each showing its picture as the JPEG that it was encoded to.
std::string WritePdf(Pages& pages, int count, Package& package) {
  std::string pdf;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(Append, &pdf, kPageWidth, kPageHeight);
  cairo_t* cairo = cairo_create(surface);
  for (int page = 0; page < count; ++page) {
    PageFiles files = pages.Take(page);
    package.Store(fmt::format("StackResources/thumb_P{}.jpg", page + 1), files.thumbnail);
    const Surface picture(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPdfPictureWidth, kPdfPictureHeight));
    auto* jpeg = new std::string(std::move(files.page));
    cairo_surface_set_mime_data(
        picture.get(), CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(jpeg->data()),
        jpeg->size(), [](void* bytes) { delete static_cast<std::string*>(bytes); }, jpeg);
    DrawPicture(cairo, picture.get());
    DrawText(cairo, page);
    cairo_show_page(cairo);
  }
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pdf;
}

void Run(Format format, int count, const std::string& output) {
  Package package(output);
  package.Store("mimetype", "application/zip");
  Pages pages(count, format);
  if (format == Format::kPdf) {
    package.Store("StackResources/asset_P.pdf", WritePdf(pages, count, package));
    return;
  }
  const std::string_view extension = format == Format::kJpeg ? "jpg" : "png";
  for (int page = 0; page < count; ++page) {
    const PageFiles files = pages.Take(page);
    package.Store(fmt::format("StackResources/asset_P{}.{}", page + 1, extension), files.page);
    package.Store(fmt::format("StackResources/thumb_P{}.{}", page + 1, extension), files.thumbnail);
  }
}

}  // namespace
}  // namespace bench::floor

int main(int argc, char** argv) try {
  using bench::floor::Format;
  if (argc != 4) throw std::invalid_argument("usage: floor jpeg|png|pdf PAGES OUTPUT");
  const std::string_view name = argv[1];
  const Format format = name == "jpeg"  ? Format::kJpeg
                        : name == "png" ? Format::kPng
                        : name == "pdf" ? Format::kPdf
                                        : throw std::invalid_argument("no such format");
  bench::floor::Run(format, std::stoi(argv[2]), argv[3]);
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "error: {}\n", error.what());
  return EXIT_FAILURE;
}
