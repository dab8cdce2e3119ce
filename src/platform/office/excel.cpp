/*
 * Reads and edits .xlsx workbooks as XML trees taken out of their zip package, and prints or shows
 * them through LibreOffice and the desktop. XlsxWorkbook::open loads the workbook part, its
 * relationships, the worksheets and the shared strings; the cell methods then change the tree of
 * the active sheet and mark it as changed. saveAs copies the file last opened or saved, replaces
 * just the parts that differ and renames the copy into place. cexcel sits above this: it remembers
 * the current path, loads the workbook on first use of its cells and shows most failures, thrown
 * as PlanilhaErro, in a message box.
 */
#include "platform/office/excel.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <list>
#include <mutex>

#include "platform/day_zero.h"
#include "platform/office/program_hooks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "platform/xml/document.h"

namespace office {

namespace {

// Error numbers of the messages, after the automation layer's.
constexpr int ErroGeral = 1004;  // application-defined error
constexpr int SemObjeto = 91;    // no current workbook
constexpr int SemAplicativo = 429;

// The largest part of a workbook read into memory.
constexpr zip_uint64_t ParteMaxima = 64u * 1024 * 1024;

const char* const NsPrincipal = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const NsRelacoes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

QString texto(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// An absent attribute and an empty one both give an empty string. The value libxml2 returns is an
// allocated copy, so it is freed here.
QString atributo(xmlNodePtr n, const char* nome) {
  xmlChar* v = xmlGetProp(n, X(nome));
  const QString r = texto(v);
  xmlFree(v);
  return r;
}

// r:id, in whichever prefix the file gave the relationships namespace.
QString idrelacao(xmlNodePtr n) {
  // Only an "id" that has a namespace counts, whatever its prefix; a plain attribute of the same
  // name is passed over.
  for (xmlAttrPtr a = n->properties; a; a = a->next)
    if (a->ns && xmlStrcmp(a->name, X("id")) == 0) {
      xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
      const QString r = texto(v);
      xmlFree(v);
      return r;
    }
  return {};
}

// Compares the local name alone, so elements match whether or not the file writes them with a
// prefix. A null node is simply not a match.
bool chamado(xmlNodePtr n, const char* nome) { return n && n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, X(nome)) == 0; }

// Accepts a null parent, which lets calls be nested, as in filho(filho(raiz, "bookViews"),
// "workbookView"), with one null test at the end.
xmlNodePtr filho(xmlNodePtr n, const char* nome) {
  for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
    if (chamado(c, nome)) return c;
  return nullptr;
}

// The matches are collected before the caller sees them, so a caller may unlink and free the nodes
// while it goes through the list.
QList<xmlNodePtr> filhos(xmlNodePtr n, const char* nome) {
  QList<xmlNodePtr> r;
  for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
    if (chamado(c, nome)) r << c;
  return r;
}

QString conteudo(xmlNodePtr n) {
  xmlChar* v = xmlNodeGetContent(n);
  const QString r = texto(v);
  xmlFree(v);
  return r;
}

// A part of the workbook, read as any XML from outside is.
xmlDocPtr lexml(const QByteArray& dados, const QString& parte) {
  try {
    // The tree leaves the wrapper here: whoever calls lexml owns it and must release it with
    // xmlFreeDoc.
    return xml::Document::read(dados).release();
  } catch (const xml::Refused& e) {
    throw PlanilhaErro(ErroGeral, QStringLiteral("A parte %1 da planilha não é lida: %2").arg(parte, e.reason()));
  }
}

QByteArray gravaxml(xmlDocPtr doc) {
  xmlChar* buf = nullptr;
  int n = 0;
  xmlDocDumpMemoryEnc(doc, &buf, &n, "UTF-8");
  QByteArray r(reinterpret_cast<const char*>(buf), n);
  xmlFree(buf);
  return r;
}

// "xl/worksheets/sheet1.xml" from a target relative to the part's folder.
QString resolve(const QString& pastaparte, const QString& alvo) {
  // A leading slash means the target counts from the root of the package, and zip entry names
  // carry no such slash. Otherwise cleanPath also folds "..": "xl" with "../custom.xml" gives
  // "custom.xml".
  if (alvo.startsWith(u'/')) return alvo.mid(1);
  return QDir::cleanPath(pastaparte.isEmpty() ? alvo : pastaparte + u'/' + alvo);
}

// The relationships of a part sit in a "_rels" folder beside it: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels".
QString relsde(const QString& parte) {
  const qsizetype barra = parte.lastIndexOf(u'/');
  return (barra >= 0 ? parte.left(barra + 1) : QString()) + QStringLiteral("_rels/") + parte.mid(barra + 1) +
         QStringLiteral(".rels");
}

QString pastade(const QString& parte) {
  const qsizetype barra = parte.lastIndexOf(u'/');
  return barra >= 0 ? parte.left(barra) : QString();
}

// A cell address: 1-based row and column.
struct Ref {
  int linha = 0;
  int coluna = 0;
};

// Accepts an address with or without "$" signs and refuses one outside the sheet, whose last cell
// is XFD1048576. Nullopt stands for both bad syntax and out of range.
std::optional<Ref> referencia(const QString& s) {
  static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
  const QRegularExpressionMatch m = re.match(s.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  Ref r;
  // Letters are digits in base 26 that run from 1 to 26, without a zero: "AB" gives 1, then 1 * 26
  // + 2 = 28.
  for (QChar c : m.captured(1).toUpper()) r.coluna = r.coluna * 26 + (c.unicode() - 'A' + 1);
  r.linha = m.captured(2).toInt();
  if (r.coluna > 16384 || r.linha < 1 || r.linha > 1048576) return std::nullopt;
  return r;
}

QString nomecoluna(int c) {
  QString s;
  // The inverse of the reading in referencia. Since there is no zero digit, 1 is taken off before
  // each division: 28 gives 27 % 26 = 1, "B", then 27 / 26 = 1, "A", hence "AB".
  for (; c > 0; c = (c - 1) / 26) s.prepend(QChar(u'A' + (c - 1) % 26));
  return s;
}

// Returns the top left and bottom right corners, whichever corners were written: "C5:A2" gives A2
// and C5. A single address is a range of one cell; more than one colon is an error.
std::pair<Ref, Ref> intervalo(const QString& s) {
  const QStringList partes = s.split(u':');
  const auto a = partes.size() <= 2 ? referencia(partes.first()) : std::nullopt;
  const auto b = partes.size() == 2 ? referencia(partes.last()) : a;
  if (!a || !b) throw PlanilhaErro(ErroGeral, QStringLiteral("Endereço de célula inválido: %1").arg(s));
  return {Ref{std::min(a->linha, b->linha), std::min(a->coluna, b->coluna)},
          Ref{std::max(a->linha, b->linha), std::max(a->coluna, b->coluna)}};
}

// Characters XML 1.0 cannot carry.
QString textoxml(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (QChar c : s)
    if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r') r += c;
  return r;
}

// Closes the archive on every way out of open(), exceptions included. zip_discard drops it without
// writing, which is all a file opened for reading needs.
struct Arquivo {
  zip_t* z = nullptr;
  ~Arquivo() {
    if (z) zip_discard(z);
  }
};

// Nullopt means the part does not exist, which callers may tolerate; a part that exists but is too
// large, unreadable or cut short throws instead.
std::optional<QByteArray> leparte(zip_t* z, const QString& nome) {
  const QByteArray n = nome.toUtf8();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(z, n.constData(), 0, &st) != 0) return std::nullopt;
  // The size the archive declares is checked before the buffer is allocated from it.
  if (!(st.valid & ZIP_STAT_SIZE) || st.size > ParteMaxima)
    throw PlanilhaErro(ErroGeral, QStringLiteral("A parte %1 da planilha é grande demais").arg(nome));
  zip_file_t* f = zip_fopen(z, n.constData(), 0);
  if (!f) throw PlanilhaErro(ErroGeral, QStringLiteral("A parte %1 da planilha não pôde ser lida").arg(nome));
  QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
  const zip_int64_t lidos = zip_fread(f, dados.data(), st.size);
  zip_fclose(f);
  if (lidos != zip_int64_t(st.size))
    throw PlanilhaErro(ErroGeral, QStringLiteral("A parte %1 da planilha está corrompida").arg(nome));
  return dados;
}

// The rename replaces the target in one step, so a reader finds either the old file or the
// finished new one. If it fails, the temporary file is removed and the old target stays.
void poenolugar(const QString& de, const QString& para) {
  std::error_code erro;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(de).toStdString()),
                          std::filesystem::path(QFile::encodeName(para).toStdString()), erro);
  if (erro) {
    QFile::remove(de);
    throw PlanilhaErro(ErroGeral,
                       QStringLiteral("%1 não pôde ser gravado: %2").arg(para, QString::fromLocal8Bit(erro.message().c_str())));
  }
}

// The temporary file shares the target's folder because rename cannot cross file systems.
// "vendas.xlsx" gives ".vendas.xlsx.gravando", hidden by its leading dot.
QString temporariode(const QString& caminho) {
  const QFileInfo i(caminho);
  return i.absoluteDir().filePath(u'.' + i.fileName() + QStringLiteral(".gravando"));
}

}  // namespace

// ---- XlsxWorkbook ----

struct XlsxWorkbook::Impl {
  // A worksheet with its part name and tree. The pointer is plain: copying a Folha does not copy
  // the tree, and the trees of the list are freed once, by the destructor of Impl.
  struct Folha {
    QString nome;
    QString parte;
    xmlDocPtr doc = nullptr;
    bool alterada = false;
  };
  QString caminho;
  QString partepasta;  // "xl/workbook.xml"
  xmlDocPtr pasta = nullptr;
  xmlDocPtr relacoes = nullptr;
  QList<Folha> folhas;
  // The shared strings in file order; a cell of type "s" holds an index into this list. It is
  // filled by open() and not changed afterwards, since new texts are written inside their cells.
  QStringList compartilhados;
  QString cadeiacalculo;  // the calculation chain's part, when there is one
  QString idcadeia;
  // An index into folhas, kept in range by open() and by the two methods that select a sheet.
  int ativa = 0;

  ~Impl() {
    for (Folha& f : folhas)
      if (f.doc) xmlFreeDoc(f.doc);
    if (pasta) xmlFreeDoc(pasta);
    if (relacoes) xmlFreeDoc(relacoes);
  }

  xmlNodePtr sheetData(int folha) const {
    xmlNodePtr raiz = xmlDocGetRootElement(folhas[folha].doc);
    xmlNodePtr dados = filho(raiz, "sheetData");
    if (!dados) throw PlanilhaErro(ErroGeral, QStringLiteral("A folha %1 não tem dados").arg(folhas[folha].nome));
    return dados;
  }

  // Rows and cells may leave out their numbers; they then follow the one before.
  static int numerolinha(xmlNodePtr linha, int anterior) {
    bool ok = false;
    const int n = atributo(linha, "r").toInt(&ok);
    return ok ? n : anterior + 1;
  }
  static int numerocoluna(xmlNodePtr celula, int anterior) {
    const auto r = referencia(atributo(celula, "r"));
    return r ? r->coluna : anterior + 1;
  }

  // Finds row n, relying on rows being stored in ascending order: the first larger number proves
  // that n is absent. With cria a new row goes in at that very place, or at the end, so the order
  // holds. Without it the result is null and the tree is untouched.
  xmlNodePtr linha(int folha, int n, bool cria) const {
    xmlNodePtr dados = sheetData(folha);
    int atual = 0;
    for (xmlNodePtr l = dados->children; l; l = l->next) {
      if (!chamado(l, "row")) continue;
      atual = numerolinha(l, atual);
      if (atual == n) return l;
      if (atual > n) {
        if (!cria) return nullptr;
        // The new element takes the namespace of its parent; without it the row would not belong
        // to the spreadsheet vocabulary when the part is written.
        xmlNodePtr nova = xmlNewDocNode(folhas[folha].doc, dados->ns, X("row"), nullptr);
        xmlSetProp(nova, X("r"), X(QByteArray::number(n).constData()));
        return xmlAddPrevSibling(l, nova);
      }
    }
    if (!cria) return nullptr;
    xmlNodePtr nova = xmlNewDocNode(folhas[folha].doc, dados->ns, X("row"), nullptr);
    xmlSetProp(nova, X("r"), X(QByteArray::number(n).constData()));
    return xmlAddChild(dados, nova);
  }

  // The format a new cell takes: its row's, else its column's.
  QString estilonovo(int folha, xmlNodePtr l, int coluna) const {
    if (atributo(l, "customFormat") == QLatin1String("1") || atributo(l, "customFormat") == QLatin1String("true")) {
      const QString s = atributo(l, "s");
      if (!s.isEmpty()) return s;
    }
    xmlNodePtr cols = filho(xmlDocGetRootElement(folhas[folha].doc), "cols");
    // A "col" element covers a span of columns, from min to max inclusive, so the first span that
    // contains the column decides. A sheet without "cols" gives an empty list and no style.
    for (xmlNodePtr c : filhos(cols, "col"))
      if (atributo(c, "min").toInt() <= coluna && coluna <= atributo(c, "max").toInt()) return atributo(c, "style");
    return {};
  }

  // Works within a row as linha() does within the sheet: with A1 and C1 present, asking for B1
  // puts the new cell before C1. With cria the row is created too if needed; without it a missing
  // row or cell gives null.
  xmlNodePtr celula(int folha, const Ref& r, bool cria) const {
    xmlNodePtr l = linha(folha, r.linha, cria);
    if (!l) return nullptr;
    int atual = 0;
    const QByteArray endereco = (nomecoluna(r.coluna) + QString::number(r.linha)).toLatin1();
    auto nova = [&]() {
      xmlNodePtr c = xmlNewDocNode(folhas[folha].doc, l->ns, X("c"), nullptr);
      xmlSetProp(c, X("r"), X(endereco.constData()));
      const QString estilo = estilonovo(folha, l, r.coluna);
      // Style 0 is what a cell has when the attribute is absent, so it is not written.
      if (!estilo.isEmpty() && estilo != QLatin1String("0")) xmlSetProp(c, X("s"), X(estilo.toLatin1().constData()));
      return c;
    };
    for (xmlNodePtr c = l->children; c; c = c->next) {
      if (!chamado(c, "c")) continue;
      atual = numerocoluna(c, atual);
      if (atual == r.coluna) return c;
      if (atual > r.coluna) return cria ? xmlAddPrevSibling(c, nova()) : nullptr;
    }
    return cria ? xmlAddChild(l, nova()) : nullptr;
  }

  // Turns a stored cell into a text, a bool or a double; a missing cell or one without a value
  // gives an invalid QVariant. Dates are stored as numbers and come back as doubles.
  QVariant valorde(xmlNodePtr c) const {
    if (!c) return {};
    const QString tipo = atributo(c, "t");
    if (tipo == QLatin1String("inlineStr")) {
      QString t;
      xmlNodePtr is = filho(c, "is");
      for (xmlNodePtr x = is ? is->children : nullptr; x; x = x->next)
        if (chamado(x, "t") || chamado(x, "r")) t += chamado(x, "t") ? conteudo(x) : conteudo(filho(x, "t"));
      return t;
    }
    xmlNodePtr v = filho(c, "v");
    if (!v) return {};
    const QString s = conteudo(v);
    if (tipo == QLatin1String("s")) {
      bool ok = false;
      const int i = s.toInt(&ok);
      // The index comes from the file, so one outside the list yields no value rather than a read
      // beyond its end.
      return ok && i >= 0 && i < compartilhados.size() ? QVariant(compartilhados[i]) : QVariant();
    }
    if (tipo == QLatin1String("b")) return s == QLatin1String("1");
    if (tipo == QLatin1String("str") || tipo == QLatin1String("e")) return s;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? QVariant(d) : QVariant(s);
  }

  // Empties a cell before a new value is written. The type must go along with the content, or a
  // number written after a shared string would be read as an index. The style attribute stays, so
  // the cell keeps its format.
  static void limpa(xmlNodePtr c) {
    for (xmlNodePtr x = c->children; x;) {
      // The next sibling is taken first because x may be freed in this step.
      xmlNodePtr prox = x->next;
      if (chamado(x, "f") || chamado(x, "v") || chamado(x, "is")) {
        xmlUnlinkNode(x);
        xmlFreeNode(x);
      }
      x = prox;
    }
    xmlUnsetProp(c, X("t"));
  }

  // Stores the text literally, even when it begins with "=". It goes inside the cell, so the
  // shared strings part needs no change when the workbook is saved.
  static void escrevetexto(xmlNodePtr c, const QString& valor) {
    limpa(c);
    xmlSetProp(c, X("t"), X("inlineStr"));
    xmlNodePtr is = xmlNewChild(c, c->ns, X("is"), nullptr);
    xmlNodePtr t = xmlNewTextChild(is, c->ns, X("t"), X(textoxml(valor).toUtf8().constData()));
    // Without xml:space="preserve", spaces at either end of the text could be lost when the file
    // is read.
    xmlNodeSetSpacePreserve(t, 1);
  }

  // Chooses the stored form from the type of the value. A null value leaves the cell present but
  // empty, still with its format.
  static void escreve(xmlNodePtr c, const QVariant& valor) {
    limpa(c);
    if (!valor.isValid() || valor.isNull()) return;
    // Seventeen significant digits are enough for a double to be read back as the same value.
    const auto numero = [&](double d) { xmlNewTextChild(c, c->ns, X("v"), X(QByteArray::number(d, 'g', 17).constData())); };
    switch (valor.typeId()) {
      case QMetaType::Bool:
        xmlSetProp(c, X("t"), X("b"));
        xmlNewTextChild(c, c->ns, X("v"), X(valor.toBool() ? "1" : "0"));
        return;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Double:
      case QMetaType::Float:
        numero(valor.toDouble());
        return;
      case QMetaType::QDate:
        numero(double(platform::DayZero.daysTo(valor.toDate())));
        return;
      case QMetaType::QDateTime: {
        const QDateTime t = valor.toDateTime();
        // A moment is the count of days since DayZero plus the fraction of the day that has
        // passed: 18:00 adds 64800000 / 86400000 = 0.75.
        numero(double(platform::DayZero.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0);
        return;
      }
      default:
        break;
    }
    const QString s = textoxml(valor.toString());
    // "=A1+B1" is stored as the formula "A1+B1", since the file format leaves out the sign. No
    // result is stored with it, so valorde() finds no value until an application has calculated
    // the sheet. A lone "=" stays a text.
    if (s.startsWith(u'=') && s.size() > 1) {
      xmlNewTextChild(c, c->ns, X("f"), X(s.mid(1).toUtf8().constData()));
      return;
    }
    xmlSetProp(c, X("t"), X("inlineStr"));
    xmlNodePtr is = xmlNewChild(c, c->ns, X("is"), nullptr);
    xmlNodePtr t = xmlNewTextChild(is, c->ns, X("t"), X(s.toUtf8().constData()));
    xmlNodeSetSpacePreserve(t, 1);
  }
};

XlsxWorkbook::XlsxWorkbook() : d(std::make_unique<Impl>()) {}
XlsxWorkbook::~XlsxWorkbook() = default;

// Loads everything the cell methods need and closes the archive on return; later reads work on the
// trees alone. Any failure throws, and the partly built workbook then frees the trees it already
// holds.
std::unique_ptr<XlsxWorkbook> XlsxWorkbook::open(const QString& path) {
  if (!QFileInfo(path).isFile()) throw PlanilhaErro(ErroGeral, QStringLiteral("Arquivo não encontrado: %1").arg(path));
  int erro = 0;
  Arquivo a;
  a.z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &erro);
  if (!a.z) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não é uma planilha .xlsx").arg(path));
  std::unique_ptr<XlsxWorkbook> w(new XlsxWorkbook);
  Impl& d = *w->d;
  d.caminho = QFileInfo(path).absoluteFilePath();

  // The workbook part, as the package's relationships name it.
  const auto raiz = leparte(a.z, QStringLiteral("_rels/.rels"));
  if (!raiz) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não é uma planilha .xlsx").arg(path));
  {
    xmlDocPtr rels = lexml(*raiz, QStringLiteral("_rels/.rels"));
    // The main part is found by its relationship type, not by the usual "xl/workbook.xml", because
    // the package may put it elsewhere.
    for (xmlNodePtr r : filhos(xmlDocGetRootElement(rels), "Relationship"))
      if (atributo(r, "Type").endsWith(QLatin1String("/officeDocument")))
        d.partepasta = resolve(QString(), atributo(r, "Target"));
    xmlFreeDoc(rels);
  }
  const auto pasta = d.partepasta.isEmpty() ? std::nullopt : leparte(a.z, d.partepasta);
  const auto relacoes = d.partepasta.isEmpty() ? std::nullopt : leparte(a.z, relsde(d.partepasta));
  if (!pasta || !relacoes) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não é uma planilha .xlsx").arg(path));
  d.pasta = lexml(*pasta, d.partepasta);
  d.relacoes = lexml(*relacoes, relsde(d.partepasta));

  QHash<QString, QString> alvos;
  QString partecompartilhados;
  for (xmlNodePtr r : filhos(xmlDocGetRootElement(d.relacoes), "Relationship")) {
    const QString tipo = atributo(r, "Type");
    // Targets are relative to the folder of the workbook part, so they are resolved once here and
    // the sheets below look them up by relationship id.
    const QString alvo = resolve(pastade(d.partepasta), atributo(r, "Target"));
    alvos.insert(atributo(r, "Id"), alvo);
    if (tipo.endsWith(QLatin1String("/sharedStrings"))) partecompartilhados = alvo;
    if (tipo.endsWith(QLatin1String("/calcChain"))) {
      d.cadeiacalculo = alvo;
      d.idcadeia = atributo(r, "Id");
    }
  }
  xmlNodePtr raizpasta = xmlDocGetRootElement(d.pasta);
  for (xmlNodePtr s : filhos(filho(raizpasta, "sheets"), "sheet")) {
    Impl::Folha f;
    f.nome = atributo(s, "name");
    f.parte = alvos.value(idrelacao(s));
    const auto dados = f.parte.isEmpty() ? std::nullopt : leparte(a.z, f.parte);
    if (!dados) continue;  // a chart sheet or a missing part: not a worksheet
    f.doc = lexml(*dados, f.parte);
    // A part without "sheetData" has no cells to work on. Its tree is freed here because it never
    // reaches folhas, whose trees the destructor frees.
    if (!filho(xmlDocGetRootElement(f.doc), "sheetData")) {
      xmlFreeDoc(f.doc);
      continue;
    }
    d.folhas.append(f);
  }
  if (d.folhas.isEmpty()) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não tem nenhuma folha de dados").arg(path));
  if (!partecompartilhados.isEmpty())
    if (const auto dados = leparte(a.z, partecompartilhados)) {
      xmlDocPtr doc = lexml(*dados, partecompartilhados);
      for (xmlNodePtr si : filhos(xmlDocGetRootElement(doc), "si")) {
        QString t;
        for (xmlNodePtr x = si->children; x; x = x->next)
          if (chamado(x, "t"))
            t += conteudo(x);
          else if (chamado(x, "r"))
            t += conteudo(filho(x, "t"));
        d.compartilhados << t;
      }
      xmlFreeDoc(doc);
    }
  // A missing view or attribute gives an empty string, which toInt turns into 0, the first sheet.
  const int ativa = atributo(filho(filho(raizpasta, "bookViews"), "workbookView"), "activeTab").toInt();
  d.ativa = ativa >= 0 && ativa < d.folhas.size() ? ativa : 0;
  return w;
}

QString XlsxWorkbook::path() const { return d->caminho; }

QStringList XlsxWorkbook::sheetNames() const {
  QStringList r;
  for (const Impl::Folha& f : d->folhas) r << f.nome;
  return r;
}

int XlsxWorkbook::activeSheet() const { return d->ativa; }

void XlsxWorkbook::setActiveSheet(int index) {
  if (index < 0 || index >= d->folhas.size())
    throw PlanilhaErro(ErroGeral, QStringLiteral("A planilha não tem a folha %1").arg(index + 1));
  d->ativa = index;
}

bool XlsxWorkbook::selectSheet(const QString& name) {
  for (int i = 0; i < d->folhas.size(); ++i)
    if (d->folhas[i].nome.compare(name, Qt::CaseInsensitive) == 0) {
      d->ativa = i;
      return true;
    }
  return false;
}

// Writes the same value in every cell of the range on the active sheet, creating the rows and
// cells that are missing. setText does the same but never makes a formula.
void XlsxWorkbook::setValue(const QString& range, const QVariant& value) {
  const auto [de, ate] = intervalo(range);
  // The product is taken in 64 bits: a whole sheet has 1048576 * 16384 = 17179869184 cells, more
  // than an int holds. The limit stops such a range before any cell is created.
  if (qint64(ate.linha - de.linha + 1) * (ate.coluna - de.coluna + 1) > 1000000)
    throw PlanilhaErro(ErroGeral, QStringLiteral("Intervalo grande demais: %1").arg(range));
  for (int l = de.linha; l <= ate.linha; ++l)
    for (int c = de.coluna; c <= ate.coluna; ++c) Impl::escreve(d->celula(d->ativa, {l, c}, true), value);
  d->folhas[d->ativa].alterada = true;
}

void XlsxWorkbook::setText(const QString& range, const QString& text) {
  const auto [de, ate] = intervalo(range);
  if (qint64(ate.linha - de.linha + 1) * (ate.coluna - de.coluna + 1) > 1000000)
    throw PlanilhaErro(ErroGeral, QStringLiteral("Intervalo grande demais: %1").arg(range));
  for (int l = de.linha; l <= ate.linha; ++l)
    for (int c = de.coluna; c <= ate.coluna; ++c) Impl::escrevetexto(d->celula(d->ativa, {l, c}, true), text);
  d->folhas[d->ativa].alterada = true;
}

// Takes one cell, not a range. Reading does not create the cell, so it leaves the sheet
// unmodified.
QVariant XlsxWorkbook::value(const QString& cell) const {
  const auto r = referencia(cell);
  if (!r) throw PlanilhaErro(ErroGeral, QStringLiteral("Endereço de célula inválido: %1").arg(cell));
  return d->valorde(d->celula(d->ativa, *r, false));
}

// Reorders the cells of the range's columns and leaves the rest of each row where it is. It
// collects the cells, sorts the rows by the key's value, then detaches the cells and puts them at
// their new rows. Cells are moved as nodes, so value and format travel together.
void XlsxWorkbook::sort(const QString& range, const QString& key, bool ascending) {
  const auto [de, ate] = intervalo(range);
  const auto chave = referencia(key);
  // Only the column of the key matters: key "B1" with range "A2:C9" sorts by column B, although
  // row 1 lies outside.
  if (!chave || chave->coluna < de.coluna || chave->coluna > ate.coluna)
    throw PlanilhaErro(ErroGeral, QStringLiteral("A chave %1 não está no intervalo %2").arg(key, range));
  struct Linha {
    QList<xmlNodePtr> celulas;  // detached, with their columns
    QList<int> colunas;
    QVariant chave;
  };
  QList<Linha> linhas;
  for (int l = de.linha; l <= ate.linha; ++l) {
    Linha x;
    if (xmlNodePtr row = d->linha(d->ativa, l, false)) {
      int atual = 0;
      for (xmlNodePtr c = row->children; c; c = c->next) {
        if (!chamado(c, "c")) continue;
        atual = Impl::numerocoluna(c, atual);
        if (atual < de.coluna || atual > ate.coluna) continue;
        // Moving a formula would leave its references pointing at the wrong rows. The check comes
        // while nothing has been detached, so a refusal leaves the sheet as it was.
        if (filho(c, "f"))
          throw PlanilhaErro(ErroGeral, QStringLiteral("O intervalo %1 tem fórmulas e não é ordenado").arg(range));
        x.celulas << c;
        x.colunas << atual;
        if (atual == chave->coluna) x.chave = d->valorde(c);
      }
    }
    // A row absent from the file still gets an entry. The list then has one entry for each row of
    // the range, and position i maps to row de.linha + i.
    linhas << x;
  }
  // Ascending: numbers, texts, booleans; descending the reverse; empty
  // cells last either way.
  const auto classe = [](const QVariant& v) {
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) return 3;
    if (v.typeId() == QMetaType::Bool) return 2;
    return v.typeId() == QMetaType::Double ? 0 : 1;
  };
  // A stable sort keeps rows with equal keys in their former order.
  std::stable_sort(linhas.begin(), linhas.end(), [&](const Linha& a, const Linha& b) {
    const int ca = classe(a.chave), cb = classe(b.chave);
    // Empty keys are settled before the direction is considered, which keeps them last when
    // descending. Two empty keys compare as equal.
    if (ca == 3 || cb == 3) return ca < cb;
    if (ca != cb) return ascending ? ca < cb : ca > cb;
    int cmp = 0;
    if (ca == 1)
      cmp = a.chave.toString().compare(b.chave.toString(), Qt::CaseInsensitive);
    else
      cmp = a.chave.toDouble() < b.chave.toDouble() ? -1 : a.chave.toDouble() > b.chave.toDouble() ? 1 : 0;
    return ascending ? cmp < 0 : cmp > 0;
  });
  // All the cells are detached before the first is placed. Otherwise celula() below could find one
  // still waiting to move, and it would be replaced and freed.
  for (Linha& x : linhas)
    for (xmlNodePtr c : x.celulas) xmlUnlinkNode(c);
  for (int i = 0; i < linhas.size(); ++i) {
    Linha& x = linhas[i];
    const int destino = de.linha + i;
    for (qsizetype k = 0; k < x.celulas.size(); ++k) {
      // celula() supplies a placeholder at the right position in the row, which the moved cell
      // then replaces. A cell going from C5 to row 2 gets the address C2, which must agree with
      // the row that holds it.
      xmlNodePtr lugar = d->celula(d->ativa, {destino, x.colunas[k]}, true);
      const QByteArray endereco = (nomecoluna(x.colunas[k]) + QString::number(destino)).toLatin1();
      xmlSetProp(x.celulas[k], X("r"), X(endereco.constData()));
      xmlReplaceNode(lugar, x.celulas[k]);
      xmlFreeNode(lugar);
    }
  }
  d->folhas[d->ativa].alterada = true;
}

bool XlsxWorkbook::modified() const {
  return std::any_of(d->folhas.begin(), d->folhas.end(), [](const Impl::Folha& f) { return f.alterada; });
}

void XlsxWorkbook::save() { saveAs(d->caminho); }

// Builds the new file beside the target and renames it at the end, so a failure on the way leaves
// the target as it was. Parts this class does not handle, such as styles and images, come along in
// the copy.
void XlsxWorkbook::saveAs(const QString& path) {
  const QString destino = QFileInfo(path).absoluteFilePath();
  const QString temp = temporariode(destino);
  QFile::remove(temp);
  // The copy is made from the file on disk, so that file must still exist when an opened workbook
  // is saved.
  if (!QFile::copy(d->caminho, temp)) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não pôde ser gravado").arg(destino));
  // QFile::copy carries over the permissions of the source; a source without write permission
  // would give a copy that cannot be updated.
  QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(temp).constData(), 0, &erro);
  if (!z) {
    QFile::remove(temp);
    throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não pôde ser gravado").arg(destino));
  }
  std::list<QByteArray> dados;  // alive until zip_close has written them
  // Replaces a part of the archive, or adds it when absent. libzip owns the source once the call
  // succeeds, so it is freed here only after a failure.
  const auto troca = [&](const QString& parte, const QByteArray& conteudo) {
    dados.push_back(conteudo);
    const QByteArray nome = parte.toUtf8();
    zip_source_t* s = zip_source_buffer(z, dados.back().constData(), zip_uint64_t(dados.back().size()), 0);
    const zip_int64_t i = zip_name_locate(z, nome.constData(), 0);
    const bool ok =
        s && (i >= 0 ? zip_file_replace(z, zip_uint64_t(i), s, 0) == 0 : zip_file_add(z, nome.constData(), s, 0) >= 0);
    if (!ok && s) zip_source_free(s);
    return ok;
  };
  bool ok = true;
  try {
    const bool alterada = modified();
    for (const Impl::Folha& f : d->folhas)
      if (f.alterada) ok = ok && troca(f.parte, gravaxml(f.doc));
    if (alterada) {
      // Changed cells invalidate the calculation chain; the application
      // recalculates the formulas when it opens the file.
      xmlNodePtr raiz = xmlDocGetRootElement(d->pasta);
      xmlNodePtr calc = filho(raiz, "calcPr");
      if (!calc) {
        // The schema fixes the order of the workbook's children. These are the ones that follow
        // calcPr, so a new calcPr goes before the first of them, or at the end when there are
        // none.
        static const char* const depois[] = {"oleSize",        "customWorkbookViews", "pivotCaches",
                                             "smartTagPr",     "smartTagTypes",       "webPublishing",
                                             "fileRecoveryPr", "webPublishObjects",   "extLst"};
        xmlNodePtr antes = nullptr;
        for (xmlNodePtr c = raiz->children; c && !antes; c = c->next)
          for (const char* n : depois)
            if (chamado(c, n)) {
              antes = c;
              break;
            }
        calc = xmlNewDocNode(d->pasta, raiz->ns, X("calcPr"), nullptr);
        if (antes)
          xmlAddPrevSibling(antes, calc);
        else
          xmlAddChild(raiz, calc);
      }
      xmlSetProp(calc, X("fullCalcOnLoad"), X("1"));
      ok = ok && troca(d->partepasta, gravaxml(d->pasta));
      if (!d->cadeiacalculo.isEmpty()) {
        // The chain is named in three places, and all three must agree: the part itself, its
        // relationship and its entry in the content types. A reference left behind would point to
        // a part that no longer exists.
        const zip_int64_t i = zip_name_locate(z, d->cadeiacalculo.toUtf8().constData(), 0);
        if (i >= 0) zip_delete(z, zip_uint64_t(i));
        for (xmlNodePtr r : filhos(xmlDocGetRootElement(d->relacoes), "Relationship"))
          if (atributo(r, "Id") == d->idcadeia) {
            xmlUnlinkNode(r);
            xmlFreeNode(r);
          }
        ok = ok && troca(relsde(d->partepasta), gravaxml(d->relacoes));
        if (const auto tipos = leparte(z, QStringLiteral("[Content_Types].xml"))) {
          xmlDocPtr doc = lexml(*tipos, QStringLiteral("[Content_Types].xml"));
          for (xmlNodePtr o : filhos(xmlDocGetRootElement(doc), "Override"))
            if (atributo(o, "PartName") == u'/' + d->cadeiacalculo) {
              xmlUnlinkNode(o);
              xmlFreeNode(o);
            }
          ok = ok && troca(QStringLiteral("[Content_Types].xml"), gravaxml(doc));
          xmlFreeDoc(doc);
        }
        // A later save of the same object then has no chain to remove.
        d->cadeiacalculo.clear();
      }
    }
  } catch (...) {
    zip_discard(z);
    QFile::remove(temp);
    throw;
  }
  // When a part could not be replaced, zip_close is not called at all, so the half-changed archive
  // is never written.
  if (!ok || zip_close(z) != 0) {
    zip_discard(z);  // what zip_close could not write is left unchanged
    QFile::remove(temp);
    throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não pôde ser gravado").arg(destino));
  }
  poenolugar(temp, destino);
  // From here on save() writes to the new path. The flags are cleared only now, so after a failed
  // save the workbook still counts as modified.
  d->caminho = destino;
  for (Impl::Folha& f : d->folhas) f.alterada = false;
}

// Creates a workbook with one empty sheet, by the same temporary file and rename as saveAs.
// workbook_close is what writes the file, and it frees w whether or not it succeeds.
void criaplanilha(const QString& path) {
  const QString destino = QFileInfo(path).absoluteFilePath();
  const QString temp = temporariode(destino);
  QFile::remove(temp);
  lxw_workbook* w = workbook_new(QFile::encodeName(temp).constData());
  if (!w) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 não pôde ser criado").arg(destino));
  workbook_add_worksheet(w, "Plan1");
  const lxw_error e = workbook_close(w);
  if (e != LXW_NO_ERROR) {
    QFile::remove(temp);
    throw PlanilhaErro(ErroGeral,
                       QStringLiteral("%1 não pôde ser criado: %2").arg(destino, QString::fromLatin1(lxw_strerror(e))));
  }
  poenolugar(temp, destino);
}

// Tries the fixed paths in order, then the folders under /opt that begin with "libreoffice", in
// descending order of name. An empty result means that no executable was found.
QString caminhosoffice() {
  for (const char* c : {"/usr/bin/soffice", "/usr/lib/libreoffice/program/soffice", "/opt/libreoffice/program/soffice",
                        "/usr/local/bin/soffice", "/snap/bin/libreoffice"})
    if (QFileInfo(QString::fromLatin1(c)).isExecutable()) return QString::fromLatin1(c);
  const QDir opt(QStringLiteral("/opt"));
  for (const QString& d : opt.entryList({QStringLiteral("libreoffice*")}, QDir::Dirs, QDir::Name | QDir::Reversed)) {
    const QString c = opt.filePath(d + QStringLiteral("/program/soffice"));
    if (QFileInfo(c).isExecutable()) return c;
  }
  return {};
}

// With paraarquivo the document is converted to a PDF in its own folder and the number of copies
// plays no part. Otherwise it goes to the printer of the shell, or to the default one when none is
// set.
bool imprimedocumento(const QString& arquivo, int copias, bool paraarquivo, QString& motivo) {
  const QString soffice = caminhosoffice();
  if (soffice.isEmpty()) {
    motivo = QStringLiteral("O LibreOffice não está instalado: a impressão de documentos precisa dele");
    return false;
  }
  const QString completo = QFileInfo(arquivo).absoluteFilePath();
  if (paraarquivo) {
    if (ui::shell().runProgram(soffice,
                               {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"), QStringLiteral("--outdir"), QFileInfo(completo).absolutePath(), completo},
                               300000) == 0)
      return true;
    motivo = QStringLiteral("O LibreOffice não converteu %1 em PDF").arg(completo);
    return false;
  }
  const QString impressora = ui::shell().runPrinter();
  QStringList args{QStringLiteral("--headless"), QStringLiteral("--norestore")};
  if (impressora.isEmpty())
    args << QStringLiteral("-p") << completo;
  else
    args << QStringLiteral("--pt") << impressora << completo;
  // The program runs once for each copy, and a count of zero or less still prints one. After a
  // failure the remaining copies are not tried.
  for (int i = 0; i < std::max(1, copias); ++i)
    if (ui::shell().runProgram(soffice, args, 300000) != 0) {
      motivo = QStringLiteral("O LibreOffice não imprimiu %1").arg(completo);
      return false;
    }
  return true;
}

// ---- cexcel ----

cexcel::cexcel() = default;
cexcel::~cexcel() = default;

void cexcel::falha(const PlanilhaErro& e, const QString& titulo) {
  ui::dialogs().msgBox(QStringLiteral("Error: %1. %2").arg(e.numero()).arg(e.descricao()), ui::vbExclamation, titulo);
}

// The application object comes into being on first use, and again after CloseExcel has dropped it.
ExcelApp& cexcel::AppExcel() {
  if (!app_) app_.emplace();
  return *app_;
}

QString cexcel::CurWorkbook() const { return caminho_; }

void cexcel::exigepasta() const {
  if (caminho_.isEmpty()) throw PlanilhaErro(SemObjeto, QStringLiteral("Nenhuma pasta de trabalho está aberta"));
}

// Loads the workbook when its cells are first needed. planilha_ is empty after a workbook is
// created or closed, and after a compound file is opened; in that last case open() throws here,
// because the file is not a zip archive.
XlsxWorkbook& cexcel::Workbook() {
  exigepasta();
  if (!planilha_) planilha_ = XlsxWorkbook::open(caminho_);
  return *planilha_;
}

void cexcel::CloseExcel() {
  AppExcel();
  programa_ = 0;
  app_.reset();  // the next use starts afresh; the current workbook stays
}

// Drops the loaded trees but keeps caminho_, so a later Workbook() reads the file again from disk.
// If saving is refused or fails, planilha_ is not reset and the changes remain in memory.
void cexcel::CloseWorkbook(bool fSave) {
  try {
    AppExcel();
    exigepasta();
    if (fSave && planilha_ && planilha_->modified()) {
      if (somenteleitura_) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 foi aberta somente para leitura").arg(caminho_));
      planilha_->save();
    }
    planilha_.reset();
    mostrada_ = false;
  } catch (const PlanilhaErro& e) {
    falha(e, messageTitle());
  }
}

void cexcel::CreateWorkbook(const QString& strName, bool /*fSave*/) {
  try {
    // The hook may be unset, so it is tested before it is called. A password made only of spaces
    // counts as none.
    if (senhadocumento && !senhadocumento().trimmed().isEmpty())
      throw PlanilhaErro(5, QStringLiteral("A planilha %1 não foi criada: uma planilha nova não pode ser protegida com senha neste "
                                           "sistema. Crie-a sem senha e proteja-a no editor de planilhas.")
                                .arg(QFileInfo(strName).fileName()));
    AppExcel();
    caminho_ = QFileInfo(strName).absoluteFilePath();
    somenteleitura_ = false;
    mostrada_ = false;
    // The former workbook has to go, or Workbook() would keep returning its cells under the new
    // path.
    planilha_.reset();
    criaplanilha(caminho_);
  } catch (const PlanilhaErro& e) {
    falha(e, messageTitle());
  }
}

void cexcel::InsertValue(const QString& strRange, const QVariant& varValue) {
  try {
    AppExcel();
    Workbook().setValue(strRange, varValue);
  } catch (const PlanilhaErro& e) {
    falha(e, QStringLiteral("InsertValue"));
  }
}

// Works on local variables and changes the members only at the end, when nothing can throw any
// more. A file that fails leaves the current workbook, its path and its unsaved values in place.
void cexcel::OpenWorkbook(const QString& strFileName, bool fReadOnly, const std::optional<QString>& varPassword) {
  try {
    AppExcel();
    const QFileInfo f(strFileName);
    if (!f.isFile() || !f.isReadable())
      throw PlanilhaErro(ErroGeral, QStringLiteral("Arquivo não encontrado: %1").arg(strFileName));
    const QString caminho = f.absoluteFilePath();
    QByteArray inicio;
    {
      QFile arquivo(caminho);
      if (!arquivo.open(QIODevice::ReadOnly))
        throw PlanilhaErro(ErroGeral, QStringLiteral("Arquivo não encontrado: %1").arg(strFileName));
      inicio = arquivo.read(8);
    }
    // A workbook protected by a password (or one of the older format) is a
    // compound file: it is shown by the desktop's application, which asks
    // for the password; its cells cannot be read or filled here.
    static const QByteArray composto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    std::unique_ptr<XlsxWorkbook> lida;
    // A compound file without a password is accepted with lida empty: it can be shown, but not
    // read. A file shorter than eight bytes cannot match and goes to open(), which refuses it.
    if (inicio == composto) {
      if (varPassword && !varPassword->isEmpty())
        throw PlanilhaErro(ErroGeral, QStringLiteral("A planilha %1 é protegida por senha: este sistema não abre planilhas "
                                                     "protegidas. Tire a proteção no editor de planilhas e abra-a de novo.")
                                          .arg(f.fileName()));
    } else {
      // Anything else must read as a workbook, or the workbook in hand stays.
      lida = XlsxWorkbook::open(caminho);
    }
    caminho_ = caminho;
    somenteleitura_ = fReadOnly;
    mostrada_ = false;
    planilha_ = std::move(lida);
  } catch (const PlanilhaErro& e) {
    falha(e, QStringLiteral("OpenWorkbook"));
  }
}

// Looks for the name under LibraryPath and leaves the rest to OpenWorkbook. Its own refusals go
// straight to falha, as nothing is thrown here.
void cexcel::OpenWorkbookFromLib(const QString& strFileName, bool fReadOnly, const std::optional<QString>& varPassword) {
  if (LibraryPath.isEmpty()) {
    falha(PlanilhaErro(ErroGeral, QStringLiteral("Não há pasta de biblioteca de planilhas")),
          QStringLiteral("OpenWorkbookFromLib"));
    return;
  }
  const QString caminho = LibraryPath + u'/' + strFileName;
  if (!QFileInfo(caminho).isFile()) {
    falha(PlanilhaErro(ErroGeral, QStringLiteral("Arquivo não encontrado: %1").arg(caminho)),
          QStringLiteral("OpenWorkbookFromLib"));
    return;
  }
  OpenWorkbook(caminho, fReadOnly, varPassword);
}

void cexcel::PrintSheet(qint16 /*intFrom*/, qint16 /*intTo*/, qint16 intCopies, bool fPreview, bool fPrintToFile,
                        bool /*fCollate*/) {
  try {
    AppExcel();
    exigepasta();
    if (fPreview) {
      // mostra() does nothing for a workbook already shown, so the flag is cleared to make each
      // preview show it again.
      mostrada_ = false;
      mostra();
      return;
    }
    // What is printed is the workbook as it stands, inserted values included.
    QString arquivo = caminho_;
    // The printing program reads the file from disk, so inserted values must be saved first. A
    // workbook opened as read-only cannot be saved, and with pending changes it is therefore not
    // printed.
    if (planilha_ && planilha_->modified()) {
      if (somenteleitura_) throw PlanilhaErro(ErroGeral, QStringLiteral("%1 foi aberta somente para leitura").arg(caminho_));
      planilha_->save();
    }
    QString motivo;
    if (!imprimedocumento(arquivo, intCopies, fPrintToFile, motivo))
      throw PlanilhaErro(caminhosoffice().isEmpty() ? SemAplicativo : ErroGeral, motivo);
  } catch (const PlanilhaErro& e) {
    falha(e, QStringLiteral("PrintSheet"));
  }
}

// There is no catch here, unlike in InsertValue: a PlanilhaErro goes on to the caller.
void cexcel::SortRange(const QString& strRange, const QString& strKey, bool fAscending) {
  Workbook().sort(strRange, strKey, fAscending);
}

// Shows the current workbook once; without a workbook, or when it is already shown, it does
// nothing. Errors are thrown, and the callers turn them into a message.
void cexcel::mostra() {
  if (caminho_.isEmpty() || mostrada_) return;
  // The desktop's program opens the file, not the trees in memory, so changes are saved first. For
  // a read-only workbook the file is shown as it is on disk.
  if (planilha_ && planilha_->modified() && !somenteleitura_) planilha_->save();
  programa_ = showDocument(caminho_);
  if (programa_ == 0)
    throw PlanilhaErro(SemAplicativo, QStringLiteral("Não há aplicativo de planilhas para abrir %1").arg(caminho_));
  // Set only after the program started, so a failed attempt can be repeated.
  mostrada_ = true;
  AppExcel().ActiveWorkbook = QFileInfo(caminho_).fileName();
}

// Gives the name set by mostra() for as long as documentShown() reports the document open. Once it
// no longer does, the name and the program number are cleared, so later calls also give an empty
// name.
QString cexcel::pastaativa() {
  if (!app_ || !documentShown(programa_)) {
    if (app_) app_->ActiveWorkbook.clear();
    programa_ = 0;
    return {};
  }
  return app_->ActiveWorkbook;
}

// Visible is recorded in both cases, but only true has an effect here: false does not close a
// workbook already shown.
void cexcel::StartExcel(bool fVisible) {
  try {
    AppExcel().Visible = fVisible;
    if (fVisible) mostra();
  } catch (const PlanilhaErro& e) {
    falha(e, QStringLiteral("StartExcel"));
  }
}

}  // namespace office
