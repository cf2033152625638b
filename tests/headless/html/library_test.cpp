/*
 * Builds an exporter inside the host's object model and plays the parts that an export calls back
 * into. The constructor registers the handler factory, declares the exporter class and attaches an
 * extension that hands over the test's options. AddHandler later declares and announces one class
 * for each handler, then fills the created object with the test's function. The remaining helpers
 * read the exported files back in a form that is easy to match.
 */
#include "library_test.h"

#include <regex>

#include "headless/html/no_extensions.h"
#include "headless/objects/object_model.h"
#include "headless/objects/service_registry.h"
#include "host/file_system.h"
#include "host/uri.h"

namespace test {
namespace {

constexpr ClassID kExporterClass{0x40A00};
constexpr ClassID kHandlersClass{0x40A01};

class Extensions final : public headless::NoExtensions {
 public:
  Extensions(ITWUnknown& object, const HtmlExportOptions& options)
      : NoExtensions(object), options_(options) {}

  void ConfigureExporterOptions(HtmlExportOptions& options) override { options = options_; }

 private:
  // A reference to the fixture's member, so a change made between exports counts for the next one.
  // The fixture declares options_ before exporter_, so the exporter is released first.
  const HtmlExportOptions& options_;
};

using Handle = std::function<LoomAnswer(LoomExportContext&, LoomEvent)>;

// The object model creates these through a factory, which cannot pass a test's values. The fields
// are therefore public and filled in afterwards by AddHandler; registering earlier would subscribe
// to no event.
class Handler final : public CTWUnknown<ILoomExportHandler> {
 public:
  static constexpr ImplementationID kID{0x40A01};

  using CTWUnknown::CTWUnknown;

  void RegisterEvents(LoomHandlerRegistry& registry) override {
    for (const LoomEvent event : events) registry.Register(*this, event, priority);
  }
  LoomAnswer HandleEvent(LoomExportContext& context, LoomEvent event) override {
    return handle(context, event);
  }

  std::vector<LoomEvent> events;
  double priority = 0;
  Handle handle;
};

}  // namespace

HtmlLibraryTest::HtmlLibraryTest() {
  auto& model = host::Service<headless::ObjectModel>();
  EXPECT_TRUE(model.RegisterFactory(FactoryFor<Handler>()));
  EXPECT_TRUE(
      model.DeclareClass({kExporterClass, {{ILoomExporter::kIID, kLoomExporterImplementation}}}));
  const auto object = model.CreateHostObject(kExporterClass);
  object->Attach<Extensions>(options_);
  exporter_ = Query<ILoomExporter>(object);
  // Set for each test, because the setting belongs to the host and a test may turn it off.
  host::HtmlUtils().SetWritesPageTemplates(true);
}

ErrorCode HtmlLibraryTest::Export(IDocument& document) {
  // Leftovers of an earlier export could otherwise satisfy a check.
  host::Files().Remove(Path(u"out"));
  EXPECT_TRUE(host::Files().CreateFolder(Path(u"out")));
  const auto stream = host::Files().OpenWrite(Path(u"out/a.xhtml"));
  BROD_TRY(exporter_->Export(*stream, document));
  // A failure to close counts as a failed export.
  return stream->Close() ? kSuccess : kFailure;
}

IDocument& HtmlLibraryTest::ExportItems(std::string_view items) {
  IDocument& document = Open(OnePage(items));
  EXPECT_EQ(Export(document), kSuccess);
  return document;
}

void HtmlLibraryTest::AddHandler(std::vector<LoomEvent> events, double priority, Handle handle) {
  const auto handlers = [] {
    return host::QueryServices<ILoomExportHandler>(kLoomExportHandlerService);
  };
  // Each handler needs a class of its own: with none present the id is 0x40A01, with one it is
  // 0x40A02.
  const ClassResource resource{
      ClassID(static_cast<std::size_t>(kHandlersClass) + handlers().size()),
      {Bind<ILoomExportHandler, Handler>()},
      {kLoomExportHandlerService}};
  ASSERT_TRUE(host::Service<headless::ObjectModel>().DeclareClass(resource));
  host::Service<headless::ServiceRegistry>().Announce(resource);

  // Relies on the newest handler being last in the list and on later queries returning this same
  // object. The cast is unchecked, so providers of this service must be of type Handler.
  auto& handler = static_cast<Handler&>(*handlers().back());
  handler.events = std::move(events);
  handler.priority = priority;
  handler.handle = std::move(handle);
}

std::string HtmlLibraryTest::StyleSheet() const {
  return std::regex_replace(Resource("a-resources/css/layout.css"), std::regex("\\s+"), " ");
}

std::string HtmlLibraryTest::Resource(const std::string& address) const {
  return Read(Path(u"out") / URI::Parse(FromUtf8(address)).value().path);
}

std::string HtmlLibraryTest::WithStems(const IDocument& document, const std::string& text) {
  // One digit at most selects a state: "$slides.1_class" gives id "slides", state 1, and leaves
  // "_class" as it is.
  const std::regex reference(R"(\$([a-z]+)(\.(\d))?)");
  std::string result;
  std::string rest = text;
  // The match points into rest, so its parts must be used before rest is replaced by the suffix.
  for (std::smatch match; std::regex_search(rest, match, reference); rest = match.suffix()) {
    UIDRef item = Item(document, FromUtf8(match.str(1)));
    if (match[3].matched) item = host::Interactivity().GetStateItem(item, std::stoi(match[3]));
    result += match.prefix().str() + ToUtf8(host::HtmlUtils().GetEffectStem(item));
  }
  return result + rest;
}

}  // namespace test
