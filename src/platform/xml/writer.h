#pragma once
// The one writer of XML that leaves the system (the fiscal documents and
// their groups): one element at a time, every text and attribute escaped
// here, so no caller joins markup by hand. A group already written by a
// Builder is put in unchanged with raw().

#include <QString>
#include <initializer_list>
#include <utility>

namespace xml {

// Text as element content or an attribute value: &, <, >, " and '
// escaped; characters XML 1.0 cannot carry (controls other than tab, line
// feed and carriage return, lone surrogates, U+FFFE and U+FFFF) left out.
QString escape(const QString& text);

class Builder {
 public:
  explicit Builder(const QString& name);

  Builder& attribute(const QString& name, const QString& value);
  // <name>text</name>, also when the text is empty.
  Builder& field(const QString& name, const QString& text);
  // The field only when the text is not empty.
  Builder& optional(const QString& name, const QString& text);
  // A group of fields alone, <name><field>text</field>...</name>, written
  // in place: the same as raw() of its own Builder's text.
  Builder& group(const QString& name, std::initializer_list<std::pair<QString, QString>> fields);
  // A group another Builder wrote (or several, one after the other), as it
  // stands; an empty text adds nothing.
  Builder& raw(const QString& xml);

  // Room for that many characters of content, for a large group whose
  // parts are known before it is written.
  Builder& reserve(qsizetype size);

  bool hasContent() const { return !content_.isEmpty(); }
  // <name attributes>content</name>; <name attributes/> without content.
  QString text() const;

 private:
  QString name_;
  QString attributes_;
  QString content_;
};

}  // namespace xml
