/*
 * Reads, saves, deletes and lists the inspection header of a service order and its component
 * tests. Both saves pass named column values to one shared routine, grava, which takes the order's
 * turn, writes the first matching row or a new one, and reads it back for the caller. What a read
 * returns in lido is meant to come back with the next save, so that edits made by others in
 * between are noticed. Orders and equipment come through the BNC4 connection, inspections and
 * tests through BNC6. The list functions only point a data control at a query and refresh it.
 */
#include "workshop/vistoria_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/free_naming.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/report/formula_literal.h"

namespace workshop {
namespace {

// An invalid date is stored as null, which leinspecao reads back as an invalid QDate, so an empty
// date survives a save and a load.
QVariant dataounulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// The rows of a header or test in the order they were added: the first is
// the one a save overwrites.
const QString kCabecalho = QStringLiteral("SELECT * FROM INSPECOES WHERE [ORDEM DE SERVICO] = ? ORDER BY [__chave]");
// All three values make the key: the same component on another cylinder is a separate test with
// its own row.
const QString kComponente =
    QStringLiteral("SELECT * FROM CONTROLE WHERE [ORDEM DE SERVICO] = ? AND EQUIPAMENTO = ? AND CILINDRO = ? ORDER BY [__chave]");

// Stations writing the same order's inspection take turns, so two of them
// never both add its header or the same test.
void travaordem(const db::Connection& bnc6, const QString& ordem) {
  // Header and test saves share this one key, so they also wait for each other within an order.
  // Trimming makes "123" and "123 " take the same turn.
  db::takeKeyTurn(bnc6, QStringLiteral("INSPECOES"), {ordem.trimmed()});
}

// The first row of the statement, or a new one, in one transaction under
// the order's turn. Of a row the form loaded (or opened as new) it writes
// only the columns its user changed since, and nothing while another
// writer changed one of those, deleted the row or made it meanwhile.
GravacaoVistoria grava(const db::Connection& bnc6, const QString& ordem, const QString& sql, const db::Params& chave,
                       const db::ColumnValues& tela, const std::optional<db::LoadedRow>& lido, bool semcabecalho = false) {
  db::Transaction tx(bnc6.database());
  // A component test is written under the order typed, whether or not its
  // inspection header was saved yet.
  std::optional<db::FreeNaming> livre;
  // Declared outside the if so that it lives until grava returns. Header saves leave it empty.
  if (semcabecalho)
    livre.emplace(bnc6.database(), QStringLiteral("CONTROLE"), QStringList{QStringLiteral("ORDEM DE SERVICO")},
                  QStringLiteral("INSPECOES"));
  travaordem(bnc6, ordem);
  db::RecordSet rs;
  db::RowClaim claim;
  if (lido) {
    claim = db::openForSave(rs, bnc6, sql, chave, *lido, tela);
    // A conflict returns here, before any write and before the commit, with the claim telling the
    // caller what was found.
    if (!claim.free()) return {claim};
  } else {
    rs = bnc6.query(sql, chave);
    // With no loaded row there is nothing to compare against, so the whole set of columns is
    // written over whatever the first row holds.
    claim.writes = tela;
  }
  // A loaded row its user left unchanged has no columns to write. The update is skipped, but the
  // row is still read back and returned.
  if (!claim.writes.empty()) {
    db::setWrites(rs, claim);
    rs.update();
  }
  // Read again inside the transaction, so the caller gets the row as stored, a newly added one
  // included. Its next save compares against this.
  db::RecordSet agora = bnc6.query(sql, chave);
  agora.moveFirst();
  const db::LoadedRow linha = db::loadedRow(agora);
  tx.commit();
  return {std::nullopt, claim.saved(linha)};
}

}  // namespace

// The position is the contract here: entries 1 to 7 carry the same pressures as entries 1 to 7 of
// pressoes, for instance "340,0" at 3 in both. Reordering one list means reordering the other.
const std::array<Componente, 12>& componentes() {
  static const std::array<Componente, 12> l{{{"", ""},
                                             {"Manômetro", "10,5"},
                                             {"Válvula de descarga de Baixa Pressão", "28,0"},
                                             {"Válvula de descarga de Alta Pressão", "340,0"},
                                             {"Mangueira de Baixa Pressão (Pressurização Direta)", "28,0"},
                                             {"Mangueira de Baixa Pressão (Pressurização Indireta)", "35,0"},
                                             {"Válvula de Segurança (Disco de ruptura)", "159-189"},
                                             {"Válvula de Alívio", "16-17"},
                                             {"Mangueira de Alta Pressão", ""},
                                             {"Anel de Oring", ""},
                                             {"Tubo Sifão", ""},
                                             {"Quebra Jato", ""}}};
  return l;
}

// "28,0" stands at both 2 and 4, so a pressure's text does not identify its entry; the index does.
// Entries 8 and 9 match no component and are never returned by pressaodocomponente.
const std::array<const char*, 10>& pressoes() {
  static const std::array<const char*, 10> l{"", "10,5", "28,0", "340,0", "28,0", "35,0", "159-189", "16-17", "132,5", " - "};
  return l;
}

// Component 6 gives 6, "159-189". Component 8 gives 0, the blank entry, not the "132,5" at
// position 8. A negative index also gives 0.
int pressaodocomponente(int entrada) { return entrada >= 1 && entrada <= 7 ? entrada : 0; }

std::optional<DatasOrdem> ordemprincipal(const db::Connection& bnc4, const QString& numero) {
  // COALESCE counts a null flag as false, so orders where it was never set are still found.
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT [DATA ENTRADA], [DATA SAIDA] FROM ORDEM WHERE [NUMERO RETIRADA] = ? "
                                               "AND COALESCE([producao p1], FALSE) = FALSE"),
                                {numero});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  // An order with null dates still returns a value, holding invalid dates; nullopt means that no
  // order matched.
  return DatasOrdem{rs[0].toDate(), rs[1].toDate()};
}

std::optional<Inspecao> leinspecao(const db::Connection& bnc6, const QString& ordem) {
  db::RecordSet rs = bnc6.query(kCabecalho, {ordem});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  // Columns are taken by position from a SELECT *, so the first seven columns of INSPECOES must
  // keep this order. The saves name their columns instead.
  Inspecao i{rs[0].text(), rs[1].toDate(), rs[2].toDate(), rs[3].text(), rs[4].text(), rs[5].text(), rs[6].text()};
  i.lido = db::loadedRow(rs);
  return i;
}

GravacaoVistoria gravainspecao(const db::Connection& bnc6, const Inspecao& i, const std::optional<db::LoadedRow>& lido) {
  const db::ColumnValues tela{{QStringLiteral("ORDEM DE SERVICO"), i.ordem},
                              {QStringLiteral("DATA ENTRADA"), dataounulo(i.entrada)},
                              {QStringLiteral("DATA SAIDA"), dataounulo(i.saida)},
                              {QStringLiteral("RESPONSAVEL"), i.responsavel},
                              {QStringLiteral("CODIGO CLIENTE"), i.cliente},
                              {QStringLiteral("CLIENTE"), i.nome},
                              {QStringLiteral("ENDERECO"), i.endereco}};
  // The order is both the search key and a written column, which lets grava find a row it has just
  // added.
  return grava(bnc6, i.ordem, kCabecalho, {i.ordem}, tela, lido);
}

GravacaoVistoria gravacomponente(const db::Connection& bnc6, const EnsaioComponente& e,
                                 const std::optional<db::LoadedRow>& lido) {
  const db::ColumnValues tela{{QStringLiteral("ORDEM DE SERVICO"), e.ordem},       {QStringLiteral("EQUIPAMENTO"), e.equipamento},
                              {QStringLiteral("PRESSAO ENSAIO"), e.pressaoensaio}, {QStringLiteral("PRESSAO RES"), e.pressaores},
                              {QStringLiteral("INSP DIMENSIONAL"), e.dimensional}, {QStringLiteral("APROVADO"), e.aprovado},
                              {QStringLiteral("INSP VISUAL"), e.visual},           {QStringLiteral("CILINDRO"), e.cilindro},
                              {QStringLiteral("RESPONSAVEL"), e.responsavel}};
  // The last argument marks a test that may be saved before its order has a header.
  return grava(bnc6, e.ordem, kComponente, {e.ordem, e.equipamento, e.cilindro}, tela, lido, true);
}

bool excluiinspecao(const db::Connection& bnc6, const QString& ordem) {
  db::Transaction tx(bnc6.database());
  // The header goes first because its row count decides the rest: at zero the function leaves
  // before touching CONTROLE, so tests saved without a header stay.
  if (bnc6.execute(QStringLiteral("DELETE FROM INSPECOES WHERE [ORDEM DE SERVICO] = ?"), {ordem}) == 0) return false;
  bnc6.execute(QStringLiteral("DELETE FROM CONTROLE WHERE [ORDEM DE SERVICO] = ?"), {ordem});
  tx.commit();
  return true;
}

void listacomponentes(db::DataControl& lista, const QString& ordem) {
  lista.setConnectionKey(common::chave::BNC6);
  lista.setRecordSource(QStringLiteral("SELECT * FROM CONTROLE WHERE [ORDEM DE SERVICO] = ? ORDER BY [__chave]"), {ordem});
  lista.refresh();
}

void listacomponente(db::DataControl& lista, const QString& ordem, const QString& equipamento, const QString& cilindro) {
  lista.setConnectionKey(common::chave::BNC6);
  // Uses the same statement as the save, so the first row listed is the one gravacomponente would
  // overwrite.
  lista.setRecordSource(kComponente, {ordem, equipamento, cilindro});
  lista.refresh();
}

void listaequipamentosordem(db::DataControl& lista, const QString& ordem) {
  lista.setConnectionKey(common::chave::BNC4);
  lista.setRecordSource(QStringLiteral("SELECT [NUMERO NO CLIENTE], [CODIGO EXTINTOR], TIPO, [CAPACIDADE NORMAL], "
                                       "[NUMERO FABRICANTE], [MARCA/FABRICANTE], [MES/ANO FABRICACAO], [NUMERO DO SELO] "
                                       "FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY [NUMERO NO CLIENTE]"),
                        {ordem});
  lista.refresh();
}

void listaordensprincipais(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC4);
  // Applies the same main-line condition as ordemprincipal, so an order picked from this list is
  // one that lookup accepts.
  lista.setRecordSource(
      QStringLiteral("SELECT [NUMERO RETIRADA], [NOME DO CLIENTE], [DATA ENTRADA], [DATA SAIDA] FROM ORDEM "
                     "WHERE COALESCE([producao p1], FALSE) = FALSE ORDER BY [NUMERO RETIRADA] DESC"));
  lista.refresh();
}

QString selecaoinspecao(const QString& ordem) {
  // The report names the field in braces, without the brackets SQL needs around a name with
  // spaces, and textLiteral turns the order into a text constant of the formula.
  return QStringLiteral("{INSPECOES.ORDEM DE SERVICO} = ") + report::textLiteral(ordem);
}

}  // namespace workshop
