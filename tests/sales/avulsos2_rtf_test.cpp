// The topic quote's header and footer texts as RTF: what is written reads
// back the same, the text of a word processor's rich-text box reads as it
// shows, and a text that is no RTF, or is cut short, is handled soundly.

#include "sales/avulsos2/avulsos2_rtf.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using sales::lertf;
using sales::textortf;

// The format of the character at `pos` of the document.
QTextCharFormat formatoem(const QTextDocument& d, int pos) {
  // The cursor's constructor takes a non-const document, hence the cast; the cursor is only moved
  // and read, so the text stays as it was.
  QTextCursor c(const_cast<QTextDocument*>(&d));
  // charFormat() describes the character just before the cursor, so reading character 0 needs
  // position 1. `pos` must be the index of a character that exists.
  c.setPosition(pos + 1);
  return c.charFormat();
}

// The index works as a document position because toPlainText() swaps characters one for one (a
// block end becomes one line feed). It gives the first match, or -1 if there is none.
int posicao(const QTextDocument& d, const QString& trecho) { return int(d.toPlainText().indexOf(trecho)); }

TEST(TopicQuoteRtf, WhatIsWrittenReadsBackTheSame) {
  QTextDocument d;
  QTextCursor c(&d);
  QTextBlockFormat centro;
  centro.setAlignment(Qt::AlignHCenter);
  // A new document already holds one empty block, so the first paragraph is formatted in place;
  // the other three come from insertBlock().
  c.setBlockFormat(centro);
  c.insertText(QStringLiteral("Orçamento {"));
  QTextCharFormat destaque;
  destaque.setFontWeight(QFont::Bold);
  destaque.setForeground(QColor(200, 0, 0));
  destaque.setFontPointSize(14);
  destaque.setFontFamilies({QStringLiteral("Arial")});
  c.insertText(QStringLiteral("válido"), destaque);
  // The empty format is passed on purpose: without it the cursor would go on in bold red Arial.
  // The brace and the backslash are RTF's own signs and must come back as plain text.
  c.insertText(QStringLiteral("} \\ 30 dias"), QTextCharFormat());
  QTextBlockFormat direita;
  direita.setAlignment(Qt::AlignRight);
  c.insertBlock(direita);
  QTextCharFormat outro;
  outro.setFontItalic(true);
  outro.setFontUnderline(true);
  outro.setFontStrikeOut(true);
  outro.setFontFamilies({QStringLiteral("Courier New")});
  // This covers characters outside ASCII, a tab, a line break inside a paragraph, and a clef that
  // takes two UTF-16 units.
  c.insertText(QStringLiteral("€ 1.000 — à vista\tok") + QChar(QChar::LineSeparator) + QStringLiteral("𝄞 fim"), outro);
  // This paragraph stays empty, to show that one without text survives the round trip; the fresh
  // character format stops the italics from running on into the last paragraph.
  c.insertBlock(QTextBlockFormat(), QTextCharFormat());
  QTextBlockFormat justo;
  justo.setAlignment(Qt::AlignJustify);
  c.insertBlock(justo);
  c.insertText(QStringLiteral("Garantia"), QTextCharFormat());

  const QString rtf = textortf(d);
  ASSERT_TRUE(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg1252")));
  for (const QChar ch : rtf) ASSERT_LT(ch.unicode(), 0x80) << "RTF is written in ASCII";

  QTextDocument lido;
  ASSERT_TRUE(lertf(lido, rtf));
  EXPECT_EQ(lido.toPlainText(), d.toPlainText());
  ASSERT_EQ(lido.blockCount(), 4);
  const Qt::Alignment alinhamentos[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft, Qt::AlignJustify};
  // The mask drops any vertical flags. A block with no alignment set reads as AlignLeft, which is
  // what the empty third block must give.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(lido.findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask, alinhamentos[i]) << i;

  const QTextCharFormat v = formatoem(lido, posicao(lido, QStringLiteral("válido")));
  EXPECT_EQ(v.fontWeight(), QFont::Bold);
  EXPECT_EQ(v.foreground().color(), QColor(200, 0, 0));
  EXPECT_EQ(v.fontPointSize(), 14);
  EXPECT_EQ(v.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
  const QTextCharFormat antes = formatoem(lido, 0);
  EXPECT_EQ(antes.fontWeight(), QFont::Normal);
  // The property is looked up instead of the colour, because an unset foreground would also read
  // as a black colour.
  EXPECT_FALSE(antes.hasProperty(QTextFormat::ForegroundBrush));
  const QTextCharFormat o = formatoem(lido, posicao(lido, QStringLiteral("vista")));
  EXPECT_TRUE(o.fontItalic() && o.fontUnderline() && o.fontStrikeOut());
  EXPECT_EQ(o.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
  EXPECT_FALSE(formatoem(lido, posicao(lido, QStringLiteral("Garantia"))).fontItalic());
  // Written again, the text read is the text written.
  EXPECT_EQ(textortf(lido), rtf);
}

TEST(TopicQuoteRtf, ARichTextBoxTextReadsAsItShows) {
  const QString rtf = QStringLiteral(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New "
      "Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Msftedit 5.41.21.2510;}"
      "\\viewkind4\\uc1\\pard\\qc\\lang1046\\f0\\fs20 Condi\\'e7\\'f5es de pagamento: 30 dias\\par\r\n"
      "\\pard\\cf1\\b Garantia\\cf0\\b0  \\u8364?\\~1 ano {\\pict\\wmetafile8 0100090000}\\f1\\fs28\\i fim\\i0\\par\r\n}\r\n");
  QTextDocument d;
  ASSERT_TRUE(lertf(d, rtf));
  EXPECT_EQ(d.toPlainText(), QStringLiteral("Condições de pagamento: 30 dias\nGarantia € 1 ano fim\n"));
  // toPlainText() turns a no-break space into an ordinary one, so only the raw text can show that
  // \~ was kept.
  EXPECT_TRUE(d.toRawText().contains(QStringLiteral("€") + QChar(QChar::Nbsp) + QStringLiteral("1")));
  EXPECT_EQ(d.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // \pard ends the centring of the paragraph before it.
  EXPECT_EQ(d.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  const QTextCharFormat inicio = formatoem(d, 0);
  EXPECT_EQ(inicio.fontPointSize(), 10);
  EXPECT_EQ(inicio.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
  const QTextCharFormat garantia = formatoem(d, posicao(d, QStringLiteral("Garantia")));
  EXPECT_EQ(garantia.fontWeight(), QFont::Bold);
  EXPECT_EQ(garantia.foreground().color(), QColor(255, 0, 0));
  const QTextCharFormat ano = formatoem(d, posicao(d, QStringLiteral("ano")));
  EXPECT_EQ(ano.fontWeight(), QFont::Normal);
  EXPECT_FALSE(ano.hasProperty(QTextFormat::ForegroundBrush));
  const QTextCharFormat fim = formatoem(d, posicao(d, QStringLiteral("fim")));
  EXPECT_TRUE(fim.fontItalic());
  EXPECT_EQ(fim.fontPointSize(), 14);
  EXPECT_EQ(fim.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});
}

TEST(TopicQuoteRtf, OtherTextsAreNoRtfAndACutTextKeepsWhatCameBefore) {
  struct Caso {
    const char* texto;
    bool rtf;
    const char* fica;
  } casos[] = {
      {"Pago à vista", false, "antes"},
      {"<p><b>html</b></p>", false, "antes"},
      {"", false, "antes"},
      {"{\\rtf1 corte {\\b no meio", true, "corte no meio"},
      {"{\\rtf1 a}}} depois", true, "a"},
      {"{\\rtf1\\uc2 caf\\u233\\'3f\\'3fs\\u", true, "cafés"},
      {"{\\rtf1 x\\'", true, "x"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // The starting text tells the two outcomes apart: it must remain after false and be replaced
    // after true.
    QTextDocument d(QStringLiteral("antes"));
    EXPECT_EQ(lertf(d, QString::fromUtf8(c.texto)), c.rtf);
    EXPECT_EQ(d.toPlainText(), QString::fromUtf8(c.fica));
  }
  QTextDocument d;
  lertf(d, QStringLiteral("{\\rtf1 corte {\\b no meio"));
  EXPECT_EQ(formatoem(d, posicao(d, QStringLiteral("meio"))).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatoem(d, 0).fontWeight(), QFont::Normal);
}

TEST(TopicQuoteRtf, AColourComponentOutOfRangeCountsAsTheNearest) {
  // 510 must become 255 and -3 must become 0; keeping only the low eight bits would give 254 and
  // 253 instead. The empty entry before the first semicolon is colour 0, so \cf1 is this one.
  const QString rtf = QStringLiteral("{\\rtf1{\\colortbl ;\\red510\\green-3\\blue128;}\\cf1 forte\\cf0\\par}");
  QTextDocument d;
  ASSERT_TRUE(lertf(d, rtf));
  EXPECT_EQ(formatoem(d, posicao(d, QStringLiteral("forte"))).foreground().color(), QColor(255, 0, 128));
}

}  // namespace
