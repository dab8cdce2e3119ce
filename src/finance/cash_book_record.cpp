#include "finance/cash_book_record.h"

#include <QHash>
#include <algorithm>
#include <functional>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/locks.h"
#include "platform/db/named_rows.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace finance {

bool subtrai(const QString& tipo) { return tipo == QLatin1String("S") || tipo == QLatin1String("T"); }

QString textovalor(db::Money valor) {
  QString t = valor.toString();
  if (t.contains(u'.')) {
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
  }
  return t.replace(u'.', u',');
}

QString avisojalancado(const QString& codigo, const QString& destino) {
  return QStringLiteral("Atenção o documento %1 já está lançado no caixa (destino %2), lancamento Não realizado!!")
      .arg(codigo, destino);
}

const QString ObsRetorno = QStringLiteral("Arquivo Retorno");

Evento Evento::digitado() { return Evento(QString(), true, false); }

Evento identidadedoevento(FonteEvento fonte, const QString& chave, const QString& parte) {
  static const char* const nomes[] = {"receber", "pagar", "cheque", "tarifa", "venda", "orcamento", "pedido", "comissao"};
  QString e = QLatin1String(nomes[int(fonte)]) + u':' + chave.trimmed();
  if (!parte.isEmpty()) e += u':' + parte.trimmed();
  return Evento(e, false, chave.trimmed().isEmpty());
}

QString codigodocheque(const QString& numero, const QString& parte) { return numero + u'/' + parte; }

namespace {

// What tells a movement of no event from another: its code, destination,
// kind and origin, compared as the book's columns compare.
QString semevento(const QString& codigo, const QString& destino, const QString& tipo, const QString& origem) {
  QStringList partes{codigo, destino, tipo, origem};
  for (QString& p : partes) p = p.toCaseFolded();
  return partes.join(u'\x1f');
}

// The balance moved by a positive amount.
db::Money movido(db::Money saldo, db::Money valor, const QString& tipo) {
  if (valor <= db::Money()) return saldo;
  return subtrai(tipo) ? saldo - valor : saldo + valor;
}

}  // namespace

bool lancamentocumprido(const RetornoCaixa& r) {
  return r.lancamento == Lancamento::Lancado || r.lancamento == Lancamento::ValorZero || r.lancamento == Lancamento::JaLancado;
}

RetornoCaixa lancacaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario, const Evento& evento,
                        qint16 idcaixa, qint16 saldoempresa, const QVariant& obspagamento, const QVariant& pagamentoparcial,
                        const QVariant& numeronova, const QString& codigo, const QString& destino, const QString& historico,
                        db::Money valor, const QString& tipo, const QString& origem, const std::optional<QString>& data) {
  return lancacaixas(bnc, bnc1, formulario, saldoempresa,
                     {{idcaixa, obspagamento, pagamentoparcial, numeronova, codigo, destino, historico, valor, tipo, origem, data,
                       false, evento}})
      .front();
}

std::vector<RetornoCaixa> lancacaixas(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                                      qint16 saldoempresa, const std::vector<PostagemCaixa>& postagens) {
  const common::IssuingCompany& empresa = common::empresa();
  const db::SqlCondition filtro = empresa.numeroempresas > 1 ? empresa.filtrocnpj() : db::SqlCondition{};
  const QString cnpj = empresa.cnpjempresa.isNull() ? QStringLiteral("") : empresa.cnpjempresa;
  const int coluna = saldoempresa == 1 ? 0 : 1;

  std::vector<RetornoCaixa> retornos(postagens.size());
  // A zero or negative amount is refused before anything is read.
  std::vector<size_t> validas;
  for (size_t i = 0; i < postagens.size(); ++i) {
    if (postagens[i].evento.semchave())
      retornos[i] = {Lancamento::Falhou, QStringLiteral("O lançamento não diz o evento que registra: nada foi lançado no caixa.")};
    else if (postagens[i].valor == db::Money() && !postagens[i].aceitazero)
      retornos[i] = {Lancamento::ValorZero, QStringLiteral("Atenção o valor esta Zero lancamento Não realizado!!")};
    else if (postagens[i].valor < db::Money())
      retornos[i] = {Lancamento::ValorNegativo, QStringLiteral("Atenção o valor esta Negativo lancamento Não realizado!!")};
    else
      validas.push_back(i);
  }
  if (validas.empty()) return retornos;

  // Each register as the postings find it, moved by each one in turn.
  struct Registro {
    bool aberto = false;
    db::Money caixa;      // the balance of caixas the postings move
    bool temsaldo = false;  // saldos holds the register's and company's row
    db::Money anterior, saldo;  // saldos' two columns
    bool lancou = false;
  };
  QHash<qint16, Registro> registros;
  int etapa = 200;
  try {
    db::Transaction tr(bnc.database());
    // The company's row first, as its deletion takes it: the deletion waits
    // for this posting and then finds its movements; a company deleted
    // since it was chosen is refused, nothing written. (A posting of no
    // CNPJ names no company.)
    if (!db::missingNames(bnc.database(), bnc.catalog(), QStringLiteral("saldos"), {{QStringLiteral("cnpj"), cnpj}}).empty()) {
      const QString aviso =
          QStringLiteral("A empresa %1 foi excluída por outra estação: nada foi lançado no caixa.").arg(cnpj.trimmed());
      for (size_t i : validas) retornos[i] = {Lancamento::Falhou, aviso};
      return retornos;
    }
    // Postings to one register take turns from the duplicate check on, so
    // two stations never both find a movement missing and both write it;
    // the register's save takes the same turn, so the balances and the
    // running total read here are the stored ones until the commit.
    // A batch over several registers takes their turns in the order of
    // their codes, so two batches never wait on each other.
    std::vector<qint16> ordem;
    for (size_t i : validas)
      if (!registros.contains(postagens[i].idcaixa)) {
        registros.insert(postagens[i].idcaixa, {});
        ordem.push_back(postagens[i].idcaixa);
      }
    std::sort(ordem.begin(), ordem.end());
    for (qint16 id : ordem) travacaixa(bnc, id);
    // The events take turns too, once the registers' turns are held: the
    // book holds an event once whatever the register it went to, so two
    // stations posting one event into two registers wait on each other
    // here, and the later one finds it in the book. A movement of no event
    // takes the turn of its code, destination, kind and origin.
    const auto chave = [](const PostagemCaixa& p) {
      return p.evento.texto().isEmpty() ? semevento(p.codigo, p.destino, p.tipo, p.origem) : p.evento.texto().trimmed().toCaseFolded();
    };
    const auto comparavel = [](const PostagemCaixa& p) {
      return !p.evento.texto().isEmpty() || (!p.codigo.isNull() && !p.destino.isNull());
    };
    QStringList eventos;
    for (size_t i : validas)
      if (comparavel(postagens[i]))
        eventos << (postagens[i].evento.texto().isEmpty() ? QStringLiteral("livro ") : QStringLiteral("livro evento ")) +
                       chave(postagens[i]);
    eventos.removeDuplicates();
    eventos.sort();
    db::lockUntilCommit(bnc.database(), eventos);
    etapa = 210;
    // The events the book holds, each with the code and destination it is
    // in the book under: those of an identity by their identity, those of
    // none by their codes (the book's index on the code). One statement
    // per list of values, each list filled to one of a few lengths with
    // its last value, so a few statements serve every batch.
    struct NoLivro {
      QString codigo, destino;
    };
    QHash<QString, NoLivro> nolivro;
    const auto porlistas = [&](QStringList valores, const QString& sql,
                               const std::function<void(const db::RecordSet&, qsizetype)>& le) {
      valores.removeDuplicates();
      for (qsizetype inicio = 0; inicio < valores.size();) {
        const qsizetype resta = valores.size() - inicio;
        const qsizetype n = resta <= 25 ? 25 : resta <= 100 ? 100 : 400;
        db::Params lista;
        for (qsizetype k = 0; k < n; ++k) lista << valores[std::min(inicio + k, valores.size() - 1)];
        inicio += n;
        const db::RecordSet rs = bnc1.query(sql.arg(db::placeholders(n)) + filtro.sql, lista + filtro.params);
        for (qsizetype i = 0; i < rs.count(); ++i) le(rs, i);
      }
    };
    {
      QStringList identidades, codigos;
      for (size_t i : validas) {
        const PostagemCaixa& p = postagens[i];
        if (!p.evento.texto().isEmpty())
          identidades << p.evento.texto().trimmed();
        else if (comparavel(p))
          codigos << p.codigo;
      }
      porlistas(identidades,
                QStringLiteral("SELECT evento, CODIGO, [CODIGO DO DESTINO] FROM caixa WHERE evento IN (%1)"),
                [&](const db::RecordSet& rs, qsizetype i) {
                  nolivro.insert(db::toText(rs.valueAt(i, 0)).toCaseFolded(),
                                 {db::toText(rs.valueAt(i, 1)), db::toText(rs.valueAt(i, 2))});
                });
      porlistas(codigos,
                QStringLiteral("SELECT CODIGO, [CODIGO DO DESTINO], [TIPO DE MOVIMENTO], OBSERVACAO FROM caixa "
                               "WHERE evento IS NULL AND CODIGO IN (%1)"),
                [&](const db::RecordSet& rs, qsizetype i) {
                  const QString codigo = db::toText(rs.valueAt(i, 0)), destino = db::toText(rs.valueAt(i, 1));
                  nolivro.insert(semevento(codigo, destino, db::toText(rs.valueAt(i, 2)), db::toText(rs.valueAt(i, 3))),
                                 {codigo, destino});
                });
    }

    // One running total per register and company. A row of an earlier
    // version, written without a company, is the company's that posts to
    // the register (its owner) from now on.
    for (qint16 id : ordem) {
      Registro& r = registros[id];
      etapa = 260;
      const db::RecordSet aberto = bnc.query(
          QStringLiteral("SELECT [Saldo Atual titular], [saldo Atual] FROM caixas WHERE [data encerramento] IS NULL AND codigo = ?") +
              filtro.sql,
          db::Params{id} + filtro.params);
      if (aberto.count() == 0) continue;
      r.aberto = true;
      r.caixa = db::toMoney(aberto.valueAt(0, coluna));
      etapa = 240;
      const QString total = QStringLiteral("SELECT [saldo atual] FROM saldos WHERE [id caixa] = ? AND cnpj = ? LIMIT 1");
      db::RecordSet saldos = bnc.query(total, {id, cnpj});
      if (saldos.count() == 0 &&
          bnc.execute(QStringLiteral("UPDATE saldos SET cnpj = ? WHERE [id caixa] = ? AND (cnpj IS NULL OR cnpj = '')"), {cnpj, id}) >
              0)
        saldos = bnc.query(total, {id, cnpj});
      r.temsaldo = saldos.count() > 0;
      if (r.temsaldo) r.saldo = db::toMoney(saldos.valueAt(0, 0));
    }

    // The postings in turn: the movement's previous balance is the running
    // total before it (the register's balance while it has none).
    db::Params movimentos;
    int linhas = 0;
    QStringList acoes;
    const QDateTime agora = ui::clock().now();
    for (size_t i : validas) {
      const PostagemCaixa& p = postagens[i];
      Registro& r = registros[p.idcaixa];
      // A movement of no event without a code or a destination matches none.
      const QString k = chave(p);
      if (comparavel(p) && nolivro.contains(k)) {
        const NoLivro& l = nolivro[k];
        retornos[i] = {Lancamento::JaLancado, avisojalancado(l.codigo, l.destino)};
        continue;
      }
      if (!r.aberto) {
        retornos[i] = {Lancamento::CaixaNaoCadastrado,
                       QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!")};
        continue;
      }
      const db::Money inicial = r.lancou || r.temsaldo ? r.saldo : r.caixa;
      r.anterior = inicial;
      r.saldo = movido(inicial, p.valor, p.tipo);
      r.caixa = movido(r.caixa, p.valor, p.tipo);
      r.lancou = true;
      if (comparavel(p)) nolivro.insert(k, {p.codigo, p.destino});
      QDateTime quando = agora;
      if (p.data)
        if (const auto d = common::readDayMonthYear(*p.data)) quando = *d;
      movimentos << p.codigo << p.destino << p.historico << quando << QVariant::fromValue(p.valor) << p.tipo << p.origem
                 << QVariant::fromValue(inicial) << p.idcaixa << db::toText(p.obspagamento) << db::toFlag(p.pagamentoparcial)
                 << db::toText(p.numeronova) << cnpj << (saldoempresa == 0)
                 << (p.evento.texto().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(p.evento.texto().trimmed()));
      ++linhas;
      acoes << QStringLiteral("Lançou no caixa: ") + p.codigo + QStringLiteral(" - ") + textovalor(p.valor);
      retornos[i] = {Lancamento::Lancado, {}};
    }

    // The writes go together or not at all: a failure fails every posting,
    // so no statement keeps a savepoint of its own.
    db::Transaction escritas(bnc.database(), db::Transaction::AllOrNothing);
    for (qint16 id : ordem) {
      const Registro& r = registros[id];
      if (!r.lancou) continue;
      if (!r.temsaldo) {
        etapa = 370;
        bnc.execute(
            QStringLiteral("INSERT INTO saldos ([id caixa], cnpj, [SALDO anterior], [saldo atual]) VALUES (?, ?, ?, ?)"),
            {id, cnpj, QVariant::fromValue(r.anterior), QVariant::fromValue(r.saldo)});
      } else {
        etapa = 440;
        bnc.execute(QStringLiteral("UPDATE saldos SET [SALDO anterior] = ?, [saldo atual] = ? WHERE [id caixa] = ? AND cnpj = ?"),
                    {QVariant::fromValue(r.anterior), QVariant::fromValue(r.saldo), id, cnpj});
      }
    }

    etapa = 510;
    // At most this many movements per statement.
    constexpr int PorComando = 50;
    constexpr int Colunas = 15;
    for (int inicio = 0; inicio < linhas; inicio += PorComando) {
      const int n = std::min(PorComando, linhas - inicio);
      bnc1.execute(QStringLiteral("INSERT INTO caixa (CODIGO, [CODIGO DO DESTINO], [NOME DO DESTINO], [DATA MOVIMENTO], VALOR, "
                                  "[TIPO DE MOVIMENTO], OBSERVACAO, [SALDO ANTERIOR], caixa, [obs pagamento], "
                                  "[pagamento parcial], [numero nova], cnpj, [saldo banco], evento) VALUES ") +
                       QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?), ").repeated(n).chopped(2),
                   movimentos.mid(inicio * Colunas, n * Colunas));
    }

    const QString nome = saldoempresa == 1 ? QStringLiteral("[Saldo Atual titular]") : QStringLiteral("[saldo Atual]");
    for (qint16 id : ordem) {
      const Registro& r = registros[id];
      if (!r.lancou) continue;
      etapa = 870;
      bnc.execute(QStringLiteral("UPDATE caixas SET %1 = ? WHERE [data encerramento] IS NULL AND codigo = ?").arg(nome) + filtro.sql,
                  db::Params{QVariant::fromValue(r.caixa), id} + filtro.params);
    }
    escritas.commit();

    etapa = 880;
    security::gravaeventos(security::usuario().usuariologado, acoes, formulario, QStringLiteral("False"));
    tr.commit();
  } catch (const platform::NumberedError& e) {
    const QString aviso = db::supportNotice(e.number(), e.description(), etapa);
    for (size_t i : validas) retornos[i] = {Lancamento::Falhou, aviso};
  }
  return retornos;
}

}  // namespace finance
