#pragma once
// The consumption taxes of the notes (IBS of the state and of the
// municipality, CBS) as the settings hold them: the periods with their
// rates, the dates from which the notes carry their groups, the day PIS and
// COFINS stop being charged with the situation their groups then carry,
// and the day from which the customer owes the new taxes on top of the
// note. The periods the law fixes come with the program; a rate the law
// leaves to a later act is typed by the user in "Configurações do Sistema",
// tab "Notas Fiscais".

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
class Schema;
}  // namespace db

namespace company {

// Where the user types the rates, for a refusal to name.
inline constexpr const char* OndeDigitarAliquotas =
    "menu Configur, Configurações do Sistema, aba Notas Fiscais, quadro \"Alíquotas IBS/CBS\"";

struct PeriodoIbsCbs {
  QDate inicio;
  std::optional<QDate> fim;  // none: open
  // Percent of the base; none where the user has not typed it yet.
  std::optional<double> pibsuf, pibsmun, pcbs;
  bool completo() const { return pibsuf && pibsmun && pcbs; }
};

// Whether a state's ICMS base holds the IBS and CBS of its operations: no
// national act says it, and each state answers for itself, in its answers
// to taxpayers' consultations. The answers known come with the program,
// each beside its state; the user types a state's later answer.
struct IbsCbsNaBaseIcms {
  QString uf;
  std::optional<QDate> desde;  // they compose it from that day; none: they do not
  QString resposta;            // what the state answered
  QString fonte;               // the answer's reference and where it is published
};
// Where the user types them, for a refusal to name.
inline constexpr const char* OndeDigitarBaseIcms =
    "menu Configur, Configurações do Sistema, aba Notas Fiscais, quadro \"IBS/CBS na base do ICMS\"";

struct ReformaTributaria {
  QDate gruposregimenormal;  // the groups on notes of a company of the normal regime (CRT 3)
  QDate grupossimples;       // and of a company of the Simples Nacional (CRT 1, 2)
  QDate fimpiscofins;        // from this day no PIS or COFINS is charged on a note
  QString cstpiscofins;      // the situation their groups carry from then
  QDate tributosnototal;     // from this day the customer pays the IBS and CBS on top
  std::vector<PeriodoIbsCbs> periodos;  // in start order
  std::vector<IbsCbsNaBaseIcms> baseicms;  // by state, in state order

  // The period holding the day (the latest starting one when two do).
  const PeriodoIbsCbs* periodo(const QDate& dia) const;
  // Whether a note of the company's regime (its CRT) dated `dia` carries
  // the groups: a MEI's (CRT 4) never does.
  bool comgrupos(const QString& crt, const QDate& dia) const;
  // Whether the ICMS of an operation of the state (its issuer's) dated
  // `dia` is computed on a base that holds the IBS and CBS.
  bool ibscbsnabaseicms(const QString& uf, const QDate& dia) const;
};

// A company of the Simples Nacional's effective rates of the IBS and the
// CBS inside the Simples (its own monthly statement gives them), percent of
// the item's value, for the notes of a period; typed by the company.
struct PeriodoSimples {
  QDate inicio;
  std::optional<QDate> fim;        // none: open
  std::optional<double> pibs, pcbs;  // none where not typed yet
};
// Where the company types them, for a refusal to name.
inline constexpr const char* OndeDigitarSimples =
    "menu Configur, Configurações do Sistema, aba Notas Fiscais, quadro \"Alíquotas efetivas do Simples\"";
// The company's periods (by its CNPJ), in start order.
std::vector<PeriodoSimples> lesimples(const db::Connection& bancsenha, const QString& cnpj);
// The period holding the day (the latest starting one when two do).
const PeriodoSimples* periodosimples(const std::vector<PeriodoSimples>& periodos, const QDate& dia);
// Replaces the company's periods whole; periods that recusaperiodos
// refuses are not written: false, the period's index in `erro`.
bool gravasimples(const db::Connection& bancsenha, const QString& cnpj, const std::vector<PeriodoSimples>& periodos,
                  int* erro = nullptr);

// The tables of the settings (installation-wide, in SENHAS).
void declareTaxReformSchema(db::Schema& s);

// The settings as stored (BANCSENHA).
ReformaTributaria lereforma(const db::Connection& bancsenha);
// The settings a note is built on: the copy the process keeps, read again
// when `alteracoes` (their count of changes, read by the build with its
// own rows: alteracoesdareforma) is not the one the copy was read at, or
// the connection is another.
ReformaTributaria reformavigente(const db::Connection& bancsenha, qint64 alteracoes);
// The sub-select of the dialect giving the settings' count of changes, for
// a read of another catalog of the same connection.
QString alteracoesdareforma(const db::Connection& bancsenha);
// Writes each state's answer over the row of its state, inside one
// transaction; a state the settings do not hold is not written.
void gravabaseicms(const db::Connection& bancsenha, const std::vector<IbsCbsNaBaseIcms>& estados);
// The decimals of a rate the NF-e carries (pIBSUF, pIBSMun, pCBS).
inline constexpr int CasasAliquota = 4;
// Why the periods cannot be kept, in words naming the period by its dates
// (empty when they can), with its place among them (from 0) in `erro`: a
// period without a start or ending before it starts, a rate outside 0 to
// 100 or with more decimals than the NF-e takes, two periods sharing a
// day (a note of that day would take the later one's rates), and a period
// left open that is not the last (every later note would take its rates).
QString recusaperiodos(const std::vector<PeriodoIbsCbs>& periodos, int* erro = nullptr);
// The same of a company's effective Simples rates (the NF-e takes them
// with as many decimals).
QString recusaperiodos(const std::vector<PeriodoSimples>& periodos, int* erro = nullptr);
// Replaces the periods whole, inside one transaction; periods that
// recusaperiodos refuses are not written: false, the period's index in
// `erro`.
bool gravaperiodos(const db::Connection& bancsenha, const std::vector<PeriodoIbsCbs>& periodos, int* erro = nullptr);

}  // namespace company
