#include "workshop/norm_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/keys.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

const QString kIdentidade = QStringLiteral(
    "capacidade = ? AND TIPO = ? AND fabricante = ? AND [codigo projeto] = ? AND [capacidade extintora] = ? AND norma = ?");

void lista(db::DataControl& l, const QString& sql, const db::Params& p = {}) {
  l.setConnectionKey(common::chave::BNC4);
  l.setRecordSource(sql, p);
  l.refresh();
}

QStringList textos(const db::RecordSet& rs) {
  QStringList l;
  for (int i = 0; i < rs.count(); ++i)
    if (!db::isNull(rs.valueAt(i, 0))) l << db::toText(rs.valueAt(i, 0));
  return l;
}

}  // namespace

std::optional<FaltaNorma> conferenorma(const CamposNorma& c) {
  const std::optional<double> capacidade = company::numerolocal(c.capacidade);
  const struct {
    bool falta;
    const char* mensagem;
    const char* foco;
  } regras[] = {
      {c.fabricante.isEmpty(), "Campo Fabricante, Obrigatorio", "t(0)"},
      {!capacidade || *capacidade == 0, "Campo Capacidade é Obrigatorio", "M"},
      {c.tipo.isEmpty(), "Campo Tipo é Obrigatorio", "Combo1"},
      {c.projeto.isEmpty(), "Campo Código Projeto, Obrigatorio", "t(1)"},
      {c.capextintora.isEmpty(), "Campo Capacidade Extintora, Obrigatorio", "t(2)"},
      {c.norma.isEmpty(), "Campo Norma, Obrigatorio", "t(3)"},
  };
  for (const auto& r : regras)
    if (r.falta) return FaltaNorma{QString::fromUtf8(r.mensagem), QString::fromLatin1(r.foco)};
  return std::nullopt;
}

QString pastanormas(const QString& pastadados, const QString& pastadocumentos) {
  return QDir(QDir(pastadados).filePath(pastadocumentos)).filePath(QStringLiteral("NORMAS")) + u'/';
}

std::optional<QString> destinopdf(const QString& origem, const QString& pasta) {
  const QFileInfo f(origem);
  if (origem.isEmpty() || !f.isFile()) return std::nullopt;
  // fileName() is the last component only: no folder of the chosen path
  // reaches the target.
  return QDir(pasta).filePath(f.fileName());
}

QString identidadenorma(const Norma& n) {
  return QStringList{QString::number(n.capacidade), n.tipo, n.fabricante, n.projeto, n.capextintora, n.norma}.join(
      QChar(u'\x1f'));
}

GravacaoNorma gravanorma(const db::Connection& bnc4, const Norma& n, const QString& pasta,
                         const std::optional<db::LoadedRow>& lido) {
  const std::optional<QString> destino = destinopdf(n.pdf, pasta);
  db::ColumnValues tela{
      {QStringLiteral("TIPO"), n.tipo},
      {QStringLiteral("codigo projeto"), n.projeto},
      {QStringLiteral("norma"), n.norma},
      {QStringLiteral("descricao norma"), n.descricao},
      {QStringLiteral("fabricante"), n.fabricante},
      {QStringLiteral("data norma"), QDateTime(n.data, QTime(0, 0))},
      {QStringLiteral("capacidade extintora"), n.capextintora},
      {QStringLiteral("p trabalho"), n.ptrabalho},
      {QStringLiteral("p teste"), n.pteste},
      {QStringLiteral("capacidade"), n.capacidade},
  };
  if (destino) tela.push_back({QStringLiteral("arquivo"), *destino});
  const QString select = QStringLiteral("SELECT * FROM normas WHERE ") + kIdentidade + QStringLiteral(" ORDER BY TIPO");
  const db::Params identidade{n.capacidade, n.tipo, n.fabricante, n.projeto, n.capextintora, n.norma};
  db::Transaction tx(bnc4.database());
  db::RecordSet rs;
  GravacaoNorma g;
  db::RowClaim claim;
  if (lido) {
    claim = db::openForSave(rs, bnc4, select, identidade, *lido, tela);
    if (!claim.free()) {
      g.conflito = claim;
      return g;
    }
  } else {
    // The entry's turn before its look-up: two stations saving one new
    // entry leave one row, the later save written over the first.
    db::takeKeyTurn(bnc4, QStringLiteral("normas"), identidade);
    rs.open(bnc4, select, identidade);
    claim.writes = tela;
  }
  db::setWrites(rs, claim);
  // An entry loaded from the list names its own copy: nothing to copy.
  if (destino && QFileInfo(n.pdf).canonicalFilePath() != QFileInfo(*destino).canonicalFilePath()) {
    QDir().mkpath(pasta);
    QFile::remove(*destino);
    QFile::copy(n.pdf, *destino);
  }
  rs.update();
  g.linha = claim.saved(db::loadedRow(rs));
  tx.commit();
  return g;
}

void excluinorma(const db::Connection& bnc4, qint64 id) { bnc4.execute(QStringLiteral("DELETE FROM normas WHERE id = ?"), {id}); }

void listanormas(db::DataControl& l) { lista(l, QStringLiteral("SELECT * FROM normas ORDER BY TIPO")); }

void listanormasdotipo(db::DataControl& l, const QString& tipo) {
  lista(l, QStringLiteral("SELECT * FROM normas WHERE TIPO = ? ORDER BY TIPO, capacidade"), {tipo});
}

void listanormasdofabricante(db::DataControl& l, const QString& tipo, const QString& fabricante) {
  lista(l, QStringLiteral("SELECT * FROM normas WHERE TIPO = ? AND fabricante = ? ORDER BY TIPO, capacidade"),
        {tipo, fabricante});
}

void listanormassalvas(db::DataControl& l, const QString& tipo) {
  lista(l, QStringLiteral("SELECT * FROM normas WHERE TIPO = ? ORDER BY TIPO"), {tipo});
}

QStringList tiposdeservico(const db::Connection& bnc) {
  return textos(bnc.query(QStringLiteral("SELECT DISTINCT TIPO FROM SERVICOS WHERE TIPO IS NOT NULL ORDER BY TIPO")));
}

QStringList projetosdanorma(const db::Connection& bnc4, const QString& fabricante, const QString& tipo,
                            const std::optional<double>& capacidade) {
  if (!capacidade) return {};
  return textos(bnc4.query(QStringLiteral("SELECT [codigo projeto] FROM normas WHERE fabricante = ? AND tipo = ? AND "
                                          "capacidade = ? ORDER BY [codigo projeto]"),
                           {fabricante, tipo, *capacidade}));
}

QStringList normasdoprojeto(const db::Connection& bnc4, const QString& fabricante, const QString& tipo,
                            const std::optional<double>& capacidade, const QString& projeto) {
  if (!capacidade) return {};
  return textos(bnc4.query(QStringLiteral("SELECT norma, [capacidade extintora] FROM normas WHERE fabricante = ? AND tipo = ? "
                                          "AND capacidade = ? AND [codigo projeto] = ? ORDER BY norma"),
                           {fabricante, tipo, *capacidade, projeto}));
}

std::optional<ValoresNorma> valoresnorma(const db::Connection& bnc4, const QString& fabricante, const QString& projeto,
                                         const QString& tipo, const std::optional<double>& capacidade, const QString& norma) {
  if (!capacidade) return std::nullopt;
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT [capacidade extintora], [p trabalho], [p teste] FROM normas WHERE fabricante = ? AND "
                                "[codigo projeto] = ? AND tipo = ? AND capacidade = ? AND norma = ? ORDER BY norma"),
                 {fabricante, projeto, tipo, *capacidade, norma});
  if (rs.count() == 0) return std::nullopt;
  return ValoresNorma{rs.valueAt(0, 0), rs.valueAt(0, 1), rs.valueAt(0, 2)};
}

std::optional<QVariant> arquivonorma(const db::Connection& bnc4, const QString& fabricante, const QString& projeto,
                                     const QString& norma) {
  const db::RecordSet rs =
      bnc4.query(QStringLiteral("SELECT arquivo FROM normas WHERE fabricante = ? AND [codigo projeto] = ? AND norma = ?"),
                 {fabricante, projeto, norma});
  if (rs.count() == 0) return std::nullopt;
  return rs.valueAt(0, 0);
}

bool pdfnapasta(const QString& arquivo, const QString& pasta) {
  const QFileInfo f(arquivo);
  if (arquivo.isEmpty() || !f.isFile()) return false;
  const QString raiz = QFileInfo(pasta).canonicalFilePath();
  const QString caminho = f.canonicalFilePath();
  return !raiz.isEmpty() && caminho.startsWith(raiz + u'/');
}

}  // namespace workshop
