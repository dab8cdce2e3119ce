#include "fiscal/note_receivables_record.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <algorithm>

#include "common/menu_path.h"
#include "finance/bank_record.h"
#include "finance/cash_registers_record.h"
#include "finance/receivable_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "platform/ui/step_runner.h"
#include "registers/remote_server.h"
#include "sales/commission_steps.h"

namespace fiscal {
namespace {

// The code of a list entry, the text before its first "-": "" for no
// entry chosen, error 5 for an entry without "-".
QString antesdotraco(const QString& entrada) {
  if (entrada.isEmpty()) return {};
  const qsizetype traco = entrada.indexOf(u'-');
  if (traco < 0) throw platform::NumberedError(5, QStringLiteral("Invalid procedure call or argument"));
  return entrada.left(traco);
}

QString oitodigitos(qint64 numero) { return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')); }

QVariant diadoregistro(const std::optional<QDate>& d) { return d ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant(); }

// The purpose the electronic kinds write; none for the printed notes.
QString finalidadedanota(int tiponota) {
  switch (tiponota) {
    case 3:
      return QStringLiteral("5102 - Venda");
    case 4:
      return QStringLiteral("Nota de Serviço");
    case 5:
      return QStringLiteral("Nota Consumidor");
    default:
      return {};
  }
}

// The wallets a making draws our-numbers from: each wallet's row and
// counter read once, under the lock every writer of the bank's wallet
// counters takes (finance::vezdonossonumero), until the transaction in hand
// ends. An instalment undone undoes its lock and counter too: what it read
// is forgotten.
class Carteiras {
 public:
  Carteiras(const db::Connection& bnc, const db::Connection& bnc1, const db::SqlCondition& filtro)
      : bnc_(bnc), bnc1_(bnc1), filtro_(filtro) {}

  // The next our-number of the generating wallet of that bank and code
  // within the filter, the wallet's counter left at it; nothing when the
  // bank has no such wallet.
  std::optional<qint64> sorteia(const QString& banco, const QString& carteira) {
    if (!travados_.contains(banco.toLower())) {
      finance::vezdonossonumero(bnc1_, banco);
      travados_.insert(banco.toLower());
    }
    const QString chave = banco + QChar(0) + carteira;
    auto c = lidas_.find(chave);
    if (c == lidas_.end()) {
      const db::RecordSet rs = bnc1_.query(
          QStringLiteral("SELECT [__chave] AS chave, [nosso numero] FROM CARTEIRAS WHERE BANCO = ? AND CARTEIRAS = ? AND gerar = TRUE") +
              filtro_.sql + QStringLiteral(" ORDER BY [__chave] LIMIT 1"),
          db::Params{banco, carteira} + filtro_.params);
      std::optional<Lida> l;
      if (rs.count() > 0) l = Lida{rs.value(0), rs[1].isNull() ? 0 : qint64(rs[1].toInt())};
      c = lidas_.insert(chave, l);
    }
    if (!*c) return std::nullopt;
    qint64 numero = std::max<qint64>((*c)->contador, 1) + 1;
    const QString usado =
        QStringLiteral("SELECT 1 FROM [CONTAS A RECEBER] WHERE TITULO = ?") + filtro_.sql + QStringLiteral(" LIMIT 1");
    while (bnc_.query(usado, db::Params{oitodigitos(numero)} + filtro_.params).count() > 0) ++numero;
    bnc1_.execute(QStringLiteral("UPDATE CARTEIRAS SET [nosso numero] = ? WHERE [__chave] = ?"), {numero, (*c)->chave});
    (*c)->contador = numero;
    return numero;
  }

  void esquece() {
    travados_.clear();
    lidas_.clear();
  }

 private:
  struct Lida {
    QVariant chave;
    qint64 contador = 0;
  };
  const db::Connection& bnc_;
  const db::Connection& bnc1_;
  const db::SqlCondition& filtro_;
  QSet<QString> travados_;
  QHash<QString, std::optional<Lida>> lidas_;
};

}  // namespace

// --- The removal ------------------------------------------------------------------------

std::vector<finance::TituloRemoto> apagacontas(const db::Connection& bnc, const QString& numero, int tiponota,
                                               const QString& cnpjempresa, const db::SqlCondition& filtro,
                                               const FalhaConta& falha, bool anulada, QStringList* pagas) {
  std::vector<finance::TituloRemoto> titulos;
  db::Transaction tx(bnc.database());
  // Only the company's own commission rows: a row of no company may be
  // another's; and only the unpaid ones: a commission paid stays paid.
  const auto comissoes = [&](const QString& lancamento) {
    bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND PAGO = FALSE") + filtro.sql,
                db::Params{lancamento} + filtro.params);
  };
  for (int i = 1; i <= 10; ++i) {
    const QString codigo = codigoconta(numero, i, tiponota);
    ui::StepRunner r;
    r.step(PassoComissoes, [&] { comissoes(codigo); });
    r.step(PassoConta, [&] {
      // The paid test is part of the statement: a receivable is never
      // removed on a test that could not be made.
      const qint64 n = bnc.execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND PAGO = FALSE AND "
                                                  "[DATA DO PAGAMENTO] IS NULL") +
                                       filtro.sql,
                                   db::Params{codigo} + filtro.params);
      if (n > 0) titulos.emplace_back(cnpjempresa, codigo);
      if (!anulada && !pagas) return;
      // The code's difference titles, and what stays for its payment.
      const db::RecordSet rs = bnc.query(
          QStringLiteral("SELECT CODIGO, %1 FROM [CONTAS A RECEBER] WHERE (CODIGO = ? OR CODIGO LIKE ? || '/A%')")
                  .arg(finance::estadodotitulo()) +
              filtro.sql + QStringLiteral(" ORDER BY CODIGO"),
          db::Params{codigo, db::escapeLike(codigo)} + filtro.params);
      for (int k = 0; k < rs.count(); ++k) {
        const QString c = db::toText(rs.valueAt(k, 0));
        if (finance::estadodotitulo(rs.valueAt(k, 1)) != finance::EstadoTitulo::Aberto) {
          if (pagas) *pagas << c;
        } else if (anulada && c.compare(codigo, Qt::CaseInsensitive) != 0 &&
                   bnc.execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND PAGO = FALSE AND "
                                              "[DATA DO PAGAMENTO] IS NULL") +
                                   filtro.sql,
                               db::Params{c} + filtro.params) > 0) {
          titulos.emplace_back(cnpjempresa, c);
        }
      }
    });
    r.run([&](int passo, const platform::NumberedError& e) {
      falha(passo, e);
      return ui::StepRunner::next();
    });
  }
  ui::StepRunner r;
  r.step(PassoComissoes, [&] { comissoes(sales::lancamentonota(numero, tiponota)); });
  r.run([&](int passo, const platform::NumberedError& e) {
    falha(passo, e);
    return ui::StepRunner::next();
  });
  tx.commit();
  return titulos;
}

void removetitulos(const std::optional<db::ServerSettings>& central, const QString& catalogo,
                   const std::vector<finance::TituloRemoto>& titulos, const FalhaConta& falha) {
  if (!central || titulos.empty()) return;
  registers::FechaBancoRemoto fecha;
  ui::StepRunner r;
  r.step(PassoServico, [&] { finance::apagatitulosremotos(registers::bancoremoto().abre(*central, catalogo), titulos); });
  r.run([&](int passo, const platform::NumberedError& e) {
    falha(passo, e);
    return ui::StepRunner::stop();
  });
}

// --- The making -------------------------------------------------------------------------

ContasGeradas geracontas(const db::Connection& bnc, const db::Connection& bnc1, const NotaReceber& nota, int nparcelas,
                         const db::SqlCondition& filtro, const FalhaConta& falha) {
  ContasGeradas g;
  constexpr int Fim = 1000;
  db::Transaction tx(bnc.database());
  // The turns of the note's instalment codes, which every road writing a
  // receivable takes, in one order, before their look-up: a code another
  // road or station writes meanwhile is found written, never written twice.
  QStringList codigos;
  for (int k = 1; k <= std::min(nparcelas, 10); ++k) codigos << codigoconta(nota.numero, k, nota.tiponota);
  finance::vezdoreceber(bnc, nota.cnpjempresa, codigos);
  // Read once for all the instalments: the receivables the note's codes
  // have already, and each register and bank named.
  std::optional<QSet<QString>> existentes;
  QHash<qint64, std::optional<finance::Caixa>> caixas;
  QHash<QString, std::optional<finance::Banco>> bancos;
  Carteiras carteiras(bnc, bnc1, filtro);
  for (int i = 1; i <= std::min(nparcelas, 10) && !g.parou; ++i) {
    const ParcelaReceber& p = nota.parcelas[size_t(i - 1)];
    std::optional<db::Money> valor;
    QString codigo, caixa;
    sales::comissao::Entrada linha;  // the new row's columns
    bool gravada = false;
    // What this instalment takes from its register: its bank, and the
    // wallet and our-number its bank gives it.
    bool aberto = false;
    std::optional<finance::Banco> banco;
    QString carteira;
    std::optional<qint64> nossonumero;
    QString numerobanco;  // the open register's bank

    db::Transaction ponto(bnc.database());
    ui::StepRunner r;
    r.step(PassoValor, [&] {
      if (!p.valor) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
      valor = p.valor;
    });
    r.step(PassoCodigo, [&] { codigo = codigoconta(nota.numero, i, nota.tiponota); });
    r.step(PassoExistente, [&] {
      if (!existentes) {
        const db::Rows lidas = bnc.database().select(
            bnc.catalog(),
            QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] WHERE CODIGO IN (%1)").arg(db::placeholders(codigos.size())) +
                filtro.sql,
            db::Params(codigos.cbegin(), codigos.cend()) + filtro.params);
        QSet<QString> s;
        for (const QVariant& v : lidas.values) s.insert(db::toText(v).toCaseFolded());
        existentes = s;
      }
      if (existentes->contains(codigo.toCaseFolded())) r.jump(Fim);
    });
    r.step(PassoCancelada, [&] {
      if (nota.cancelada) r.jump(Fim);
    });
    r.step(PassoNovo, [&] { linha.set(QStringLiteral("CODIGO"), codigo); });
    r.step(PassoDatas, [&] {
      linha.set(QStringLiteral("DATA LANCAMENTO"), diadoregistro(nota.emissao));
      linha.set(QStringLiteral("DATA EMISSAO"), diadoregistro(nota.emissao));
      if (!p.vencimento) g.vencimentoemissao[size_t(i - 1)] = true;
      linha.set(QStringLiteral("DATA VENCIMENTO"), diadoregistro(nota.emissao ? (p.vencimento ? p.vencimento : nota.emissao)
                                                                              : std::nullopt));
    });
    r.step(PassoCliente, [&] {
      linha.set(QStringLiteral("CODIGO CLIENTE"), nota.cliente);
      if (!nota.total) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
      linha.set(QStringLiteral("TOTAL DA NOTA"), QVariant::fromValue(*nota.total));
    });
    r.step(PassoCliente, [&] {
      // An amount that failed is left out of the row.
      if (valor) {
        linha.set(QStringLiteral("VALOR DESTA PARCELA"), QVariant::fromValue(*valor));
        linha.set(QStringLiteral("VALOR TOTAL A PAGAR"), QVariant::fromValue(*valor));
      }
      linha.set(QStringLiteral("cnpj"), nota.cnpjempresa);
    });
    r.step(PassoCaixa, [&] {
      linha.set(QStringLiteral("NUMERO DO BANCO"), QString());
      caixa = antesdotraco(p.caixa);
      // A code that is no number names no register.
      const std::optional<qint64> numerocaixa = finance::codigocaixa(p.caixa);
      if (numerocaixa && !caixas.contains(*numerocaixa)) caixas.insert(*numerocaixa, finance::lecaixa(bnc, *numerocaixa, filtro));
      const std::optional<finance::Caixa> registro = numerocaixa ? caixas.value(*numerocaixa) : std::nullopt;
      if (!registro || !registro->aberto()) return;
      aberto = true;
      numerobanco = registro->banco;
      linha.set(QStringLiteral("NUMERO DO BANCO"), registro->banco);
      if (!registro->centrocusto.isEmpty()) linha.set(QStringLiteral("CENTRO DE CUSTO"), registro->centrocusto);
      if (!bancos.contains(registro->banco)) bancos.insert(registro->banco, finance::lebanco(bnc1, registro->banco, filtro));
      banco = bancos.value(registro->banco);
      if (!banco) return;
      carteira = antesdotraco(p.carteira);
      if (!carteira.isEmpty()) nossonumero = carteiras.sorteia(registro->banco, carteira);
    });
    r.step(PassoTitulo, [&] {
      linha.set(QStringLiteral("TITULO"), oitodigitos(nossonumero.value_or(0)));
      linha.set(QStringLiteral("PAGO"), false);
      linha.set(QStringLiteral("VENCIDO"), false);
      linha.set(QStringLiteral("CARTEIRA"), carteira);
      linha.set(QStringLiteral("COMISSAO"), QVariant::fromValue(nota.comissoes[size_t(i - 1)]));
    });
    r.step(PassoInstrucoes, [&] {
      // An open register whose bank is not of the company has no
      // instructions to give: the user is told which bank to register.
      if (aberto && !banco)
        throw platform::NumberedError(
            3021, common::comcaminho(QStringLiteral("O Banco %1 do Caixa %2 Não Esta Cadastrado!").arg(numerobanco, p.caixa), common::caminhos::bancos()));
      if (!banco) return;
      const QString instrucoes[] = {banco->instrucoes1, banco->instrucoes2, banco->instrucoes3};
      for (int k = 0; k < 3; ++k)
        if (!instrucoes[k].isEmpty()) linha.set(QStringLiteral("instrucoes%1").arg(k + 1), instrucoes[k]);
    });
    r.step(PassoGravacao, [&] {
      linha.set(QStringLiteral("CODIGO DO VENDEDOR"), nota.vendedor);
      linha.set(QStringLiteral("VENDEDOR"), nota.nomevendedor);
      linha.set(QStringLiteral("NOME CLIENTE"), nota.nomecliente);
      linha.set(QStringLiteral("NUMERO DA NOTA"), nota.numero);
      linha.set(QStringLiteral("pedido"), nota.pedido);
      linha.set(QStringLiteral("CAIXA"), caixa);
      const QString finalidade = finalidadedanota(nota.tiponota);
      if (!finalidade.isEmpty()) linha.set(QStringLiteral("finalidade"), finalidade);
      linha.set(QStringLiteral("forma pagamento"), QString::number(i));
      linha.insere(bnc, QStringLiteral("CONTAS A RECEBER"));
      gravada = true;
    });
    r.step(Fim, [] {});
    g.parou = !r.run([&](int passo, const platform::NumberedError& e) {
      return falha(passo, e) ? ui::StepRunner::stop() : ui::StepRunner::next();
    });
    if (gravada && !g.parou) {
      ponto.commit();
      ++g.gravadas;
    } else {
      ponto.rollback();
      carteiras.esquece();
      g.vencimentoemissao[size_t(i - 1)] = false;
    }
  }
  tx.commit();
  return g;
}

}  // namespace fiscal
