/*
 * Parses XML with pugixml into a tree and hands out writers; `Parse` replays the finished tree, so
 * a handler hears nothing of a document that fails to parse.
 */
#pragma once

#include "host/xml.h"

namespace headless {

class XmlUtils final : public CTWUnknown<IXMLUtils> {
 public:
  using CTWUnknown::CTWUnknown;

  std::unique_ptr<IXMLOutStream> CreateWriter(ITWStream& stream,
                                              const IXMLOutStream::Options& options) override;
  std::optional<XMLNode> ParseDocument(ITWStream& stream) override;
  bool Parse(ITWStream& stream, SAXContentHandlerBase& handler) override;
  bool IsName(WideView name) const override;
};

}  // namespace headless
