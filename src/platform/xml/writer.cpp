#include "platform/xml/writer.h"

namespace xml {

QString escape(const QString& text) {
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out += c;
      out += text[++i];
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
  return out;
}

Builder::Builder(const QString& name) : name_(name) {}

Builder& Builder::attribute(const QString& name, const QString& value) {
  attributes_ += QLatin1Char(' ') + name + QLatin1String("=\"") + escape(value) + QLatin1Char('"');
  return *this;
}

Builder& Builder::field(const QString& name, const QString& text) {
  content_ += QLatin1Char('<') + name + QLatin1Char('>') + escape(text) + QLatin1String("</") + name + QLatin1Char('>');
  return *this;
}

Builder& Builder::optional(const QString& name, const QString& text) { return text.isEmpty() ? *this : field(name, text); }

Builder& Builder::raw(const QString& xml) {
  content_ += xml;
  return *this;
}

QString Builder::text() const {
  if (content_.isEmpty()) return QLatin1Char('<') + name_ + attributes_ + QLatin1String("/>");
  return QLatin1Char('<') + name_ + attributes_ + QLatin1Char('>') + content_ + QLatin1String("</") + name_ + QLatin1Char('>');
}

}  // namespace xml
