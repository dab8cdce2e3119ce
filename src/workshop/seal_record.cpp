#include "workshop/seal_record.h"

#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace workshop {

std::optional<Selo> leselo(const db::Connection& bnc6, const QString& numero) {
  const db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT [numero selo], idcompra, [nf aquisicao], usado, danificado, motivo, [data uso], usuario, os "
                     "FROM selos WHERE [numero selo] = ?"),
      {numero});
  if (rs.count() == 0) return std::nullopt;
  Selo s;
  s.numero = rs[0].text();
  s.idcompra = db::toInteger(rs.valueAt(0, 1));
  s.nfaquisicao = rs[2].text();
  s.usado = db::toFlag(rs.valueAt(0, 3));
  s.danificado = db::toFlag(rs.valueAt(0, 4));
  s.motivo = rs[5].text();
  s.datauso = db::toDateTime(rs.valueAt(0, 6));
  s.usuario = rs[7].text();
  s.os = rs[8].text();
  return s;
}

bool seloaceitonaordem(const db::Connection& bnc6, const QString& numero) {
  return bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM selos WHERE [numero selo] = ? AND danificado = FALSE"), {numero})
             .toLongLong() > 0;
}

void marcanotavenda(const db::Connection& bnc6, const QString& os, const QString& nota) {
  bnc6.execute(QStringLiteral("UPDATE selos SET [nf venda] = ? WHERE os = ?"), {nota, os});
}

qint64 selosemestoque(const db::Connection& bnc6) {
  // The seal number is the key and never null: counting rows counts the
  // numbers, from the flags' index alone.
  return db::toInteger(bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM selos WHERE usado = FALSE AND danificado = FALSE")));
}

// --- Purchases ---------------------------------------------------------------

std::optional<qint64> numerodeselo(const QString& texto) {
  if (texto.isEmpty() || texto.size() > 18) return std::nullopt;
  qint64 n = 0;
  for (const QChar c : texto) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

std::optional<QString> conferecompra(const QString& nota, const QString& emissao, const QString& inicial, const QString& final,
                                     qint64 maximo) {
  if (nota.isEmpty()) return QStringLiteral("Entre o Número da Nota Fiscal!!");
  if (emissao.isEmpty()) return QStringLiteral("Entre o Data de Emissão da Nota Fiscal!!");
  const QString semInicial = QStringLiteral("Entre o Número de Selo Inicial!!");
  const QString semFinal = QStringLiteral("Entre o Número de Selo Final!!");
  if (inicial.isEmpty()) return semInicial;
  if (final.isEmpty()) return semFinal;
  // Only a plain whole number above zero makes a range: a sign, a decimal
  // part, a letter or a separator would make the walk meaningless.
  const std::optional<qint64> de = numerodeselo(inicial), ate = numerodeselo(final);
  if (!de || *de == 0) return semInicial;
  if (!ate || *ate == 0) return semFinal;
  if (*de > *ate) return QStringLiteral("Digite o Número menor em Selo Inicial!!");
  if (*ate - *de >= maximo)
    return QStringLiteral("Faixa de Selos Muito Grande!! Um Lançamento Aceita no Máximo %1 Selos.").arg(maximo);
  return std::nullopt;
}

std::optional<qint64> compralancada(const db::Connection& bnc6, const QString& nota, const QDate& emissao) {
  const QVariant id =
      bnc6.scalar(QStringLiteral("SELECT id FROM [aquisicao selos] WHERE nota = ? AND [data emissao] = ? ORDER BY id LIMIT 1"),
                  {nota, emissao});
  if (db::isNull(id)) return std::nullopt;
  return db::toInteger(id);
}

CompraGravada gravacompra(const db::Connection& bnc6, const CompraSelos& compra) {
  const qint64 de = numerodeselo(compra.inicial).value_or(1), ate = numerodeselo(compra.final).value_or(0);
  db::Database& d = bnc6.database();
  db::Transaction tx(d);
  // The invoice's turn: of two stations entering it together the second
  // finds the purchase the first made. Seals of overlapping ranges are
  // each inserted once whatever the turn (ON CONFLICT below).
  db::takeKeyTurn(bnc6, QStringLiteral("aquisicao selos"), {compra.nota, compra.emissao});
  CompraGravada g;
  if (const std::optional<qint64> id = compralancada(bnc6, compra.nota, compra.emissao)) {
    g.idcompra = *id;
    g.jalancada = true;
  } else {
    g.idcompra = db::toInteger(
        bnc6.scalar(QStringLiteral("INSERT INTO [aquisicao selos] (nota, [data emissao], inicial, final) VALUES (?, ?, ?, ?) "
                                   "RETURNING id"),
                    {compra.nota, compra.emissao, compra.inicial, compra.final}));
  }
  // Several hundred seals a statement: a long range is one round trip per
  // batch, not per seal.
  constexpr qint64 Lote = 500;
  auto insere = [](qint64 linhas) {
    QString sql = QStringLiteral("INSERT INTO selos ([numero selo], idcompra, [nf aquisicao], usado, danificado) VALUES ");
    for (qint64 i = 0; i < linhas; ++i)
      sql += i ? QStringLiteral(", (?, ?, ?, FALSE, FALSE)") : QStringLiteral("(?, ?, ?, FALSE, FALSE)");
    return sql + QStringLiteral(" ON CONFLICT DO NOTHING");
  };
  const QString cheio = insere(Lote);
  for (qint64 n = de; n <= ate;) {
    const qint64 linhas = std::min(Lote, ate - n + 1);
    db::Params valores;
    valores.reserve(int(linhas * 3));
    for (qint64 i = 0; i < linhas; ++i, ++n) valores << QString::number(n) << g.idcompra << compra.nota;
    g.criados += bnc6.execute(linhas == Lote ? cheio : insere(linhas), valores);
  }
  tx.commit();
  return g;
}

// --- Damaged seals -------------------------------------------------------------

std::optional<UnidadeComSelo> unidadecomselo(const db::Connection& bnc4, const QString& numero) {
  const db::RecordSet rs = bnc4.query(
      QStringLiteral("SELECT INDICE, [NUMERO NO CLIENTE] FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = ? ORDER BY INDICE LIMIT 1"),
      {numero});
  if (rs.count() == 0) return std::nullopt;
  return UnidadeComSelo{db::toInteger(rs.valueAt(0, 0)), rs[1].text()};
}

bool danificaselo(const db::Connection& bnc6, const db::Connection& bnc4, const Danificacao& d) {
  db::Transaction tx(bnc6.database());
  const qint64 marcados = bnc6.execute(
      QStringLiteral("UPDATE selos SET danificado = TRUE, motivo = ?, [data uso] = ?, usuario = ? WHERE [numero selo] = ?"),
      {d.motivo, d.data, d.usuario, d.numero});
  if (marcados == 0) return false;
  // Off the unit only while it still carries this seal.
  if (d.retiradaunidade)
    bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '' WHERE INDICE = ? AND [NUMERO DO SELO] = ?"),
                 {*d.retiradaunidade, d.numero});
  // Marked again, the seal keeps one entry, of its latest day.
  bnc4.execute(QStringLiteral("DELETE FROM [SELOS INUTILIZADOS] WHERE SELO = ?"), {d.numero});
  bnc4.execute(QStringLiteral("INSERT INTO [SELOS INUTILIZADOS] (DATA, SELO) VALUES (?, ?)"), {d.data, d.numero});
  tx.commit();
  return true;
}

ExclusaoSelo excluiselo(const db::Connection& bnc6, const db::Connection& bnc4, const QString& numero,
                        std::optional<qint64> retiradaunidade) {
  db::Transaction tx(bnc6.database());
  // The seal's row held first: a unit's save that takes it waits, or has
  // put it on its unit already.
  const db::RecordSet rs =
      bnc6.query(QStringLiteral("SELECT usado, danificado, os FROM selos WHERE [numero selo] = ? FOR UPDATE"), {numero});
  ExclusaoSelo e;
  // A seal used on an order is that order's: it leaves the register never.
  if (rs.count() > 0 && rs[0].toBool()) {
    e.resultado = ExclusaoSelo::Usado;
    e.os = rs[2].text();
    return e;
  }
  if (retiradaunidade)
    bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '' WHERE INDICE = ? AND [NUMERO DO SELO] = ?"),
                 {*retiradaunidade, numero});
  if (std::optional<UnidadeComSelo> u = unidadecomselo(bnc4, numero)) {
    e.resultado = ExclusaoSelo::NaUnidade;
    e.unidade = *u;
    return e;
  }
  {
    // A damaged seal, read above as held: its entry goes with the register's.
    std::optional<db::NamedUndo> desfaz;
    if (rs.count() > 0 && rs[1].toBool()) desfaz.emplace(bnc6.database(), QStringLiteral("exclusão do selo danificado"));
    bnc6.execute(QStringLiteral("DELETE FROM selos WHERE [numero selo] = ?"), {numero});
  }
  bnc4.execute(QStringLiteral("DELETE FROM [SELOS INUTILIZADOS] WHERE SELO = ?"), {numero});
  tx.commit();
  return e;
}

QString textoseloemuso(const QString& os) {
  return QStringLiteral("Este selo já foi lançado como Utilizado na O.S ") + os +
         QStringLiteral("!! Exclusão Não Foi Realizada!!");
}

namespace {
// A seal back in stock, free of its use, by its user; the seal's number
// and the condition of the use it leaves follow.
const QString SeloLivre = QStringLiteral(
    "UPDATE selos SET usado = FALSE, cliente = '', nomecliente = '', os = '', [data uso] = NULL, usuario = ?, "
    "equipamento = '', tipo = '', capacidade = NULL WHERE [numero selo] = ? AND ");
}  // namespace

void liberaselo(const db::Connection& bnc6, const QString& numero, const QString& os, const QString& patrimonio,
                const QString& usuario) {
  // Held and read first: the seal is set free only as it stands, used on
  // the deleted unit and on no other.
  const db::RecordSet rs = bnc6.query(QStringLiteral("SELECT [numero selo] FROM selos WHERE [numero selo] = ? AND usado = TRUE "
                                                     "AND os = ? AND equipamento = ? AND NOT EXISTS (SELECT 1 FROM "
                                                     "mestre3.[NOVA HIDRO] WHERE [NUMERO DO SELO] = ?) FOR UPDATE"),
                                      {numero, os, patrimonio, numero});
  if (rs.count() == 0) return;
  db::NamedUndo desfaz(bnc6.database(), QStringLiteral("exclusão da unidade do selo"));
  bnc6.execute(SeloLivre + QStringLiteral("usado = TRUE"), {usuario, numero});
}

Recuperacao recuperaselo(const db::Connection& bnc6, const db::Connection& bnc4, const QString& numero, const QString& usuario) {
  db::Transaction tx(bnc6.database());
  // Held as read: a station that took it back meanwhile has left it in
  // stock, and this one finds nothing to do.
  const db::RecordSet rs = bnc6.query(QStringLiteral("SELECT os, usado FROM selos WHERE [numero selo] = ? FOR UPDATE"), {numero});
  if (rs.count() == 0) return Recuperacao::NaoCadastrado;
  if (!db::isNull(rs.valueAt(0, 1)) && !db::toFlag(rs.valueAt(0, 1))) return Recuperacao::NaoUsado;
  qint64 livres = 0;
  {
    db::NamedUndo desfaz(bnc6.database(), QStringLiteral("recuperação do selo"));
    livres = bnc6.execute(SeloLivre + QStringLiteral("COALESCE(usado, TRUE) = TRUE"), {usuario, numero});
  }
  if (livres == 0) return Recuperacao::NaoUsado;
  bnc4.execute(
      QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '' WHERE [ORDEM RETIRADA] = ? AND [NUMERO DO SELO] = ?"),
      {rs[0].text(), numero});
  tx.commit();
  return Recuperacao::Recuperada;
}

}  // namespace workshop
