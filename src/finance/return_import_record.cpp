#include "finance/return_import_record.h"

#include <QHash>

#include "finance/cash_registers_record.h"
#include "finance/return_posting_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"

namespace finance {

namespace {

// The longest text a receivable keeps of its occurrences.
constexpr int MaximoOcorrencia = 150;

QVariant dia(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }
QVariant valor(db::Money m) { return QVariant::fromValue(m); }

// The receivables of the company, found by the runs of digits of their
// TITULO ("12345-6" holds 12345 and 6), each without its leading zeros:
// the first receivable written holds a run against later ones.
class IndiceTitulos {
 public:
  IndiceTitulos(const db::Connection& bnc, const db::SqlCondition& filtro) : bnc_(bnc), filtro_(filtro) {
    const db::RecordSet rs = bnc.query(
        QStringLiteral("SELECT id, TITULO FROM [CONTAS A RECEBER] WHERE TITULO IS NOT NULL") + filtro.sql + QStringLiteral(" ORDER BY id"),
        filtro.params);
    porcorrida_.reserve(int(rs.count()));
    for (qsizetype i = 0; i < rs.count(); ++i) {
      const QString titulo = db::toText(rs.valueAt(i, 1));
      const qint64 id = db::toInteger(rs.valueAt(i, 0));
      for (qsizetype j = 0; j < titulo.size();) {
        if (!titulo[j].isDigit() || titulo[j].unicode() > 127) {
          ++j;
          continue;
        }
        qsizetype k = j;
        while (k < titulo.size() && titulo[k] >= u'0' && titulo[k] <= u'9') ++k;
        const QString corrida = semzeros(titulo.mid(j, k - j));
        if (!corrida.isEmpty() && !porcorrida_.contains(corrida)) porcorrida_.insert(corrida, id);
        j = k;
      }
    }
  }

  // The receivable whose TITULO holds the number as a run of its own;
  // else the one receivable whose TITULO contains it, when only one does.
  std::optional<qint64> procura(const QString& numero) const {
    if (numero.isEmpty()) return std::nullopt;
    const auto i = porcorrida_.constFind(numero);
    if (i != porcorrida_.constEnd()) return *i;
    const db::RecordSet rs = bnc_.query(
        QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE TITULO LIKE '%' || ? || '%'") + filtro_.sql +
            QStringLiteral(" LIMIT 2"),
        db::Params{db::escapeLike(numero)} + filtro_.params);
    if (rs.count() != 1) return std::nullopt;
    return db::toInteger(rs.valueAt(0, 0));
  }

 private:
  const db::Connection& bnc_;
  db::SqlCondition filtro_;
  QHash<QString, qint64> porcorrida_;
};

// The bank's occurrences by code; the first row of a code holds.
QHash<QString, OcorrenciaRetorno> ocorrenciasdobanco(const db::Connection& bnc, const QString& banco) {
  QHash<QString, OcorrenciaRetorno> h;
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT nocorrencia, ocorrencia, liquidacao, baixa FROM [ocorrencias itau] WHERE banco = ?"), {banco});
  for (qsizetype i = 0; i < rs.count(); ++i) {
    const QString codigo = db::toText(rs.valueAt(i, 0));
    if (!h.contains(codigo))
      h.insert(codigo, {db::toText(rs.valueAt(i, 1)), db::toFlag(rs.valueAt(i, 2)), db::toFlag(rs.valueAt(i, 3))});
  }
  return h;
}

QString erro(const platform::NumberedError& e, int etapa) {
  return QStringLiteral("erro %1 Na linha %2").arg(e.number()).arg(etapa);
}

// The local writes of one title, in the line's transaction; adds to
// `totais` what the line counts and to `l` what the user is to be told.
void gravalinha(const db::Connection& bnc, const db::Connection& bnc1, const retornotitulo& t, std::optional<qint64> id,
                const OcorrenciaRetorno& o, const PedidoRetorno& p, TotaisRetorno& totais, LinhaRetorno& l, int& etapa) {
  etapa = 15;
  const bool novo = db::toInteger(bnc.scalar(
                        QStringLiteral("SELECT COUNT(*) FROM [historico contas] WHERE codigo = ? AND historico = ? AND tipo = 1"),
                        {t.nossonumero, o.ocorrencia})) == 0;
  if (novo)
    bnc.execute(QStringLiteral("INSERT INTO [historico contas] (historico, codigo, seunumero, data, datavencimento, valortitulo, "
                               "valorpago, valortarifa, juros, tipo, desconto, ARQUIVO) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)"),
                {o.ocorrencia, t.nossonumero, t.seunumero, dia(t.dataocorrencia),
                 t.vencimento.isValid() ? QVariant(t.vencimento) : QVariant(), valor(t.valortitulo),
                 valor(t.valortitulo + t.juros + t.outroscreditos - t.desconto), valor(t.tarifa),
                 valor(t.juros + t.outroscreditos), valor(t.desconto), p.arquivo});
  etapa = 16;
  if (o.baixa) ++totais.baixados;
  etapa = 17;
  if (!o.baixa && !o.liquidacao) ++totais.outros;
  if (!id) return;

  etapa = 19;
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT CODIGO, [NOME CLIENTE], CAIXA, [DATA DO PAGAMENTO], despesas, acrescimosbancarios, juros, "
                     "ocorrencia FROM [CONTAS A RECEBER] WHERE id = ?"),
      {*id});
  if (rs.count() == 0) return;
  const QString codigo = db::toText(rs.valueAt(0, 0));
  const QString nome = db::toText(rs.valueAt(0, 1));
  const QString caixa = db::toText(rs.valueAt(0, 2)).trimmed();
  const bool semdata = db::toDateTime(rs.valueAt(0, 3)).isNull();
  // A posting into the receivable's register; one without a register is
  // refused, and so is what the register refuses, the line going on.
  const auto posta = [&](const QString& movimento, db::Money quanto, const char* tipo) {
    if (caixa.isEmpty()) {
      l.avisos << QStringLiteral("Erro ao lançar %1: a conta não tem caixa").arg(movimento);
      return;
    }
    const PostagemRetorno r = baixaconta(bnc, bnc1, qint16(numerocaixa(caixa)), p.saldocax, QStringLiteral("Arquivo Retorno"),
                                         false, QString(), movimento, p.centrocusto, nome, quanto, QLatin1String(tipo),
                                         o.ocorrencia);
    if (!r.aviso.isEmpty()) l.avisos << r.aviso;
  };

  etapa = 191;
  if (o.baixa)
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET pago = FALSE, BAIXADO = TRUE, DATAbaixa = ? WHERE id = ?"),
                {dia(t.dataocorrencia), *id});
  etapa = 192;
  if (o.liquidacao) {
    bnc.execute(
        QStringLiteral("UPDATE [CONTAS A RECEBER] SET pago = TRUE, [VALOR EM DINHEIRO] = ?, datacredito = ? WHERE id = ?"),
        {valor(t.valortitulo + t.juros + t.outroscreditos), dia(t.datacredito), *id});
    if (p.lancarnocaixa) posta(codigo + u'/' + t.nossonumero, t.valortitulo + t.juros + t.outroscreditos, "E");
    ++totais.liquidados;
  }
  // The charges and the occurrence text go on an unpaid receivable once:
  // a title whose history row was stored already had them.
  etapa = 193;
  if (!semdata || !novo) return;
  QStringList colunas;
  db::Params valores;
  const auto poe = [&](const char* coluna, const QVariant& v) {
    colunas << QStringLiteral("[%1] = ?").arg(QLatin1String(coluna));
    valores << v;
  };
  if (t.tarifa > db::Money()) {
    poe("despesas", valor(db::toMoney(rs.valueAt(0, 4)) + t.tarifa));
    if (p.lancarnocaixa) posta(codigo + QStringLiteral("Tarifa"), t.tarifa, "S");
  }
  if (t.outroscreditos > db::Money()) poe("acrescimosbancarios", valor(db::toMoney(rs.valueAt(0, 5)) + t.outroscreditos));
  if (t.desconto > db::Money()) poe("VALOR desconto", valor(t.desconto));
  if (t.juros > db::Money()) poe("juros", valor(db::toMoney(rs.valueAt(0, 6)) + t.juros));
  if (o.liquidacao && o.baixa) poe("DATA DO PAGAMENTO", dia(t.dataocorrencia));
  poe("ocorrencia", (db::toText(rs.valueAt(0, 7)) + o.ocorrencia).left(MaximoOcorrencia));
  etapa = 194;
  bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET ") + colunas.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE id = ?"),
              valores + db::Params{*id});
}

}  // namespace

QString semzeros(const QString& nossonumero) {
  qsizetype i = 0;
  while (i < nossonumero.size() && nossonumero[i] == u'0') ++i;
  return nossonumero.mid(i).trimmed();
}

TotaisRetorno aplicaretorno(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection* central,
                            const ArquivoRetorno& arquivo, const PedidoRetorno& pedido,
                            const std::function<void(int, const LinhaRetorno&, const TotaisRetorno&)>& linha) {
  TotaisRetorno totais;
  const IndiceTitulos indice(bnc, pedido.filtro);
  const QHash<QString, OcorrenciaRetorno> ocorrencias = ocorrenciasdobanco(bnc, arquivo.codigobanco);

  for (size_t i = 0; i < arquivo.titulos.size(); ++i) {
    const retornotitulo& t = arquivo.titulos[i];
    LinhaRetorno l;
    l.sacado = QStringLiteral("Sem nome no cliente");
    TotaisRetorno depois = totais;
    if (t.desconto > db::Money()) depois.descontos += t.desconto;
    int etapa = 9;
    bool gravada = false;
    try {
      const std::optional<qint64> id = indice.procura(semzeros(t.nossonumero));
      etapa = 10;
      if (id) {
        const QString nome =
            db::toText(bnc.scalar(QStringLiteral("SELECT [NOME CLIENTE] FROM [CONTAS A RECEBER] WHERE id = ?"), {*id}));
        if (!nome.isEmpty()) l.sacado = nome;
      }
      etapa = 13;
      const auto o = ocorrencias.constFind(t.codigoocorrencia);
      if (o != ocorrencias.constEnd()) {
        l.ocorrencia = *o;
        db::Transaction tr(bnc.database());
        gravalinha(bnc, bnc1, t, id, *o, pedido, depois, l, etapa);
        tr.commit();
        totais = depois;
        gravada = true;
      } else {
        totais.descontos = depois.descontos;
      }
    } catch (const platform::NumberedError& e) {
      // Nothing of the line stays; its discount is still counted, as read.
      totais.descontos = depois.descontos;
      l.avisos.prepend(erro(e, etapa));
    }
    // The online title once the line is kept, for an occurrence that pays it.
    if (central && l.ocorrencia && l.ocorrencia->liquidacao && gravada) {
      try {
        central->execute(
            QStringLiteral("UPDATE titulosempresas SET [data do pagamento] = ?, pago = TRUE WHERE nossoNumero = ? AND empresacnpj = ?"),
            {dia(t.dataocorrencia), t.nossonumero, pedido.cnpj});
      } catch (const platform::NumberedError& e) {
        l.avisos << erro(e, 11);
      }
    }
    ++totais.carregados;
    if (linha) linha(int(i), l, totais);
  }
  return totais;
}

}  // namespace finance
