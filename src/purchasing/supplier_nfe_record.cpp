/*
 * Turns the bytes of an NF-e XML file into plain values and answers the questions a purchase note
 * asks about them. Control runs inwards from lenfecompra to leituranota, which checks the
 * structure, has leitem read each det and then lets rateia spread the charges over the items. The
 * small readers at the top refuse a malformed value by throwing, and lenfecompra turns that into a
 * numbered refusal, so a caller gets a complete note or none. The functions after it keep no
 * state: they query the connection they are given or compute from a note already read. linhadoitem
 * depends on the per-unit charge that rateia leaves in each item.
 */
#include "purchasing/supplier_nfe_record.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/cnpj_cpf.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/xml/document.h"
#include "purchasing/purchase_order_record.h"
#include "registers/item_match_record.h"

namespace purchasing {
namespace {

// Compared on the nfeProc, NFe and infNFe elements; the groups below them are looked up by name
// alone.
const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Thrown inside the reading, turned into the refusal.
struct Invalido {
  RecusaNfe recusa;
};

// Numbers in use here: 1 unreadable or oversized XML, 2 not an NF-e, 3 not exactly one note, 4
// item count, 5 bad value, 6 missing group or product code, 7 charges that cannot be spread, 8
// file not opened. Because it never returns, callers go on after a failed check without an else.
[[noreturn]] void recusa(int numero, const QString& motivo) { throw Invalido{{numero, motivo}}; }

// The element's text with the blanks of pretty-printing around it dropped;
// nothing when the element is absent.
std::optional<QString> valor(const xml::Element& grupo, const char* nome) {
  // An absent group reads like an absent element, so leituranota can pass dest or ICMSTot on
  // without testing them first.
  if (!grupo.valid()) return std::nullopt;
  const xml::Element e = grupo.child(nome);
  if (!e.valid()) return std::nullopt;
  return e.text().trimmed();
}

// Absent and blank elements both give empty text, and text that is too long is cut, not refused:
// an xProd of 130 characters keeps its first 120.
QString texto(const xml::Element& grupo, const char* nome, int tamanho) {
  return valor(grupo, nome).value_or(QString()).left(tamanho);
}

QString campo(const char* nome, const QString& onde) {
  return onde.isEmpty() ? QString::fromLatin1(nome) : QString::fromLatin1(nome) + QStringLiteral(" ") + onde;
}

// A decimal number of the file: digits, an optional point and decimals.
const QRegularExpression& padraonumero() {
  // "12.50" passes; "-1", "1,5", ".5", "1e3" and blank text do not, so no negative quantity or
  // amount gets past the readers that use it.
  static const QRegularExpression r(QStringLiteral("^[0-9]{1,15}(\\.[0-9]{1,10})?$"));
  return r;
}

// Absent and malformed are kept apart: a missing element gives nothing and the reading goes on,
// while one that is present but blank or not a number refuses the whole file.
std::optional<double> numero(const xml::Element& grupo, const char* nome, const QString& onde) {
  const std::optional<QString> v = valor(grupo, nome);
  if (!v) return std::nullopt;
  if (!padraonumero().match(*v).hasMatch()) recusa(5, QStringLiteral("Valor inválido em ") + campo(nome, onde));
  // The pattern admits only what the C locale reads.
  return v->toDouble();
}

std::optional<db::Money> quantia(const xml::Element& grupo, const char* nome, const QString& onde = {}) {
  const std::optional<QString> v = valor(grupo, nome);
  if (!v) return std::nullopt;
  std::optional<db::Money> m;
  // Only text that passed the pattern is parsed; text that fails it and a parse that yields
  // nothing end in the same refusal.
  if (padraonumero().match(*v).hasMatch()) m = db::Money::parse(*v);
  if (!m) recusa(5, QStringLiteral("Valor inválido em ") + campo(nome, onde));
  return m;
}

// A whole number of at most `digitos` digits.
std::optional<int> inteiro(const xml::Element& grupo, const char* nome, int digitos, const QString& onde = {}) {
  const std::optional<QString> v = valor(grupo, nome);
  if (!v) return std::nullopt;
  static const QRegularExpression r(QStringLiteral("^[0-9]+$"));
  // The length limit is what keeps toInt within an int: nine digits reach at most 999999999, while
  // ten could overflow and come back as 0. Leading zeros count towards it, so a serie of "0001" is
  // refused at three digits.
  if (v->size() > digitos || !r.match(*v).hasMatch()) recusa(5, QStringLiteral("Valor inválido em ") + campo(nome, onde));
  return v->toInt();
}

// dhEmi of layout 4.00: AAAA-MM-DDThh:mm:ss with an optional zone; the
// day and time are taken as written.
std::optional<QDateTime> momento(const xml::Element& grupo, const char* nome) {
  const std::optional<QString> v = valor(grupo, nome);
  if (!v) return std::nullopt;
  static const QRegularExpression r(
      QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})(T([0-9]{2}):([0-9]{2}):([0-9]{2})([+-][0-9]{2}:[0-9]{2}|Z)?)?$"));
  const QRegularExpressionMatch m = r.match(*v);
  // The pattern checks only the shape; the calendar is checked by isValid, which turns down
  // 2024-02-30. Text that does not match leaves a null date and is refused by the same test. A
  // date without a time becomes midnight, and "2024-03-05T14:30:00-03:00" stays 14:30 with no
  // shift.
  const QDate d = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
  const QTime h =
      m.captured(4).isEmpty() ? QTime(0, 0) : QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
  if (!d.isValid() || !h.isValid()) recusa(5, QStringLiteral("Valor inválido em ") + QString::fromLatin1(nome));
  return QDateTime(d, h);
}

// `n` is the item's position counted from 1 and serves the messages only. A missing prod group or
// an empty cProd refuses the file, since casaitem has nothing to look up without the code; other
// absent fields stay empty.
ItemNfeCompra leitem(const xml::Element& det, int n) {
  const QString onde = QStringLiteral("do item ") + QString::number(n);
  const xml::Element prod = det.child("prod");
  if (!prod.valid()) recusa(6, QStringLiteral("O item ") + QString::number(n) + QStringLiteral(" não tem o grupo prod"));
  ItemNfeCompra i;
  i.cProd = texto(prod, "cProd", 60);
  i.xProd = texto(prod, "xProd", 120);
  i.NCM = texto(prod, "NCM", 8);
  i.uCom = texto(prod, "uCom", 6);
  i.uTrib = texto(prod, "uTrib", 6);
  i.xPed = texto(prod, "xPed", 15);
  i.CEST = texto(prod, "CEST", 7);
  i.CFOP = inteiro(prod, "CFOP", 4, onde);
  i.qCom = numero(prod, "qCom", onde);
  i.vUnCom = quantia(prod, "vUnCom", onde);
  i.vProd = quantia(prod, "vProd", onde);
  i.qTrib = numero(prod, "qTrib", onde);
  i.vUnTrib = quantia(prod, "vUnTrib", onde);
  i.vFrete = quantia(prod, "vFrete", onde);
  i.vSeg = quantia(prod, "vSeg", onde);
  i.vOutro = quantia(prod, "vOutro", onde);
  if (i.cProd.isEmpty()) recusa(6, QStringLiteral("O item ") + QString::number(n) + QStringLiteral(" não tem cProd"));
  // ICMS00, ICMS10, ..., ICMSSN900: the one group under ICMS.
  const xml::Element icms = det.child("imposto").child("ICMS");
  if (icms.valid()) {
    const std::vector<xml::Element> grupos = icms.children();
    if (!grupos.empty()) {
      // The group's name is not looked at, only its contents: a CST is preferred and a CSOSN takes
      // its place, so a group holding just CSOSN 102 leaves "102" in CST. A group without pICMS
      // leaves the rate absent, which is not the same as zero.
      const xml::Element& g = grupos.front();
      i.CST = texto(g, "CST", 3);
      if (i.CST.isEmpty()) i.CST = texto(g, "CSOSN", 3);
      i.pICMS = numero(g, "pICMS", onde);
    }
  }
  return i;
}

// Each charge goes to the items by their own share of it when any item
// carries it, else the note's total by the sum of the quantities.
void rateia(NfeCompra& n) {
  using Proprio = std::optional<db::Money> ItemNfeCompra::*;
  const std::pair<Proprio, std::optional<db::Money>> cargas[] = {{&ItemNfeCompra::vFrete, n.totais.vFrete},
                                                                 {&ItemNfeCompra::vSeg, n.totais.vSeg},
                                                                 {&ItemNfeCompra::vOutro, n.totais.vOutro}};
  // The choice is made afresh for each charge, so freight may follow the items' own shares while
  // insurance is spread from the note's total.
  for (const auto& [proprio, total] : cargas) {
    bool poritem = false;
    double quantidades = 0;
    for (const ItemNfeCompra& i : n.itens) {
      // Presence decides, not the amount: one item with a vFrete of 0.00 is enough to make the
      // freight go by item, and the note's total is then ignored.
      poritem = poritem || (i.*proprio).has_value();
      quantidades += i.qCom.value_or(0);
    }
    for (std::size_t k = 0; k < n.itens.size(); ++k) {
      ItemNfeCompra& i = n.itens[k];
      // By total: freight of 30.00 over quantities 10 and 5 adds 30 / 15 = 2.00 per unit to both
      // items. By item: a vFrete of 12.00 on a quantity of 4 adds 3.00 to that item, and an item
      // without its own vFrete adds nothing.
      const db::Money carga = poritem ? (i.*proprio).value_or(db::Money()) : total.value_or(db::Money());
      // Skipping a zero charge before the divisor is tested lets an item of zero quantity through
      // when there is nothing to spread over it.
      if (carga == db::Money()) continue;
      const double divisor = poritem ? i.qCom.value_or(0) : quantidades;
      if (divisor <= 0)
        recusa(7, poritem ? QStringLiteral("O item ") + QString::number(k + 1) +
                                QStringLiteral(" tem quantidade zero e suas despesas não podem ser rateadas")
                          : QStringLiteral("Os itens têm quantidade zero e as despesas da nota não podem ser rateadas"));
      // Adds up over the three charges, so rateio must start at zero and rateia must run once per
      // note.
      i.rateio += carga / divisor;
    }
  }
}

// Structure is checked from the outside in before any value is read, and the first problem found
// decides the refusal.
NfeCompra leituranota(const xml::Element& raiz) {
  auto danfe = [](const xml::Element& e) { return e.valid() && e.namespaceUri() == kNamespace; };
  // Either a bare NFe or one wrapped in nfeProc is accepted. An nfeProc from another namespace is
  // not unwrapped and so fails the name test below.
  xml::Element nfe = raiz;
  if (danfe(raiz) && raiz.name() == QLatin1String("nfeProc")) {
    const std::vector<xml::Element> notas = raiz.children("NFe");
    if (notas.size() != 1) recusa(3, QStringLiteral("O arquivo não traz uma única NF-e"));
    nfe = notas.front();
  }
  if (!danfe(nfe) || nfe.name() != QLatin1String("NFe")) recusa(2, QStringLiteral("O arquivo não é uma NF-e"));
  const std::vector<xml::Element> inf = nfe.children("infNFe");
  if (inf.size() != 1) recusa(3, QStringLiteral("O arquivo não traz uma única NF-e"));
  const xml::Element infNFe = inf.front();
  if (!danfe(infNFe)) recusa(2, QStringLiteral("O arquivo não é uma NF-e"));
  const xml::Element ide = infNFe.child("ide");
  const xml::Element emitente = infNFe.child("emit");
  if (!ide.valid() || !emitente.valid()) recusa(6, QStringLiteral("A NF-e não tem os grupos ide e emit"));
  const std::vector<xml::Element> dets = infNFe.children("det");
  if (dets.empty() || dets.size() > std::size_t(MaximoItensNfe))
    recusa(4, QStringLiteral("A NF-e deve ter de 1 a %1 itens").arg(MaximoItensNfe));

  NfeCompra n;
  n.natOp = texto(ide, "natOp", 60);
  n.serie = inteiro(ide, "serie", 3);
  // Going through int drops the leading zeros: "000012345" becomes "12345".
  if (const std::optional<int> nota = inteiro(ide, "nNF", 9)) n.nNF = QString::number(*nota);
  n.emissao = momento(ide, "dhEmi");
  n.temsaida = ide.child("dhSaiEnt").valid() || ide.child("dSaiEnt").valid();
  n.cnpjemitente = texto(emitente, "CNPJ", 14);
  const xml::Element dest = infNFe.child("dest");
  // Kept apart from the CNPJ because destinadaaempresa treats a note without a recipient
  // differently from one whose recipient has no CNPJ.
  n.temdestinatario = dest.valid();
  n.cnpjdestinatario = texto(dest, "CNPJ", 14);

  const xml::Element tot = infNFe.child("total").child("ICMSTot");
  TotaisNfeCompra& t = n.totais;
  t.vBC = quantia(tot, "vBC");
  t.vICMS = quantia(tot, "vICMS");
  t.vBCST = quantia(tot, "vBCST");
  t.vST = quantia(tot, "vST");
  t.vFrete = quantia(tot, "vFrete");
  t.vSeg = quantia(tot, "vSeg");
  t.vOutro = quantia(tot, "vOutro");
  // quantia is called only for its check, which refuses a malformed total; the text kept is the
  // file's own, so "1234.50" is not reformatted.
  if (quantia(tot, "vNF")) t.vNF = *valor(tot, "vNF");

  n.itens.reserve(dets.size());
  for (std::size_t k = 0; k < dets.size(); ++k) n.itens.push_back(leitem(dets[k], int(k) + 1));
  // Has to wait for the last item, since the spreading needs the sum of all quantities as well as
  // the totals read above.
  rateia(n);
  return n;
}

}  // namespace

LeituraNfe lenfecompra(const QByteArray& bytes) {
  LeituraNfe r;
  try {
    const xml::Document doc = xml::Document::read(bytes);
    // Assigned only once the whole reading has succeeded, so a refusal halfway leaves nfe empty
    // and not partly filled.
    r.nfe = leituranota(doc.root());
  } catch (const xml::Refused& e) {
    r.recusa = {1, e.reason()};
  } catch (const Invalido& e) {
    r.recusa = e.recusa;
  } catch (const db::MoneyError&) {
    r.recusa = {5, QStringLiteral("Valor fora do limite na NF-e")};
  }
  return r;
}

LeituraNfe lenfecompra(const QString& caminho) {
  const QFileInfo info(caminho);
  // A path that does not exist reports size 0, passes this test and is refused with number 8 when
  // the opening fails.
  if (info.size() > xml::Document::DefaultLimit)
    return {std::nullopt, {1, QStringLiteral("O arquivo passa de %1 bytes e não é lido").arg(xml::Document::DefaultLimit)}};
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {std::nullopt, {8, QStringLiteral("O arquivo não pôde ser lido")}};
  // Read no further than the limit, whatever the file grew to meanwhile.
  return lenfecompra(f.read(xml::Document::DefaultLimit + 1));
}

std::optional<double> aliquotadanota(const TotaisNfeCompra& t) {
  // The base is the divisor, so an absent or zero one gives no rate. With vBC 1000.00 and vICMS
  // 180.00 the result is 18; a missing vICMS counts as zero and gives 0.
  if (!t.vBC || *t.vBC <= db::Money()) return std::nullopt;
  return 100 * t.vICMS.value_or(db::Money()).toDouble() / t.vBC->toDouble();
}

// An empty result means no row for that name. A row with null columns still counts as recorded and
// comes back with empty texts, so callers should test the optional and not its fields.
std::optional<ArquivoRegistrado> arquivojaimportado(const db::Connection& bnc1, const QString& arquivo) {
  db::RecordSet rs;
  rs.open(bnc1, QStringLiteral("SELECT data, [user] FROM [arquivos compras] WHERE arquivo1 = ?"), {arquivo});
  if (rs.count() == 0) return std::nullopt;
  const QVariant data = rs.value(0);
  return ArquivoRegistrado{db::isNull(data) ? QString() : db::toDateTime(data).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                           db::isNull(rs.value(1)) ? QString() : db::toText(rs.value(1))};
}

std::optional<FornecedorNfe> fornecedordocnpj(const db::Connection& bnc, const QString& cnpj) {
  db::RecordSet rs;
  rs.open(bnc, QStringLiteral("SELECT CODIGO, FORNECEDOR FROM [CADASTRO DE FORNECEDOR] WHERE CGC = ? ORDER BY CODIGO LIMIT 1"),
          {cnpj});
  if (rs.count() == 0) return std::nullopt;
  auto t = [&](int i) { return db::isNull(rs.value(i)) ? QString() : db::toText(rs.value(i)); };
  return FornecedorNfe{t(0), t(1)};
}

bool destinadaaempresa(const NfeCompra& n, const QString& cnpjempresa) {
  if (!n.temdestinatario) return true;
  if (n.cnpjdestinatario.isEmpty()) return false;
  QString cnpj = n.cnpjdestinatario;
  const QString formatado = common::formatacnpj(cnpj);
  // The test for empty text keeps a CNPJ that could not be laid out from matching a company whose
  // own CNPJ is empty.
  return !formatado.isEmpty() && formatado == cnpjempresa;
}

// An own product with that code wins over a stored link, which is consulted only when there is
// none. A link whose product is not found is reported as SemProduto, apart from the default Nenhum
// for no link at all.
CasamentoItem casaitem(const db::Connection& bnc, const QString& cnpjfornecedor, const QString& cProd) {
  if (std::optional<registers::Produto> p = registers::leproduto(bnc, cProd)) return {CasamentoItem::Direto, std::move(p)};
  const std::optional<QString> proprio = registers::produtoassociado(bnc, cnpjfornecedor, cProd);
  if (!proprio) return {};
  if (std::optional<registers::Produto> p = registers::leproduto(bnc, *proprio)) return {CasamentoItem::Vinculo, std::move(p)};
  return {CasamentoItem::SemProduto, std::nullopt};
}

LinhaNfeCompra linhadoitem(const ItemNfeCompra& i) {
  LinhaNfeCompra l;
  l.quantidade = i.qTrib;
  // The charges are already per unit, so they are simply added: 5.00 with a rateio of 0.20 gives
  // 5.20. Without vUnCom the price stays empty and the charges are not shown alone.
  if (i.vUnCom) l.unitario = *i.vUnCom + i.rateio;
  if (i.vProd)
    l.total = *i.vProd;
  else if (l.quantidade && l.unitario)
    l.total = totaldalinha(*l.quantidade, *l.unitario);
  l.icms = i.pICMS;
  l.un = i.uCom;
  return l;
}

}  // namespace purchasing
