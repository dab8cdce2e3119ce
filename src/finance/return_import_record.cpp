#include "finance/return_import_record.h"

#include <QHash>
#include <QSet>
#include <algorithm>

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
// registers' turns and grow the server's savepoints without bound. The
// embedded file's commit waits on the disk for each catalog it touches, so
// it keeps more lines per commit than the server, where a group that goes
// line by line holds a savepoint per line.
size_t linhasporgrupo(const db::Connection& bnc) {
  return bnc.database().backend() == db::Backend::Sqlite ? 500 : 200;
}

QVariant dia(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }
QVariant valor(db::Money m) { return QVariant::fromValue(m); }

// A receivable as the import reads it.
struct Conta {
  QString codigo;
  QVariant cnpj;  // null for a receivable written without a company
  qint64 id = 0;  // the row's own number, by which a group reads it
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
    const db::RecordSet rs = bnc.query(QStringLiteral("SELECT CODIGO, cnpj, TITULO, id FROM [CONTAS A RECEBER] WHERE TITULO IS NOT NULL") +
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
          porcorrida_.insert(corrida, {db::toText(rs.valueAt(i, 0)), rs.valueAt(i, 1), db::toInteger(rs.valueAt(i, 3))});
        j = k;
      }
    }
  }

  // The receivable whose TITULO holds the number as a run of its own.
  std::optional<Conta> damapa(const QString& numero) const {
    const auto i = porcorrida_.constFind(numero);
    if (i == porcorrida_.constEnd()) return std::nullopt;
    return *i;
  }

  // The receivable whose TITULO holds the number as a run of its own;
  // else the one receivable whose TITULO contains it, when only one does.
  std::optional<Conta> procura(const QString& numero) const {
    if (numero.isEmpty()) return std::nullopt;
    if (std::optional<Conta> c = damapa(numero)) return c;
    const db::RecordSet rs = bnc_.query(
        QStringLiteral("SELECT CODIGO, cnpj, id FROM [CONTAS A RECEBER] WHERE TITULO LIKE '%' || ? || '%'") + filtro_.sql +
            QStringLiteral(" LIMIT 2"),
        db::Params{db::escapeLike(numero)} + filtro_.params);
    if (rs.count() != 1) return std::nullopt;
    return Conta{db::toText(rs.valueAt(0, 0)), rs.valueAt(0, 1), db::toInteger(rs.valueAt(0, 2))};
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

const QString ColunasRecebivel = QStringLiteral(
    "SELECT CODIGO, cnpj, [NOME CLIENTE], CAIXA, [DATA DO PAGAMENTO], despesas, acrescimosbancarios, juros, ocorrencia, id "
    "FROM [CONTAS A RECEBER]");

Recebivel recebiveldalinha(const db::RecordSet& rs, qsizetype i) {
  return Recebivel{{db::toText(rs.valueAt(i, 0)), rs.valueAt(i, 1), db::toInteger(rs.valueAt(i, 9))},
                   db::toText(rs.valueAt(i, 2)),
                   db::toText(rs.valueAt(i, 3)).trimmed(),
                   db::toDateTime(rs.valueAt(i, 4)).isNull(),
                   rs.valueAt(i, 5),
                   rs.valueAt(i, 6),
                   rs.valueAt(i, 7),
                   db::toText(rs.valueAt(i, 8))};
}

std::optional<Recebivel> lerecebivel(const db::Connection& bnc, const Conta& c) {
  const db::SqlCondition w = onde(c);
  const db::RecordSet rs = bnc.query(ColunasRecebivel + w.sql, w.params);
  if (rs.count() == 0) return std::nullopt;
  return recebiveldalinha(rs, 0);
}

// A list of `n` values: every group's list has the same
// length, its last value repeated, so one statement serves every group.
db::Params completa(db::Params valores, size_t n) {
  while (size_t(valores.size()) < n) valores << valores.back();
  return valores;
}

// A history row's title and description, compared without regard to case
// as the text columns compare.
QString chavehistorico(const QString& codigo, const QString& historico) {
  return codigo.toCaseFolded() + u'\x1f' + historico.toCaseFolded();
}

// What the lines of a group read before any of them writes: their
// receivables and the history rows of their titles, one statement each.
// A receivable that an earlier line of the group wrote is read again by
// its own line; when the group's reads fail, every line reads its own.
class LeituraGrupo {
 public:
  // The lines `inicio` to `fim` of the file; `tamanho`: the lines a group
  // holds at most.
  LeituraGrupo(const db::Connection& bnc, const IndiceTitulos& indice, const std::vector<retornotitulo>& arquivo, size_t inicio,
               size_t fim, size_t tamanho)
      : bnc_(bnc) {
    std::vector<std::optional<Conta>> contas;
    std::vector<const retornotitulo*> titulos;
    for (size_t k = inicio; k < fim; ++k) {
      titulos.push_back(&arquivo[k]);
      contas.push_back(indice.damapa(semzeros(arquivo[k].nossonumero)));
    }
    try {
      le(contas, titulos, tamanho);
      lido_ = true;
    } catch (const platform::NumberedError&) {
      // Each line then reads, and fails, on its own.
      recebiveis_.clear();
      historicos_.clear();
    }
  }

  std::optional<Recebivel> recebivel(const Conta& c) const {
    const auto i = recebiveis_.constFind(c.id);
    if (!lido_ || escritos_.contains(c.id) || i == recebiveis_.constEnd()) return lerecebivel(bnc_, c);
    return *i;
  }
  bool temhistorico(const QString& codigo, const QString& historico) const {
    if (lido_) return historicos_.contains(chavehistorico(codigo, historico));
    return db::toInteger(bnc_.scalar(
               QStringLiteral("SELECT COUNT(*) FROM [historico contas] WHERE codigo = ? AND historico = ? AND tipo = 1"),
               {codigo, historico})) > 0;
  }
  bool lido() const { return lido_; }
  // What a kept line wrote.
  void escreveu(const std::optional<Recebivel>& r, const QString& codigo, const QString& historico) {
    if (r) escritos_.insert(r->conta.id);
    historicos_.insert(chavehistorico(codigo, historico));
  }

 private:
  void le(const std::vector<std::optional<Conta>>& contas, const std::vector<const retornotitulo*>& titulos, size_t tamanho) {
    db::Params ids;
    for (const std::optional<Conta>& c : contas)
      if (c) ids << c->id;
    if (!ids.isEmpty()) {
      const db::RecordSet rs =
          bnc_.query(ColunasRecebivel + QStringLiteral(" WHERE id IN (%1)").arg(db::placeholders(qsizetype(tamanho))),
                     completa(ids, tamanho));
      for (qsizetype i = 0; i < rs.count(); ++i) {
        Recebivel r = recebiveldalinha(rs, i);
        recebiveis_.insert(r.conta.id, std::move(r));
      }
    }
    db::Params numeros;
    for (const retornotitulo* t : titulos) numeros << t->nossonumero;
    if (!numeros.isEmpty()) {
      const db::RecordSet rs =
          bnc_.query(QStringLiteral("SELECT codigo, historico FROM [historico contas] WHERE tipo = 1 AND codigo IN (%1)")
                         .arg(db::placeholders(qsizetype(tamanho))),
                     completa(numeros, tamanho));
      for (qsizetype i = 0; i < rs.count(); ++i)
        if (!db::isNull(rs.valueAt(i, 1)))
          historicos_.insert(chavehistorico(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1))));
    }
  }

  const db::Connection& bnc_;
  bool lido_ = false;
  QHash<qint64, Recebivel> recebiveis_;
  QSet<QString> historicos_;
  QSet<qint64> escritos_;
};

// What one title writes: its history row, its cash postings and the
// receivable's changes, worked out before any of them is written.
struct PlanoLinha {
  std::optional<db::Params> historico;  // the history row's values
  std::vector<PostagemCaixa> postagens;  // into the receivable's register
  QStringList colunas;  // the receivable's changes, one statement
  db::Params valores;
};

const QString InsereHistorico = QStringLiteral(
    "INSERT INTO [historico contas] (historico, codigo, seunumero, data, datavencimento, valortitulo, "
    "valorpago, valortarifa, juros, tipo, desconto, ARQUIVO) VALUES ");
const QString ValoresHistorico = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
constexpr int ColunasHistorico = 11;

// Adds to `totais` what the line counts and to `l` what the user is to be
// told before anything is written. `novo`: the title has no history row of
// the occurrence yet.
PlanoLinha planeja(const retornotitulo& t, const std::optional<Recebivel>& r, const OcorrenciaRetorno& o, bool novo,
                   const PedidoRetorno& p, TotaisRetorno& totais, LinhaRetorno& l) {
  PlanoLinha plano;
  if (novo)
    plano.historico = db::Params{o.ocorrencia,
                                 t.nossonumero,
                                 t.seunumero,
                                 dia(t.dataocorrencia),
                                 t.vencimento.isValid() ? QVariant(t.vencimento) : QVariant(),
                                 valor(t.valortitulo),
                                 valor(t.valortitulo + t.juros + t.outroscreditos - t.desconto),
                                 valor(t.tarifa),
                                 valor(t.juros + t.outroscreditos),
                                 valor(t.desconto),
                                 p.arquivo};
  if (o.baixa) ++totais.baixados;
  if (!o.baixa && !o.liquidacao) ++totais.outros;
  if (!r) return plano;

  const QString& codigo = r->conta.codigo;
  // A posting into the receivable's register; one without a register is
  // refused, and so is what the register refuses, the line going on.
  const auto posta = [&](const QString& movimento, db::Money quanto, const char* tipo) {
    if (r->caixa.isEmpty()) {
      l.avisos << QStringLiteral("Erro ao lançar %1: a conta não tem caixa").arg(movimento);
      return;
    }
    plano.postagens.push_back(movimentoderetorno(qint16(numerocaixa(r->caixa)), QStringLiteral("Arquivo Retorno"), false,
                                                 QString(), movimento, p.centrocusto, r->nome, quanto, QLatin1String(tipo),
                                                 o.ocorrencia));
  };

  // The receivable's changes go in one statement: written off (unpaid),
  // then settled (paid), then, on an unpaid receivable, the charges and
  // the occurrence text, once: a title whose history row was stored
  // already had them.
  const auto poe = [&](const char* coluna, const QVariant& v) {
    plano.colunas << QStringLiteral("[%1] = ?").arg(QLatin1String(coluna));
    plano.valores << v;
  };
  if (o.baixa) {
    poe("BAIXADO", true);
    poe("DATAbaixa", dia(t.dataocorrencia));
  }
  if (o.baixa || o.liquidacao) poe("pago", o.liquidacao);
  if (o.liquidacao) {
    poe("VALOR EM DINHEIRO", valor(t.valortitulo + t.juros + t.outroscreditos));
    poe("datacredito", dia(t.datacredito));
    if (p.lancarnocaixa) posta(codigo + u'/' + t.nossonumero, t.valortitulo + t.juros + t.outroscreditos, "E");
    ++totais.liquidados;
  }
  if (r->semdata && novo) {
    if (t.tarifa > db::Money()) {
      poe("despesas", valor(db::toMoney(r->despesas) + t.tarifa));
      if (p.lancarnocaixa) posta(codigo + QStringLiteral("Tarifa"), t.tarifa, "S");
    }
    if (t.outroscreditos > db::Money()) poe("acrescimosbancarios", valor(db::toMoney(r->acrescimos) + t.outroscreditos));
    if (t.desconto > db::Money()) poe("VALOR desconto", valor(t.desconto));
    if (t.juros > db::Money()) poe("juros", valor(db::toMoney(r->juros) + t.juros));
    if (o.liquidacao && o.baixa) poe("DATA DO PAGAMENTO", dia(t.dataocorrencia));
    poe("ocorrencia", (r->ocorrencia + o.ocorrencia).left(MaximoOcorrencia));
  }
  return plano;
}

void atualizarecebivel(const db::Connection& bnc, const Recebivel& r, const PlanoLinha& plano) {
  if (plano.colunas.isEmpty()) return;
  const db::SqlCondition w = onde(r.conta);
  bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET ") + plano.colunas.join(QStringLiteral(", ")) + w.sql,
              plano.valores + w.params);
}

// One line's writes in their order, each posting on its own.
void gravalinha(const db::Connection& bnc, const db::Connection& bnc1, const std::optional<Recebivel>& r,
                const PlanoLinha& plano, const PedidoRetorno& p, LinhaRetorno& l, int& etapa) {
  etapa = 15;
  if (plano.historico) bnc.execute(InsereHistorico + ValoresHistorico, *plano.historico);
  etapa = 192;
  for (const PostagemCaixa& m : plano.postagens) {
    const PostagemRetorno pr = baixaconta(bnc, bnc1, p.saldocax, m);
    if (!pr.aviso.isEmpty()) l.avisos << pr.aviso;
  }
  etapa = 194;
  if (r) atualizarecebivel(bnc, *r, plano);
}

// A line of a group as the group's reads find it.
struct LinhaDoGrupo {
  LinhaRetorno linha;
  TotaisRetorno depois;  // the totals once the line is kept
  std::optional<Recebivel> recebivel;
  PlanoLinha plano;
};

// Writes a group's lines together, in one transaction: their history
// rows, postings and changes in as few statements as they take. False,
// with nothing written, when a line needs to go on its own: a receivable
// two lines change, a read or a write that failed, a posting that could
// not be made; `totais` then stays as it was.
bool gravagrupo(const db::Connection& bnc, const db::Connection& bnc1, const IndiceTitulos& indice,
                const QHash<QString, OcorrenciaRetorno>& ocorrencias, const std::vector<retornotitulo>& arquivo, size_t inicio,
                size_t fim, size_t porgrupo, const PedidoRetorno& p, TotaisRetorno& totais,
                std::vector<std::pair<LinhaRetorno, TotaisRetorno>>& grupo, std::vector<const retornotitulo*>& pagos) {
  try {
    db::Transaction todo(bnc.database(), db::Transaction::AllOrNothing);
    LeituraGrupo leitura(bnc, indice, arquivo, inicio, fim, porgrupo);
    if (!leitura.lido()) return false;

    std::vector<LinhaDoGrupo> linhas;
    QSet<qint64> mudados;
    TotaisRetorno corrente = totais;
    for (size_t k = inicio; k < fim; ++k) {
      const retornotitulo& t = arquivo[k];
      LinhaDoGrupo g;
      g.linha.sacado = QStringLiteral("Sem nome no cliente");
      g.depois = corrente;
      if (t.desconto > db::Money()) g.depois.descontos += t.desconto;
      const std::optional<Conta> conta = indice.procura(semzeros(t.nossonumero));
      if (conta) {
        if (mudados.contains(conta->id)) return false;
        g.recebivel = leitura.recebivel(*conta);
      }
      if (g.recebivel && !g.recebivel->nome.isEmpty()) g.linha.sacado = g.recebivel->nome;
      const auto o = ocorrencias.constFind(t.codigoocorrencia);
      if (o != ocorrencias.constEnd()) {
        g.linha.ocorrencia = *o;
        g.plano = planeja(t, g.recebivel, *o, !leitura.temhistorico(t.nossonumero, o->ocorrencia), p, g.depois, g.linha);
        leitura.escreveu(g.recebivel, t.nossonumero, o->ocorrencia);
        if (g.recebivel) mudados.insert(g.recebivel->conta.id);
      }
      corrente = g.depois;
      ++corrente.carregados;
      linhas.push_back(std::move(g));
    }

    db::Params historicos;
    int nhistoricos = 0;
    std::vector<PostagemCaixa> postagens;
    for (const LinhaDoGrupo& g : linhas) {
      if (g.plano.historico) {
        historicos += *g.plano.historico;
        ++nhistoricos;
      }
      postagens.insert(postagens.end(), g.plano.postagens.begin(), g.plano.postagens.end());
    }
    constexpr int PorComando = 50;
    for (int i = 0; i < nhistoricos; i += PorComando) {
      const int n = std::min(PorComando, nhistoricos - i);
      bnc.execute(InsereHistorico + (ValoresHistorico + QStringLiteral(", ")).repeated(n).chopped(2),
                  historicos.mid(i * ColunasHistorico, n * ColunasHistorico));
    }
    const std::vector<RetornoCaixa> lancados = lancacaixas(bnc, bnc1, FormularioRetorno, p.saldocax, postagens);
    if (std::any_of(lancados.begin(), lancados.end(), [](const RetornoCaixa& r) { return r.lancamento == Lancamento::Falhou; }))
      return false;
    size_t m = 0;
    for (LinhaDoGrupo& g : linhas) {
      for (size_t j = 0; j < g.plano.postagens.size(); ++j) {
        const PostagemRetorno pr = resultadoderetorno(lancados[m++]);
        if (!pr.aviso.isEmpty()) g.linha.avisos << pr.aviso;
      }
      if (g.recebivel) atualizarecebivel(bnc, *g.recebivel, g.plano);
    }
    todo.commit();

    for (size_t k = 0; k < linhas.size(); ++k) {
      LinhaDoGrupo& g = linhas[k];
      totais = g.depois;
      if (g.linha.ocorrencia && g.linha.ocorrencia->liquidacao) pagos.push_back(&arquivo[inicio + k]);
      ++totais.carregados;
      grupo.emplace_back(std::move(g.linha), totais);
    }
    return true;
  } catch (const platform::NumberedError&) {
    return false;
  }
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

  const size_t porgrupo = linhasporgrupo(bnc);
  size_t i = 0;
  while (i < arquivo.titulos.size()) {
    // The lines are kept in groups, one transaction each: written together
    // when they can be, else each line a savepoint of the group.
    std::vector<std::pair<LinhaRetorno, TotaisRetorno>> grupo;
    const size_t inicio = i, fim = std::min(arquivo.titulos.size(), inicio + porgrupo);
    const TotaisRetorno antes = totais;
    int etapa = 20;
    if (gravagrupo(bnc, bnc1, indice, ocorrencias, arquivo.titulos, inicio, fim, porgrupo, pedido, totais, grupo, pagos)) {
      i = fim;
    } else {
      try {
        db::Transaction todo(bnc.database());
        etapa = 10;
        LeituraGrupo leitura(bnc, indice, arquivo.titulos, inicio, fim, porgrupo);
        for (; i < fim; ++i) {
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
            const std::optional<Recebivel> r = conta ? leitura.recebivel(*conta) : std::nullopt;
            if (r && !r->nome.isEmpty()) l.sacado = r->nome;
            etapa = 13;
            const auto o = ocorrencias.constFind(t.codigoocorrencia);
            if (o != ocorrencias.constEnd()) {
              l.ocorrencia = *o;
              const PlanoLinha plano = planeja(t, r, *o, !leitura.temhistorico(t.nossonumero, o->ocorrencia), pedido, depois, l);
              gravalinha(bnc, bnc1, r, plano, pedido, l, etapa);
            }
            tr.commit();
            if (l.ocorrencia) leitura.escreveu(r, t.nossonumero, l.ocorrencia->ocorrencia);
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
    }
    marcapagos();
    if (linha)
      for (size_t k = 0; k < grupo.size(); ++k) linha(int(inicio + k), grupo[k].first, grupo[k].second);
  }
  return resultado;
}

}  // namespace finance
