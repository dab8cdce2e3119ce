/*
 * Builds XML as plain strings: a Builder gathers attributes and content in two separate buffers,
 * and text() joins them with the element name into the finished markup. Values pass through one
 * escaping routine shared by escape(), attribute() and field(), while names and the text given to
 * raw() are appended as they stand. Because the buffers are separate, attribute() may still be
 * called after content was added, and text() can be called more than once since it changes
 * nothing.
 */
#include "platform/xml/writer.h"

#include <QStringBuilder>

namespace xml {

namespace {

// The character needs escaping or leaving out.
bool especial(char16_t u) {
  switch (u) {
    case '&':
    case '<':
    case '>':
    case '"':
    case '\'':
      return true;
    default:
      // Tab, line feed and carriage return also stop the scan, though appendEscaped keeps them;
      // such a text just goes through the slower loop. Both halves of a valid surrogate pair stop
      // it too, since pairing is judged there.
      return u < 0x20 || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFE || u == 0xFFFF;
  }
}

// Where the first character that needs escaping or leaving out stands;
// the size when none does.
qsizetype primeiroespecial(const QString& text) {
  const QChar* const begin = text.constData();
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n && !especial(begin[i].unicode())) ++i;
  return i;
}

// The text escaped onto the end of `out`.
void appendEscaped(QString& out, const QString& text) {
  const QChar* const begin = text.constData();
  const qsizetype n = text.size();
  qsizetype i = primeiroespecial(text);
  if (i == n) {
    out += text;  // nothing to change: the usual case
    return;
  }
  // The clean start is copied in one block and the loop goes on from there: for "ab&c", i is 2, so
  // "ab" is copied and the loop begins at the ampersand.
  out.append(begin, i);
  for (; i < n; ++i) {
    const QChar c = begin[i];
    const char16_t u = c.unicode();
    // Must come before the surrogate test below, which would drop both halves of a valid pair. A
    // high surrogate at the very end fails i + 1 < n and is left out there.
    if (c.isHighSurrogate() && i + 1 < n && begin[i + 1].isLowSurrogate()) {
      out += c;
      out += begin[++i];
      continue;
    }
    if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != '\t' && u != '\n' && u != '\r')) continue;
    switch (u) {
      case '&':
        out += QLatin1String("&amp;");
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '"':
        out += QLatin1String("&quot;");
        break;
      case '\'':
        out += QLatin1String("&apos;");
        break;
      default:
        out += c;
    }
  }
}

}  // namespace

QString escape(const QString& text) {
  QString out;
  appendEscaped(out, text);
  return out;
}

Builder::Builder(const QString& name) : name_(name) {
  // Room for a group's usual content at once, rather than a few moves
  // while it grows.
  content_.reserve(240);
}

Builder& Builder::attribute(const QString& name, const QString& value) {
  attributes_ += QLatin1Char(' ');
  attributes_ += name;
  attributes_ += QLatin1String("=\"");
  appendEscaped(attributes_, value);
  attributes_ += QLatin1Char('"');
  return *this;
}

Builder& Builder::field(const QString& name, const QString& text) {
  // An empty text gives 0 on both sides and so takes this path, leaving an opening and a closing
  // tag with nothing between.
  if (primeiroespecial(text) == text.size()) {
    // The usual case, in one append.
    content_ += QLatin1Char('<') % name % QLatin1Char('>') % text % QLatin1String("</") % name % QLatin1Char('>');
    return *this;
  }
  content_ += QLatin1Char('<');
  content_ += name;
  content_ += QLatin1Char('>');
  appendEscaped(content_, text);
  content_ += QLatin1String("</");
  content_ += name;
  content_ += QLatin1Char('>');
  return *this;
}

Builder& Builder::optional(const QString& name, const QString& text) { return text.isEmpty() ? *this : field(name, text); }

Builder& Builder::group(const QString& name, std::initializer_list<std::pair<QString, QString>> fields) {
  // Without fields the group closes itself, just as text() does for a Builder without content.
  if (fields.size() == 0) {
    content_ += QLatin1Char('<') % name % QLatin1String("/>");
    return *this;
  }
  content_ += QLatin1Char('<') % name % QLatin1Char('>');
  for (const auto& [campo, texto] : fields) field(campo, texto);
  content_ += QLatin1String("</") % name % QLatin1Char('>');
  return *this;
}

Builder& Builder::reserve(qsizetype size) {
  content_.reserve(size);
  return *this;
}

Builder& Builder::raw(const QString& xml) {
  content_ += xml;
  return *this;
}

QString Builder::text() const {
  QString t;
  // Exact for the form with content: name "a" and content "x" give 2 + 0 + 1 + 5 = 8 characters.
  // The self-closing form needs fewer.
  t.reserve(2 * name_.size() + attributes_.size() + content_.size() + 5);
  t += QLatin1Char('<');
  t += name_;
  t += attributes_;
  if (content_.isEmpty()) {
    t += QLatin1String("/>");
    return t;
  }
  t += QLatin1Char('>');
  t += content_;
  t += QLatin1String("</");
  t += name_;
  t += QLatin1Char('>');
  return t;
}

}  // namespace xml
