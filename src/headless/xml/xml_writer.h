#pragma once

#include <string>
#include <vector>

#include "host/xml.h"

namespace headless {

class XmlWriter final : public IXMLOutStream {
 public:
  XmlWriter(ITWStream& stream, const Options& options);

  void StartElement(WideView name, const XMLAttributes& attributes) override;
  void EndElement() override;
  void WriteText(WideView text) override;
  void WriteComment(WideView text) override;
  bool Close() override;

 private:
  struct OpenElement {
    std::string name;
    /// Whether white space would change what the element says.
    bool holdsText = false;
  };

  void FinishStartTag();
  void BreakLine();
  void Flush();

  ITWStream& stream_;
  bool indent_;
  std::string pending_;
  std::vector<OpenElement> open_;
  /// The last start tag still lacks its ">", so the element can yet become an empty one.
  bool inStartTag_ = false;
  int roots_ = 0;
};

}  // namespace headless
