// The posts register's nine reports: each asks its one question, settles
// the criterion, runs what it needs before printing and hands its request
// to the print entry.

#include <QMenu>
#include <optional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "registers/cadastro1/cadastro1.h"
#include "registers/client_record.h"
#include "registers/post_reports_record.h"

namespace registers {

namespace {

const QString kVendedor = QStringLiteral("Entre o Número do Vendedor!\r\nDeixe em Branco Para Cancelar");

QString pergunta(const QString& prompt) { return ui::dialogs().inputBox(prompt, common::shared().titulomsg); }

// The salesman asked for: his code and name, or nothing when the answer is
// empty. An unknown code shows `recusa` and, with `denovo`, asks again.
std::optional<CriterioPostos> pedevendedor(const QString& recusa, bool denovo) {
  for (;;) {
    const QString resposta = pergunta(kVendedor);
    if (resposta.isEmpty()) return std::nullopt;
    CriterioPostos c;
    c.criterio = zeros(resposta, 5);
    const std::optional<QString> nome = nomedovendedor(common::bnc(), c.criterio);
    if (nome) {
      c.nome = *nome;
      return c;
    }
    common::exibemensagem(recusa, 48, common::shared().titulomsg);
    if (!denovo) return std::nullopt;
  }
}

std::optional<CriterioPostos> pederegiao(const QString& prompt) {
  const QString resposta = pergunta(prompt);
  if (resposta.isEmpty()) return std::nullopt;
  CriterioPostos c;
  c.criterio = resposta.toUpper();
  return c;
}

void imprime(RelatorioPostos r, const CriterioPostos& c) {
  common::limparelatorio();
  const PedidoRelatorioPostos p = montarelatoriopostos(r, c);
  common::ReportRequest& q = common::relatorio();
  q.nomerelatorio = p.nomerelatorio;
  q.titulorelatorio = p.titulorelatorio;
  q.formula1 = p.formula1;
  q.formulaselecao = p.formulaselecao;
  q.formulaselecao2 = p.formulaselecao2;
  core::imprimerelatorio();
}

// The debit reports turn every empty balance into 0 first; a failure
// prints nothing.
bool zerasaldos() {
  try {
    zerasaldosnulos(common::bnc5());
    return true;
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
    return false;
  }
}

}  // namespace

void cadastro1::montarelatorios(QMenu* menu) {
  ui::FormBuilder b(*this);
  b.action(menu, QStringLiteral("relperdidos"), QStringLiteral("Clientes Perdidos"), {}, [this] { relperdidos_Click(); });
  b.action(menu, QStringLiteral("devedor"), QStringLiteral(" Saldo Devedor Por Vendedor"), {}, [this] { devedor_Click(); });
  b.action(menu, QStringLiteral("deve1"), QStringLiteral("Saldo Devedor Por Região"), {}, [this] { deve1_Click(); });
  b.action(menu, QStringLiteral("regi"), QStringLiteral("Produtos Por Região"), {}, [this] { regi_Click(); });
  b.action(menu, QStringLiteral("relpro"), QStringLiteral("Produtos Por Vendedor"), {}, [this] { relpro_Click(); });
  b.action(menu, QStringLiteral("clientep"), QStringLiteral("Produtos Por Cliente"), {}, [this] { clientep_Click(); });
  b.action(menu, QStringLiteral("preg"), QStringLiteral("Clientes por Região"), {}, [this] { preg_Click(); });
  b.action(menu, QStringLiteral("ipr"), QStringLiteral("Clientes por vendedor"), QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] { ipr_Click(); });
  b.action(menu, QStringLiteral("clivend"), QStringLiteral("Clientes c/ Vendas Período"), {}, [this] { clivend_Click(); });
}

void cadastro1::relperdidos_Click() {
  if (const auto c = pederegiao(QStringLiteral("Entre a região!"))) imprime(RelatorioPostos::relperdidos, *c);
}

void cadastro1::devedor_Click() {
  const auto c = pedevendedor(QStringLiteral("Vendedor Não Cadastrado!"), false);
  if (c && zerasaldos()) imprime(RelatorioPostos::devedor, *c);
}

void cadastro1::deve1_Click() {
  const auto c = pederegiao(QStringLiteral("Entre a Região!\r\nDeixe em Branco Para Cancelar"));
  if (c && zerasaldos()) imprime(RelatorioPostos::deve1, *c);
}

void cadastro1::regi_Click() {
  if (const auto c = pederegiao(QStringLiteral("Entre a Região!"))) imprime(RelatorioPostos::regi, *c);
}

void cadastro1::relpro_Click() {
  if (const auto c = pedevendedor(QStringLiteral("Vendedor Não Cadastrado!"), true)) imprime(RelatorioPostos::relpro, *c);
}

void cadastro1::clientep_Click() {
  for (;;) {
    const QString resposta =
        pergunta(QStringLiteral("Entre o Número do Cliente!\r\nDeixe em Branco Para Cancelar OU TODOS para todos os clientes"))
            .toUpper();
    if (resposta.isEmpty()) return;
    CriterioPostos c;
    c.criterio = resposta == QLatin1String("TODOS") ? resposta : zeros(resposta, 5);
    try {
      if (c.criterio != QLatin1String("TODOS") && !postocadastrado(common::bnc5(), c.criterio)) continue;
    } catch (const db::DbError& erro) {
      common::exibemensagem(erro.description());
      return;
    }
    imprime(RelatorioPostos::clientep, c);
    return;
  }
}

void cadastro1::preg_Click() {
  if (const auto c = pederegiao(QStringLiteral("Entre a Região! ou 'TODAS' para Todas\r\nDeixe em Branco Para Cancelar")))
    imprime(RelatorioPostos::preg, *c);
}

void cadastro1::ipr_Click() {
  auto c = pedevendedor(QStringLiteral("Vendedor Não Cadastrado!"), true);
  if (!c) return;
  try {
    c->total = postosativosdovendedor(common::bnc5(), c->criterio);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
    return;
  }
  if (c->total == 0) {
    common::exibemensagem(QStringLiteral("Não há dados para Imprimir"), 48, common::shared().titulomsg);
    return;
  }
  imprime(RelatorioPostos::ipr, *c);
}

void cadastro1::clivend_Click() {
  if (!common::pegaperiodo()) return;
  auto c = pedevendedor(QStringLiteral("Vendedor não cadastrado!"), true);
  if (!c) return;
  const common::Shared& s = common::shared();
  c->inicio = s.datainicial;
  c->fim = s.datafinal;
  try {
    // The staging rows are the station's from the first step to the end of the print.
    db::StagingLock trava(common::bnc5().database());
    if (!common::executaprocedure(common::chave::BNC5, QStringLiteral("LIMPA_LISTA"))) return;
    const std::optional<QDateTime> inicio = common::readDayMonthYear(c->inicio);
    const std::optional<QDateTime> fim = common::readDayMonthYear(c->fim);
    if (!inicio || !fim ||
        !common::executaprocedure(common::chave::BNC5, QStringLiteral("LISTA_CLIENTES_COM_VENDAS"),
                                  {QVariant(inicio->date()), QVariant(fim->date()), QVariant(c->criterio)}))
      return;
    imprime(RelatorioPostos::clivend, *c);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
  }
}

}  // namespace registers
