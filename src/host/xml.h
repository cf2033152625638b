#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/session.h"
#include "host/stream.h"

struct XMLAttribute {
  WideString name;
  WideString value;

  XMLAttribute(WideView name, WideView value) : name(name), value(value) {}
};

using XMLAttributes = std::vector<XMLAttribute>;

/// Writes one UTF-8 document, which is well-formed whatever it is given: a character that XML
/// cannot hold becomes U+FFFD, one that a name cannot hold "_", and a repeated attribute is
/// dropped.
class IXMLOutStream : Pinned {
 public:
  struct Options {
    /// Puts elements and comments on lines of their own, except within an element that has text.
    bool indent = true;
    /// What follows "<!DOCTYPE ", when the document is to have such a declaration.
    WideString doctype;
    /// Begins with the XML declaration, which some files of a package must not have.
    bool declaration = true;
  };

  virtual ~IXMLOutStream() = default;

  /// Opens an element inside the one that is open; `EndElement` closes the latest.
  virtual void StartElement(WideView name, const XMLAttributes& attributes = {}) = 0;
  virtual void EndElement() = 0;
  /// Escaped as the document needs it.
  virtual void WriteText(WideView text) = 0;
  /// Made into text that a comment can hold.
  virtual void WriteComment(WideView text) = 0;

  /// Ends the open elements. True when the stream, which stays open, has taken the whole document.
  [[nodiscard]] virtual bool Close() = 0;

  void WriteEmptyElement(WideView name, const XMLAttributes& attributes = {}) {
    StartElement(name, attributes);
    EndElement();
  }

  void WriteTextElement(WideView name, WideView text, const XMLAttributes& attributes = {}) {
    StartElement(name, attributes);
    WriteText(text);
    EndElement();
  }
};

/// An element or a piece of text of a parsed document. White space is kept; comments and
/// processing instructions are not.
struct XMLNode {
  /// Empty for text.
  WideString name;
  /// Empty for an element.
  WideString value;
  XMLAttributes attributes;
  std::vector<XMLNode> children;

  bool IsElement() const { return !name.empty(); }
};

/// Hears a document as events, in document order.
class SAXContentHandlerBase {
 public:
  virtual void StartDocument() {}
  virtual void StartElement(WideView /*name*/, const XMLAttributes& /*attributes*/) {}
  virtual void Characters(WideView /*text*/) {}
  virtual void EndElement(WideView /*name*/) {}

 protected:
  ~SAXContentHandlerBase() = default;
};

/// Both readers take the rest of the stream, resolve no external entity, and refuse elements that
/// are nested deeper than `kMaxDepth`.
class IXMLUtils : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0xBF35};
  static constexpr int kMaxDepth = 512;

  /// `stream` must outlive the writer.
  virtual std::unique_ptr<IXMLOutStream> CreateWriter(ITWStream& stream,
                                                      const IXMLOutStream::Options& options) = 0;
  std::unique_ptr<IXMLOutStream> CreateWriter(ITWStream& stream) {
    return CreateWriter(stream, {});
  }

  /// The root element; nothing when the document is not well-formed.
  virtual std::optional<XMLNode> ParseDocument(ITWStream& stream) = 0;
  [[nodiscard]] virtual bool Parse(ITWStream& stream, SAXContentHandlerBase& handler) = 0;

  /// Whether the writer would leave `name` as it is.
  virtual bool IsName(WideView name) const = 0;
};

namespace host {

inline IXMLUtils& Xml() { return Service<IXMLUtils>(); }

}  // namespace host
