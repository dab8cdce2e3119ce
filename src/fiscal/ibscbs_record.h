#pragma once
// The IBS and CBS of a note's item: its classification (situation and tax
// class, the product's over its nature's), the base the law gives and the
// amounts at the rates of the note's date, each rounded once to the cent,
// half to even; a note's totals are the sums of its items' amounts.

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/money.h"
#include "platform/fiscal/nfe/util.h"

namespace db {
class Connection;
struct SqlCondition;
}
namespace company {
struct PeriodoIbsCbs;
struct PeriodoSimples;
struct ReformaTributaria;
}

namespace fiscal {

struct ClassificacaoIbsCbs {
  QString cst;         // three digits
  QString cclasstrib;  // six digits, led by the situation
};

// The product's classification when its register gives one, else its
// nature's (NATUREZAS by code); none where neither does.
std::optional<ClassificacaoIbsCbs> classificacaoibscbs(const db::Connection& bnc, const QString& natureza,
                                                       const QString& produto);
// The sub-select of the dialect giving, within a read of many rows, the
// classification of the product whose code is the expression `produto`,
// as one text (the situation, a separator, the class); null where the
// register has no such product. It binds the separator
// (separadordaclassificacao) first, then what its expression binds.
QString classificacaodoprodutosql(const QString& produto);
// The same of the nature whose code it binds after the separator.
QString classificacaodanaturezasql();
QString separadordaclassificacao();
// A classification as that sub-select gives it: none for a null or for
// neither a situation nor a class.
std::optional<ClassificacaoIbsCbs> classificacaolida(const QVariant& v);
// The classifications of the natures of those codes, in one read, by
// code as given (trimmed): none where the nature has none or is not
// registered.
QHash<QString, std::optional<ClassificacaoIbsCbs>> classificacoesdasnaturezas(const db::Connection& bnc,
                                                                               const QStringList& codigos);
// The same of each item (its nature's code, its product's code), in reads
// of many items each.
std::vector<std::optional<ClassificacaoIbsCbs>> classificacoesibscbs(const db::Connection& bnc,
                                                                     const std::vector<std::pair<QString, QString>>& itens);
// Why the item's classification cannot go on a note, in words; empty when
// it can: none, a situation that is not three digits, a class that is not
// six or whose first three are not the situation.
QString recusaclassificacao(const std::optional<ClassificacaoIbsCbs>& c, const QString& produto, const QString& natureza);

// Whether the situation carries the taxed group (gIBSCBS): every one but
// exemption and immunity or non-incidence (400, 410).
bool cstcomgrupo(const QString& cst);

// The parts of an item's base: vBC = vProd + vFrete + vSeg + vOutro + vII -
// vDesc - vPIS - vCOFINS - vICMS - vICMSUFDest - vFCP - vFCPUFDest -
// vICMSMono - vISSQN.
struct ParcelasBaseIbsCbs {
  db::Money vProd, vFrete, vSeg, vOutro, vII;
  db::Money vDesc, vPIS, vCOFINS, vICMS, vICMSUFDest, vFCP, vFCPUFDest, vICMSMono, vISSQN;
};
db::Money baseibscbs(const ParcelasBaseIbsCbs& p);

// How the items of a note carry the IBS and CBS, by the issuer's regime
// (CRT) and its option (tpRegimeIBSCBS, 0 without one) on the note's day:
// none (before the regime's day, a MEI); the regular groups (the normal
// regime, a company of the Simples that opted for the regular regime, a
// pending option that keeps it); the Simples' gTribSN in place of gIBSCBS
// (CRT 1, or a pending option for it); gIBSCBS with the CBS at zero beside
// the Simples' CBS (CRT 2 over its limit, or a pending option for it). The
// Simples' ways from the Simples' day.
enum class RegimeIbsCbs { Nenhum, Regular, Simples, SimplesExcesso };
RegimeIbsCbs regimeibscbs(const company::ReformaTributaria& r, const QString& crt, int opcao, const QDate& dia);
// Whether the note gives the option (tpRegimeIBSCBS) and each item its
// activity in the Simples (cAtivSN): an issuer of the Simples or with a
// pending option for it, from the Simples' day.
bool informaopcao(const company::ReformaTributaria& r, const QString& crt, int opcao, const QDate& dia);
bool informaatividade(const company::ReformaTributaria& r, const QString& crt, int opcao, const QDate& dia);
// The company's option as its register keeps it (EMPRESA by CNPJ); 0
// without one.
int opcaoibscbs(const db::Connection& bnc, const QString& cnpj);
// Each item's activity in the Simples: its product's, else its nature's;
// empty where neither gives one.
std::vector<QString> atividadessimples(const db::Connection& bnc, const std::vector<std::pair<QString, QString>>& itens);

// The item's figures at the period's rates (all of them typed).
nfe::Util::IbsCbs ibscbsdoitem(const ClassificacaoIbsCbs& c, db::Money base, const company::PeriodoIbsCbs& aliquotas);

// The item's figures in the Simples' ways: the regular base and rates
// (`aliquotas`) for what goes in gIBSCBS, and the company's effective rates
// over the item's value (`valor`: its goods, freight, insurance and other
// costs less its discount) for gTribSN. In the Simples (CRT 1) no gIBSCBS;
// over its limit (CRT 2) the CBS at zero in gIBSCBS and only the CBS in
// gTribSN.
nfe::Util::IbsCbs ibscbsdosimples(const ClassificacaoIbsCbs& c, RegimeIbsCbs regime, db::Money base, db::Money valor,
                                  const company::PeriodoIbsCbs& aliquotas, const company::PeriodoSimples& simples);

// What a line's value (vProd) holds once the customer pays the IBS and CBS
// on top: the authority's notes contradict each other here, and the reading
// taken is the one the rules in force enforce. The field table of the note
// on the product's value (item I11: from 2027 the IBS, CBS and IS compose
// the gross value, save on an import note) and its rules VB01-10/20 ("vProd
// contains vIBS, vCBS and vIS") put them in; the note's total (vNF, whose
// rule W16-10 stays as it was) is then what the customer pays, and the
// payment rules that compare with it (851, 866, 869) hold. The taxes' own
// bases, and the ICMS and IPI, are computed from the goods' value before.
// Nothing is added before that day or on an import note.
db::Money valorbrutodalinha(db::Money mercadoria, const nfe::Util::IbsCbs& v, bool nototal, bool importacao);

// The note's IBS and CBS from its working items (MOVIMENTO VENDAS NOTAS on
// bnc1, of the note's mode, company and station), as its NF-e or NFC-e
// will carry them: each goods line's base its value plus its shares of
// freight, insurance and other costs less its discount (its own, else its
// share by value of the note's products discount) and the ICMS its group
// carries, each service line's its value less its ISS. Nothing for a note
// that carries no groups on its date, and where a rate or a line's
// classification is missing (the build refuses that note in words). On an
// interstate sale to a final consumer (`partilha`) each goods line's base
// takes off its own share, as the NF-e's item does. The
// PIS and COFINS the NF-e of a note of 2026 shares out over its items are
// not taken from the base here: such a note's customer pays no IBS or CBS
// on top.
// The interstate sharing of a sale to a final consumer of another state,
// for the note's IBS and CBS: the destination's rate (a line's own rate
// goes first; none given, the highest of the lines'), the state pair's
// interstate rate (a line of imported goods takes its own:
// interestadualdoitem), the year and whether the lines' IPI composes the
// operation's value.
struct PartilhaDaVenda {
  double interna = 0, interestadual = 0;
  int ano = 0;
  bool comipi = false;
};
struct IbsCbsDaNota {
  db::Money base, ibsuf, ibsmun, ibs, cbs;
  bool nototal = false;  // the customer pays them on top
  int escritas = 0;      // the goods lines whose ICMS it wrote (apuraibscbsdositens)
  // What the customer pays beside the note's total.
  db::Money acrescimo() const { return nototal ? ibs + cbs : db::Money(); }
};
// The ICMS of a goods line where its issuer's state puts the IBS and CBS
// in the ICMS base, while the IBS and CBS base still excludes the ICMS
// (LC 214 art. 12 § 2): the ICMS on its base without them (`baseicms`, at
// `aliquota`, of which `tributavel` percent is taxed) plus the taxable part
// of the IBS and CBS, these on the line's base before its ICMS
// (`semicms`) less that ICMS. Both hold at one base only, B = (semicms -
// a baseicms) / (1 + a r t) (a the ICMS rate, r the taxable part, t the
// rates of the IBS and CBS the customer pays, the CBS none with `semcbs`),
// found at once and rounded to the cent: the IBS and CBS on it, rounded
// each, make the part of the base, and the ICMS is the base by its rate
// rounded once. The document takes the IBS and CBS over its own base, the
// line's base less that ICMS: where rounding leaves the two a cent apart,
// the part stays as found, with no second turn. A situation without the
// taxed group, or no rate, leaves the ICMS on its base.
struct IcmsComIbsCbs {
  db::Money base;   // the ICMS base
  db::Money icms;   // the ICMS
  db::Money parte;  // the part of the base the IBS and CBS make
};
IcmsComIbsCbs icmscomibscbs(db::Money baseicms, double aliquota, double tributavel, db::Money semicms,
                            const ClassificacaoIbsCbs& c, const company::PeriodoIbsCbs& aliquotas, bool semcbs);

IbsCbsDaNota ibscbsdositens(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bancsenha,
                            const QString& numero, int tiponota, const db::SqlCondition& filtro, const QDate& dia,
                            const QString& crt, db::Money descontoprodutos,
                            const std::optional<PartilhaDaVenda>& partilha = std::nullopt);
// The same, each goods line's ICMS first brought to the base its issuer's
// state gives it on the note's date (company::ReformaTributaria::
// ibscbsnabaseicms): where the IBS and CBS the customer pays on top compose
// it, the line's ICMS base holds them (icmscomibscbs, the part kept in
// [bcicm ibscbs]); where they no longer do, the line's base gives them
// back. Written, in one transaction, on the lines whose figures change; a
// line no state's base touched keeps its own. The IBS and CBS then follow
// from the ICMS so written.
IbsCbsDaNota apuraibscbsdositens(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bancsenha,
                                 const QString& numero, int tiponota, const db::SqlCondition& filtro, const QDate& dia,
                                 const QString& crt, db::Money descontoprodutos,
                                 const std::optional<PartilhaDaVenda>& partilha = std::nullopt);

}  // namespace fiscal
