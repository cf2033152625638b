#pragma once

#include <functional>

#include "host/html_handlers.h"
#include "support/documents.h"
#include "support/host_test.h"

namespace test {

/// Exports through the host's HTML library alone, with extensions that the test plays.
class HtmlLibraryTest : public HostTest {
 protected:
  HtmlLibraryTest();

  IDocument& Open(std::string_view json) { return OpenDocument(Path(u"a.lecd"), json); }

  /// Into "out/a.xhtml", after emptying that folder.
  ErrorCode Export(IDocument& document);

  /// A document of one page. Fails the test when the export fails.
  IDocument& ExportItems(std::string_view items);

  /// Adds a handler that hears `events`.
  using Handle = std::function<LoomAnswer(LoomExportContext&, LoomEvent)>;
  void AddHandler(std::vector<LoomEvent> events, double priority, Handle handle);

  std::string Page() const { return Read(Path(u"out/a.xhtml")); }
  /// On one line, with single spaces.
  std::string StyleSheet() const;
  /// The bytes of the file that the page refers to by `address`.
  std::string Resource(const std::string& address) const;

  /// `text` with each "$id" replaced by the effect stem of that item; "$id.0" is its first state.
  static std::string WithStems(const IDocument& document, const std::string& text);

  HtmlExportOptions options_;
  InterfacePtr<ILoomExporter> exporter_;
};

}  // namespace test
