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
// The lines kept by one transaction: one commit per line would make a
// large file wait on the disk, one for the whole file would hold the
// registers' turns and grow the server's savepoints without bound.
constexpr size_t LinhasPorGrupo = 50;

QVariant dia(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }
QVariant valor(db::Money m) { return QVariant::fromValue(m); }

// A receivable as the import reads it.
struct Conta {
  QString codigo;
  QVariant cnpj;  // null for a receivable written without a company
};

// The statement's condition on that one receivable, by its unique key.
db::SqlCondition onde(const Conta& c) {
  if (db::isNull(c.cnpj)) return {QStringLiteral(" WHERE CODIGO = ? AND cnpj IS NULL"), {c.codigo}};
  return {QStringLiteral(" WHERE CODIGO = ? AND cnpj = ?"), {c.codigo, c.cnpj}};
}

// The receivables of the company, found by the runs of digits of their
// TITULO ("12345-6" holds 12345 and 6), each without its leading zeros:
// the first receivable written holds a run against later ones. The map is
// made once per file, so a line costs no search of the table.
class IndiceTitulos {
 public:
  IndiceTitulos(const db::Connection& bnc, const db::SqlCondition& filtro) : bnc_(bnc), filtro_(filtro) {
    const db::RecordSet rs = bnc.query(QStringLiteral("SELECT CODIGO, cnpj, TITULO FROM [CONTAS A RECEBER] WHERE TITULO IS NOT NULL") +
                                           filtro.sql + QStringLiteral(" ORDER BY id"),
                                       filtro.params);
    porcorrida_.reserve(int(rs.count()));
    for (qsizetype i = 0; i < rs.count(); ++i) {
      const QString titulo = db::toText(rs.valueAt(i, 2));
      for (qsizetype j = 0; j < titulo.size();) {
        if (!digito(titulo[j])) {
          ++j;
          continue;
        }
        qsizetype k = j;
        while (k < titulo.size() && digito(titulo[k])) ++k;
        const QString corrida = semzeros(titulo.mid(j, k - j));
        if (!corrida.isEmpty() && !porcorrida_.contains(corrida))
          porcorrida_.insert(corrida, {db::toText(rs.valueAt(i, 0)), rs.valueAt(i, 1)});
        j = k;
      }
    }
  }

  // The receivable whose TITULO holds the number as a run of its own;
  // else the one receivable whose TITULO contains it, when only one does.
  std::optional<Conta> procura(const QString& numero) const {
    if (numero.isEmpty()) return std::nullopt;
    const auto i = porcorrida_.constFind(numero);
    if (i != porcorrida_.constEnd()) return *i;
    const db::RecordSet rs = bnc_.query(
        QStringLiteral("SELECT CODIGO, cnpj FROM [CONTAS A RECEBER] WHERE TITULO LIKE '%' || ? || '%'") + filtro_.sql +
            QStringLiteral(" LIMIT 2"),
        db::Params{db::escapeLike(numero)} + filtro_.params);
    if (rs.count() != 1) return std::nullopt;
    return Conta{db::toText(rs.valueAt(0, 0)), rs.valueAt(0, 1)};
  }

 private:
  static bool digito(QChar c) { return c >= u'0' && c <= u'9'; }
  const db::Connection& bnc_;
  db::SqlCondition filtro_;
  QHash<QString, Conta> porcorrida_;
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

// The receivable's columns the import reads, as they stood before the line.
struct Recebivel {
  Conta conta;
  QString nome;
  QString caixa;
  bool semdata = true;  // no payment date yet
  QVariant despesas, acrescimos, juros;
  QString ocorrencia;
};

std::optional<Recebivel> lerecebivel(const db::Connection& bnc, const Conta& c) {
  const db::SqlCondition w = onde(c);
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [NOME CLIENTE], CAIXA, [DATA DO PAGAMENTO], despesas, acrescimosbancarios, juros, ocorrencia "
                     "FROM [CONTAS A RECEBER]") + w.sql,
      w.params);
  if (rs.count() == 0) return std::nullopt;
  return Recebivel{c,
                   db::toText(rs.valueAt(0, 0)),
                   db::toText(rs.valueAt(0, 1)).trimmed(),
                   db::toDateTime(rs.valueAt(0, 2)).isNull(),
                   rs.valueAt(0, 3),
                   rs.valueAt(0, 4),
                   rs.valueAt(0, 5),
                   db::toText(rs.valueAt(0, 6))};
}

// The local writes of one title; adds to `totais` what the line counts and
// to `l` what the user is to be told.
void gravalinha(const db::Connection& bnc, const db::Connection& bnc1, const retornotitulo& t, const std::optional<Recebivel>& r,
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
  if (!r) return;

  const db::SqlCondition w = onde(r->conta);
  const QString& codigo = r->conta.codigo;
  // A posting into the receivable's register; one without a register is
  // refused, and so is what the register refuses, the line going on.
  const auto posta = [&](const QString& movimento, db::Money quanto, const char* tipo) {
    if (r->caixa.isEmpty()) {
      l.avisos << QStringLiteral("Erro ao lançar %1: a conta não tem caixa").arg(movimento);
      return;
    }
    const PostagemRetorno pr = baixaconta(bnc, bnc1, qint16(numerocaixa(r->caixa)), p.saldocax, QStringLiteral("Arquivo Retorno"),
                                          false, QString(), movimento, p.centrocusto, r->nome, quanto, QLatin1String(tipo),
                                          o.ocorrencia);
    if (!pr.aviso.isEmpty()) l.avisos << pr.aviso;
  };

  etapa = 191;
  if (o.baixa)
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET pago = FALSE, BAIXADO = TRUE, DATAbaixa = ?") + w.sql,
                db::Params{dia(t.dataocorrencia)} + w.params);
  etapa = 192;
  if (o.liquidacao) {
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET pago = TRUE, [VALOR EM DINHEIRO] = ?, datacredito = ?") + w.sql,
                db::Params{valor(t.valortitulo + t.juros + t.outroscreditos), dia(t.datacredito)} + w.params);
    if (p.lancarnocaixa) posta(codigo + u'/' + t.nossonumero, t.valortitulo + t.juros + t.outroscreditos, "E");
    ++totais.liquidados;
  }
  // The charges and the occurrence text go on an unpaid receivable once:
  // a title whose history row was stored already had them.
  etapa = 193;
  if (!r->semdata || !novo) return;
  QStringList colunas;
  db::Params valores;
  const auto poe = [&](const char* coluna, const QVariant& v) {
    colunas << QStringLiteral("[%1] = ?").arg(QLatin1String(coluna));
    valores << v;
  };
  if (t.tarifa > db::Money()) {
    poe("despesas", valor(db::toMoney(r->despesas) + t.tarifa));
    if (p.lancarnocaixa) posta(codigo + QStringLiteral("Tarifa"), t.tarifa, "S");
  }
  if (t.outroscreditos > db::Money()) poe("acrescimosbancarios", valor(db::toMoney(r->acrescimos) + t.outroscreditos));
  if (t.desconto > db::Money()) poe("VALOR desconto", valor(t.desconto));
  if (t.juros > db::Money()) poe("juros", valor(db::toMoney(r->juros) + t.juros));
  if (o.liquidacao && o.baixa) poe("DATA DO PAGAMENTO", dia(t.dataocorrencia));
  poe("ocorrencia", (r->ocorrencia + o.ocorrencia).left(MaximoOcorrencia));
  etapa = 194;
  bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET ") + colunas.join(QStringLiteral(", ")) + w.sql, valores + w.params);
}

}  // namespace

QString semzeros(const QString& nossonumero) {
  qsizetype i = 0;
  while (i < nossonumero.size() && nossonumero[i] == u'0') ++i;
  return nossonumero.mid(i).trimmed();
}

ResultadoRetorno aplicaretorno(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection* central,
                               const ArquivoRetorno& arquivo, const PedidoRetorno& pedido,
                               const std::function<void(int, const LinhaRetorno&, const TotaisRetorno&)>& linha) {
  ResultadoRetorno resultado;
  TotaisRetorno& totais = resultado.totais;
  const IndiceTitulos indice(bnc, pedido.filtro);
  const QHash<QString, OcorrenciaRetorno> ocorrencias = ocorrenciasdobanco(bnc, arquivo.codigobanco);
  // The titles the online service is to mark paid once their lines are kept.
  std::vector<const retornotitulo*> pagos;
  // The online titles of the lines kept; a service that fails once is not
  // asked again for this file.
  bool servico = central != nullptr;
  const auto marcapagos = [&] {
    for (const retornotitulo* t : pagos) {
      if (!servico) break;
      try {
        central->execute(QStringLiteral("UPDATE titulosempresas SET [data do pagamento] = ?, pago = TRUE "
                                        "WHERE nossoNumero = ? AND empresacnpj = ?"),
                         {dia(t->dataocorrencia), t->nossonumero, pedido.cnpj});
      } catch (const platform::NumberedError& e) {
        resultado.avisos << erro(e, 11);
        servico = false;
      }
    }
    pagos.clear();
  };

  size_t i = 0;
  while (i < arquivo.titulos.size()) {
    // The lines are kept in groups of LinhasPorGrupo, one transaction
    // each; each line is a savepoint of it.
    std::vector<std::pair<LinhaRetorno, TotaisRetorno>> grupo;
    const size_t inicio = i;
    const TotaisRetorno antes = totais;
    int etapa = 20;
    try {
      db::Transaction todo(bnc.database());
      for (; i < arquivo.titulos.size() && i - inicio < LinhasPorGrupo; ++i) {
        const retornotitulo& t = arquivo.titulos[i];
        LinhaRetorno l;
        l.sacado = QStringLiteral("Sem nome no cliente");
        TotaisRetorno depois = totais;
        if (t.desconto > db::Money()) depois.descontos += t.desconto;
        etapa = 9;
        try {
          db::Transaction tr(bnc.database());
          const std::optional<Conta> conta = indice.procura(semzeros(t.nossonumero));
          etapa = 10;
          const std::optional<Recebivel> r = conta ? lerecebivel(bnc, *conta) : std::nullopt;
          if (r && !r->nome.isEmpty()) l.sacado = r->nome;
          etapa = 13;
          const auto o = ocorrencias.constFind(t.codigoocorrencia);
          if (o != ocorrencias.constEnd()) {
            l.ocorrencia = *o;
            gravalinha(bnc, bnc1, t, r, *o, pedido, depois, l, etapa);
          }
          tr.commit();
          totais = depois;
          if (l.ocorrencia && l.ocorrencia->liquidacao) pagos.push_back(&t);
        } catch (const platform::NumberedError& e) {
          // Nothing of the line stays; its discount is still counted, as read.
          totais.descontos = depois.descontos;
          l.avisos.prepend(erro(e, etapa));
        }
        ++totais.carregados;
        grupo.emplace_back(std::move(l), totais);
      }
      etapa = 20;
      todo.commit();
    } catch (const platform::NumberedError& e) {
      // The group could not be kept: none of its lines is, and each says so.
      totais = antes;
      for (auto& [l, t] : grupo) {
        l.avisos = QStringList{erro(e, etapa)};
        ++totais.carregados;
        t = totais;
      }
      pagos.clear();
      // A transaction that cannot even begin: nothing more can be kept.
      if (grupo.empty()) {
        resultado.avisos << erro(e, etapa);
        break;
      }
    }
    marcapagos();
    if (linha)
      for (size_t k = 0; k < grupo.size(); ++k) linha(int(inicio + k), grupo[k].first, grupo[k].second);
  }
  return resultado;
}

}  // namespace finance
