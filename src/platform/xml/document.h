#pragma once
// The one reader of XML that comes from outside (supplier documents, the
// authorities' and cities' replies, workbook parts): libxml2 with no
// network access, no DTD and no entities, and a size checked before
// anything is parsed. A document that declares a DTD, is not well formed
// (invalid UTF-8 included) or is too large is refused as a whole.

#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace xml {

// Why a document was not read, in words for the user.
class Refused : public std::runtime_error {
 public:
  explicit Refused(const QString& reason) : std::runtime_error(reason.toStdString()), reason_(reason) {}
  const QString& reason() const { return reason_; }

 private:
  QString reason_;
};

// An element of a document read; an empty one (valid() false) where none
// was found. Names are local names: a prefix or a default namespace does
// not change them.
class Element {
 public:
  Element() = default;
  explicit Element(_xmlNode* node) : node_(node) {}
  bool valid() const { return node_ != nullptr; }
  QString name() const;
  QString namespaceUri() const;
  // The text the element holds, its descendants' included, as written.
  QString text() const;
  // The same text in UTF-8. An element that holds nothing but text gives
  // it in place, not copied: valid while its document lives.
  QByteArray utf8Text() const;
  QString attribute(const char* name) const;
  // The element itself as UTF-8 markup, the namespaces it uses declared on
  // it, without an XML declaration; empty for an empty element.
  QByteArray markup() const;
  // The first child element of that local name, or an empty one.
  Element child(const char* name) const;
  // The element at a path of child local names, '/' between them, "*"
  // for the first child element whatever its name ("prod/vProd",
  // "ICMS/*/vICMS"), each the first of its name; an empty one where a step
  // is missing. Nothing is allocated.
  Element at(const char* path) const;
  // The child elements of that local name, or all of them, in order.
  std::vector<Element> children(const char* name = nullptr) const;

 private:
  _xmlNode* node_ = nullptr;
};

class Document {
 public:
  static constexpr qsizetype DefaultLimit = 10 * 1024 * 1024;
  // Throws Refused.
  static Document read(const QByteArray& bytes, qsizetype limit = DefaultLimit);

  Document(Document&& other) noexcept : doc_(other.doc_) { other.doc_ = nullptr; }
  Document& operator=(Document&& other) noexcept;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document();

  Element root() const;
  // The libxml2 tree, for the platform's own code that edits a document
  // in place; release() hands it over to the caller, who frees it.
  _xmlDoc* raw() const { return doc_; }
  _xmlDoc* release();

 private:
  explicit Document(_xmlDoc* doc) : doc_(doc) {}
  _xmlDoc* doc_ = nullptr;
};

}  // namespace xml
