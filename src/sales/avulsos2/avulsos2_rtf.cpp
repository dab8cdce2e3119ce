/*
 * Turns a rich-text document into RTF and RTF back into a document. Writing walks the document
 * twice: first to collect fonts and colours, since the tables stand ahead of the text, then to
 * write each run with indexes into them. Reading is a single pass in which le splits braces,
 * control words and text, palavracontrole changes the current state, and texto sends each
 * character where that state points. The state is stacked for each group, while the font and
 * colour tables last for the whole reading. They have to come before the text that uses them,
 * because a character gets its format when it is inserted.
 */
#include "sales/avulsos2/avulsos2_rtf.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>
#include <optional>

#include "platform/win/windows1252.h"

namespace sales {

namespace {

// ---- Writing ------------------------------------------------------------------

// Text with RTF's own characters escaped; all but ASCII as \u with a '?'
// for readers that do not know it.
QString escapa(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      r += QLatin1Char('\\');
      r += c;
    } else if (u == u'\t') {
      // The space ends the control word and is not text; without it, a letter that follows would
      // be read as part of the word.
      r += QLatin1String("\\tab ");
    } else if (u == QChar::LineSeparator) {
      r += QLatin1String("\\line ");
    } else if (u == QChar::Nbsp) {
      r += QLatin1String("\\~");
    } else if (u >= 0x20 && u < 0x80) {
      r += c;
    } else if (u >= 0x80) {
      r += QStringLiteral("\\u%1?").arg(int(qint16(u)));
    }
  }
  return r;
}

// An \f word names a single font, so only the first of the run's families is kept.
QString familia(const QTextCharFormat& f) {
  const QStringList familias = f.fontFamilies().toStringList();
  return familias.isEmpty() ? QString() : familias.first();
}

// The flags are tested one after the other, and what matches none of them, including no horizontal
// flag at all, is written as left.
QString alinhamento(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return QStringLiteral("\\qc");
  if (a & Qt::AlignJustify) return QStringLiteral("\\qj");
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return QStringLiteral("\\qr");
  return QStringLiteral("\\ql");
}

// ---- Reading ------------------------------------------------------------------

enum class Destino { Texto, Ignora, Fontes, Cores };

// Holds what belongs to a group: le copies it at '{' and brings it back at '}', so a change made
// inside ends there. Whatever has to outlive a group is a member of Leitor instead.
struct Estado {
  Destino destino = Destino::Texto;
  bool negrito = false, italico = false, sublinhado = false, riscado = false;
  int meiospontos = 0;  // \fs, 0 for the document's size
  int cor = 0;          // \cf, 0 for the automatic colour
  int fonte = -1;       // \f
  int uc = 1;           // characters standing in for each \u
  Qt::Alignment alinhamento = Qt::AlignLeft;
};

// Destinations whose text is not the document's.
bool ignorado(const QString& palavra) {
  static const QStringList nomes = {
      QStringLiteral("stylesheet"), QStringLiteral("info"),         QStringLiteral("pict"),
      QStringLiteral("object"),     QStringLiteral("header"),       QStringLiteral("headerl"),
      QStringLiteral("headerr"),    QStringLiteral("headerf"),      QStringLiteral("footer"),
      QStringLiteral("footerl"),    QStringLiteral("footerr"),      QStringLiteral("footerf"),
      QStringLiteral("footnote"),   QStringLiteral("listtable"),    QStringLiteral("pntext"),
      QStringLiteral("pntxta"),     QStringLiteral("pntxtb"),       QStringLiteral("fldinst"),
      QStringLiteral("xe"),         QStringLiteral("tc"),           QStringLiteral("filetbl"),
      QStringLiteral("revtbl"),     QStringLiteral("rsidtbl"),      QStringLiteral("themedata"),
      QStringLiteral("datastore"),  QStringLiteral("latentstyles"), QStringLiteral("listoverridetable")};
  return nomes.contains(palavra);
}

// Serves one reading: the position, tables and flags are not reset, so each text needs a new
// object. The text is held by reference and has to live as long as the reader.
class Leitor {
 public:
  Leitor(QTextDocument& d, const QString& rtf) : rtf_(rtf), cursor_(&d) {}

  void le() {
    const qsizetype n = rtf_.size();
    while (pos_ < n && !fim_) {
      const QChar c = rtf_[pos_++];
      if (c == u'{') {
        pilha_.append(estado_);
      } else if (c == u'}') {
        // The outermost '{' leaves one entry on the stack, so a '}' met with one entry closes the
        // whole text, and what follows is not read. A '}' with no group open also ends here, so
        // takeLast does not meet an empty list.
        if (pilha_.size() <= 1) break;
        estado_ = pilha_.takeLast();
      } else if (c == u'\\') {
        controle();
      } else if (c != u'\r' && c != u'\n') {
        // Bare line breaks only lay out the RTF source, and the test above drops them. Paragraphs
        // come from \par or from a backslash before a line break.
        texto(c);
      }
    }
    // The last paragraph, at the closing brace or where the text was cut.
    if (rtf1_) alinha();
  }

 private:
  // Called with pos_ just after the backslash. A control word is letters, an optional number and
  // one optional space that belongs to the word: "\fs24 Ola" gives fs with 24 and leaves "Ola" as
  // text. A second space would be text. A number too large for an int leaves valor empty.
  void controle() {
    if (pos_ >= rtf_.size()) return;
    const QChar c = rtf_[pos_];
    if (c.isLetter() && c.unicode() < 0x80) {
      const qsizetype inicio = pos_;
      while (pos_ < rtf_.size() && rtf_[pos_].isLetter() && rtf_[pos_].unicode() < 0x80) ++pos_;
      const QString palavra = rtf_.mid(inicio, pos_ - inicio);
      std::optional<int> valor;
      const qsizetype digitos = pos_;
      if (pos_ < rtf_.size() && rtf_[pos_] == u'-') ++pos_;
      while (pos_ < rtf_.size() && rtf_[pos_].isDigit()) ++pos_;
      if (pos_ > digitos) {
        bool ok = false;
        const int v = rtf_.mid(digitos, pos_ - digitos).toInt(&ok);
        if (ok) valor = v;
      }
      if (pos_ < rtf_.size() && rtf_[pos_] == u' ') ++pos_;
      palavracontrole(palavra, valor);
      return;
    }
    ++pos_;
    switch (c.unicode()) {
      case u'\'': {
        bool ok = false;
        // Two hex digits give one byte of code page 1252: \'e9 is 233, the letter é. Digits that
        // cannot be read give no character.
        const int byte = rtf_.mid(pos_, 2).toInt(&ok, 16);
        pos_ += 2;
        if (const QString s = win::fromWindows1252(QByteArray(1, char(byte))); ok && !s.isEmpty()) texto(s.front());
        break;
      }
      case u'\\':
      case u'{':
      case u'}':
        texto(c);
        break;
      case u'~':
        texto(QChar(QChar::Nbsp));
        break;
      case u'_':
        texto(QChar(0x2011));
        break;
      case u'*':
        // Marks the rest of the group as passed over, until the closing brace brings back the
        // former destination. A table word that follows can still set its own.
        estado_.destino = Destino::Ignora;
        break;
      case u'\r':
      case u'\n':
        // palavracontrole tests the destination for \par, but this path does not go through it, so
        // the test is made here.
        if (estado_.destino == Destino::Texto) paragrafo();
        break;
      default:
        break;
    }
  }

  // The order of the tests matters. Words that open a destination come first, since they count
  // wherever they stand. Colour components and \f follow, as they are needed inside the tables.
  // Past the destination test, only words that act on document text are left.
  void palavracontrole(const QString& p, std::optional<int> v) {
    // A switch without a number, or with one other than 0, turns on: \b and \b1 start bold, \b0
    // ends it.
    const bool liga = !v || *v != 0;
    if (p == QLatin1String("rtf")) {
      rtf1_ = true;
    } else if (p == QLatin1String("fonttbl")) {
      estado_.destino = Destino::Fontes;
    } else if (p == QLatin1String("colortbl")) {
      estado_.destino = Destino::Cores;
      cor_ = QColor(0, 0, 0);
    } else if (ignorado(p)) {
      estado_.destino = Destino::Ignora;
    } else if (estado_.destino == Destino::Cores) {
      // A component out of 0..255 in a hand-made text counts as the nearest.
      const int c = std::clamp(v.value_or(0), 0, 255);
      if (p == QLatin1String("red")) cor_.setRed(c);
      if (p == QLatin1String("green")) cor_.setGreen(c);
      if (p == QLatin1String("blue")) cor_.setBlue(c);
      temcor_ = true;
    } else if (p == QLatin1String("f")) {
      // Inside the font table this is the number of the entry being defined, and in the text it is
      // the font to use; both are kept in the same field.
      estado_.fonte = v.value_or(0);
    } else if (estado_.destino != Destino::Texto) {
      // Nothing else in the tables or in passed-over text changes the document.
    } else if (p == QLatin1String("par")) {
      paragrafo();
    } else if (p == QLatin1String("pard")) {
      estado_.alinhamento = Qt::AlignLeft;
    } else if (p == QLatin1String("ql")) {
      estado_.alinhamento = Qt::AlignLeft;
    } else if (p == QLatin1String("qc")) {
      estado_.alinhamento = Qt::AlignHCenter;
    } else if (p == QLatin1String("qr")) {
      estado_.alinhamento = Qt::AlignRight;
    } else if (p == QLatin1String("qj")) {
      estado_.alinhamento = Qt::AlignJustify;
    } else if (p == QLatin1String("plain")) {
      const Estado limpo;
      estado_.negrito = limpo.negrito;
      estado_.italico = limpo.italico;
      estado_.sublinhado = limpo.sublinhado;
      estado_.riscado = limpo.riscado;
      estado_.meiospontos = limpo.meiospontos;
      estado_.cor = limpo.cor;
      estado_.fonte = padrao_;
    } else if (p == QLatin1String("deff")) {
      padrao_ = v.value_or(0);
    } else if (p == QLatin1String("b")) {
      estado_.negrito = liga;
    } else if (p == QLatin1String("i")) {
      estado_.italico = liga;
    } else if (p == QLatin1String("ul")) {
      estado_.sublinhado = liga;
    } else if (p == QLatin1String("ulnone")) {
      estado_.sublinhado = false;
    } else if (p == QLatin1String("strike")) {
      estado_.riscado = liga;
    } else if (p == QLatin1String("fs")) {
      estado_.meiospontos = v.value_or(0);
    } else if (p == QLatin1String("cf")) {
      estado_.cor = v.value_or(0);
    } else if (p == QLatin1String("uc")) {
      estado_.uc = qMax(0, v.value_or(1));
    } else if (p == QLatin1String("u")) {
      if (v) {
        texto(QChar(char16_t(*v < 0 ? *v + 65536 : *v)));
        pular_ = estado_.uc;
      }
    } else if (p == QLatin1String("tab")) {
      texto(QLatin1Char('\t'));
    } else if (p == QLatin1String("line")) {
      texto(QChar(QChar::LineSeparator));
    } else {
      static const QHash<QString, char16_t> simbolos = {
          {QStringLiteral("emdash"), 0x2014},    {QStringLiteral("endash"), 0x2013},  {QStringLiteral("bullet"), 0x2022},
          {QStringLiteral("lquote"), 0x2018},    {QStringLiteral("rquote"), 0x2019},  {QStringLiteral("ldblquote"), 0x201C},
          {QStringLiteral("rdblquote"), 0x201D}, {QStringLiteral("emspace"), 0x2003}, {QStringLiteral("enspace"), 0x2002}};
      // A word not in the table is ignored, and the text after it is still read.
      if (const auto s = simbolos.constFind(p); s != simbolos.constEnd()) texto(QChar(*s));
    }
  }

  void texto(QChar c) {
    if (!rtf1_) {
      fim_ = true;
      return;
    }
    // The stand-ins of the last \u, skipped when \u is known.
    if (pular_ > 0) {
      --pular_;
      return;
    }
    switch (estado_.destino) {
      case Destino::Texto:
        cursor_.insertText(QString(c), formato());
        break;
      case Destino::Fontes:
        if (c == u';') {
          // The ';' ends an entry while its group is still open, so estado_.fonte is the number
          // given by its \f. The name is then emptied for the next font.
          fontes_.insert(estado_.fonte, nome_.trimmed());
          nome_.clear();
        } else {
          nome_ += c;
        }
        break;
      case Destino::Cores:
        if (c == u';') {
          // An entry without components is the automatic colour, kept as an invalid QColor. In
          // ";\red255\green0\blue0;" the first ';' stores that at index 0 and the second stores
          // red at index 1, the one \cf1 refers to.
          cores_.append(temcor_ ? cor_ : QColor());
          cor_ = QColor(0, 0, 0);
          temcor_ = false;
        }
        break;
      case Destino::Ignora:
        break;
    }
  }

  QTextCharFormat formato() const {
    QTextCharFormat f;
    f.setFontWeight(estado_.negrito ? QFont::Bold : QFont::Normal);
    f.setFontItalic(estado_.italico);
    f.setFontUnderline(estado_.sublinhado);
    f.setFontStrikeOut(estado_.riscado);
    // \fs counts half points, so 25 is 12.5 points. With 0 no size is set, and the document's own
    // applies.
    if (estado_.meiospontos > 0) f.setFontPointSize(estado_.meiospontos / 2.0);
    // Index 0, an index beyond the table and an entry without a colour all leave the foreground
    // unset.
    if (estado_.cor > 0 && estado_.cor < cores_.size() && cores_[estado_.cor].isValid()) f.setForeground(cores_[estado_.cor]);
    if (const auto nome = fontes_.constFind(estado_.fonte); nome != fontes_.constEnd() && !nome->isEmpty())
      f.setFontFamilies(QStringList{*nome});
    return f;
  }

  // A paragraph takes the alignment in force where it ends.
  void alinha() {
    QTextBlockFormat b = cursor_.blockFormat();
    b.setAlignment(estado_.alinhamento);
    cursor_.setBlockFormat(b);
  }

  void paragrafo() {
    if (!rtf1_) return;
    pular_ = 0;
    // Has to come before insertBlock, which moves the cursor into the new paragraph.
    alinha();
    cursor_.insertBlock();
  }

  const QString& rtf_;
  QTextCursor cursor_;
  qsizetype pos_ = 0;
  bool fim_ = false, rtf1_ = false;
  Estado estado_;
  QList<Estado> pilha_;
  QHash<int, QString> fontes_;
  QString nome_;
  QList<QColor> cores_;
  QColor cor_{0, 0, 0};
  bool temcor_ = false;
  int padrao_ = 0;
  int pular_ = 0;
};

}  // namespace

QString textortf(const QTextDocument& documento) {
  // The fonts and colours the runs use, in the order they first appear.
  QStringList fontes{documento.defaultFont().family()};
  QList<QColor> cores;
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (const QString nome = familia(f); !nome.isEmpty() && !fontes.contains(nome)) fontes.append(nome);
      if (f.hasProperty(QTextFormat::ForegroundBrush) && !cores.contains(f.foreground().color()))
        cores.append(f.foreground().color());
    }
  QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
  for (int i = 0; i < fontes.size(); ++i) r += QStringLiteral("{\\f%1\\fnil %2;}").arg(i).arg(escapa(fontes[i]));
  r += QStringLiteral("}{\\colortbl ;");
  // The lone ';' written before this loop is entry 0, the automatic colour, so the first colour
  // collected is number 1.
  for (const QColor& c : cores) r += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
  r += QStringLiteral("}\n");
  for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
    // \par goes between paragraphs and not after the last, since reading it opens a new one: two
    // paragraphs need one \par.
    if (b != documento.begin()) r += QStringLiteral("\\par\n");
    r += QStringLiteral("\\pard") + alinhamento(b.blockFormat().alignment());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      QString c;
      if (const QString nome = familia(f); !nome.isEmpty()) c += QStringLiteral("\\f%1").arg(fontes.indexOf(nome));
      // Rounded to the nearest half point: 12.5 points give \fs25, and 10.3 points give \fs21,
      // read back as 10.5. A run without a size of its own gets no \fs.
      if (f.fontPointSize() > 0) c += QStringLiteral("\\fs%1").arg(qRound(f.fontPointSize() * 2));
      // The + 1 makes up for the automatic entry at index 0.
      if (f.hasProperty(QTextFormat::ForegroundBrush))
        c += QStringLiteral("\\cf%1").arg(cores.indexOf(f.foreground().color()) + 1);
      // RTF has only bold or not, so heavier weights are written as \b and lighter ones, demi-bold
      // among them, as normal.
      if (f.fontWeight() >= QFont::Bold) c += QStringLiteral("\\b");
      if (f.fontItalic()) c += QStringLiteral("\\i");
      if (f.fontUnderline()) c += QStringLiteral("\\ul");
      if (f.fontStrikeOut()) c += QStringLiteral("\\strike");
      // Added only after a control word; in a run without any, the space would be read as text.
      if (!c.isEmpty()) c += QLatin1Char(' ');  // ends the last control word
      // Braces around each run keep its formatting from reaching the next one.
      r += QLatin1Char('{') + c + escapa(it.fragment().text()) + QLatin1Char('}');
    }
  }
  r += QStringLiteral("}");
  return r;
}

bool lertf(QTextDocument& documento, const QString& rtf) {
  if (!rtf.trimmed().startsWith(QLatin1String("{\\rtf"))) return false;
  // The reader inserts from the start of the document, so without this the old content would
  // remain after the new text.
  documento.clear();
  Leitor(documento, rtf).le();
  return true;
}

}  // namespace sales
