// The XML writer: every text escaped, empty elements closed, groups put in
// as written.

#include "platform/xml/writer.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlWriter, EscapesTextAndAttributesAndLeavesOutWhatXmlCannotCarry) {
  // Both kinds of quote are escaped even in plain text, so one function serves element text and
  // attribute values.
  EXPECT_EQ(xml::escape(QStringLiteral("A&B <C> \"D\" 'E'")), QStringLiteral("A&amp;B &lt;C&gt; &quot;D&quot; &apos;E&apos;"));
  // U+0001 and U+FFFE are not XML 1.0 characters, even when escaped, so they are dropped; the tab
  // is allowed and stays.
  EXPECT_EQ(xml::escape(QString::fromUtf16(u"a\u0001b\tc\uFFFEd")), QString::fromUtf16(u"ab\tcd"));
  // This character takes two UTF-16 units, a surrogate pair that has to pass untouched. Half of a
  // pair, as in the last check, is dropped.
  const QString par = QString::fromUtf16(u"\U0001F600");
  EXPECT_EQ(xml::escape(par), par);
  EXPECT_EQ(xml::escape(QString(QChar(0xD800))), QString());
}

// A field's text is the escaped text wherever its first special character
// stands, or none: the plain texts and the escaped ones alike.
TEST(XmlWriter, AFieldsTextIsItsEscapedTextWhereverTheSpecialCharacterStands) {
  // The rows move the first special character from the start to the end of the text, and the
  // control character has to disappear without ending the copy.
  const struct {
    const char16_t* texto;
    const char16_t* escrito;
  } casos[] = {{u"", u""},
               {u"EXTINTOR PÓ QUÍMICO", u"EXTINTOR PÓ QUÍMICO"},
               {u"&", u"&amp;"},
               {u"<a", u"&lt;a"},
               {u"a>", u"a&gt;"},
               {u"linha\r\nseguinte\tfim", u"linha\r\nseguinte\tfim"},
               {u"a\u0002b'", u"ab&apos;"},
               {u"\U0001F600 e \"x\"", u"\U0001F600 e &quot;x&quot;"}};
  for (const auto& c : casos) {
    const QString texto = QString::fromUtf16(c.texto);
    const QString escrito = QString::fromUtf16(c.escrito);
    EXPECT_EQ(xml::escape(texto), escrito) << texto.toStdString();
    // The attribute is added after the field and still belongs in the start tag, so the builder
    // has to keep the two apart until text is called.
    EXPECT_EQ(xml::Builder(QStringLiteral("g")).field(QStringLiteral("f"), texto).attribute(QStringLiteral("a"), texto).text(),
              QStringLiteral("<g a=\"") + escrito + QStringLiteral("\"><f>") + escrito + QStringLiteral("</f></g>"))
        << texto.toStdString();
  }
}

TEST(XmlWriter, BuildsElementsWithFieldsOptionalFieldsAndRawGroups) {
  const QString filho = xml::Builder(QStringLiteral("b")).field(QStringLiteral("c"), QStringLiteral("1 < 2")).text();
  const QString t = xml::Builder(QStringLiteral("a"))
                        .attribute(QStringLiteral("Id"), QStringLiteral("x\"y"))
                        .field(QStringLiteral("vazio"), QString())
                        .optional(QStringLiteral("nada"), QString())
                        .raw(filho)
                        .text();
  // A field with a null text is written as an empty pair of tags, while optional leaves it out.
  // The raw group already holds &lt; and must not be escaped a second time.
  EXPECT_EQ(t, QStringLiteral("<a Id=\"x&quot;y\"><vazio></vazio><b><c>1 &lt; 2</c></b></a>"));
  EXPECT_EQ(xml::Builder(QStringLiteral("e")).text(), QStringLiteral("<e/>"));
}

TEST(XmlWriter, AGroupOfFieldsWritesWhatItsOwnBuilderWould) {
  // An initializer_list refers to its pairs without owning them. They live as long as casos does,
  // so copying a list to something that outlives it would not keep them.
  const struct {
    const char* caso;
    std::initializer_list<std::pair<QString, QString>> campos;
  } casos[] = {
      {"two fields", {{QStringLiteral("p"), QStringLiteral("0.1000")}, {QStringLiteral("v"), QStringLiteral("0.37")}}},
      {"a text to escape and an empty one", {{QStringLiteral("x"), QStringLiteral("A & <B>")}, {QStringLiteral("y"), QString()}}},
      {"no field", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    xml::Builder proprio(QStringLiteral("g"));
    // The returned builder is ignored, so field has to change proprio itself and not a copy.
    for (const auto& [nome, texto] : c.campos) proprio.field(nome, texto);
    const QString esperado =
        xml::Builder(QStringLiteral("a")).field(QStringLiteral("antes"), QStringLiteral("1")).raw(proprio.text()).text();
    // The antes field makes group append to content already there. With no fields both ways have
    // to give an empty element, here <a><antes>1</antes><g/></a>.
    EXPECT_EQ(xml::Builder(QStringLiteral("a")).field(QStringLiteral("antes"), QStringLiteral("1")).group(QStringLiteral("g"), c.campos).text(),
              esperado);
  }
}

}  // namespace
