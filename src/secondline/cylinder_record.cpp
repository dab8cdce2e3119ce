/*
 * Moves a second-line order and its cylinders between the ORDEM and NOVA HIDRO tables and plain
 * structs that mostly hold box texts. The consulta functions build a statement with its values and
 * run nothing, so one look-up can serve a direct query or a form's data control. leordem and
 * lecilindro turn a row into a struct; colunascilindro and the column converters go the other way.
 * gravacilindro joins these in one transaction: lock, claim and write the order, find, claim and
 * write the cylinder, read both back, commit. Parameters are positional, so their order must
 * follow the question marks.
 */
#include "secondline/cylinder_record.h"

#include <QDateTime>

#include "common/dates.h"
#include "common/numbers.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"
#include "workshop/hydro_checks.h"
#include "workshop/hydro_record.h"

namespace secondline {

namespace {

QString texto(const db::RecordSet& rs, const char* coluna) { return db::toText(rs.value(QString::fromUtf8(coluna))); }

// Null and an invalid date both give an empty text, which leordem then uses as its test for "no
// date".
QString data(const QVariant& v) {
  const QDate d = db::toDate(v);
  return db::isNull(v) || !d.isValid() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The boxes that name the cylinder's row (the save's look-up) hold what
// the form loaded of `lido`.
bool mesmocilindro(const db::LoadedRow& lido, const CilindroP1& c) {
  // The same five columns that consultasalvo filters on. A column added to one list and not the
  // other would let a save keep the loaded row although the look-up would name a different one.
  const std::pair<const char*, const QString*> chave[] = {{"ORDEM RETIRADA", &c.ordem},
                                                          {"CODIGO EXTINTOR", &c.servico},
                                                          {"NUMERO NO CLIENTE", &c.numero},
                                                          {"MARCA/FABRICANTE", &c.fabricante},
                                                          {"MES/ANO FABRICACAO", &c.fabricacao}};
  // Compared as text, the way lecilindro filled the boxes; a column absent from the loaded row is
  // compared as an empty value.
  for (const auto& [coluna, tela] : chave)
    if (db::toText(lido.value(QString::fromUtf8(coluna)).value_or(QVariant())) != *tela) return false;
  return true;
}

}  // namespace

QVariant datacoluna(const QString& t, const char* coluna) {
  // Spaces alone count as empty. The Null keeps the date type, so the column still receives a
  // typed value.
  if (t.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::QDateTime));
  const auto d = common::readDayMonthYear(t);
  if (!d)
    throw db::DbError(db::err::ConversionFailed, QStringLiteral("%1: \"%2\" não é uma data").arg(QString::fromUtf8(coluna), t));
  return *d;
}

// The counterpart of common::textoptbr in lecilindro: what that puts in the box is read back here.
// Text that is no number throws, which abandons the whole save rather than storing a Null.
QVariant numerocoluna(const QString& t, const char* coluna) {
  if (t.trimmed().isEmpty()) return QVariant(QMetaType(QMetaType::Double));
  const auto v = common::numeroptbr(t);
  if (!v)
    throw db::DbError(db::err::ConversionFailed, QStringLiteral("%1: \"%2\" não é um número").arg(QString::fromUtf8(coluna), t));
  return *v;
}

db::RecordSet cilindrosdaordem(const db::Connection& bnc4, const QString& ordem) {
  return bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY INDICE"), {ordem});
}

// An empty text is returned before the padding, or it would become twelve zeros. Only the
// characters 0 to 9 count as digits, so "12 3" or "12/3" comes back unchanged, and a number of
// twelve digits or more is not cut.
QString numeroordemp1(const QString& texto) {
  if (texto.isEmpty()) return texto;
  for (QChar c : texto)
    if (c < u'0' || c > u'9') return texto;
  return texto.size() >= 12 ? texto : texto.rightJustified(12, u'0');
}

Consulta consultaordemp1(const QString& numero) {
  return {QStringLiteral("SELECT * FROM ORDEM WHERE [producao p1] = TRUE AND [NUMERO RETIRADA] = ?"), {numero}};
}

// Columns 0, 9, 10, 11 and 14 are read by position, so the record set must come from a SELECT * on
// ORDEM and the table's column order matters. The batch and report columns are read by name.
OrdemP1 leordem(const db::RecordSet& rs) {
  OrdemP1 o;
  o.numero = db::toText(rs.value(0));
  o.seloinicial = db::toText(rs.value(9));
  o.selofinal = db::toText(rs.value(10));
  o.dataentrada = data(rs.value(11));
  o.datasaida = data(rs.value(14));
  // Left unset for a Null or invalid date, so that a caller can tell "no exit date" and fall back
  // to another base, as the deadline rules do with today.
  if (!o.datasaida.isEmpty()) o.saida = db::toDate(rs.value(14));
  o.lote = texto(rs, "LOTE");
  o.ridopo = texto(rs, "RI DO PO");
  o.lote1 = texto(rs, "LOTE1");
  return o;
}

std::optional<OrdemP1> leordemp1(const db::Connection& bnc4, const QString& numero) {
  const Consulta q = consultaordemp1(numero);
  const db::RecordSet rs = bnc4.query(q.sql, q.params);
  if (rs.count() == 0) return std::nullopt;
  return leordem(rs);
}

Consulta consultacilindrosp1(const QString& numero) {
  return {QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND PRODUCAO = TRUE ORDER BY INDICE"), {numero}};
}

// COUNT of a column skips Null, so a cylinder without a service code is in neither figure, even
// when it is condemned.
Contagem contaordem(const db::Connection& bnc4, const QString& numero) {
  Contagem c;
  c.total = int(db::toInteger(
      bnc4.scalar(QStringLiteral("SELECT COUNT([CODIGO EXTINTOR]) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {numero})));
  c.condenados = int(db::toInteger(bnc4.scalar(
      QStringLiteral("SELECT COUNT([CODIGO EXTINTOR]) FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND APROVADO = FALSE"),
      {numero})));
  return c;
}

QString textocontagem(int n) { return QString::number(n).rightJustified(4, u'0'); }

// Positions 0 to 36 follow the column order of SELECT * on NOVA HIDRO; a column inserted among
// them would shift every later field. The last three values are read by name and do not depend on
// it.
CilindroP1 lecilindro(const db::RecordSet& rs) {
  CilindroP1 c;
  const auto t = [&](int i) { return db::toText(rs.value(i)); };
  c.ordem = t(0);
  c.servico = t(1);
  c.numero = t(2);
  c.fabricacao = t(4);
  c.ultimoteste = t(5);
  c.fabricante = t(6);
  c.tipo = t(7);
  // Null is kept apart from a number so that the box stays empty; recusacilindro relies on that to
  // refuse a cylinder without capacity.
  c.capacidade = db::isNull(rs.value(8)) ? QString() : common::textoptbr(db::toDouble(rs.value(8)));
  c.pressaotrabalho = t(9);
  c.pressaoteste = t(14);
  c.testadoa = t(15);
  c.expansaototal = t(16);
  c.expansaopermanente = t(17);
  c.deformacao = db::isNull(rs.value(18)) ? QString() : common::textoptbr(db::toDouble(rs.value(18)));
  c.selo = t(19);
  c.proximainsp = t(20);
  c.proximoteste = t(21);
  // Flag i sits at column 23 + i: servicos[0] is column 23, the maintenance levels servicos[8] to
  // [10] are 31 to 33, and servicos[12] is 35, just before APROVADO at 36.
  for (int i = 0; i < 13; ++i) c.servicos[size_t(i)] = db::toFlag(rs.value(23 + i));
  c.aprovado = db::toFlag(rs.value(36));
  c.trocaagente = db::toFlag(rs.value(QStringLiteral("TROCA DE AGENTE")));
  c.ultimavistoriadora = texto(rs, "ULTIMA VISTORIADORA");
  c.ultimarecarga = texto(rs, "ULTIMA RECARGA");
  return c;
}

Consulta consultacilindro(const QString& ordem, const QString& numero, const QString& servico) {
  QString sql = QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ?");
  db::Params p{ordem, numero};
  if (!servico.isEmpty()) {
    sql += QStringLiteral(" AND [CODIGO EXTINTOR] = ?");
    p << servico;
  }
  return {sql + QStringLiteral(" ORDER BY INDICE"), p};
}

// Three answers: unset for an unregistered service, otherwise the flag. Callers must test for a
// value before reading it as a yes or no.
std::optional<bool> naoinspecionar(const db::Connection& bnc, const QString& codigo) {
  const std::optional<registers::Servico> s = registers::leservico(bnc, codigo);
  if (!s) return std::nullopt;
  return s->marcar;
}

// An empty manufacturer or date drops its condition instead of asking for an empty column, so it
// matches rows with any value there. The service is always compared, unlike in consultacilindro.
// Several rows can match; gravacilindro takes the one with the lowest INDICE.
Consulta consultasalvo(const CilindroP1& c) {
  QString sql = QStringLiteral(
      "SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [CODIGO EXTINTOR] = ? AND [NUMERO NO CLIENTE] = ?");
  db::Params p{c.ordem, c.servico, c.numero};
  if (!c.fabricante.isEmpty()) {
    sql += QStringLiteral(" AND [MARCA/FABRICANTE] = ?");
    p << c.fabricante;
  }
  if (!c.fabricacao.isEmpty()) {
    sql += QStringLiteral(" AND [MES/ANO FABRICACAO] = ?");
    p << c.fabricacao;
  }
  return {sql + QStringLiteral(" ORDER BY INDICE"), p};
}

std::optional<RecusaCilindro> recusacilindro(bool podegravar, const CilindroP1& c) {
  using R = RecusaCilindro;
  // Tested first, so a user without the right to save gets this message whatever the boxes hold,
  // and no box takes the focus.
  if (!podegravar) return R{QStringLiteral("Você Não Esta Autorizado a Gravar!"), R::Nenhum};
  if (c.tipo.isEmpty() || c.capacidade.isEmpty())
    return R{QStringLiteral("Você Precisa Especificar o tipo e Capacidade do Extintor") + QChar(13) +
                 QStringLiteral("Dê Enter no Campo Serviço. Por Favor!"),
             R::Servico};
  if (!c.servicos[8] && !c.servicos[9] && !c.servicos[10])
    return R{QStringLiteral("Você Precisa Especificar a Manutenção de Nivel Executada!"), R::Nivel1};
  if (c.numero.isEmpty()) return R{QStringLiteral("O Número do Cilindro Esta em Branco!"), R::Cilindro};
  return std::nullopt;
}

db::RecordSet editaordemp1(const db::Connection& bnc4, const QString& numero, QDate hoje) {
  // Two stations saving the first cylinder of a new order make one order row.
  db::lockUntilCommit(bnc4.database(), QString::fromLatin1(kTravaLoteP1));
  const Consulta qo = consultaordemp1(numero);
  db::RecordSet o = bnc4.query(qo.sql, qo.params);
  // Number and issue date are set on a new row only; an existing order keeps the date it was
  // issued. Nothing is stored until the caller updates the returned record set.
  if (o.count() == 0) {
    o.addNew();
    o.set(QStringLiteral("NUMERO RETIRADA"), numero);
    o.set(QStringLiteral("DATA EMISSAO"), QDateTime(hoje, QTime(0, 0)));
  } else {
    o.moveFirst();
  }
  // A found row already has this flag, since the query asks for it. A new row needs it, or
  // consultaordemp1 would not find the order again.
  o.set(QStringLiteral("producao p1"), true);
  return o;
}

// The client number is cut from the order: "123450000001" gives "12345". Capacity is the one box
// converted here, so this call can throw. Test results, service flags and approval are not
// included; gravacilindro appends them.
db::ColumnValues colunascilindro(const CilindroP1& c) {
  const std::pair<const char*, QString> textos[] = {
      {"ORDEM RETIRADA", c.ordem},
      {"CODIGO EXTINTOR", c.servico},
      {"NUMERO NO CLIENTE", c.numero},
      {"MES/ANO FABRICACAO", c.fabricacao},
      {"MES/ANO ULTIMO TESTE", c.ultimoteste},
      {"MARCA/FABRICANTE", c.fabricante},
      {"TIPO", c.tipo},
      {"PRESSAO TRABALHO", c.pressaotrabalho},
      {"PRESSAO TESTE", c.pressaoteste},
      {"NUMERO DO SELO", c.selo},
      {"PROXIMA INSP/REC", c.proximainsp},
      {"PROXIMO TESTE", c.proximoteste},
      {"ULTIMA VISTORIADORA", c.ultimavistoriadora},
      {"NUMERO DO CLIENTE", c.ordem.left(5)},
  };
  db::ColumnValues v;
  for (const auto& [coluna, valor] : textos) v.push_back({QString::fromUtf8(coluna), valor});
  v.push_back({QStringLiteral("CAPACIDADE NORMAL"), numerocoluna(c.capacidade, "CAPACIDADE NORMAL")});
  v.push_back({QStringLiteral("JA EXISTE"), false});
  v.push_back({QStringLiteral("PRODUCAO"), true});
  return v;
}

// Writes every one of these columns with no claim, so changes made by another station since the
// form loaded are overwritten.
void gravacolunascilindro(db::RecordSet& r, const CilindroP1& c) {
  for (const db::ColumnValue& v : colunascilindro(c)) r.set(v.name, v.value);
}

// With a loaded row the decision is left to db::claimRow, and the result may be a conflict the
// caller must check with free(). Without one, the claim carries all the columns of tela and leaves
// the caller to write them.
db::RowClaim reclamalinha(const db::Connection& conn, const QString& tabela, const db::SqlCondition& linha,
                          const std::optional<db::LoadedRow>& lido, const db::ColumnValues& tela) {
  if (lido) return db::claimRow(conn, tabela, linha, *lido, tela);
  // Written over whatever row the key has, in the key's turn: a station
  // adding it meanwhile is waited for and its row found.
  db::takeKeyTurn(conn, tabela, linha.params);
  db::RowClaim livre;
  livre.writes = tela;
  return livre;
}

GravacaoCilindro gravacilindro(const db::Connection& bnc4, const OrdemP1& ordem, const CilindroP1& c, QDate hoje,
                               const CilindroLido& lido) {
  GravacaoCilindro g;
  // Both early returns below leave without a commit, and so does any exception. The cylinder's
  // conflict is found after the order row was already updated, so undoing that update depends on
  // this transaction.
  db::Transaction tr(bnc4.database());
  // The order's numbering lock first, as every writer of the order rows takes it.
  db::lockUntilCommit(bnc4.database(), QString::fromLatin1(kTravaLoteP1));
  // An exit date that does not read is stored as Null, whereas an entry date that does not read
  // throws and stops the save.
  const auto saida = common::readDayMonthYear(ordem.datasaida);
  const db::ColumnValues telaordem{
      {QStringLiteral("DATA ENTRADA"), datacoluna(ordem.dataentrada, "DATA ENTRADA")},
      {QStringLiteral("DATA SAIDA"), saida ? QVariant(*saida) : QVariant(QMetaType(QMetaType::QDateTime))},
      {QStringLiteral("SELO INICIAL"), ordem.seloinicial},
      {QStringLiteral("SELO FINAL"), ordem.selofinal},
      {QStringLiteral("LOTE"), ordem.lote},
      {QStringLiteral("RI DO PO"), ordem.ridopo},
      {QStringLiteral("LOTE1"), ordem.lote1},
  };
  // An order without its second-line row gets a new one, as a new order does.
  const Consulta qo = consultaordemp1(ordem.numero);
  // Taken before editaordemp1 can add the row, and used again at the end to tell an order that
  // existed from one made by this save.
  const bool temordem = bnc4.query(qo.sql, qo.params).count() > 0;
  const db::RowClaim daordem = reclamalinha(bnc4, QStringLiteral("ORDEM"),
                                            {QStringLiteral("[producao p1] = TRUE AND [NUMERO RETIRADA] = ?"), {ordem.numero}},
                                            temordem ? lido.ordem : std::nullopt, telaordem);
  if (!daordem.free()) {
    g.conflito = daordem;
    return g;
  }
  db::RecordSet o = editaordemp1(bnc4, ordem.numero, hoje);
  for (const db::ColumnValue& v : daordem.writes) o.set(v.name, v.value);
  o.update();

  // A capacity or deformation that is no number throws from here on, after the order's update; the
  // uncommitted transaction keeps that update from standing alone.
  db::ColumnValues tela = colunascilindro(c);
  const std::pair<const char*, QString> testes[] = {
      {"TESTADO A PRESS DE", c.testadoa},
      {"VOLUMETRICA INSTANTANEA", c.expansaototal},
      {"VOLUMETRICA PERMANENTE", c.expansaopermanente},
  };
  for (const auto& [coluna, valor] : testes) tela.push_back({QString::fromUtf8(coluna), valor});
  tela.push_back({QStringLiteral("PERC DE DEFORMACAO"), numerocoluna(c.deformacao, "PERC DE DEFORMACAO")});
  tela.push_back({QStringLiteral("ULTIMA RECARGA"), c.ultimarecarga});
  // Names and flags are paired by index, so kColunasServicos must keep the order of servicos and
  // hold no more than its thirteen entries.
  for (size_t i = 0; i < workshop::kColunasServicos.size(); ++i)
    tela.push_back({QString::fromUtf8(workshop::kColunasServicos[i]), c.servicos[i]});
  tela.push_back({QStringLiteral("TROCA DE AGENTE"), c.trocaagente});
  tela.push_back({QStringLiteral("APROVADO"), c.aprovado});

  // The cylinder's row. While its user left the boxes that name it as
  // loaded, the row the form loaded is the one written, found by its key
  // whatever another road changed of those columns since; boxes its user
  // changed name the row the look-up finds, or a new one. A row the form
  // did not load is not written unasked (Unread), nor one deleted since.
  std::optional<qint64> indicelido;
  // When the loaded value stands for no stored row, indicelido stays unset and the look-up decides
  // which row is written.
  if (lido.cilindro && lido.cilindro->stored)
    if (const std::optional<QVariant> v = lido.cilindro->value(QStringLiteral("INDICE"))) indicelido = db::toInteger(*v);
  std::optional<qint64> indice;
  if (indicelido && mesmocilindro(*lido.cilindro, c)) {
    indice = indicelido;
  } else {
    const Consulta qc = consultasalvo(c);
    db::RecordSet achado = bnc4.query(qc.sql, qc.params);
    if (achado.count() > 0) {
      achado.moveFirst();
      indice = db::toInteger(achado.value(QStringLiteral("INDICE")));
    }
  }
  // Two unset optionals compare equal, hence the first test: a new cylinder is not a loaded one.
  // The look-up can also lead back to the loaded row: if INDICE 7 was loaded and only its
  // manufacturer box was cleared, the search drops that condition, and finding 7 again counts as
  // loaded.
  const bool carregado = indice && indice == indicelido;
  // With no row found the value is Null, and INDICE = Null holds for no row in SQL, so the query
  // further down comes back empty and a row is added.
  const db::SqlCondition dacilindro{QStringLiteral("INDICE = ?"), {indice ? QVariant(*indice) : QVariant()}};
  db::RowClaim docilindro;
  // Stands as it is when no row was found or when the caller passed no loaded cylinder: all
  // columns are written. The branches below replace it with a claim that may refuse.
  docilindro.writes = tela;
  if (carregado)
    docilindro = db::claimRow(bnc4, QStringLiteral("NOVA HIDRO"), dacilindro, *lido.cilindro, tela);
  else if (indice && lido.cilindro)
    docilindro = db::claimRow(bnc4, QStringLiteral("NOVA HIDRO"), dacilindro, db::LoadedRow::unreadKey(), tela);
  if (!docilindro.free()) {
    g.conflito = docilindro;
    g.docilindro = true;
    return g;
  }
  db::RecordSet r = bnc4.query(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE INDICE = ?"), dacilindro.params);
  if (r.count() == 0)
    r.addNew();
  else
    r.moveFirst();
  for (const db::ColumnValue& v : docilindro.writes) r.set(v.name, v.value);
  // OBSERVACAO is outside the claimed columns. The remark is worked out from the text stored in
  // the row now, so notes added by others since loading are kept.
  if (c.reprovadodeformacao)
    r.set(QStringLiteral("OBSERVACAO"),
          workshop::marcadeformacao(db::toText(r.value(QStringLiteral("OBSERVACAO"))), *c.reprovadodeformacao));
  r.update();

  // Read again through the same look-up, which finds the order row whether it was updated or just
  // added.
  db::RecordSet ao = bnc4.query(qo.sql, qo.params);
  ao.moveFirst();
  // saved() is applied only where a stored row was loaded and claimed; otherwise the form takes
  // the row as it now stands. The cylinder follows the same rule.
  g.ordem = temordem && lido.ordem && lido.ordem->stored ? daordem.saved(db::loadedRow(ao)) : db::loadedRow(ao);
  g.cilindro = carregado ? docilindro.saved(db::loadedRow(r)) : db::loadedRow(r);
  // Last, after both rows are read back, so a failure in that reading also leaves nothing written.
  tr.commit();
  return g;
}

// Neither PRODUCAO nor the service narrows the deletion, so rows of that number under another line
// or service go too. The ORDEM row stays, even when its last cylinder is deleted.
void excluicilindrop1(const db::Connection& bnc4, const QString& ordem, const QString& numero) {
  bnc4.execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ?"), {ordem, numero});
}

}  // namespace secondline
