/*
 * Keeps the fleet's reference tables through plain SQL on the connection the caller passes in.
 * Regions and routes share one read and one save routine, told apart by a Descrito, while drivers
 * and assistants differ just in the table and column that Nomes selects. Inserts go through
 * incluiunico, whose false result means another station stored the same key first; each save then
 * decides whether to rewrite that row or leave it. Rights arrive as arguments of the saves; the
 * deletes take none, so that question stays with the caller.
 */
#include "staff/fleet_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "staff/keyed_rows.h"

namespace staff {
namespace {

// Table and column names cannot be bound as parameters, so they are put into the SQL text; taking
// them from this enum keeps typed text out of that position.
QString tabela(Nomes lista) { return lista == Nomes::Motoristas ? QStringLiteral("MOTORISTAS") : QStringLiteral("AJUDANTES"); }
QString coluna(Nomes lista) { return lista == Nomes::Motoristas ? QStringLiteral("motorista") : QStringLiteral("ajudante"); }

// A row of a register named by its code and holding one description
// (regions, routes): the description read, or null when the code is new.
struct Descrito {
  QString tabela, chave;
};

// Tells two cases apart that both look blank: no row gives an invalid QVariant, while a row whose
// description is NULL gives a valid one holding an empty string. gravadescrito chooses between
// insert and update by isValid(), so merging the two would make it try to insert a code that
// exists.
QVariant descricaode(const db::Connection& bnc5, const Descrito& d, const QString& codigo) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT descricao FROM [%1] WHERE [%2] = ?").arg(d.tabela, d.chave), {codigo});
  if (rs.count() == 0) return {};
  return rs[0].isNull() ? QVariant(QString()) : QVariant(rs[0].text());
}

Gravacao gravadescrito(const db::Connection& bnc5, const Descrito& d, const QString& codigo, const QString& descricao,
                       const Permissao& p) {
  // The trim serves this test alone: a code of blanks is refused, but any other code is looked up
  // and stored with its blanks as typed.
  if (codigo.trimmed().isEmpty()) return Gravacao::Nada;
  const QString atualiza = QStringLiteral("UPDATE [%1] SET descricao = ? WHERE [%2] = ?").arg(d.tabela, d.chave);
  db::Transaction tx(bnc5.database());
  QVariant guardada = descricaode(bnc5, d, codigo);
  if (!guardada.isValid()) {
    if (!p.gravar) return Gravacao::SemDireito;
    // When the insert is refused, the code was added by another station after the lookup. The save
    // then goes on as a change of that row, so it needs the change right even though the user set
    // out to add.
    if (incluiunico(bnc5, QStringLiteral("INSERT INTO [%1] ([%2], descricao) VALUES (?, ?)").arg(d.tabela, d.chave),
                    {codigo, texto(descricao)})) {
      tx.commit();
      return Gravacao::Incluido;
    }
    guardada = descricaode(bnc5, d, codigo);
  }
  // Compared before the change right is tested, so saving an unchanged description gives Nada
  // rather than SemDireito. A stored NULL counts as equal to an empty description.
  if (guardada.toString() == descricao) return Gravacao::Nada;
  if (!p.alterar) return Gravacao::SemDireito;
  bnc5.execute(atualiza, {texto(descricao), codigo});
  tx.commit();
  return Gravacao::Alterado;
}

const Descrito kRegioes{QStringLiteral("REGIOES"), QStringLiteral("regiao")};
const Descrito kRotas{QStringLiteral("ROTAS"), QStringLiteral("ROTA")};

}  // namespace

Gravacao gravaveiculo(const db::Connection& bnc5, const Veiculo& v, bool podegravar, const std::optional<db::LoadedRow>& lido,
                      std::optional<db::RowClaim>* conflito) {
  if (!podegravar) return Gravacao::SemDireito;
  if (v.VEICULO.isEmpty()) return Gravacao::Nada;
  // The order follows the placeholders of atualiza: five values to set, then the two key columns.
  // The insert further down names the key first and so needs its own list.
  const db::Params valores{texto(v.CHASSIS), texto(v.ANO), texto(v.COR), texto(v.MODELO), v.TERCEIRIZADO, texto(v.VEICULO),
                           texto(v.placa)};
  const QString atualiza = QStringLiteral(
      "UPDATE VEICULOS SET CHASSIS = ?, ANO = ?, COR = ?, MODELO = ?, TERCEIRIZADO = ? WHERE VEICULO = ? AND placa = ?");
  db::Transaction tx(bnc5.database());
  if (lido) {
    // The vehicle loaded: only what its user changed.
    const db::ColumnValues tela{{QStringLiteral("CHASSIS"), texto(v.CHASSIS)},
                                {QStringLiteral("ANO"), texto(v.ANO)},
                                {QStringLiteral("COR"), texto(v.COR)},
                                {QStringLiteral("MODELO"), texto(v.MODELO)},
                                {QStringLiteral("TERCEIRIZADO"), v.TERCEIRIZADO}};
    const db::RowClaim claim =
        db::claimRow(bnc5, QStringLiteral("VEICULOS"),
                     {QStringLiteral("VEICULO = ? AND placa = ?"), {texto(v.VEICULO), texto(v.placa)}}, *lido, tela);
    if (!claim.free()) {
      // Nada is also the answer for an empty VEICULO, so a caller that passes lido needs conflito
      // to tell a refused save from one with nothing to do.
      if (conflito) *conflito = claim;
      return Gravacao::Nada;
    }
    if (lido->stored) {
      const db::SetClause sets = db::setClause(claim.writes);
      // With no column changed, the SET list would be empty and the UPDATE malformed, so the
      // statement is skipped; the result is still Alterado.
      if (!sets.empty())
        bnc5.execute(QStringLiteral("UPDATE VEICULOS SET %1 WHERE VEICULO = ? AND placa = ?").arg(sets.sql),
                     sets.params + db::Params{texto(v.VEICULO), texto(v.placa)});
      tx.commit();
      return Gravacao::Alterado;
    }
    // Deleted meanwhile and created again on purpose: added below.
  }
  Gravacao g = Gravacao::Alterado;
  // The count of updated rows decides: 0 means the vehicle is not there and is inserted. If
  // another station inserts it between the two statements, the insert is refused and the same
  // UPDATE, run again, now finds the row; the result stays Alterado.
  if (bnc5.execute(atualiza, valores) == 0) {
    if (incluiunico(bnc5,
                    QStringLiteral("INSERT INTO VEICULOS (VEICULO, placa, CHASSIS, ANO, COR, MODELO, TERCEIRIZADO) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {texto(v.VEICULO), texto(v.placa), texto(v.CHASSIS), texto(v.ANO), texto(v.COR), texto(v.MODELO),
                     v.TERCEIRIZADO}))
      g = Gravacao::Incluido;
    else
      bnc5.execute(atualiza, valores);
  }
  tx.commit();
  return g;
}

Veiculo leveiculo(const db::Connection& bnc5, qint64 nveic) {
  Veiculo v;
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM VEICULOS WHERE NVEIC = ?"), {nveic});
  if (rs.count() == 0) return v;
  QString* textos[] = {&v.VEICULO, &v.placa, &v.CHASSIS, &v.ANO, &v.COR, &v.MODELO};
  // Reads by position from SELECT *: i = 0 takes column 1 into VEICULO and i = 5 takes column 6
  // into MODELO, with TERCEIRIZADO at 7. Moving a column in the table, or an entry in textos,
  // would fill the wrong fields without any error. An unknown number returns a blank Veiculo,
  // which gravaveiculo declines to store.
  for (int i = 0; i < 6; ++i) *textos[i] = rs[i + 1].text();
  v.TERCEIRIZADO = rs[7].toBool();
  return v;
}

bool excluiveiculo(const db::Connection& bnc5, qint64 nveic) {
  return bnc5.execute(QStringLiteral("DELETE FROM VEICULOS WHERE NVEIC = ?"), {nveic}) > 0;
}

Gravacao gravanome(const db::Connection& bnc5, Nomes lista, const QString& nome, const Permissao& p) {
  if (nome.isEmpty()) return Gravacao::Nada;
  const QString conta = QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?").arg(tabela(lista), coluna(lista));
  // Tested before the right, so a user without the save right who enters a name already kept gets
  // Nada, not a refusal.
  if (db::toInteger(bnc5.scalar(conta, {nome})) > 0) return Gravacao::Nada;
  if (!p.gravar) return Gravacao::SemDireito;
  const bool incluido =
      incluiunico(bnc5, QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (?)").arg(tabela(lista), coluna(lista)), {nome});
  return incluido ? Gravacao::Incluido : Gravacao::Nada;
}

bool excluinome(const db::Connection& bnc5, Nomes lista, const QString& nome) {
  return bnc5.execute(QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?").arg(tabela(lista), coluna(lista)), {nome}) > 0;
}

QVariant descricaoregiao(const db::Connection& bnc5, const QString& regiao) { return descricaode(bnc5, kRegioes, regiao); }

Gravacao gravaregiao(const db::Connection& bnc5, const Regiao& r, const Permissao& p) {
  return gravadescrito(bnc5, kRegioes, r.regiao, r.descricao, p);
}

bool excluiregiao(const db::Connection& bnc5, qint64 id) {
  return bnc5.execute(QStringLiteral("DELETE FROM REGIOES WHERE ID = ?"), {id}) > 0;
}

Gravacao gravarota(const db::Connection& bnc5, const QString& rota, const QString& descricao, const Permissao& p) {
  return gravadescrito(bnc5, kRotas, rota, descricao, p);
}

void excluirota(const db::Connection& bnc5, qint64 nrota) {
  db::Transaction tx(bnc5.database());
  // The links go first, while the route they refer to still exists, and one commit covers both
  // deletes.
  bnc5.execute(QStringLiteral("DELETE FROM [REGIOES ROTAS] WHERE nrota = ?"), {nrota});
  bnc5.execute(QStringLiteral("DELETE FROM ROTAS WHERE nrota = ?"), {nrota});
  tx.commit();
}

Gravacao ligaregiao(const db::Connection& bnc5, qint64 nrota, qint64 idregiao, const Permissao& p) {
  const QString conta = QStringLiteral("SELECT COUNT(*) FROM [REGIOES ROTAS] WHERE nrota = ? AND [id regiao] = ?");
  if (db::toInteger(bnc5.scalar(conta, {nrota, idregiao})) > 0) return Gravacao::Nada;
  if (!p.gravar) return Gravacao::SemDireito;
  // The link stores a copy of the region's code beside its ID, which lets regioesdarota list codes
  // without reading REGIOES, even after the region is deleted. An ID with no region, or one whose
  // code is NULL, adds no link.
  const QVariant regiao = bnc5.scalar(QStringLiteral("SELECT regiao FROM REGIOES WHERE ID = ?"), {idregiao});
  if (db::isNull(regiao)) return Gravacao::Nada;
  const bool incluido = incluiunico(
      bnc5, QStringLiteral("INSERT INTO [REGIOES ROTAS] (nrota, regiao, [id regiao]) VALUES (?, ?, ?)"), {nrota, regiao, idregiao});
  return incluido ? Gravacao::Incluido : Gravacao::Nada;
}

bool desligaregiao(const db::Connection& bnc5, qint64 idligacao) {
  return bnc5.execute(QStringLiteral("DELETE FROM [REGIOES ROTAS] WHERE ID = ?"), {idligacao}) > 0;
}

QStringList regioesdarota(const db::Connection& bnc5, qint64 nrota) {
  QStringList regioes;
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT regiao FROM [REGIOES ROTAS] WHERE nrota = ? ORDER BY ID"), {nrota});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) regioes << rs[0].text();
  return regioes;
}

void listaligacoes(db::DataControl& lista, qint64 nrota, qint64 idregiao) {
  lista.setConnectionKey(common::chave::BNC5);
  if (idregiao == 0)
    lista.setRecordSource(QStringLiteral("SELECT * FROM [REGIOES ROTAS] WHERE nrota = ? ORDER BY ID"), {nrota});
  else
    lista.setRecordSource(QStringLiteral("SELECT * FROM [REGIOES ROTAS] WHERE nrota = ? AND [id regiao] = ? ORDER BY ID"),
                          {nrota, idregiao});
  lista.refresh();
}

}  // namespace staff
