/*
 * Parses XML into a libxml2 tree and reads elements from it. Document::read refuses unsuitable
 * input and returns the Document that owns the tree, while Element is only a pointer into it, so
 * it must not be used once that tree is freed. Strings that libxml2 allocates are copied into Qt
 * types and freed in the same method.
 */
#include "platform/xml/document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <mutex>

namespace xml {
namespace {

QString texto(const xmlChar* t) { return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString(); }

// A null name matches any element. libxml2 keeps the prefix apart from n->name, so this compares
// local names.
bool chamado(const xmlNode* n, const char* name) {
  return n->type == XML_ELEMENT_NODE && (!name || xmlStrEqual(n->name, reinterpret_cast<const xmlChar*>(name)));
}

}  // namespace

QString Element::name() const { return node_ ? texto(node_->name) : QString(); }

QString Element::namespaceUri() const { return node_ && node_->ns ? texto(node_->ns->href) : QString(); }

QString Element::text() const {
  if (!node_) return {};
  xmlChar* t = xmlNodeGetContent(node_);
  const QString r = texto(t);
  xmlFree(t);
  return r;
}

QByteArray Element::utf8Text() const {
  if (!node_) return {};
  const xmlNode* t = node_->children;
  if (!t) return {};
  // Only a single text or CDATA child can be given in place; the result points into the tree and
  // does not own its bytes. Several children need the joined copy below.
  if (!t->next && (t->type == XML_TEXT_NODE || t->type == XML_CDATA_SECTION_NODE) && t->content)
    return QByteArray::fromRawData(reinterpret_cast<const char*>(t->content), qsizetype(std::strlen(reinterpret_cast<const char*>(t->content))));
  xmlChar* c = xmlNodeGetContent(node_);
  const QByteArray r(c ? reinterpret_cast<const char*>(c) : "");
  xmlFree(c);
  return r;
}

QByteArray Element::markup() const {
  if (!node_) return {};
  // The copy goes into a document of its own, so that namespaces declared on ancestors are
  // declared on the copied element and the source tree stays unchanged.
  xmlDoc* copia = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  xmlNode* raiz = xmlDocCopyNode(node_, copia, 1);
  QByteArray r;
  if (raiz) {
    // From here the scratch document owns the copy, and xmlFreeDoc frees both.
    xmlDocSetRootElement(copia, raiz);
    xmlBuffer* b = xmlBufferCreate();
    if (xmlNodeDump(b, copia, raiz, 0, 0) >= 0)
      r = QByteArray(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
  }
  xmlFreeDoc(copia);
  return r;
}

QString Element::attribute(const char* name) const {
  if (!node_) return {};
  xmlChar* v = xmlGetProp(node_, reinterpret_cast<const xmlChar*>(name));
  const QString r = texto(v);
  xmlFree(v);
  return r;
}

Element Element::child(const char* name) const {
  if (node_)
    for (xmlNode* c = node_->children; c; c = c->next)
      if (chamado(c, name)) return Element(c);
  return {};
}

Element Element::at(const char* path) const {
  xmlNode* n = node_;
  for (const char* p = path; n;) {
    const char* fim = std::strchr(p, '/');
    const std::size_t k = fim ? std::size_t(fim - p) : std::strlen(p);
    const bool qualquer = k == 1 && *p == '*';
    xmlNode* c = n->children;
    // The step is not null-terminated at k, so k characters are compared and the name must also
    // end there: "prod" does not match "produto".
    while (c && !(c->type == XML_ELEMENT_NODE &&
                  (qualquer || (xmlStrncmp(c->name, reinterpret_cast<const xmlChar*>(p), int(k)) == 0 && c->name[k] == 0))))
      c = c->next;
    n = c;
    if (!fim) break;
    p = fim + 1;
  }
  return Element(n);
}

std::vector<Element> Element::children(const char* name) const {
  std::vector<Element> l;
  if (node_)
    for (xmlNode* c = node_->children; c; c = c->next)
      if (chamado(c, name)) l.emplace_back(c);
  return l;
}

Document Document::read(const QByteArray& bytes, qsizetype limit) {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
  if (bytes.size() > limit) throw Refused(QStringLiteral("O arquivo passa de %1 bytes e não é lido").arg(limit));
  // A DTD could name outside files or expand entities without end: a
  // document that declares one is not parsed at all.
  if (bytes.contains("<!DOCTYPE") || bytes.contains("<!ENTITY"))
    throw Refused(QStringLiteral("O arquivo declara um DTD e não é lido"));
  // Without XML_PARSE_NOENT, entities are not substituted; the parser's own messages are silenced
  // because failure is reported through Refused.
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) throw Refused(QStringLiteral("O arquivo não é XML válido"));
  // Owned from here, so the throws below free the tree.
  Document d(doc);
  // Checks the tree as well, since a DTD in UTF-16 does not match the byte search above.
  if (doc->intSubset || doc->extSubset) throw Refused(QStringLiteral("O arquivo declara um DTD e não é lido"));
  if (!xmlDocGetRootElement(doc)) throw Refused(QStringLiteral("O arquivo não é XML válido"));
  return d;
}

Document& Document::operator=(Document&& other) noexcept {
  // Without this check, assigning a document to itself would free the tree it keeps.
  if (this != &other) {
    if (doc_) xmlFreeDoc(doc_);
    doc_ = other.doc_;
    other.doc_ = nullptr;
  }
  return *this;
}

Document::~Document() {
  if (doc_) xmlFreeDoc(doc_);
}

Element Document::root() const { return Element(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

// Clearing doc_ keeps the destructor from freeing what the caller now owns.
_xmlDoc* Document::release() {
  _xmlDoc* d = doc_;
  doc_ = nullptr;
  return d;
}

}  // namespace xml
