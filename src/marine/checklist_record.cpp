/*
 * Keeps liferaft checklists and their equipment lines in the database and carries their material
 * out of stock and back. novalista numbers and fills a checklist, gravalista and gravaequipamento
 * save the screen against the row it loaded, and baixaequipamentos takes the material from stock.
 * [QUANTIDADE BAIXADA] links these steps: it holds what a line took, so a later write-off moves
 * just the difference from TOTAL, and the removals hand stock back through devolvebaixadas before
 * they delete. The functions taking a db::Database bring older rows and movements into line;
 * ligabaixasantigas has to run before identificabaixasdaslinhas, which passes over the note it
 * replaces.
 */
#include "marine/checklist_record.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/dates.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

// The brackets are for SQL text joined by hand; next_number, takeKeyTurn, claimRow and loadedRow
// are given the same name without them.
const QString kLista = QStringLiteral("[LISTA DE VERIFICAÇÃO]");
// Its parameters run ship, raft, checklist and go after those of a SET clause. gravalista also
// appends it to the update of VERSO, so the three column names have to fit that table too.
const QString kDaLista = QStringLiteral(" WHERE NAVIO = ? AND BALSA = ? AND ORDEM = ?");

// The equipment of a new checklist: every material of a level that holds
// raft equipment, in one statement; a material the checklist's number
// holds a line of already (left by an earlier version under a checklist
// since deleted) keeps that line.
const QString kEquipamentoNovo = QStringLiteral(
    "INSERT INTO [EQUIPAMENTOS BALSA] ([CODIGO PRODUTO], [EQUIPAMENTO DA BALSA], UNIDADE, ENCONTRADO, SUBSTITUIDO, devolver, "
    "TOTAL, COMPLETADO, NAVIO, ordem, BALSA, [DESCRICAO INGLES], [DATA LANCAMENTO], baixado, fechado, unitario) "
    "SELECT m.[CODIGO DO PRODUTO], m.[PRODUTO E PECAS], m.[UNIDADE MEDIDA], 0, 0, 0, 0, 0, ?, ?, ?, m.[DESCRICAO INGLES], NOW(), "
    "FALSE, FALSE, m.[VALOR UNITARIO] FROM mestre1.MATERIAIS m "
    "WHERE m.NIVEL IN (SELECT n.NIVEL FROM mestre.[NIVEIS DE MATERIAIS] n WHERE n.balsa = TRUE) "
    "AND NOT EXISTS (SELECT 1 FROM [EQUIPAMENTOS BALSA] e WHERE e.NAVIO = ? AND e.ordem = ? AND e.BALSA = ? "
    "AND e.[CODIGO PRODUTO] = m.[CODIGO DO PRODUTO])");

QVariant texto(const QString& s) { return s; }

// Blank text and text that is no date both come back as nullopt, so the caller cannot tell them
// apart. gravalista treats the two dates it reads this way differently: one is stored as null, the
// other left as it was.
std::optional<QDate> data(const QString& s) {
  if (s.trimmed().isEmpty()) return std::nullopt;
  const std::optional<QDateTime> d = common::readDayMonthYear(s);
  if (!d || !d->date().isValid()) return std::nullopt;
  return d->date();
}

// The note of a checklist line's stock movements, out and back: "inv:"
// and the line's ID. Lines written off by an earlier version whose
// movement the structure update could not tell keep theirs under "inv:0".
QString notadalinha(int id) { return QStringLiteral("inv:%1").arg(id); }
// ligabaixasantigas searches for this note and replaces it where it can tell the line. What keeps
// it is skipped by identificabaixasdaslinhas, which takes no line ID below 1.
const QString kNotaAntiga = QStringLiteral("inv:0");

// A quantity compared with what write-offs have left out: a difference
// below this is the rounding of the floating-point figures.
constexpr double Folga = 1e-9;

// The line's write-offs that have not all come back, the last one first.
std::vector<registers::BaixaFeita> baixasdalinha(const db::Connection& bnc, int id) {
  // The pair of baixadelista() and the line's ID as text is the key baixaequipamentos files each
  // write-off under; change one side and the other no longer finds the stock taken.
  return registers::baixasemaberto(bnc, registers::baixadelista(), QString::number(id));
}

// Puts `quantidade` of the product back through the line's write-offs,
// the last one first, each at most what it has left out, into the batch it
// took from, each with the movement `m` naming it (under the line's note;
// its cost centre, when empty, the write-off's); false, with nothing
// moved, when the write-offs hold less out or a batch is gone.
bool devolvenolote(const db::Connection& bnc, int id, const QString& codigo, double quantidade, const registers::Movimento& m) {
  const std::vector<registers::BaixaFeita> baixas = baixasdalinha(bnc, id);
  double fora = 0;
  // The whole amount still out is added up before the first movement, so a shortage is found while
  // there is nothing to undo.
  for (const registers::BaixaFeita& b : baixas) fora += b.resta();
  if (fora < quantidade - Folga) return false;
  db::Transaction tx(bnc.database());
  double resta = quantidade;
  for (const registers::BaixaFeita& b : baixas) {
    if (resta <= Folga) break;
    // To give back 5 when the last write-off has 3 out and the one before it 4, the first pass
    // returns 3 and the second min(2, 4) = 2; the next pass stops on the remainder.
    const double parte = std::min(resta, b.resta());
    if (parte <= 0) continue;
    resta -= parte;
    registers::MovimentoDeLote volta;
    volta.produto = codigo;
    volta.lote = b.lote;
    volta.quantidade = parte;
    volta.entrada = true;
    volta.escolha = registers::EscolhaLote::Qualquer;
    volta.movimento = m;
    volta.movimento.devolve = b.id;
    if (volta.movimento.ccusto.isEmpty()) volta.movimento.ccusto = b.ccusto;
    // Leaving here skips the commit, which is what keeps the parts returned by earlier passes from
    // standing alone when a later batch refuses.
    if (registers::movimentaestoque(bnc, volta).resultado != registers::ResultadoMovimento::Movido) return false;
  }
  tx.commit();
  return true;
}

// The outgoing movement of the checklist's line of that ID to the client,
// dated that day.
registers::Movimento movimentodalista(int id, const QString& codigo, const QString& cliente, const QString& nome, double unitario,
                                      const QString& centro, const QDate& hoje) {
  // Fills what a write-off and a return have in common. Type, quantity, batch and the link to a
  // write-off are left to the caller: baixaequipamentos sets them on the movement itself,
  // devolvenolote through the MovimentoDeLote around it.
  registers::Movimento m;
  m.produto = codigo;
  m.nota = notadalinha(id);
  m.recebimento = QDateTime(hoje, QTime(0, 0));
  m.lancamento = QDateTime(hoje, QTime(0, 0));
  m.destino = cliente;
  m.nome = nome;
  m.compra = db::Money::fromDouble(unitario);
  m.ccusto = centro;
  return m;
}

// Gives back into stock what the equipment rows of the condition took and
// still hold out, through their write-offs, each row read again under its
// product's lock (products in the database's order): a row deleted gives
// back its write-offs, whether or not it is marked written off now (a
// line saved again from its entry row is not). A row that took stock (its
// quantity taken) that its write-offs no longer hold out gives nothing
// back: the first such row's product is returned, and the caller keeps
// every row as it was. A row given back is no longer one stock left for,
// which only the removal `desfazer` names lets the database change.
std::optional<QString> devolvebaixadas(const db::Connection& bnc5, const db::Connection& bnc, const db::SqlCondition& linhas,
                                       const QString& cliente, const QDate& hoje, const QString& desfazer) {
  // The condition is joined to the AND below without brackets, so it has to be a plain chain of
  // ANDs, as the three callers pass; an OR inside it would let rows through that took no stock.
  const db::RecordSet rs =
      bnc5.query(QStringLiteral("SELECT ID, [CODIGO PRODUTO] FROM [EQUIPAMENTOS BALSA] WHERE ") + linhas.sql +
                     QStringLiteral(" AND (baixado = TRUE OR [QUANTIDADE BAIXADA] IS NOT NULL) ORDER BY [CODIGO PRODUTO], ID"),
                 linhas.params);
  std::vector<std::pair<int, QString>> baixadas;
  QStringList produtos;
  for (int i = 0; i < rs.count(); ++i) {
    baixadas.push_back({int(db::toInteger(rs.valueAt(i, 0))), db::toText(rs.valueAt(i, 1))});
    // Codes that differ only in case are listed once, so the same product is not asked for twice
    // in the lock call.
    if (!produtos.contains(baixadas.back().second, Qt::CaseInsensitive)) produtos << baixadas.back().second;
  }
  // With no stock taken there is nothing to lock or return, and the caller goes straight on to its
  // delete.
  if (baixadas.empty()) return std::nullopt;
  registers::travaestoque(bnc, produtos);
  const QString nome = registers::nomedocliente(bnc, cliente).value_or(QString());
  for (const auto& [id, codigo] : baixadas) {
    // The first query ran before the lock, so its figures may be out of date; only the ID and the
    // product are used from it. A row that has gone meanwhile is passed over.
    const db::RecordSet linha = bnc5.query(
        QStringLiteral("SELECT TOTAL, unitario, baixado, [QUANTIDADE BAIXADA] FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {id});
    if (linha.count() == 0) continue;
    // A line written off before the quantity taken was kept took its TOTAL.
    const QVariant guardada = linha.value(3);
    // A kept quantity of 6 counts as 6 whatever the flag says. With none kept, a flagged row with
    // TOTAL 4 counts as 4, and an unflagged one as 0.
    const double tirado =
        db::isNull(guardada) ? (db::toFlag(linha.value(2)) ? db::toDouble(linha.value(0)) : 0) : db::toDouble(guardada);
    double fora = 0;
    for (const registers::BaixaFeita& b : baixasdalinha(bnc, id)) fora += b.resta();
    // If the row says 6 were taken and its write-offs have only 4 out, nothing is returned for it,
    // and the product code tells the caller to leave without committing, which also drops the
    // returns made for earlier rows.
    if (fora < tirado - Folga) return codigo;
    // What goes back is the amount the write-offs have out, not the row's own figure: with 4 on
    // the row and 6 out, all 6 return. The empty cost centre makes devolvenolote use that of each
    // write-off.
    if (fora > Folga && !devolvenolote(bnc, id, codigo, fora,
                                       movimentodalista(id, codigo, cliente, nome, db::toDouble(linha.value(1)), {}, hoje)))
      return codigo;
    // Read under the product's lock above, in this transaction.
    const db::NamedUndo devolvida(bnc5.database(), desfazer);
    // The flag and the quantity are cleared together, since a quantity left behind would make
    // baixaequipamentos count this stock as still taken. The NamedUndo above has to be alive while
    // this statement runs.
    bnc5.execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET baixado = FALSE, [QUANTIDADE BAIXADA] = NULL WHERE ID = ?"),
                 {id});
  }
  return std::nullopt;
}

}  // namespace

// The test looks at the kept quantity and not at baixado, so it counts on guardabaixadasanteriores
// having filled that column for rows written off before it was kept.
void excluiequipamentossemlista(const db::Connection& bnc5) {
  // A line stock already left for stays until its write-off is given back.
  bnc5.execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA] WHERE ordem = 0 AND [QUANTIDADE BAIXADA] IS NULL"));
}

// The checklist's row and its equipment lines are added in one transaction, so a number is not
// left holding a checklist without its lines when the second insert fails.
ListaCriada novalista(const db::Connection& bnc5, const NovaLista& nova) {
  db::Transaction tx(bnc5.database());
  ListaCriada r;
  // The number is sought among the checklists of this ship and raft alone, so rafts 1 and 2 of the
  // same ship can each have a checklist 1. A number by itself therefore identifies nothing; the
  // ship and the raft go with it in every key.
  r.ordem = int(db::next_number(bnc5, QStringLiteral("LISTA DE VERIFICAÇÃO"), QStringLiteral("ORDEM"),
                                db::SqlCondition{QStringLiteral(" AND NAVIO = ? AND BALSA = ?"), {nova.navio, nova.balsa}}));
  if (const std::optional<CilindrosLista>& c = nova.cilindros) {
    // Looked up before the insert because the number is both stored in the new row and handed back
    // to the caller. Without cylinder data the lookup is not made and the result keeps its initial
    // value.
    r.numeroinvoice = int(db::toInteger(
        bnc5.scalar(QStringLiteral("SELECT ID FROM [TOPO INVOICE] WHERE NAVIO = ? AND ORDEM = ? ORDER BY ID LIMIT 1"),
                    {nova.navio, r.ordem})));
    bnc5.execute(QStringLiteral("INSERT INTO ") + kLista +
                     QStringLiteral(" (NAVIO, BALSA, ORDEM, [ordem retirada], CILINDRO, [N VALVULA], FABRICANTE, CILINDRO1, "
                                    "[N VALVULA1], FABRICANTE1, [VALVULA HIDROSTATICA], [N SERIE], [FABRICANTE V], "
                                    "[numero invoice]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {nova.navio, nova.balsa, r.ordem, nova.ordemretirada, c->cilindro, c->nvalvula, c->fabricante, c->cilindro1,
                  c->nvalvula1, c->fabricante1, c->valvula, c->nserie, c->fabricantev, r.numeroinvoice});
  } else {
    bnc5.execute(
        QStringLiteral("INSERT INTO ") + kLista + QStringLiteral(" (NAVIO, BALSA, ORDEM, [ordem retirada]) VALUES (?, ?, ?, ?)"),
        {nova.navio, nova.balsa, r.ordem, nova.ordemretirada});
  }
  // The statement takes the same three values twice, for the inserted columns and for the NOT
  // EXISTS test, and in the order ship, checklist, raft, unlike kDaLista, which has the raft
  // before the checklist.
  bnc5.execute(kEquipamentoNovo, {nova.navio, r.ordem, nova.balsa, nova.navio, r.ordem, nova.balsa});
  tx.commit();
  return r;
}

// Returns nullopt when the checklist is gone, or the code of the product that stopped it, in which
// case the checklist, its lines and the stock stay as they were.
std::optional<QString> excluilista(const db::Connection& bnc5, const db::Connection& bnc, int navio, int balsa, int ordem,
                                   const QString& cliente, const QDate& hoje) {
  db::Transaction tx(bnc5.database());
  // The stock has to go back before the deletes, because the line IDs and the quantities taken are
  // read from the very rows that are about to disappear.
  if (std::optional<QString> fica =
          devolvebaixadas(bnc5, bnc, {QStringLiteral("NAVIO = ? AND BALSA = ? AND ordem = ?"), {navio, balsa, ordem}}, cliente, hoje,
                          QStringLiteral("exclusão da lista de verificação")))
    return fica;
  bnc5.execute(QStringLiteral("DELETE FROM ") + kLista + kDaLista, {navio, balsa, ordem});
  bnc5.execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA] WHERE NAVIO = ? AND BALSA = ? AND ordem = ?"),
               {navio, balsa, ordem});
  tx.commit();
  return std::nullopt;
}

// Clears the closing on the checklist and its lines together. What was written off stays written
// off: neither baixado nor the quantity taken is touched, so a later baixaequipamentos moves only
// what has changed since.
void reabrelista(const db::Connection& bnc5, int navio, int balsa, int ordem) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("UPDATE ") + kLista + QStringLiteral(" SET fechado = FALSE") + kDaLista, {navio, balsa, ordem});
  bnc5.execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET fechado = FALSE WHERE NAVIO = ? AND BALSA = ? AND ordem = ?"),
               {navio, balsa, ordem});
  tx.commit();
}

// Finds or adds the row, gathers the screen's columns, checks them against the row loaded earlier,
// writes, and then passes the service date on to the lines, all in one transaction. When another
// station's change stands in the way, conflito is filled and estado is left at its initial value,
// so the caller has to look at conflito first.
GravacaoLista gravalista(const db::Connection& bnc5, const db::Connection& bnc, const FichaLista& f, const QString& formulario,
                         const std::optional<db::LoadedRow>& lido) {
  const db::Params chave{f.navio, f.balsa, f.ordem};
  // The same key as kDaLista but without the WHERE, in the form claimRow and loadedRow take.
  const db::SqlCondition dalista{QStringLiteral("NAVIO = ? AND BALSA = ? AND ORDEM = ?"), chave};
  const std::optional<QDate> atendimento = data(f.caixa[11]);
  GravacaoLista g;
  bool criada = false;
  {
    db::Transaction tx(bnc5.database());
    // In the checklist's turn: a station adding it meanwhile is waited for
    // and its row found (written over, or told as created meanwhile).
    db::takeKeyTurn(bnc5, QStringLiteral("LISTA DE VERIFICAÇÃO"), chave);
    const db::RecordSet atual = bnc5.query(QStringLiteral("SELECT fechado FROM ") + kLista + kDaLista, chave);
    if (atual.count() == 0) {
      // Only a row that was stored when the form loaded it can count as deleted; a form opened on
      // a number not yet in use, or one passing no loaded row, goes on to the insert.
      if (lido && lido->stored) {
        // Deleted since the form loaded it: added again only when asked.
        db::RowClaim apagado;
        apagado.state = db::RowClaim::State::Deleted;
        g.conflito = apagado;
        return g;
      }
      // Just the key is inserted. The UPDATE further down fills in the rest, so a new checklist
      // and an existing one go through the same column list.
      bnc5.execute(QStringLiteral("INSERT INTO ") + kLista + QStringLiteral(" (NAVIO, BALSA, ORDEM) VALUES (?, ?, ?)"), chave);
      criada = true;
    } else if (db::toFlag(atual.value(0))) {
      // Refused even if the screen loaded the checklist while it was open, because the flag is
      // read here under the checklist's turn. reabrelista has to clear it before a save can go
      // through.
      g.estado = ListaGravada::Encerrada;
      return g;
    }
    db::ColumnValues tela{{QStringLiteral("ordem retirada"), f.ordemretirada}};
    for (const CaixaLista& c : kCaixasLista) {
      // Boxes 11 and 21 hold the two dates. They are left out of the plain text columns and added
      // below as real dates, under DATA ATENDIMENTO and PROXIMA.
      if (c.indice == 11 || c.indice == 21) continue;
      tela.push_back({QString::fromUtf8(c.coluna), texto(f.caixa[size_t(c.indice)])});
    }
    const std::pair<const char*, QVariant> resto[] = {{"CASULO", f.casulo},
                                                      {"PINTURA", f.pintura},
                                                      {"REPARO", f.reparo},
                                                      {"LIMPEZA", f.limpeza},
                                                      {"DATA ATENDIMENTO", atendimento ? QVariant(*atendimento) : QVariant()},
                                                      {"CLIENTE", f.cliente},
                                                      {"fechado", f.fechado},
                                                      {"emprestimo", f.emprestimo},
                                                      {"locacao", f.locacao},
                                                      {"efetivado", f.efetivado},
                                                      {"previo", f.previo},
                                                      {"CONDENADA", f.condenada},
                                                      {"EGPANCP", f.egpancp},
                                                      {"PT", f.pt},
                                                      {"cp", f.cp},
                                                      {"pan", f.pan}};
    for (const auto& [coluna, valor] : resto) tela.push_back({QString::fromLatin1(coluna), valor});
    // An empty or unreadable next date leaves the stored PROXIMA alone, while the service date
    // above is written as null in the same case.
    if (const std::optional<QDate> proxima = data(f.caixa[21])) tela.push_back({QStringLiteral("PROXIMA"), *proxima});
    // The client's name and address are copied into the checklist, so its row keeps them as they
    // were at the last save. For a client code that is not found the copy already stored stays.
    if (const std::optional<registers::Cliente> c = registers::lecliente(bnc, f.cliente)) {
      const std::pair<const char*, QString> copia[] = {{"NOME CLIENTE", c->cliente}, {"TELEFONE", c->telefone1},
                                                       {"CIDADE", c->cidade},        {"ENDERECO", c->endereco},
                                                       {"BAIRRO", c->bairro},        {"CEP", c->cep},
                                                       {"ESTADO", c->estado}};
      for (const auto& [coluna, valor] : copia) tela.push_back({QString::fromLatin1(coluna), valor});
    }
    db::ColumnValues escritas = tela;
    std::optional<db::RowClaim> claim;
    // With no loaded row passed in there is nothing to compare, and the whole screen is written
    // over what is stored. A row this call has just inserted needs no comparison either.
    if (lido && !criada) {
      claim = db::claimRow(bnc5, QStringLiteral("LISTA DE VERIFICAÇÃO"), dalista, *lido, tela);
      if (!claim->free()) {
        g.conflito = claim;
        return g;
      }
      escritas = claim->writes;
    }
    const db::SetClause sets = db::setClause(escritas);
    // An UPDATE without a single assignment is not valid SQL, so it is skipped when no column is
    // left to write. The SET values come before the key, in the order of the placeholders.
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE ") + kLista + QStringLiteral(" SET ") + sets.sql + kDaLista, sets.params + chave);
    // The lines take the service date as the checklist now holds it.
    const QVariant guardada = bnc5.scalar(QStringLiteral("SELECT [DATA ATENDIMENTO] FROM ") + kLista + kDaLista, chave);
    // The date is read back instead of taken from the box because the claim may have left that
    // column out of the update. A null date is passed on as null, and so clears the date of the
    // lines.
    const QVariant carimbo = db::isNull(guardada) ? QVariant() : QVariant(QDateTime(db::toDate(guardada), QTime(0, 0)));
    bnc5.execute(
        QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET [DATA LANCAMENTO] = ? WHERE NAVIO = ? AND BALSA = ? AND ordem = ?"),
        db::Params{carimbo} + chave);
    bnc5.execute(QStringLiteral("UPDATE VERSO SET [DATA LANCAMENTO] = ?") + kDaLista, db::Params{carimbo} + chave);
    // Read after the update so that the caller gets the row as it now stands; passed in again as
    // `lido`, it lets the next save be compared with this one and not with the older load.
    const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("LISTA DE VERIFICAÇÃO"), dalista);
    g.linha = claim ? claim->saved(agora) : agora;
    tx.commit();
  }
  g.estado = criada ? ListaGravada::Criada : ListaGravada::Atualizada;
  // Only adding a checklist is logged. The event comes after the block that holds the transaction,
  // so none is recorded for a save that was turned back or never committed.
  if (!criada) return g;
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Cadastrou Ordem Serviço Balsa : %1 navio %2, ").arg(f.ordem).arg(f.navio), formulario,
                        QStringLiteral("false"));
  return g;
}

// An unknown code gives nullopt; a known product without a unit price gives a default Money, so
// the caller does not see that the price is absent.
std::optional<MaterialLista> lematerial(const db::Connection& bnc, const QString& codigo) {
  const std::optional<registers::Produto> p = registers::leproduto(bnc, codigo);
  if (!p) return std::nullopt;
  return MaterialLista{p->produto, p->unidade, p->ingles, p->unitario.value_or(db::Money())};
}

// Looks the line up by its full key of ship, raft, checklist and product. The caller keeps the
// `lido` of the result and hands it to gravaequipamento, which needs it to notice a change made in
// between.
std::optional<LinhaEquipamento> leequipamento(const db::Connection& bnc5, int navio, int balsa, int ordem,
                                              const QString& codigo) {
  db::RecordSet rs = bnc5.query(
      QStringLiteral("SELECT * FROM [EQUIPAMENTOS BALSA] WHERE NAVIO = ? AND BALSA = ? AND ordem = ? AND [CODIGO PRODUTO] = ?"),
      {navio, balsa, ordem, codigo});
  if (rs.count() == 0) return std::nullopt;
  LinhaEquipamento l;
  l.navio = navio;
  l.balsa = balsa;
  l.ordem = ordem;
  l.codigo = codigo;
  l.descricao = rs.value(QStringLiteral("EQUIPAMENTO DA BALSA")).toString();
  l.unidade = rs.value(QStringLiteral("UNIDADE")).toString();
  l.validade = rs.value(QStringLiteral("VALIDADE")).toString();
  l.ingles = rs.value(QStringLiteral("DESCRICAO INGLES")).toString();
  l.encontrado = db::toDouble(rs.value(QStringLiteral("ENCONTRADO")));
  l.substituido = db::toDouble(rs.value(QStringLiteral("SUBSTITUIDO")));
  l.devolver = db::toDouble(rs.value(QStringLiteral("devolver")));
  l.completado = db::toDouble(rs.value(QStringLiteral("COMPLETADO")));
  l.retirado = db::toDouble(rs.value(QStringLiteral("RETIRADO")));
  l.total = db::toDouble(rs.value(QStringLiteral("TOTAL")));
  l.unitario = db::toMoney(rs.value(QStringLiteral("unitario")));
  l.lancamento = rs.value(QStringLiteral("DATA LANCAMENTO"));
  rs.moveFirst();
  // Taken from the same record set the fields were read from, not from a second query, so the
  // later comparison is made against exactly what the screen was given.
  l.lido = db::loadedRow(rs);
  return l;
}

// Gives rows marked written off the quantity they took, which baixaequipamentos needs to work out
// a difference. TOTAL is copied as it stands, so this has to run before it is edited: a row filled
// with 4 and later raised to 6 then moves 2. Rows that have a quantity are not touched, so it can
// run again.
void guardabaixadasanteriores(db::Database& d) {
  const QString mestre4 = QStringLiteral("mestre4");
  if (!db::tableExists(d, mestre4, QStringLiteral("EQUIPAMENTOS BALSA"))) return;
  d.execute(mestre4, QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET [QUANTIDADE BAIXADA] = TOTAL "
                                     "WHERE baixado = TRUE AND [QUANTIDADE BAIXADA] IS NULL"));
}

// Saves one material of a checklist. A conflict comes back with gravada already true, so the
// caller has to check conflito as well before taking the line as stored.
GravacaoEquipamento gravaequipamento(const db::Connection& bnc5, const LinhaEquipamento& l,
                                     const std::optional<db::LoadedRow>& lido) {
  GravacaoEquipamento g;
  // Checklist numbers start at 1; below that nothing is written and gravada keeps its initial
  // value.
  if (l.ordem < 1) return g;
  g.gravada = true;
  db::Transaction tx(bnc5.database());
  // The checklist's row of the material under its key's turn: of two
  // stations writing it at once, the later one finds the row the first one
  // added, so the material is billed and written off once.
  const db::Params chave{l.navio, l.balsa, l.ordem, l.codigo};
  db::takeKeyTurn(bnc5, QStringLiteral("EQUIPAMENTOS BALSA"), chave);
  const db::SqlCondition dalinha{QStringLiteral("NAVIO = ? AND BALSA = ? AND ordem = ? AND [CODIGO PRODUTO] = ?"), chave};
  const QString onde = QStringLiteral(" WHERE ") + dalinha.sql;
  // [QUANTIDADE BAIXADA] is not among these columns, and that is what makes it possible to set
  // baixado back to false: a line that took 5 and is saved again with TOTAL 8 is later written off
  // for 3 more, not for 8.
  const db::ColumnValues tela{{QStringLiteral("EQUIPAMENTO DA BALSA"), l.descricao},
                              {QStringLiteral("UNIDADE"), l.unidade},
                              {QStringLiteral("ENCONTRADO"), l.encontrado},
                              {QStringLiteral("SUBSTITUIDO"), l.substituido},
                              {QStringLiteral("COMPLETADO"), l.completado},
                              {QStringLiteral("devolver"), l.devolver},
                              {QStringLiteral("RETIRADO"), l.retirado},
                              {QStringLiteral("VALIDADE"), l.validade},
                              {QStringLiteral("unitario"), l.unitario.toDouble()},
                              {QStringLiteral("TOTAL"), l.total},
                              {QStringLiteral("DESCRICAO INGLES"), l.ingles},
                              {QStringLiteral("DATA LANCAMENTO"), l.lancamento},
                              {QStringLiteral("baixado"), false},
                              {QStringLiteral("fechado"), false}};
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  if (db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA]") + onde, chave)) > 0) {
    if (lido) {
      claim = db::claimRow(bnc5, QStringLiteral("EQUIPAMENTOS BALSA"), dalinha, *lido, tela);
      if (!claim->free()) {
        g.conflito = claim;
        return g;
      }
      escritas = claim->writes;
    } else {
      // Never looked up: the write-off and the closing the screen never took stay as stored.
      std::erase_if(escritas, [](const db::ColumnValue& c) {
        return c.name == QLatin1String("baixado") || c.name == QLatin1String("fechado");
      });
    }
  } else if (lido && lido->stored) {
    // Deleted since the entry row looked it up: added again only when asked.
    db::RowClaim apagada;
    apagada.state = db::RowClaim::State::Deleted;
    g.conflito = apagada;
    return g;
  } else {
    // As with the checklist, only the key goes in here and the common UPDATE below sets the
    // columns, baixado and fechado included, since the list still holds them on this path.
    bnc5.execute(QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO]) VALUES (?, ?, ?, ?)"),
                 chave);
  }
  const db::SetClause sets = db::setClause(escritas);
  if (!sets.empty())
    bnc5.execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET ") + sets.sql + onde, sets.params + chave);
  const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("EQUIPAMENTOS BALSA"), dalinha);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

// A decimal comma is accepted by turning it into a point before the number is read, so "2,5" is
// handed on as "2.5".
double quantidade(const QString& texto) {
  QString s = texto.trimmed();
  s.replace(u',', u'.');
  return company::numeroinicial(s);
}

// Changes one cell of a line. The column name has to be joined into the SQL, where a placeholder
// cannot stand for it, so it is accepted only if kEquipamentoEditavel lists it, and the spelling
// from that list is used, not the caller's. False means the column is not editable; true does not
// say that a row with that ID was there.
bool alteraequipamento(const db::Connection& bnc5, int id, const QString& coluna, const QString& texto) {
  const char* const* fim = std::end(kEquipamentoEditavel);
  const char* const* c = std::find_if(std::begin(kEquipamentoEditavel), fim, [&](const char* nome) {
    return coluna.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0;
  });
  if (c == fim) return false;
  const QString nome = QString::fromLatin1(*c);
  static const QStringList textos{QStringLiteral("EQUIPAMENTO DA BALSA"), QStringLiteral("UNIDADE"), QStringLiteral("VALIDADE"),
                                  QStringLiteral("DESCRICAO INGLES")};
  // The four text columns are stored as typed; whatever else the list allows is read as a number
  // by quantidade. A text column added to kEquipamentoEditavel has to be added here too.
  const QVariant valor = textos.contains(nome) ? QVariant(texto) : QVariant(quantidade(texto));
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET [%1] = ? WHERE ID = ?").arg(nome), {valor, id});
  // TOTAL follows from these two columns and is worked out from the stored row after the change:
  // COMPLETADO 2 and SUBSTITUIDO 3 give 5. COALESCE is needed because a null in either would make
  // the sum null. If the line was written off, the new TOTAL is what makes baixaequipamentos take
  // it up again.
  if (nome == QLatin1String("SUBSTITUIDO") || nome == QLatin1String("COMPLETADO"))
    bnc5.execute(
        QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET TOTAL = COALESCE(COMPLETADO, 0) + COALESCE(SUBSTITUIDO, 0) WHERE ID = ?"),
        {id});
  tx.commit();
  return true;
}

// The same order as in excluilista, for a single line: the stock goes back while the row still
// exists, then the row is deleted. A returned product code means that nothing has changed.
std::optional<QString> excluiequipamento(const db::Connection& bnc5, const db::Connection& bnc, int id, const QString& cliente,
                                         const QDate& hoje) {
  db::Transaction tx(bnc5.database());
  if (std::optional<QString> fica = devolvebaixadas(bnc5, bnc, {QStringLiteral("ID = ?"), {id}}, cliente, hoje,
                                                    QStringLiteral("exclusão da linha da lista de verificação")))
    return fica;
  bnc5.execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {id});
  tx.commit();
  return std::nullopt;
}

// Removes the checklist's lines with nothing found, replaced or completed. Such a line may still
// have stock out, say 3 taken before its figures were set to 0, and that is returned before the
// delete.
std::optional<QString> retirasemmovimento(const db::Connection& bnc5, const db::Connection& bnc, int navio, int balsa, int ordem,
                                          const QString& cliente, const QDate& hoje) {
  // One condition serves both the return of stock and the delete, so that the same rows are meant
  // in both. A null in one of the three quantities is not equal to 0 in SQL, so a line holding one
  // stays.
  const db::SqlCondition semmovimento{
      QStringLiteral("NAVIO = ? AND BALSA = ? AND ordem = ? AND ENCONTRADO = 0 AND SUBSTITUIDO = 0 AND COMPLETADO = 0"),
      {navio, balsa, ordem}};
  db::Transaction tx(bnc5.database());
  if (std::optional<QString> fica = devolvebaixadas(bnc5, bnc, semmovimento, cliente, hoje,
                                                    QStringLiteral("retirada dos itens sem movimentação")))
    return fica;
  bnc5.execute(QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA] WHERE ") + semmovimento.sql, semmovimento.params);
  tx.commit();
  return std::nullopt;
}

// Turns the product code returned by excluilista, excluiequipamento or retirasemmovimento into the
// message for the user.
QString textolistasemmovimento(const QString& produto) {
  return QStringLiteral("O material %1 saiu do estoque sem um movimento que o devolva: nada foi devolvido nem excluído.")
      .arg(produto);
}

// The ship is part of the condition, so the ID of an invoice that belongs to another ship gives
// nullopt just like an unknown one.
std::optional<int> balsadoinvoice(const db::Connection& bnc5, int id, int navio) {
  const db::RecordSet rs = bnc5.query(QStringLiteral("SELECT BALSA FROM [TOPO INVOICE] WHERE ID = ? AND NAVIO = ?"), {id, navio});
  if (rs.count() == 0) return std::nullopt;
  return int(db::toInteger(rs.value(0)));
}

void encerralista(const db::Connection& bnc5, int navio, int balsa, int ordem) {
  db::Transaction tx(bnc5.database());
  // A null flag counts as open. A checklist that is closed already is not written again, while its
  // lines are always set, which also closes any added without the flag.
  bnc5.execute(QStringLiteral("UPDATE ") + kLista + QStringLiteral(" SET fechado = TRUE") + kDaLista +
                   QStringLiteral(" AND (fechado IS NULL OR fechado = FALSE)"),
               {navio, balsa, ordem});
  bnc5.execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET fechado = TRUE WHERE NAVIO = ? AND BALSA = ? AND ordem = ?"),
               {navio, balsa, ordem});
  tx.commit();
}

// Holds only for the moment of reading, as no lock is taken. gravalista reads the flag again under
// the checklist's turn before it writes.
bool listaencerrada(const db::Connection& bnc5, int navio, int balsa, int ordem) {
  return db::toFlag(bnc5.scalar(QStringLiteral("SELECT fechado FROM ") + kLista + kDaLista, {navio, balsa, ordem}));
}

// Takes each line's material from stock, or moves the difference if the line was written off
// before, and returns how many lines were marked. Lines that cannot be served are skipped without
// undoing the others, so a result below the number of IDs means that some were left. `passo` may
// be null; otherwise it holds the last step reached, also when a call throws.
int baixaequipamentos(const db::Connection& bnc5, const db::Connection& bnc, const QList<int>& ids, const QString& cliente,
                      const QString& centro, const QDate& hoje, int* passo) {
  const auto marca = [passo](int n) {
    if (passo) *passo = n;
  };
  marca(10);
  db::Transaction tx(bnc5.database());
  const QString nome = registers::nomedocliente(bnc, cliente).value_or(QString());
  // Every line's product locked at once, in the one order of every road
  // that moves several products.
  if (!ids.isEmpty()) {
    db::Params chaves;
    for (const int id : ids) chaves << id;
    // The products are collected first so that one call can lock them all before the loop. The
    // test on `ids` is needed because an empty list would leave nothing between the brackets of
    // the IN.
    const db::RecordSet produtos = bnc5.query(
        QStringLiteral("SELECT [CODIGO PRODUTO] FROM [EQUIPAMENTOS BALSA] WHERE ID IN (%1)").arg(db::placeholders(chaves.size())),
        chaves);
    QStringList codigos;
    for (int i = 0; i < produtos.count(); ++i) codigos << produtos.valueAt(i, 0).toString();
    if (!codigos.isEmpty()) registers::travaestoque(bnc, codigos);
  }
  int baixados = 0;
  for (const int id : ids) {
    marca(20);
    // The product is read again for each line, because the row may have been deleted or given
    // another product since the list of locks was made; the lock that follows is for the product
    // it has now.
    const db::RecordSet doproduto =
        bnc5.query(QStringLiteral("SELECT [CODIGO PRODUTO] FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {id});
    if (doproduto.count() == 0) continue;
    const QString codigo = doproduto.value(0).toString();
    // The line read again under the product's lock: a station that wrote
    // it off meanwhile has marked it by then.
    registers::travaestoque(bnc, codigo);
    const db::RecordSet linha = bnc5.query(
        QStringLiteral("SELECT TOTAL, unitario, baixado, [QUANTIDADE BAIXADA] FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {id});
    if (linha.count() == 0) continue;
    const double total = db::toDouble(linha.value(0));
    // The comparison below can be an exact one because this figure was copied from TOTAL itself
    // when the line was marked. It also covers an ID listed twice: the second pass finds the mark
    // and the quantity set by the first and moves nothing.
    const QVariant tirado = linha.value(3);
    // A line written off is passed over while it holds what was taken; one
    // whose quantity changed since moves only the difference.
    if (db::toFlag(linha.value(2)) && (db::isNull(tirado) || db::toDouble(tirado) == total)) continue;
    // Never written off: the whole TOTAL, as it stands.
    const bool primeira = db::isNull(tirado);
    // With 5 taken before, a TOTAL of 8 gives 3 more to take and a TOTAL of 3 gives -2, to be
    // returned. A TOTAL still at 5 on a line whose mark was cleared by a new save gives 0: neither
    // branch below runs, and the line is simply marked again.
    const double precisa = primeira ? total : total - db::toDouble(tirado);
    registers::Movimento m = movimentodalista(id, codigo, cliente, nome, db::toDouble(linha.value(1)), centro, hoje);
    if (primeira || precisa > 0) {
      // The oldest batch holding stock, read and lowered under the product's lock.
      const std::optional<registers::LoteDisponivel> disponivel = registers::lotemaisantigo(bnc, codigo);
      // Without a batch holding stock the line is neither marked nor counted, so it stays open for
      // a later call.
      if (!disponivel) continue;
      const std::optional<registers::LinhaLote> lote =
          registers::lelote(bnc, codigo, disponivel->lote, registers::EscolhaLote::Disponivel);
      if (!lote) continue;
      marca(30);
      // The stock columns as stored: an empty pending quantity or
      // accumulation stays empty.
      db::RecordSet material;
      registers::abreproduto(material, bnc, codigo);
      if (material.count() == 0) continue;
      const QVariant guardada = material.value(QStringLiteral("QUANTIDADE"));
      const double estoque = db::toDouble(guardada);
      QVariant quantidade = guardada, pendencia = material.value(QStringLiteral("PENDENCIA"));
      if (estoque < 0) {
        pendencia = estoque;
      } else if (estoque < precisa) {
        // Stock 2 and a need of 5 leave a quantity of 0 and a pending 3.
        quantidade = 0.0;
        pendencia = precisa - estoque;
      } else {
        // Stock 10 and a need of 3 leave 7, with the pending quantity as it was stored.
        quantidade = estoque - precisa;
      }
      const QVariant acumulado = material.value(QStringLiteral("QUANTIDADE DE ACUMULO"));
      const QVariant acumulo = db::isNull(acumulado) ? QVariant() : QVariant(db::toDouble(acumulado) + precisa);
      marca(60);
      registers::gravaestoque(bnc, {.produto = codigo, .quantidade = quantidade, .acumulo = acumulo, .pendencia = pendencia});
      marca(70);
      m.tipo = QStringLiteral("S");
      m.quantidade = precisa;
      m.custo = db::Money::fromDouble(db::toDouble(material.value(QStringLiteral("VALORCUSTO"))));
      m.lote = disponivel->lote;
      // The movement keeps the stock and the accumulation as they are after it, the same values
      // gravaestoque has just been given.
      m.estoque = quantidade;
      m.acumulo = acumulo;
      const QString dalinha = QString::number(id);
      // Filed under the line's ID, the key baixasdalinha searches by. Without this link a later
      // cut in quantity or the removal of the line could not find the batch to return to. The
      // number from proximavez is taken anew for each write-off, since a line that is raised again
      // has more than one.
      m.baixa =
          registers::BaixaDe{registers::baixadelista(), dalinha, registers::proximavez(bnc, registers::baixadelista(), dalinha)};
      registers::gravamovimento(bnc, m);
      marca(80);
      // The batch lowered is the one the movement names; a return relies on the two agreeing,
      // since it puts the stock into the batch recorded there.
      registers::mudalote(bnc, lote->chave, -precisa);
    } else if (precisa < 0) {
      // Less than was taken: the rest goes back into the batches the
      // line's write-offs took it from.
      marca(30);
      // `precisa` is negative here, so its sign is turned: 5 taken and a TOTAL of 3 return 2. If
      // the write-offs cannot cover it, the line is left as it was, to be tried again later.
      if (!devolvenolote(bnc, id, codigo, -precisa, m)) continue;
    }
    marca(90);
    // TOTAL becomes the quantity taken, which is the base for the next difference. This has to
    // follow the movements above, as a line marked without them would count as served.
    bnc5.execute(QStringLiteral("UPDATE [EQUIPAMENTOS BALSA] SET baixado = TRUE, [QUANTIDADE BAIXADA] = ? WHERE ID = ?"),
                 {total, id});
    ++baixados;
  }
  tx.commit();
  return baixados;
}

// Clears out lines that repeat the same material on the same checklist, keeping the one that took
// stock. The figures of the deleted lines are not added to the kept one. Once a group is down to
// one line it is no longer found, so running this again does nothing more to it.
void juntalinhasrepetidas(db::Database& d) {
  const QString mestre1 = QStringLiteral("mestre1"), mestre4 = QStringLiteral("mestre4");
  // Without the movements table, only the line's own flag and quantity can show that it took
  // stock.
  const bool movimentos = db::tableExists(d, mestre1, QStringLiteral("MOVIMENTO ESTOQUE"));
  // Rows with a null in the key are left out, as GROUP BY would put nulls together and make twins
  // of lines that have nothing else in common.
  const db::Rows grupos = d.select(mestre4, QStringLiteral("SELECT NAVIO, BALSA, ordem, [CODIGO PRODUTO] FROM [EQUIPAMENTOS BALSA] "
                                                           "WHERE NAVIO IS NOT NULL AND BALSA IS NOT NULL AND ordem IS NOT NULL "
                                                           "AND [CODIGO PRODUTO] IS NOT NULL "
                                                           "GROUP BY NAVIO, BALSA, ordem, [CODIGO PRODUTO] HAVING COUNT(*) > 1"));
  for (int g = 0; g < grupos.rowCount; ++g) {
    // The values come as one flat list, four to a row here, so group 2 starts at position 8. The
    // offsets below follow the number of columns in their SELECT in the same way and change with
    // it.
    const db::Params chave(grupos.values.begin() + g * 4, grupos.values.begin() + g * 4 + 4);
    const db::Rows linhas = d.select(
        mestre4,
        QStringLiteral("SELECT ID, baixado, [QUANTIDADE BAIXADA] FROM [EQUIPAMENTOS BALSA] "
                       "WHERE NAVIO = ? AND BALSA = ? AND ordem = ? AND [CODIGO PRODUTO] = ? ORDER BY ID"),
        chave);
    std::vector<QVariant> nomeadas, livres;
    for (int i = 0; i < linhas.rowCount; ++i) {
      const QVariant* v = &linhas.values[size_t(i) * 3];
      // A line counts as having taken stock by its flag, by its kept quantity or, failing both, by
      // a movement that names it through the write-off key or the note. The last test catches a
      // line saved again, whose flag was cleared.
      bool nomeada = db::toFlag(v[1]) || !db::isNull(v[2]);
      if (!nomeada && movimentos)
        nomeada = d.select(mestre1,
                           QStringLiteral("SELECT 1 FROM [MOVIMENTO ESTOQUE] WHERE ([baixa de] = ? AND [baixa chave] = ?) "
                                          "OR [NUMERO DA NOTA] = ? LIMIT 1"),
                           {registers::baixadelista(), db::toText(v[0]), notadalinha(int(db::toInteger(v[0])))})
                      .rowCount > 0;
      (nomeada ? nomeadas : livres).push_back(v[0]);
    }
    // Only where one twin alone took stock: the others took none.
    if (nomeadas.size() != 1) continue;
    for (const QVariant& id : livres) d.execute(mestre4, QStringLiteral("DELETE FROM [EQUIPAMENTOS BALSA] WHERE ID = ?"), {id});
  }
}

// Gives write-offs noted "inv:0" the note of their line, by matching product, client and quantity
// between movements and lines. Only groups that pair off without doubt are changed. A movement
// given its line's note no longer has the old one, so a second run does not touch it.
void ligabaixasantigas(db::Database& d) {
  const QString mestre1 = QStringLiteral("mestre1"), mestre4 = QStringLiteral("mestre4");
  for (const auto& [catalogo, tabela] : {std::pair{mestre1, QStringLiteral("MOVIMENTO ESTOQUE")},
                                         {mestre4, QStringLiteral("EQUIPAMENTOS BALSA")},
                                         {mestre4, QStringLiteral("LISTA DE VERIFICAÇÃO")}})
    if (!db::tableExists(d, catalogo, tabela)) return;
  // The product, the client and the quantity, as one key.
  const auto chave = [](const QVariant& produto, const QVariant& cliente, const QVariant& quantidade) {
    // The separator keeps two neighbouring texts from running together into the same key. Fifteen
    // digits drop the rounding of floating-point sums, so that 0.1 + 0.2 and 0.3 both read "0.3"
    // and match.
    return db::toText(produto).trimmed().toCaseFolded() + u'\x1f' + db::toText(cliente).trimmed().toCaseFolded() + u'\x1f' +
           QString::number(db::toDouble(quantidade), 'g', 15);
  };
  struct Grupo {
    std::vector<QVariant> baixas;  // the write-offs' ids, in order
    QStringList lotes;
    std::vector<int> linhas;  // the lines' IDs, in order
  };
  QHash<QString, Grupo> grupos;
  // Only outgoing movements are wanted here. The order by id matters, since the write-offs are
  // later paired with the lines by position.
  const db::Rows b = d.select(mestre1,
                              QStringLiteral("SELECT id, [CODIGO DO PRODUTO], [DESTINO/ORIGEM], QUANTIDADE, LOTE FROM "
                                             "[MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] = ? AND [TIPO MOVIMENTO] = 'S' "
                                             "ORDER BY id"),
                              {kNotaAntiga});
  for (int i = 0; i < b.rowCount; ++i) {
    const QVariant* v = &b.values[size_t(i * 5)];
    Grupo& g = grupos[chave(v[1], v[2], v[3])];
    g.baixas.push_back(v[0]);
    // A group's batches are gathered without repeats, so that one entry means all its write-offs
    // came from the same batch.
    if (!g.lotes.contains(db::toText(v[4]), Qt::CaseInsensitive)) g.lotes << db::toText(v[4]);
  }
  if (grupos.isEmpty()) return;
  // The lines holding what a write-off took.
  const db::Rows l = d.select(
      mestre4, QStringLiteral("SELECT e.ID, e.[CODIGO PRODUTO], c.CLIENTE, COALESCE(e.[QUANTIDADE BAIXADA], e.TOTAL) FROM "
                              "[EQUIPAMENTOS BALSA] e JOIN ") +
                   kLista +
                   QStringLiteral(" c ON c.NAVIO = e.NAVIO AND c.BALSA = e.BALSA AND c.ORDEM = e.ordem "
                                  "WHERE e.baixado = TRUE OR e.[QUANTIDADE BAIXADA] IS NOT NULL ORDER BY e.ID"));
  for (int i = 0; i < l.rowCount; ++i) {
    const QVariant* v = &l.values[size_t(i * 4)];
    // Lines whose key matches no old write-off are ignored; looking up with find and not with []
    // keeps them from adding empty groups.
    if (const auto g = grupos.find(chave(v[1], v[2], v[3])); g != grupos.end()) g->linhas.push_back(int(db::toInteger(v[0])));
  }
  for (const Grupo& g : std::as_const(grupos)) {
    // Two write-offs and two lines from one batch are paired. Two write-offs against three lines,
    // or one line each from batches A and B, are left alone, since a wrong pairing would later
    // return stock to the wrong batch.
    if (g.linhas.size() != g.baixas.size() || g.lotes.size() != 1) continue;
    // First goes with first, second with second. Within a group, product, client, quantity and
    // batch are all the same, so which line gets which write-off makes no difference to the stock.
    for (size_t k = 0; k < g.baixas.size(); ++k)
      d.execute(mestre1, QStringLiteral("UPDATE [MOVIMENTO ESTOQUE] SET [NUMERO DA NOTA] = ? WHERE id = ?"),
                {notadalinha(g.linhas[k]), g.baixas[k]});
  }
}

// Collects the movements noted with a line's ID that are not yet tied to a write-off and hands
// them over line by line, in order of movement id. Those still under "inv:0" are passed over,
// which is why ligabaixasantigas has to come first.
void identificabaixasdaslinhas(db::Database& d) {
  const QString mestre1 = QStringLiteral("mestre1");
  if (!db::tableExists(d, mestre1, QStringLiteral("MOVIMENTO ESTOQUE"))) return;
  // Movements that already name a write-off, or the one they return, are left out, so those
  // identified once are not taken up again.
  const db::Rows r =
      d.select(mestre1, QStringLiteral("SELECT id, [NUMERO DA NOTA], LOTE, [TIPO MOVIMENTO], QUANTIDADE FROM "
                                       "[MOVIMENTO ESTOQUE] WHERE [NUMERO DA NOTA] LIKE 'inv:%' AND [baixa de] IS NULL "
                                       "AND devolve IS NULL ORDER BY id"));
  QHash<int, std::vector<registers::MovimentoAntigo>> linhas;
  std::vector<int> ordem;
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = &r.values[size_t(i) * 5];
    bool ok = false;
    // Skips the four characters of "inv:", so "inv:27" gives 27. Notes with anything but a whole
    // number after them, and those with 0, do not name a line.
    const int id = db::toText(v[1]).mid(4).toInt(&ok);
    if (!ok || id <= 0) continue;
    // A QHash has no fixed order, so the IDs are also kept in the order they first appear, which
    // makes the loop at the end run the same way each time.
    if (!linhas.contains(id)) ordem.push_back(id);
    // The flag is true for an outgoing movement; any other type is handed over as not outgoing.
    linhas[id].push_back({db::toInteger(v[0]), db::toText(v[2]),
                          db::toText(v[3]).compare(QLatin1String("S"), Qt::CaseInsensitive) == 0, db::toDouble(v[4])});
  }
  for (const int id : ordem) registers::identificabaixas(d, registers::baixadelista(), QString::number(id), linhas[id]);
}

// Makes sure the checklist has its row of tests. One that is there already is left untouched, so
// it can be called each time the tests are opened.
void abretestes(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  db::Transaction tx(bnc5.database());
  // Under the checklist's turn: of two stations opening its tests at once,
  // the later one finds the row the first one added.
  const db::Params chave{ordem, navio, balsa};
  db::takeKeyTurn(bnc5, QStringLiteral("TESTES EGPANCP"), chave);
  // Counted only after the turn is taken; counted before it, two stations could both find no row
  // and both add one. The key here runs checklist, ship, raft, and the insert uses the same order.
  if (db::toInteger(bnc5.scalar(
          QStringLiteral("SELECT COUNT(*) FROM [TESTES EGPANCP] WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ?"), chave)) == 0)
    bnc5.execute(QStringLiteral("INSERT INTO [TESTES EGPANCP] (ORDEM, NAVIO, BALSA) VALUES (?, ?, ?)"), chave);
  tx.commit();
}

}  // namespace marine
