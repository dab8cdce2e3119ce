/*
 * Builds the tracing queries and changes a single cell of their results. Each query returns its
 * SQL with the values apart as parameters, and tabelarastreio names the one table behind each
 * key's rows. An edit goes through alterarastreio, which checks the column, converts the typed
 * text, finds the row by its table key and writes that field in a transaction together with its
 * audit entry. Versioned tables are compared with the row as it was loaded, so a change by someone
 * else comes back as a conflict; the others are written through the record set. Helpers that take
 * a row number move the record set to that row.
 */
#include "workshop/traceability_record.h"

#include <QLocale>
#include <optional>

#include "common/note_company.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/named_undo.h"
#include "platform/db/values.h"
#include "workshop/unit_list_record.h"

namespace workshop {

namespace {

// The columns both equipment lists end with, under their own names.
const char* const ColunasComuns =
    "[MARCA/FABRICANTE], [TIPO], [CAPACIDADE NORMAL], [PRESSAO TRABALHO], [PESO CILINDRO VAZIO], "
    "[PESO CILINDRO CHEIO], [VOLUME], [CAPACIDADE CARGA], [PRESSAO TESTE], [TESTADO A PRESS DE], "
    "[VOLUMETRICA INSTANTANEA], [VOLUMETRICA PERMANENTE], [PERC DE DEFORMACAO], [PROXIMA INSP/REC], "
    "[PROXIMO TESTE], [OBSERVACAO], [V EXTERNA], [V INTERNA], [INSPECAO ROSCAS], [FOSFATIZACAO], "
    "[PINTURA INTERNA], [SECAGEM INTERNA], [INSPECAO ESTANQUEIDADE], [INSPECAO FINAL], [INSPEÇAO], [RECARGA], "
    "[TESTE], [PINTURA], [DECAPAGEM], [APROVADO], [NUMERO DO CLIENTE], [TRANSFERIDO], [JA EXISTE], "
    "[OBS PRODUCAO], [TROCA DE AGENTE], [ULTIMA VISTORIADORA], [ULTIMA RECARGA], [EXP ELASTICA], "
    "[LOCALIZACAO], [UNIDADE], [FAIXA DE OPERACAO], [NORMA], [MEDIDAS], [DATA SAIDA], [DEC INTERNA], "
    "[DEC EXTERNA], [INSPECAO 0], [CALIBRAGEM ROSCAS], [NUMERO ORDEM], [QUANTIDADE], [NUMERO PINTURA], "
    "[ENSAIO COMPONENTES], [INSPECAO GERAL], [PECAS], [CODIGO REPROVACAO], [INDICE], [PRESSURIZACAO], "
    "[PADRAO], [REVISAO], [NUMERO], [CAP EXTINTORA], [NUMERO LACRE], [CODIGO PROJETO], [TARA], [PERDA MASSA], "
    "[DATA ENTREGA], [PRODUCAO], [VALIDA CARGA], [LOTE MP], [LOTE MP1], [Verif Conj segurança], "
    "[Ensaio Pneum Manometro], [Ensaio Pneum Valvula], [Subst Conj segurança], [Ensaio Hidrost Valvula], "
    "[Ensaio Hidrost Mangueira]";

}  // namespace

QStringList chavesrastreio() {
  return {QStringLiteral("Selo em Ordem de Serviço"),
          QStringLiteral("Selo em Ordem de retirada"),
          QStringLiteral("Lote"),
          QStringLiteral("Cilindro"),
          QStringLiteral("Produto"),
          QStringLiteral("Patrimonio")};
}

// Seal searches filter on the seal column, Patrimonio on the maker's number, and the remaining
// keys on the cylinder number. Both column lists start with [ORDEM RETIRADA], which alterarastreio
// reads as column 0 to name the row in the audit. An alias added here needs its entry in
// colunarastreio, or the column cannot be edited.
Consulta consultaequipamento(ChaveRastreio chave, const QString& valor, const QString& ordem) {
  QString inicio;
  QString condicao;
  if (chave == ChaveRastreio::SeloOS) {
    inicio = QStringLiteral(
        "[ORDEM RETIRADA], [NUMERO NO CLIENTE] AS Cilindro, [NUMERO DO SELO] AS Selo, [NUMERO FABRICANTE] AS Patrimonio, "
        "[MES/ANO FABRICACAO] AS Fabricacao, [MES/ANO ULTIMO TESTE], ");
    condicao = QStringLiteral("[NUMERO DO SELO]");
  } else {
    inicio = QStringLiteral(
        "[ORDEM RETIRADA], [NUMERO NO CLIENTE] AS Cilindro, [NUMERO FABRICANTE] AS Patrimonio, [NUMERO DO SELO] AS Selo, "
        "[MES/ANO FABRICACAO], [MES/ANO ULTIMO TESTE], ");
    condicao = chave == ChaveRastreio::Patrimonio ? QStringLiteral("[NUMERO FABRICANTE]") : QStringLiteral("[NUMERO NO CLIENTE]");
  }
  // The order column is one of three fixed names, never typed text.
  QString por = QStringLiteral("[NUMERO NO CLIENTE]");
  if (ordem == QLatin1String("ORDEM RETIRADA"))
    por = QStringLiteral("[ORDEM RETIRADA]");
  else if (ordem == QLatin1String("Selo"))
    por = QStringLiteral("[NUMERO DO SELO]");
  // The version column travels with the row so that linharastreio can build a loaded row from it.
  // arg applies just to the literal it is called on, so the column names around it are left alone.
  return {QStringLiteral("SELECT ") + inicio + QString::fromUtf8(ColunasComuns) +
              QStringLiteral(", [CODIGO EXTINTOR], [%1] FROM [NOVA HIDRO] WHERE ").arg(QString::fromLatin1(db::VersionColumn)) +
              condicao + QStringLiteral(" = ? ORDER BY ") + por,
          {valor}};
}

// Gives the orders from a seal onward, not an exact match: with final set and 500, those whose
// last seal is 500 or higher, lowest first seal on top.
Consulta consultaordens(const QString& valor, bool final) {
  return {QStringLiteral("SELECT * FROM [ORDEM] WHERE ") +
              (final ? QStringLiteral("[SELO FINAL]") : QStringLiteral("[SELO INICIAL]")) +
              QStringLiteral(" >= ? ORDER BY [SELO INICIAL]"),
          {valor}};
}

Consulta consultalote(const QString& lote, const QString& cnpj, const QString& primeira) {
  // With no cnpj the condition is empty and lots of every company are listed. Otherwise its text
  // is glued right after the first placeholder, so it has to bring its own AND, and its parameters
  // follow the lot in the same order.
  const db::SqlCondition daempresa = cnpj.isEmpty() ? db::SqlCondition{} : common::mesmaempresa(cnpj, primeira);
  return {
      QStringLiteral("SELECT * FROM [MOVIMENTOS VENDAS] WHERE [LOTE] = ?") + daempresa.sql + QStringLiteral(" ORDER BY [LOTE]"),
      db::Params{lote} + daempresa.params};
}

Consulta consultamovimentos(const QString& produto) {
  return {QStringLiteral("SELECT * FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ? ORDER BY [DATA DO LANCAMENTO]"),
          {produto}};
}

Consulta consultanota(const QString& numero, bool status, const QString& cnpj, const QString& primeira) {
  const db::SqlCondition daempresa = common::mesmaempresa(cnpj, primeira);
  // COALESCE makes a note with a null status count as false, so it is found when status is false
  // and missed when it is true.
  return {QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [notas] WHERE [NUMERO DA NOTA] = ? AND COALESCE(status, FALSE) = ?") +
              daempresa.sql + QStringLiteral(" ORDER BY [NUMERO DA NOTA]"),
          db::Params{numero, status} + daempresa.params};
}

Consulta consultapecas(const QString& cilindro, const QString& extintor, const QString& cliente) {
  return {QStringLiteral("SELECT * FROM [PECAS] WHERE [CILINDRO] = ? AND [CODIGO EXTINTOR] = ? AND [CLIENTE] = ?"),
          {cilindro, extintor, cliente}};
}

// ---- The results grid changed in place --------------------------------------

const db::TableDef& tabelarastreio(ChaveRastreio chave) {
  // Has to name the same table the key's query reads, because edits and row keys are resolved
  // against this definition. Keys without a case of their own are the equipment lists over NOVA
  // HIDRO.
  switch (chave) {
    case ChaveRastreio::SeloRetirada:
      return db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("ORDEM"));
    case ChaveRastreio::Lote:
      return db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS"));
    case ChaveRastreio::Produto:
      return db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE"));
    default:
      return db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"));
  }
}

// Turns an alias of the equipment lists into its real column, so "selo" gives "NUMERO DO SELO"; a
// name that is not an alias comes back unchanged.
QString colunarastreio(const QString& campo) {
  static const std::pair<const char*, const char*> nomes[] = {{"Cilindro", "NUMERO NO CLIENTE"},
                                                              {"Selo", "NUMERO DO SELO"},
                                                              {"Patrimonio", "NUMERO FABRICANTE"},
                                                              {"Fabricacao", "MES/ANO FABRICACAO"}};
  for (const auto& [nome, coluna] : nomes)
    if (campo.compare(QString::fromLatin1(nome), Qt::CaseInsensitive) == 0) return QString::fromLatin1(coluna);
  return campo;
}

namespace {

// The column of the key's table a field of its rows shows; only the unit
// lists show their columns under other names.
const db::ColumnDef* colunadocampo(ChaveRastreio chave, const QString& campo) {
  // Null when the table has no such column; camporastreioalteravel tests for that before anything
  // uses the result.
  return tabelarastreio(chave).column(chavedeequipamento(chave) ? colunarastreio(campo) : campo);
}

}  // namespace

// Refuses unknown columns, identities, key columns and the three order or note numbers. The key
// columns matter most: chavedalinha finds the row by them. Names are resolved first, so an alias
// is judged by its real column.
bool camporastreioalteravel(ChaveRastreio chave, const QString& campo) {
  const db::TableDef& t = tabelarastreio(chave);
  const db::ColumnDef* c = colunadocampo(chave, campo);
  if (!c || c->type == db::ColumnType::Identity || t.rowKey().contains(c->name, Qt::CaseInsensitive)) return false;
  const char* const fixas[] = {"ORDEM RETIRADA", "NUMERO RETIRADA", "NUMERO NOTA"};
  for (const char* f : fixas)
    if (c->name.compare(QString::fromLatin1(f), Qt::CaseInsensitive) == 0) return false;
  return true;
}

// Returns the names as the record set shows them, aliases included, so they can be matched against
// the grid's fields.
QStringList camposrastreioalteraveis(ChaveRastreio chave, const db::RecordSet& rs) {
  QStringList campos;
  for (int i = 0; i < rs.fieldCount(); ++i)
    if (camporastreioalteravel(chave, rs.fieldName(i))) campos << rs.fieldName(i);
  return campos;
}

namespace {

// The condition that picks row `linha` of rs by its table's key: a key
// column the statement reads, or the hidden key a plain SELECT * carries.
db::SqlCondition chavedalinha(const db::TableDef& t, db::RecordSet& rs, int linha) {
  // Moves the record set, so a caller that needs another row afterwards must set the bookmark
  // again.
  rs.setBookmark(linha);
  db::SqlCondition onde;
  QStringList partes;
  for (const QString& k : t.rowKey()) {
    partes << QStringLiteral("[%1] = ?").arg(k);
    const int i = rs.fieldIndex(k);
    // A value found neither as a field nor as a hidden key is bound as null, and in SQL an
    // equality with null picks no row. Parameters follow the order of rowKey, as the placeholders
    // do.
    onde.params << (i >= 0 ? rs.value(i) : rs.hiddenValue(k.toLatin1().constData()).value_or(QVariant()));
  }
  onde.sql = partes.join(QStringLiteral(" AND "));
  return onde;
}

}  // namespace

// The row as this record set read it, or nothing for a table without versions. Equipment fields
// are added again under their real names, because the claim in alterarastreio looks for the column
// name: the value shown as Selo is also held as NUMERO DO SELO.
std::optional<db::LoadedRow> linharastreio(ChaveRastreio chave, db::RecordSet& rs, int linha) {
  if (!tabelarastreio(chave).versioned) return std::nullopt;
  rs.setBookmark(linha);
  db::LoadedRow r = db::loadedRow(rs);
  if (chavedeequipamento(chave))
    for (int i = 0; i < rs.fieldCount(); ++i) r.take(colunarastreio(rs.fieldName(i)), rs.value(i));
  return r;
}

// Unlike linharastreio, this reads the row from the database now, using the record set just for
// its key.
std::optional<db::LoadedRow> linhaguardada(const db::Connection& conexao, ChaveRastreio chave, db::RecordSet& rs, int linha) {
  const db::TableDef& t = tabelarastreio(chave);
  if (!t.versioned) return std::nullopt;
  return db::loadedRow(conexao, t.name, chavedalinha(t, rs, linha));
}

// Joins the key values with a bar, so a key of 12 and 3 gives "12|3"; a table without versions
// gives an empty text.
QString chaverastreio(ChaveRastreio chave, db::RecordSet& rs, int linha) {
  const db::TableDef& t = tabelarastreio(chave);
  if (!t.versioned) return {};
  QStringList partes;
  for (const QVariant& v : chavedalinha(t, rs, linha).params) partes << db::toText(v);
  return partes.join(u'|');
}

// Answers in one of three ways: a message when the change is refused, a claim when someone else's
// change stands in the way, or the row as written. An entirely empty answer means the cell already
// held the value, or that the table has no versions and the write went through.
AlteracaoRastreio alterarastreio(const db::Connection& conexao, ChaveRastreio chave, db::RecordSet& rs, int linha,
                                 const QString& campo, const QString& texto, const std::optional<db::LoadedRow>& lido,
                                 const std::function<void(const QString& acao)>& auditoria) {
  if (!camporastreioalteravel(chave, campo)) return {QStringLiteral("Este campo não pode ser alterado na grade."), {}};
  const db::TableDef& t = tabelarastreio(chave);
  // The column cannot be null here, since the check above already refused unknown fields.
  const db::ColumnDef& c = *colunadocampo(chave, campo);
  const std::optional<QVariant> valor = valordigitado(c, texto);
  if (!valor) return {QStringLiteral("Valor inválido para ") + c.name + u'!', {}};
  const QString mudou = QStringLiteral("O registro foi alterado ou excluído por outro usuário");
  // The row's first column names it in the audit: its order, note or product.
  const QString linhadada = db::toText(rs.valueAt(linha, 0));
  rs.setBookmark(linha);
  std::optional<db::LoadedRow> escrita;
  // Declared before correcao, so on any early return or exception the named undo ends first and
  // the transaction after it. Commit is reached once both the write and the audit have succeeded.
  db::Transaction tx(conexao.database());
  // A final row's kept column (a written-off movement's product, lot,
  // quantity or note) is corrected here under its named undo, read locked
  // first; not where a give-back relies on it.
  std::optional<db::NamedUndo> correcao;
  if (t.finalRule.guarded.contains(c.name, Qt::CaseInsensitive) && !t.finalRule.condition.isEmpty()) {
    const db::SqlCondition onde = chavedalinha(t, rs, linha);
    const bool movimento = t.name.compare(QStringLiteral("MOVIMENTO ESTOQUE"), Qt::CaseInsensitive) == 0;
    // One row of flat values: 0 tells whether the final rule holds, and for stock movements 1 is
    // devolve and 2 is devolvido. FOR UPDATE keeps the row locked, so the answer still holds when
    // the write happens.
    const db::Rows agora = conexao.database().select(
        conexao.catalog(),
        QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END%2 FROM [%3] WHERE %4 FOR UPDATE")
            .arg(t.finalRule.condition, movimento ? QStringLiteral(", devolve, devolvido") : QString(), t.name, onde.sql),
        onde.params);
    if (agora.rowCount == 1 && db::toInteger(agora.values.at(0)) == 1) {
      // movimento is tested first because values 1 and 2 are not selected for other tables.
      if (movimento && !db::isNull(agora.values.at(1)))
        return {
            QStringLiteral("Este movimento devolve ao estoque parte da baixa %1, que conta com ele: não pode ser alterado aqui.")
                .arg(db::toText(agora.values.at(1))),
            {}};
      // The quantity is shown in Brazilian format, so 2.5 reads "2,5" in the message.
      if (movimento && db::toDouble(agora.values.at(2)) > 0)
        return {QStringLiteral("Desta baixa já foram devolvidos %1 ao estoque, que contam com ela: não pode ser alterada aqui.")
                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(db::toDouble(agora.values.at(2)))),
                {}};
      // Opened after both refusals, so it covers just rows that pass them, and it stays in force
      // during the write below.
      correcao.emplace(conexao.database(), QStringLiteral("alteração na rastreabilidade"));
    }
  }
  try {
    if (t.versioned) {
      // The row's own table by its key (the unit lists read their columns
      // under other names, which the record set cannot write back): the
      // field alone, when its user changed it and nobody else did since.
      const db::SqlCondition onde = chavedalinha(t, rs, linha);
      // Compares against the row the caller loaded, or the record set's own copy when none was
      // given. Dereferencing linharastreio works because this branch is for versioned tables,
      // where it returns a row.
      const db::RowClaim claim =
          db::claimRow(conexao, t.name, onde, lido ? *lido : *linharastreio(chave, rs, linha), {{c.name, *valor}});
      // A row deleted since: a single field cannot make it again.
      if (claim.state == db::RowClaim::State::Deleted) return {mudou, {}};
      // Nothing has been written at this point; the claim goes back so the caller can settle the
      // conflict.
      if (!claim.free()) return {{}, claim};
      if (claim.writes.empty()) return {};  // the value it holds already
      // The new value comes first and the key values after, matching the placeholders of SET and
      // then WHERE.
      db::Params valores{claim.writes.front().value};
      valores << onde.params;
      if (conexao.execute(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE %3").arg(t.name, c.name, onde.sql), valores) != 1)
        return {mudou, {}};
      // Reads the row again after the update, still inside the transaction, so the caller gets its
      // new state as the base for a next edit.
      escrita = claim.saved(db::loadedRow(conexao, t.name, onde));
    } else {
      try {
        rs.set(c.name, *valor);
        rs.update();
      } catch (const db::DbError& e) {
        // Drops the pending edit so the record set is not left holding a value that was never
        // stored. Errors other than a changed row are rethrown and reach the outer catch, which
        // still recognises a final row.
        rs.cancelUpdate();
        if (e.number() == db::err::RowChanged) return {mudou, {}};
        throw;
      } catch (...) {
        rs.cancelUpdate();
        throw;
      }
    }
  } catch (const db::DbError& e) {
    // A row the database keeps as it stands (an authorised note's line):
    // told in its words, nothing written.
    if (e.finalRow()) return {e.description(), {}};
    throw;
  }
  // Closes the named undo as soon as the write is done, ahead of the audit and the commit.
  correcao.reset();
  // Uses the real column and table names: an edit of Selo on order 1234 is logged as "Alterou :
  // 1234, NUMERO DO SELO em NOVA HIDRO". If the callback throws, the commit is never reached.
  auditoria(QStringLiteral("Alterou : %1, %2 em %3").arg(linhadada, c.name, t.name));
  tx.commit();
  return {{}, {}, escrita};
}

}  // namespace workshop
