/*
 * Records the first approval of a topic quote across three connections in one transaction. The
 * entry point takes the quote's turn, turns away a code that an ordinary quote also holds, then
 * runs numbered steps: note, log entry, header, and lastly the order with its lines. The client
 * register supplies the name for the note and the phone for the log entry, while the log entry and
 * the order take the client's name from the caller's struct. Existing rows are updated and missing
 * ones inserted, except the header, which is only updated. The remaining functions are small
 * read-only checks and a text parser, some of them reused by the recording.
 */
#include "sales/topic_approval_record.h"

#include <utility>
#include <vector>

#include "common/keys.h"
#include "core/step_error.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/free_naming.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/register_values.h"
#include "sales/initial_approval_record.h"
#include "sales/topic_quote_record.h"

namespace sales {

namespace {

// A row found by a search is addressed again through this column, so the UPDATE changes that one
// row even when several match the search.
const QString kChave = QString::fromLatin1(db::HiddenKeyColumn);

// The columns of a line that have a value, by name.
using Colunas = std::vector<std::pair<QString, QVariant>>;

// Nulls are skipped, so on an update the column keeps what it held, and on an insert it is not
// named at all.
void poe(Colunas& c, const char* nome, const QVariant& valor) {
  if (!db::isNull(valor)) c.emplace_back(QString::fromLatin1(nome), valor);
}

// The follow-up note: the client's note of the approval day that names the
// quote gets the code appended; without one a note is added.
void gravanota(const db::Connection& bnc, const AprovacaoTopicoInicial& a, const QString& nomecliente) {
  // The code may stand anywhere in the remark. When several notes of the day match, the one with
  // the lowest key is taken.
  const db::RecordSet nota = bnc.query(QStringLiteral("SELECT [%1] AS chave, OBS FROM [CONTATOS MARKETING] WHERE CODIGO = ? "
                                                      "AND CHARINDEX(?, OBS) > 0 AND [CONTATADO EM] = ? "
                                                      "ORDER BY [%1] LIMIT 1")
                                           .arg(kChave),
                                       {a.cliente, a.codigo, a.dataaprovacao});
  // These six values follow the order of the first six columns in both statements below; OBS
  // differs between them and is added last. The call-back day counts from the approval day, not
  // from today: an approval on the 10th with diasretorno 15 gives the 25th.
  const db::Params valores{
      a.cliente,           nomecliente.left(50), a.dataaprovacao, a.usuario.left(50), a.dataaprovacao.addDays(a.diasretorno),
      a.aprovador.left(80)};
  if (nota.count() == 0) {
    bnc.execute(QStringLiteral("INSERT INTO [CONTATOS MARKETING] (CODIGO, CLIENTE, [CONTATADO EM], POR, [VOLTAR A LIGAR EM], "
                               "[PESSOA DE CONTATO], OBS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                valores + db::Params{QStringLiteral("Aprovação do Orçamento.: ") + a.codigo});
    return;
  }
  // The old remark stays in front and the code is added behind it, so approving again on the same
  // day lengthens the remark instead of adding a second note. Result column 1 is OBS, column 0 the
  // key.
  bnc.execute(QStringLiteral("UPDATE [CONTATOS MARKETING] SET CODIGO = ?, CLIENTE = ?, [CONTATADO EM] = ?, POR = ?, "
                             "[VOLTAR A LIGAR EM] = ?, [PESSOA DE CONTATO] = ?, OBS = ? WHERE [%1] = ?")
                  .arg(kChave),
              valores + db::Params{nota[1].text() + QStringLiteral(" Orçamento.: ") + a.codigo, nota[0].variant()});
}

// The log entry of the quote, TIPO 2, created when missing.
void gravaregistro(const db::Connection& bnc7, const AprovacaoTopicoInicial& a, const QString& telefone) {
  // Only the sending day, the expected closing and TIPO are set here; the UPDATE below fills in
  // the rest for new and old entries alike. With a validity of "15 dias" the closing is today plus
  // 15. An entry that already exists keeps its own two dates.
  if (db::toInteger(bnc7.scalar(
          QStringLiteral("SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE CODIGO = ? AND TIPO = 2"), {a.codigo})) == 0)
    bnc7.execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS TOPICOS] (CODIGO, DATA, [PREVISÃO DE FECHAMENTO], TIPO) "
                                "VALUES (?, ?, ?, 2)"),
                 {a.codigo, a.hoje, a.hoje.addDays(diasvalidade(a.validade))});
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS TOPICOS] SET [APROVADOR POR] = ?, [DATA DA APROVACAO] = ?, "
                              "[CODIGO CLIENTE] = ?, CLIENTE = ?, [VALOR TOTAL] = ?, VENDEDOR = ?, TELEFONE = ?, "
                              "aprovado = 'S' WHERE CODIGO = ? AND TIPO = 2"),
               {a.aprovador.left(80), a.dataaprovacao, a.cliente, a.nomecliente.left(100), QVariant::fromValue(a.total),
                a.vendedor.left(50), telefone.left(20), a.codigo});
}

// The withdrawal order under the quote code.
void gravaordem(const db::Connection& bnc4, const AprovacaoTopicoInicial& a) {
  // The code stands last because it is the WHERE value of the UPDATE and the sixth column of the
  // INSERT. The false added to both is the producao p1 value, so one list serves both statements
  // if this order is kept.
  const db::Params valores{a.hoje, a.cliente, a.aprovador.left(80), a.dataaprovacao, a.nomecliente.left(100), a.codigo};
  // The test and the UPDATE use the same condition, including the null mark. If one is changed,
  // the other must follow, or an order could be found here and then not updated.
  if (temordemtopico(bnc4, a.codigo))
    bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA EMISSAO] = ?, [CODIGO CLIENTE] = ?, [APROVADO POR] = ?, "
                                "[DATA APROVACAO] = ?, [NOME DO CLIENTE] = ? WHERE [NUMERO RETIRADA] = ? "
                                "AND ([producao p1] = ? OR [producao p1] IS NULL)"),
                 valores + db::Params{false});
  else
    bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([DATA EMISSAO], [CODIGO CLIENTE], [APROVADO POR], [DATA APROVACAO], "
                                "[NOME DO CLIENTE], [NUMERO RETIRADA], [producao p1]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 valores + db::Params{false});
}

// One equipment line per service line of the quote, found again by the
// service's code and the line's description.
void gravaitens(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc7, const QString& codigo) {
  // The expenses topic is left out, since its lines are amounts spent and not equipment to
  // withdraw.
  db::RecordSet linhas = bnc7.query(QStringLiteral("SELECT SERVICO, [CODIGO DO CLIENTE], DESCRICAO, QUANTIDADE FROM "
                                                   "[produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] <> ? "
                                                   "ORDER BY [NUMERO ITEM], id"),
                                    {codigo, kTopicoDespesas});
  for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext()) {
    const QString servico = linhas[0].text();
    // The comparison is case-sensitive and comes before the lookup, so these codes never reach
    // servicodaordem. A code that names no service is passed over too, without failing the step.
    if (servico.startsWith(u'6') || servico.startsWith(u'L')) continue;
    const std::optional<ServicoDaOrdem> s = servicodaordem(bnc, servico);
    if (!s) continue;
    const QVariant descricao = linhas[2].variant();
    // In SQL "DESCRICAO = NULL" matches no row, so a null description needs its own condition and
    // one parameter fewer. Without this, each repeated approval would add the line again.
    const bool semdescricao = db::isNull(descricao);
    const QVariant chave =
        bnc4.scalar(QStringLiteral("SELECT [%1] AS chave FROM ITENS WHERE [NUMERO RETIRADA] = ? AND [CODIGO EXTINTOR] = ? "
                                   "AND %2 ORDER BY [%1] LIMIT 1")
                        .arg(kChave, semdescricao ? QStringLiteral("DESCRICAO IS NULL") : QStringLiteral("DESCRICAO = ?")),
                    semdescricao ? db::Params{codigo, s->codigo} : db::Params{codigo, s->codigo, descricao});
    Colunas c;
    poe(c, "CODIGO CLIENTE", linhas[1].variant());
    poe(c, "DESCRICAO", descricao);
    poe(c, "RETIRADO", linhas[3].variant());
    if (!s->codigo.isEmpty()) poe(c, "CODIGO EXTINTOR", s->codigo);
    if (!db::isNull(s->capacidade)) poe(c, "CAPACIDADE", db::toText(s->capacidade));
    if (!db::isNull(s->tipo)) poe(c, "TIPO", db::toText(s->tipo).left(15));
    QStringList nomes;
    db::Params valores;
    // Names and values grow in the same loop, which keeps each placeholder in step with its value.
    for (const auto& [nome, valor] : c) {
      nomes << QLatin1Char('[') + nome + QLatin1Char(']');
      valores << valor;
    }
    if (db::isNull(chave)) {
      // The first placeholder is the order number and each column adds one more: two columns give
      // "VALUES (?, ?, ?)".
      bnc4.execute(QStringLiteral("INSERT INTO ITENS ([NUMERO RETIRADA], %1) VALUES (?%2)")
                       .arg(nomes.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(int(nomes.size()))),
                   db::Params{codigo} + valores);
    } else {
      // The join puts " = ?, " between the names and the last " = ?" closes the list: A and B give
      // "[A] = ?, [B] = ?". The key's value therefore comes after all the others.
      bnc4.execute(QStringLiteral("UPDATE ITENS SET %1 WHERE [%2] = ?")
                       .arg(nomes.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?"), kChave),
                   valores + db::Params{chave});
    }
  }
}

}  // namespace

// A quote that holds nothing but expenses counts as having no lines.
bool temlinhastopico(const db::Connection& bnc7, const QString& codigo) {
  return db::toInteger(
             bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] <> ?"),
                         {codigo, kTopicoDespesas})) > 0;
}

bool aprovacaofinaltopico(const db::Connection& bnc7, const QString& cliente, const QString& codigo) {
  // The entry with the lowest TIPO decides, even when a later one differs. Without any entry the
  // answer is false.
  const db::RecordSet rs = bnc7.query(QStringLiteral("SELECT [APROVAÇÃO FINAL] FROM [ORCAMENTOS ENVIADOS TOPICOS] "
                                                     "WHERE [CODIGO CLIENTE] = ? AND CODIGO = ? ORDER BY CODIGO, TIPO"),
                                      {cliente, codigo});
  return rs.count() > 0 && rs[0].toBool();
}

// A null producao p1 counts as false, so an order whose mark was never set is still found.
bool temordemtopico(const db::Connection& bnc4, const QString& codigo) {
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ? "
                                                  "AND ([producao p1] = ? OR [producao p1] IS NULL)"),
                                   {codigo, false})) > 0;
}

// The result lies between 0 and 99. For "15 dias" n goes 1, then 1 * 10 + 5 = 15; for "7 dias" the
// blank ends the loop at 7. An empty text or a leading blank gives 0, which makes the expected
// closing the same day.
int diasvalidade(const QString& validade) {
  const QString inicio = validade.left(2);
  int n = 0;
  for (const QChar c : inicio) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}

bool gravaaprovacaotopico(db::ConnectionSet& conexoes, const AprovacaoTopicoInicial& a) {
  const db::Connection& bnc = conexoes.get(common::chave::BNC);
  const db::Connection& bnc4 = conexoes.get(common::chave::BNC4);
  const db::Connection& bnc7 = conexoes.get(common::chave::BNC7);
  db::Transaction tx(bnc7.database());
  // One station at a time records an approval of this quote, so the order,
  // its lines and the log entry are written once.
  registers::travaordem(bnc4, a.codigo);
  // Checked only after the turn is taken and before the first write, so leaving here without a
  // commit stores nothing.
  if (registers::existeorcamento(bnc7, a.codigo)) return false;

  QString nomecliente, telefone;
  // The client is read even when no note is wanted, because the next step needs the phone. An
  // unregistered client leaves both texts empty and the approval goes on. The step number is what
  // a caller sees in the StepError, so it must stay tied to this work.
  core::runStep(4, [&] {
    if (const std::optional<registers::Cliente> c = registers::lecliente(bnc, a.cliente)) {
      nomecliente = c->cliente;
      telefone = c->telefone1;
    }
    if (a.agenda) gravanota(bnc, a, nomecliente);
  });
  core::runStep(5, [&] {
    // The approval records the quote in hand, stored or not yet: its log
    // entry may stand before the quote's header does.
    const db::FreeNaming semcabecalho(bnc7.database(), QStringLiteral("ORCAMENTOS ENVIADOS TOPICOS"), {QStringLiteral("CODIGO")},
                                      QStringLiteral("orcamentos topicos"));
    gravaregistro(bnc7, a, telefone);
  });
  // An UPDATE that finds no header changes nothing and raises no error, so a quote not yet stored
  // passes this step.
  core::runStep(7, [&] {
    bnc7.execute(QStringLiteral("UPDATE [orcamentos topicos] SET [data ultima alteracao] = ?, [PEDIDO NUMERO] = ?, "
                                "[TRANSPORTADORA APROVACAO] = ? WHERE ORCAMENTO = ?"),
                 {a.hoje, a.pedido.left(25), a.transportadora.left(5), a.codigo});
  });
  // The lines are read from the stored quote, so a quote without stored lines gets an order and no
  // equipment lines.
  if (a.ordem)
    core::runStep(8, [&] {
      gravaordem(bnc4, a);
      gravaitens(bnc, bnc4, bnc7, a.codigo);
    });
  // Reached only when no step has thrown; a failure in any of them leaves the function before the
  // commit and undoes the earlier steps.
  tx.commit();
  return true;
}

}  // namespace sales
