/*
 * Gives a client's documents their numbers and keeps the stored counter in step. proximonumero
 * works from the counter alone; proximolivre sets its answer against the sequences already used by
 * orders and quotes and hands the result to numerolivre, which locks a candidate, looks for a
 * document under it and climbs until one is unused. avancacontador then records the number saved,
 * and quemtomou tells who holds a number that was lost. Numbers are cut by position: five
 * characters of client code, two of year, then the sequence. The locks last until the transaction
 * ends, so the caller must have one open.
 */
#include "registers/client_counter.h"

#include <algorithm>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace registers {
namespace {

// The number a text starts with (blanks before it ignored); 0 for none.
int numeroinicial(const QString& texto) {
  const QString t = texto.trimmed();
  int i = 0;
  while (i < t.size() && t[i].isDigit()) ++i;
  return t.left(i).toInt();
}

bool sodigitos(const QString& s) {
  // An empty text is refused, so a number cut short before its year or sequence does not pass as
  // one made of digits.
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// Three is a minimum width: 7 gives "007", but 1000 gives "1000", and that extra digit is what
// passoudomaximo later finds.
QString sequencia(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// A number's year and sequence, when it is made of digits.
struct AnoSequencia {
  int ano = -1;
  int seq = -1;
  bool valido() const { return ano >= 0 && seq >= 0; }
  // The year decides before the sequence: 24/999 comes before 25/001.
  bool operator<(const AnoSequencia& o) const { return ano != o.ano ? ano < o.ano : seq < o.seq; }
};
// "0012324007" gives year 24 and sequence 7. The sequence runs to the last digit in a row, so
// "00123241000" gives 1000 and whatever follows the digits is ignored.
AnoSequencia anosequencia(const QString& numero) {
  const QString ano = numero.mid(5, 2);
  int fim = 7;
  while (fim < numero.size() && numero[fim].isDigit()) ++fim;
  const QString seq = numero.mid(7, fim - 7);
  if (!sodigitos(ano) || !sodigitos(seq)) return {};
  return {ano.toInt(), seq.toInt()};
}

AnoSequencia contador(const db::Connection& bnc, const QString& cliente) {
  const std::optional<UltimosOrcamentos> c = leultimosorcamentos(bnc, cliente);
  if (!c) return {};
  const QString ano = c->ano.value_or(QString()).trimmed();
  const QString seq = c->numero.value_or(QString()).trimmed();
  // An unreadable year makes the counter invalid, while an empty sequence counts as 0, a counter
  // that has given nothing yet.
  return {sodigitos(ano) ? ano.toInt() : -1, seq.isEmpty() ? 0 : numeroinicial(seq)};
}

const db::Connection& ordens(const db::Connection& bnc) { return bnc.owner().get(common::chave::BNC4); }
const db::Connection& orcamentos(const db::Connection& bnc) { return bnc.owner().get(common::chave::BNC7); }

// The highest sequence of the ten-character numbers of `coluna` that
// start with `prefixo` (client code and year), 0 for none: under the
// numbering lock until the transaction ends.
int ultimasequencia(const db::Connection& c, const QString& tabela, const QString& coluna, const QString& prefixo) {
  // escapeLike keeps a wildcard character in the client code from matching other clients. The
  // length of ten leaves exactly three places for the sequence.
  const qint64 ultimo =
      db::next_number(c, tabela, coluna,
                      {QStringLiteral(" AND [%1] LIKE ? AND LEN([%1]) = 10").arg(coluna), {db::escapeLike(prefixo) + u'%'}},
                      db::Codes::AnyWidth) -
      1;
  // The number is read whole and its last three digits are the sequence: 0012324007 is 12324007,
  // and the remainder by 1000 is 7.
  return ultimo > 0 ? int(ultimo % 1000) : 0;
}

// The highest sequence of the client's orders and quotes of one year
// (`prefixo`, client code and year), 0 for none.
int ultimadoano(const db::Connection& bnc, const QString& prefixo) {
  return std::max(ultimasequencia(ordens(bnc), QStringLiteral("ORDEM"), QStringLiteral("NUMERO RETIRADA"), prefixo),
                  ultimasequencia(orcamentos(bnc), QStringLiteral("DADOS ORC AVULSOS"), QStringLiteral("ORCAMENTO"), prefixo));
}

}  // namespace

std::optional<QString> proximonumero(const db::Connection& bnc, const QString& cliente, const QDate& hoje) {
  const QString ano = hoje.toString(QStringLiteral("yy"));
  const std::optional<UltimosOrcamentos> c = leultimosorcamentos(bnc, cliente);
  // Without a counter row the client starts at 001 of this year.
  if (!c) return cliente + ano + sequencia(1);
  int seq = 1;
  const QString ultimo = c->numero.value_or(QString());
  if (!ultimo.trimmed().isEmpty()) seq = numeroinicial(ultimo) + 1;
  const std::optional<QString>& anoguardado = c->ano;
  QString numero;
  // A null year takes this year and goes on from the stored sequence. An earlier year starts again
  // at 001, and a year equal to or later than today's is kept with its sequence.
  if (!anoguardado)
    numero = cliente + ano + sequencia(seq);
  else if (ano.toInt() > numeroinicial(*anoguardado))
    return cliente + ano + sequencia(1);
  else
    numero = cliente + *anoguardado + sequencia(seq);
  // Tested after the new year's return, so a counter that stopped at 999 last year still gives 001
  // this year.
  if (seq > SequenciaMaxima) return std::nullopt;
  return numero;
}

bool passoudomaximo(const QString& numero) {
  const AnoSequencia n = anosequencia(numero);
  return n.valido() && n.seq > SequenciaMaxima;
}

void travaordem(const db::Connection& bnc4, const QString& numero) {
  // The name carries the catalog and is lower-cased, so the same number in the same catalog asks
  // for the same lock however its letters were typed.
  db::lockUntilCommit(bnc4.database(), QStringLiteral("%1.ordem.%2").arg(bnc4.catalog(), numero).toLower());
}

bool existeordem(const db::Connection& bnc4, const QString& numero) {
  return bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero}).toInt() > 0;
}

bool existeorcamento(const db::Connection& bnc7, const QString& numero) {
  return db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {numero})) > 0;
}

bool existetopico(const db::Connection& bnc7, const QString& numero) {
  return db::toInteger(
             bnc7.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM [orcamentos topicos] WHERE ORCAMENTO = ?) + "
                                        "(SELECT COUNT(*) FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ?) + "
                                        "(SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO = ?) + "
                                        "(SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ?)"),
                         {numero, numero, numero, numero})) > 0;
}

QString numerolivre(const db::Connection& bnc, QString numero) {
  const db::Connection& bnc4 = ordens(bnc);
  const db::Connection& bnc7 = orcamentos(bnc);
  const AnoSequencia guardado = contador(bnc, numero.left(5));
  for (;;) {
    const AnoSequencia proposto = anosequencia(numero);
    // A number not made of digits goes back as it came, since no next one can be counted from it.
    // A sequence of 1000 leaves here too, which bounds the loop.
    if (!proposto.valido() || proposto.seq > SequenciaMaxima) return numero;
    // A number no document holds is free, below the counter too (the
    // number of a deleted order, one the counter passed over).
    travaordem(bnc4, numero);
    // Looked up after the lock is held, so an order being written under this number by another
    // station is finished before the answer is read.
    if (!existeordem(bnc4, numero) && !existeorcamento(bnc7, numero) && !existetopico(bnc7, numero)) return numero;
    const QString prefixo = numero.left(7);
    // The proposal's own sequence takes part so that each round climbs, even when the holder is a
    // topic quote, which ultimadoano does not count. Proposal 5, highest document 7 and counter 9
    // of the same year give 10.
    const int seq = std::max({proposto.seq, ultimadoano(bnc, prefixo), proposto.ano == guardado.ano ? guardado.seq : 0}) + 1;
    numero = prefixo + sequencia(seq);
  }
}

std::optional<QString> proximolivre(const db::Connection& bnc, const QString& cliente, const QDate& hoje) {
  const std::optional<QString> proposto = proximonumero(bnc, cliente, hoje);
  if (!proposto) return std::nullopt;
  const QString prefixo = proposto->left(7);
  const int ultima = ultimadoano(bnc, prefixo);
  // The counter's proposal stands when it is past every document: 8 against a highest of 5 stays
  // 8, against 12 becomes 13. A highest of 999 gives 1000, refused below.
  const QString numero = numerolivre(bnc, ultima < anosequencia(*proposto).seq ? *proposto : prefixo + sequencia(ultima + 1));
  if (passoudomaximo(numero)) return std::nullopt;
  return numero;
}

NumeroTomado quemtomou(const db::Connection& bnc, const QString& numero, Documento de) {
  // The row under the number: claimed as one the caller never loaded, it
  // tells who wrote it.
  const auto escrita = [&](const db::Connection& c, const QString& tabela, const db::SqlCondition& linha, NumeroTomado desta,
                           NumeroTomado outra) -> std::optional<NumeroTomado> {
    const db::RowClaim claim = db::claimRow(c, tabela, linha, db::LoadedRow{});
    if (claim.free()) return std::nullopt;
    return claim.byThisStation ? desta : outra;
  };
  const auto ordem = [&] {
    // Orders with [producao p1] set are left out here; if no quote has the number either, such an
    // order is answered as OutroDocumento.
    return escrita(ordens(bnc), QStringLiteral("ORDEM"),
                   {QStringLiteral("[NUMERO RETIRADA] = ? AND COALESCE([producao p1], FALSE) = FALSE"), {numero}},
                   NumeroTomado::OrdemDestaEstacao, NumeroTomado::OrdemDeOutraEstacao);
  };
  const auto orcamento = [&] {
    return escrita(orcamentos(bnc), QStringLiteral("DADOS ORC AVULSOS"), {QStringLiteral("ORCAMENTO = ?"), {numero}},
                   NumeroTomado::OrcamentoDestaEstacao, NumeroTomado::OrcamentoDeOutraEstacao);
  };
  std::optional<NumeroTomado> quem = de == Documento::Ordem ? ordem() : orcamento();
  // The other kind is looked up when the first search found nothing, so a document of the kind
  // being saved wins.
  if (!quem) quem = de == Documento::Ordem ? orcamento() : ordem();
  return quem.value_or(NumeroTomado::OutroDocumento);
}

void avancacontador(const db::Connection& bnc, const QString& numero) {
  const QString cliente = numero.left(5);
  const AnoSequencia guardado = contador(bnc, cliente);
  const AnoSequencia novo = anosequencia(numero);
  // With the counter at 24/012, number 24/009 changes nothing and 25/001 moves it. A counter
  // without a readable year is overwritten by any valid number.
  if (novo.valido() && (!guardado.valido() || guardado < novo))
    bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [ULTIMO ORÇAMENTO] = ?, [ULTIMOANO] = ? "
                               "WHERE [CODIGO DO CLIENTE] = ?"),
                {sequencia(novo.seq), numero.mid(5, 2), cliente});
}

}  // namespace registers
