/*
 * Posts stock write-offs and their returns, and supplies the lookups around them. lancabaixa is
 * the centre: in one transaction it writes the BAIXAS row, works out the stock movements, runs
 * them and commits last, so each refusal on the way also drops the row already inserted. A return
 * is held to two accounts, the open write-offs among the stock movements and the journal's own
 * balance from adevolver. The word "Devolução" in a remark ties the functions together: lancabaixa
 * writes it, while adevolver and ehdevolucao tell returns by it. identificabaixasdodiario stands
 * apart as a schema step that links older movements to their write-offs.
 */
#include "purchasing/write_off_record.h"

#include <QHash>
#include <algorithm>
#include <vector>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"

namespace purchasing {
namespace {

// Quantities are stored as floating-point numbers: sums of tenths may
// differ from the typed figure in the last places.
constexpr double Tolerancia = 1e-9;

}  // namespace

// Quantities are stored positive for both kinds, so the remark alone decides the sign: write-offs
// of 10 and 4 with a return of 5 leave 10 + 4 - 5 = 9.
double adevolver(const db::Connection& bnc, const QString& produto, const QString& lote) {
  return db::toDouble(bnc.scalar(QStringLiteral("SELECT SUM(CASE WHEN OBS LIKE ? THEN -QUANTIDADE ELSE QUANTIDADE END) "
                                                "FROM BAIXAS WHERE PRODUTO = ? AND LOTE = ?"),
                                 {QStringLiteral("%Devolução%"), produto, lote}));
}

ResultadoBaixa lancabaixa(const db::Connection& bnc, const Baixa& b, const QDateTime& agora) {
  ResultadoBaixa r;
  db::Transaction tr(bnc.database());
  // The prefix is what makes adevolver subtract this row; without it a return would count as a
  // further write-off in the check at the end.
  const QString obs = b.devolucao ? QStringLiteral("Devolução ") + b.obs : b.obs;
  bnc.execute(QStringLiteral("INSERT INTO BAIXAS (PRODUTO, LOTE, QUANTIDADE, [CENTRO DE CUSTO], [DATA LANCAMENTO], DOCUMENTO, "
                             "BAIXADO, OBS) VALUES (?, ?, ?, ?, ?, ?, TRUE, ?)"),
              {b.produto, b.lote, b.quantidade, b.ccusto, b.data, b.documento, obs});
  registers::MovimentoDeLote m;
  m.produto = b.produto;
  m.lote = b.lote;
  m.quantidade = b.quantidade;
  m.entrada = b.devolucao;
  // A write-off needs a batch that holds stock, whereas a return may go to one already emptied.
  m.escolha = b.devolucao ? registers::EscolhaLote::Qualquer : registers::EscolhaLote::Disponivel;
  if (!b.devolucao) m.alertas = agora.date();
  registers::Movimento& mov = m.movimento;
  mov.nota = b.documento;
  mov.recebimento = agora;
  mov.lancamento = agora;
  // identificabaixasdodiario selects older movements by these same two words, so they cannot
  // change on one side only.
  mov.destino = b.devolucao ? QStringLiteral("Devol") : QStringLiteral("Baixa");
  mov.nome = b.devolucao ? QStringLiteral("Devolução de Baixa") : b.nomecusto;
  mov.custo = b.custo;
  mov.ccusto = b.ccusto;
  // A write-off is the batch's next one; a return gives back the batch's
  // write-offs, the last one first, one movement naming each it reaches,
  // never beyond what they took and have not had back.
  registers::travaestoque(bnc, b.produto);
  // Computed after the product has been locked: the next number and the open write-offs read below
  // must not change under another station posting the same product.
  const QString chave = registers::chavedodiario(b.produto, b.lote);
  std::vector<registers::MovimentoDeLote> moves;
  if (!b.devolucao) {
    mov.baixa = registers::BaixaDe{registers::baixadodiario(), chave, registers::proximavez(bnc, registers::baixadodiario(), chave)};
    moves.push_back(m);
  } else {
    // Product and batch are checked before the open write-offs are read, so that a missing one is
    // reported as such and not as a return that exceeds what is left.
    if (!registers::leprodutoemestoque(bnc, b.produto)) {
      r.resultado = ResultadoBaixa::SemProduto;
      return r;
    }
    if (!registers::lelote(bnc, b.produto, b.lote)) {
      r.resultado = ResultadoBaixa::SemLote;
      return r;
    }
    // `resta` is what is still to be given back and `fora` all that is open. With 3 open on the
    // latest write-off and 5 on the one before, a return of 6 takes 3 from each and makes two
    // movements; a return of 9 leaves 1 over and is refused with 8 available.
    double resta = b.quantidade, fora = 0;
    for (const registers::BaixaFeita& f : registers::baixasemaberto(bnc, registers::baixadodiario(), chave)) {
      fora += f.resta();
      const double parte = std::min(resta, f.resta());
      // Skips without leaving the loop, since `fora` must go on to cover every open write-off for
      // the refusal to report the full amount.
      if (parte <= Tolerancia) continue;
      resta -= parte;
      registers::MovimentoDeLote d = m;
      d.quantidade = parte;
      // Names the write-off this part gives back, which is why a return reaching several is split
      // into one movement for each.
      d.movimento.devolve = f.id;
      moves.push_back(d);
    }
    if (resta > Tolerancia) {
      r.resultado = ResultadoBaixa::DevolucaoExcede;
      r.disponivel = fora;
      return r;
    }
  }
  registers::ResultadoMovimento feito;
  for (const registers::MovimentoDeLote& d : moves) {
    feito = registers::movimentaestoque(bnc, d);
    // A refusal at a later movement also undoes the earlier ones, because the function returns
    // before the commit.
    switch (feito.resultado) {
      case registers::ResultadoMovimento::Movido:
        break;
      case registers::ResultadoMovimento::SemProduto:
        r.resultado = ResultadoBaixa::SemProduto;
        return r;
      case registers::ResultadoMovimento::SemLote:
        r.resultado = ResultadoBaixa::SemLote;
        return r;
      case registers::ResultadoMovimento::Excede:
        r.resultado = ResultadoBaixa::Excede;
        r.disponivel = feito.disponivel;
        return r;
    }
  }
  if (b.devolucao) {
    // Under the product's lock, which the movement took: what the batch's
    // write-offs took less what its returns gave back, this one included.
    const double resta = adevolver(bnc, b.produto, b.lote);
    if (resta < -Tolerancia) {
      r.resultado = ResultadoBaixa::DevolucaoExcede;
      // Adding this return's quantity back gives what was left before it: 10 taken, 7 already
      // returned and 5 more asked make resta -2, so 3 were available. The floor of 0 covers a
      // journal that was below zero beforehand.
      r.disponivel = std::max(0.0, resta + b.quantidade);
      return r;
    }
  }
  tr.commit();
  // Taken from the last movement run; a write-off has just one.
  r.minimo = feito.minimo;
  return r;
}

bool ehdevolucao(const QString& obs) { return obs.contains(QStringLiteral("Devolução"), Qt::CaseInsensitive); }

// Reads by position in the column order of BAIXAS, as the SELECT * of listabaixas delivers it, so
// a column inserted in the middle of the table would shift the values. nomecusto and custo are not
// filled here and keep their defaults until the caller sets them.
Baixa baixadalinha(const db::RecordSet& rs) {
  auto v = [&](int c) { return rs.value(c); };
  Baixa b;
  b.produto = db::toText(v(1));
  b.lote = db::toText(v(2));
  b.quantidade = db::toDouble(v(3));
  b.ccusto = db::toText(v(4));
  b.data = db::toDateTime(v(5));
  b.documento = db::toText(v(6));
  b.obs = db::toText(v(8));
  b.devolucao = true;
  return b;
}

void listabaixas(db::DataControl& dat, const QDate& desde) {
  dat.setConnectionKey(common::chave::BNC);
  // The bound is midnight, so the whole first day is included; LANCAMENTO settles the order of
  // rows sharing the same date and time.
  dat.setRecordSource(
      QStringLiteral("SELECT * FROM BAIXAS WHERE [DATA LANCAMENTO] >= ? ORDER BY [DATA LANCAMENTO] DESC, LANCAMENTO DESC"),
      {QDateTime(desde, QTime(0, 0))});
  dat.refresh();
}

// Falls back on an absent value, not on zero: a cost present as 0 is proposed as 0 even when a
// replacement value exists.
db::Money custodabaixa(const registers::ProdutoEmEstoque& p) {
  return p.produto.custo.value_or(p.produto.reposicao.value_or(db::Money()));
}

void identificabaixasdodiario(db::Database& d) {
  const QString m1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, m1, QStringLiteral("MOVIMENTO ESTOQUE"))) return;
  // Only movements naming neither a write-off nor a return's target are picked, so those already
  // linked are left as they are.
  const db::Rows r = d.select(
      m1, QStringLiteral("SELECT id, [CODIGO DO PRODUTO], LOTE, [TIPO MOVIMENTO], QUANTIDADE FROM [MOVIMENTO ESTOQUE] WHERE "
                         "[baixa de] IS NULL AND devolve IS NULL AND [tipo nota] IS NULL AND (([DESTINO/ORIGEM] = 'Baixa' AND "
                         "[TIPO MOVIMENTO] = 'S') OR ([DESTINO/ORIGEM] = 'Devol' AND [TIPO MOVIMENTO] = 'E')) ORDER BY id"));
  // Each batch's movements, in the order written.
  QHash<QString, std::vector<registers::MovimentoAntigo>> lotes;
  // Batches are grouped by case-folded key, so "ab1" and "AB1" fall together, and the first
  // spelling met is the one passed on. `ordem` keeps the order of first appearance, which a QHash
  // does not.
  QHash<QString, QString> chaves;
  QStringList ordem;
  for (int i = 0; i < r.rowCount; ++i) {
    // The values lie in one flat list of five columns per row, so row 2 starts at index 10; a
    // change to the SELECT's columns must change this factor too.
    const QVariant* v = r.values.data() + size_t(i) * 5;
    const QString chave = registers::chavedodiario(db::toText(v[1]), db::toText(v[2]));
    const QString k = chave.toCaseFolded();
    if (!lotes.contains(k)) {
      ordem << k;
      chaves.insert(k, chave);
    }
    lotes[k].push_back({db::toInteger(v[0]), db::toText(v[2]),
                        db::toText(v[3]).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0, db::toDouble(v[4])});
  }
  for (const QString& k : ordem) {
    const db::Rows vezes =
        d.select(m1, QStringLiteral("SELECT COALESCE(MAX([baixa vez]), 0) FROM [MOVIMENTO ESTOQUE] WHERE [baixa de] = ? AND "
                                    "[baixa chave] = ?"),
                 {registers::baixadodiario(), chaves[k]});
    // Numbering goes on after the highest number the batch already has: with 4 stored the first
    // older write-off becomes 5, with none it becomes 1.
    const int depois = vezes.values.empty() ? 0 : int(db::toInteger(vezes.values.front()));
    registers::identificabaixas(d, registers::baixadodiario(), chaves[k], lotes[k], depois + 1);
  }
}

}  // namespace purchasing
