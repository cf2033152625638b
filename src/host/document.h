#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/error_code.h"
#include "host/geometry.h"
#include "host/lx_file.h"
#include "host/session.h"
#include "host/uid.h"

/// The class of the object that holds a document's preferences. A plug-in may add interfaces to it.
inline constexpr ClassID kDocumentWorkspaceClass{0xE01};

/// A run of neighbouring spreads with one layout name, which may be empty.
struct DocumentLayout {
  WideString name;
  int firstSpread = 0;
  int spreadCount = 0;
  int firstPage = 0;
  int pageCount = 0;
};

struct DocumentLayer {
  WideString name;
  bool visible = true;
};

/// How a page adapts to another size.
enum class PageLayoutPolicy {
  kOff,
  kRecenter,
  kObjectBased,
  kScale,
  kGuideBased,
  kUseParentPage,
};

/// The master page that a page is based on.
struct ParentPageLink {
  UIDRef page;
  /// From the master page's coordinates to those of the page.
  TWMatrix transform;
};

struct DocumentInfo {
  WideString title;
  std::vector<WideString> authors;
  WideString description;
  WideString instanceId;
  /// Instance IDs, the oldest first.
  std::vector<WideString> history;
};

/// An open document. Its lists are made when it opens, so asking for one costs nothing.
class IDocument : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0xE02};

  /// Remembers whether a document has unsaved changes, and makes that so again when it ends.
  class [[nodiscard]] SaveRestoreModifiedState : ::Pinned {
   public:
    explicit SaveRestoreModifiedState(IDocument& document)
        : document_(&document), wasModified_(document.IsModified()) {}
    ~SaveRestoreModifiedState() {
      if (!wasModified_) document_->SetModified(false);
    }

   private:
    InterfacePtr<IDocument> document_;
    bool wasModified_;
  };

  /// Without a path for a document that has never been saved.
  virtual LXFile GetFile() const = 0;
  /// The name of its file, with the extension.
  virtual WideString GetName() const = 0;
  virtual const DocumentInfo& GetInfo() const = 0;
  /// The document as an object of its own, which carries its labels.
  virtual UIDRef GetRoot() const = 0;
  /// The object that holds the document's preferences.
  virtual ITWUnknown* Workspace() const = 0;

  /// Every change sets the flag, and so does taking one back. Saving clears it.
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool modified) = 0;

  /// There may be none, but each has at least one page.
  virtual const UIDList& GetSpreads() const = 0;
  /// The spreads that pages are based on. None of them is among `GetSpreads`.
  virtual const UIDList& GetMasterSpreads() const = 0;
  /// The pages of `GetSpreads`. Those of one spread are its children; see hierarchy.h.
  virtual const UIDList& GetPages() const = 0;
  /// In order. Each spread belongs to exactly one.
  virtual const std::vector<DocumentLayout>& GetLayouts() const = 0;

  /// The place in `GetSpreads` or `GetPages`; nothing for a master or any other object.
  virtual std::optional<int> GetSpreadIndex(UIDRef spread) const = 0;
  virtual std::optional<int> GetPageIndex(UIDRef page) const = 0;
  /// What the user calls the page: its own name, or else its number.
  virtual WideString GetPageName(UIDRef page) const = 0;
  virtual PageLayoutPolicy GetLayoutPolicy(UIDRef page) const = 0;
  /// Master pages have parents too, and the links may run in a circle.
  virtual std::optional<ParentPageLink> GetParentPage(UIDRef page) const = 0;

  /// The bottom one first; there is at least one.
  virtual const std::vector<DocumentLayer>& GetLayers() const = 0;
  /// The index in `GetLayers` of the lowest layer with exactly that name.
  virtual std::optional<int> FindLayer(WideView name) const = 0;
  /// The layer that a page item lies on.
  virtual std::optional<int> GetItemLayer(UIDRef item) const = 0;
  /// An undoable change.
  virtual ErrorCode ShowLayer(int layer, bool visible) = 0;
};

/// What came of opening a file. The texts are single lines for the user.
struct OpenedDocument {
  /// Null when the file cannot be opened; `problem` then says why and where.
  IDocument* document = nullptr;
  std::string problem;
  /// One for each linked file and font that is missing.
  std::vector<std::string> warnings;
};

/// The open documents. It owns them until they are closed or the session ends.
class IDocumentList : public ITWUnknown {
 public:
  static constexpr InterfaceID kIID{0x40100};

  /// In the order of their opening.
  virtual std::vector<IDocument*> GetDocuments() const = 0;
  /// The one that was opened or made last, or null.
  virtual IDocument* GetActiveDocument() const = 0;

  /// Opens `file`, an absolute path. One that is open already only becomes the active document.
  virtual OpenedDocument Open(const LXFile& file) = 0;
  /// A document of one empty page, without a file.
  virtual IDocument& New(TWReal pageWidth, TWReal pageHeight) = 0;
  /// Writes the document to its file in one step. A failure leaves the file as it was.
  virtual ErrorCode Save(IDocument& document) = 0;
  /// Likewise to another file, with every path as it stands. The document itself is not affected.
  virtual ErrorCode SaveCopy(const IDocument& document, const LXFile& file) = 0;
  /// Closes it without saving.
  virtual void Close(IDocument& document) = 0;
};

namespace host {

inline IDocumentList& Documents() { return Service<IDocumentList>(); }

}  // namespace host
