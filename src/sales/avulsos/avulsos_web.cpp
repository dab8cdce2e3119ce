// The quote from outside: the hand-held order downloaded from the central
// server ("Baixar Pedido da Internet"), and the lines generated from the
// client's registered equipment (menu fixos) or its web requests ("Usar os
// Dados Web").

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "company/numeros.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "registers/form_menus.h"
#include "registers/remote_server.h"
#include "registers/step_error.h"
#include "registers/trelvix_client.h"
#include "sales/avulsos/avulsos.h"
#include "sales/generated_quote_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/web_order_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

void avulsos::montaweb() {
  ui::FormBuilder b(*this);
  Command5 = b.add<QPushButton>(QStringLiteral("Command5"), Frame10);
  Command5->setText(QStringLiteral("Baixar Pedido da Internet"));
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), Frame10);
  CommandXPFree8->setText(QStringLiteral("Usar os Dados Web"));
  if (QBoxLayout* anos = caixade(Frame10->layout(), List2)) {
    anos->insertWidget(anos->indexOf(List2) + 1, CommandXPFree8);
    anos->addWidget(Command5);
  }
  QMenu* opc = findChild<QMenu*>(QStringLiteral("opc"));
  fixos = registers::itemmenu(opc, "fixos", "Gerar Orçamento com os Dados Fixos");
  b.onClick(Command5, &avulsos::Command5_Click);
  b.onClick(CommandXPFree8, &avulsos::CommandXPFree8_Click);
  b.onClick(fixos, &avulsos::fixos_Click);
}

void avulsos::Command5_Click() {
  const common::Shared& sh = common::shared();
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, sh.titulomsg);
    return;
  }
  const QString indisponivel =
      QStringLiteral("Erro ao Conectar com a internet o banco de dados não esta disponivel!!!");
  const std::optional<db::ServerSettings> servidor = core::servidorcentral();
  if (!servidor) {
    common::exibemensagem(indisponivel, 48, sh.titulomsg);
    return;
  }
  PedidoWeb p;
  p.cliente = t[0]->text();
  p.orcamento = codigo();
  p.vendedor = t[18]->text();
  p.usuario = security::usuario().usuariologado;
  p.empresa = common::empresa().cnpjpadrao;
  p.novo = !temcabecalho;
  p.ordemvista = ordemvista(p.orcamento);
  const db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (rsclientes.isOpen() && !rsclientes.eof() && !rsclientes.bof()) p.nomecliente = rsclientes[QStringLiteral("cliente")].text();
  registers::FechaBancoRemoto fecha;
  const db::Connection* central = nullptr;
  try {
    central = &registers::abrecentral(*servidor);
  } catch (const std::exception&) {
    common::exibemensagem(indisponivel, 48, sh.titulomsg);
    return;
  }
  // The order replaces a stored quote's header and adds to its lines: as
  // every other change of them, never on a closed quote, by its creator
  // where the settings say so, and with the release password.
  if (estado().orcamentofechado) {
    common::exibemensagem(QStringLiteral("Orçamento Já foi Encerrado!"), 48, sh.titulomsg);
    return;
  }
  PedidoBaixado r;
  try {
    if (const std::optional<OrcamentoLido> o = temcabecalho ? leorcamento(common::bnc7(), p.orcamento) : std::nullopt;
        o && somentequemfez(o->usuario)) {
      common::exibemensagem(mensagemcriador(o->usuario), 48, sh.titulomsg);
      return;
    }
    if (!mudancaliberada()) return;
    r = baixapedidoweb(*central, common::bnc7(), p);
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
    return;
  }
  switch (r.resultado) {
    case ResultadoPedidoWeb::NaoLocalizado:
      common::exibemensagem(QStringLiteral("Pedido Na Web não Localizado!!"), 48, sh.titulomsg);
      return;
    case ResultadoPedidoWeb::JaProcessado:
      common::exibemensagem(QStringLiteral("Pedido Na Web Já Foi Processado!!"), 48, sh.titulomsg);
      return;
    case ResultadoPedidoWeb::SemNumero:
      common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48, sh.titulomsg);
      return;
    case ResultadoPedidoWeb::Baixado:
      break;
  }
  if (r.numero.orcamento != p.orcamento) numerotomado(p.orcamento, r.numero.orcamento, r.numero.tomadopor);
  lis_DblClick();
  common::exibemensagem(QStringLiteral("Pronto"), 48, sh.titulomsg);
}

namespace {

// The lines the quote holds, expense lines aside.
int linhasemmao(db::DataControl* orcam1) {
  const db::RecordSet& rs = orcam1->recordset();
  return rs.isOpen() ? rs.count() : 0;
}

}  // namespace

// The quote's lines made from the client's fixed equipment groups (`web`
// false) or from its web requests: refused without the right to save, on a
// closed quote, on a quote that has lines already or one made by another
// user where only its creator may change it; into a stored quote, with the
// release password for a user without free changes to quotes.
void avulsos::geraorcamento(bool web) {
  const common::Shared& sh = common::shared();
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48, sh.titulomsg);
    return;
  }
  if (estado().orcamentofechado) {
    common::exibemensagem(QStringLiteral("Orçamento Já foi Encerrado!"), 48, sh.titulomsg);
    return;
  }
  const auto avisalinhas = [&] {
    common::exibemensagem(
        QStringLiteral("Este orçamento já contém dados não é possivel gerar outro orçamento em cima deste!"), 48, sh.titulomsg);
  };
  const auto temlinhas = [&] {
    if (linhasemmao(orcam1) < 1) return false;
    avisalinhas();
    return true;
  };
  GeracaoOrcamento g;
  g.cliente = t[0]->text();
  g.orcamento = codigo();
  g.numero = numeroselecionado();
  g.ano = sh.anoorcamento;
  g.pedido = t[1]->text();
  g.transportadora = cb1->currentText().left(5);
  g.total = db::Money::fromDouble(company::numerolocal(TOTAL->text()).value_or(0));
  g.hoje = ui::clock().today();
  g.lido = cabecalhoaseguir();
  g.novo = !temcabecalho;
  g.ordemvista = ordemvista(g.orcamento);
  Geracao gerada;
  try {
    // The fixed groups are looked for once the lines are known to be empty;
    // the web requests first.
    if (!web && temlinhas()) return;
    if (!(web ? temservicosweb(common::bnc7(), g.cliente) : temgruposfixos(common::bnc7(), g.cliente))) return;
    if (web && temlinhas()) return;
    if (const std::optional<OrcamentoLido> o = leorcamento(common::bnc7(), g.orcamento); o && somentequemfez(o->usuario)) {
      common::exibemensagem(mensagemcriador(o->usuario), 48, sh.titulomsg);
      return;
    }
    // Lines generated into a stored quote change it as any line does.
    if (!mudancaliberada()) return;
    gerada = web ? geradadosweb(common::bnc7(), common::bnc(), g) : geradadosfixos(common::bnc7(), common::bnc(), g);
    if (gerada.resultado == ResultadoGeracao::SemNumero)
      common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48, sh.titulomsg);
    if (gerada.resultado == ResultadoGeracao::ComLinhas) {
      // Lines another station wrote meanwhile: told as lines in hand, and shown.
      avisalinhas();
      apontalinhas();
    }
    if (gerada.resultado != ResultadoGeracao::Gerado) return;
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
    apontalinhas();
    return;
  }
  if (gerada.orcamento != g.orcamento) numerotomado(g.orcamento, gerada.orcamento, gerada.tomadopor);
  temcabecalho = true;
  seguiu(gerada.cabecalho);
  apontalinhas();
  security::gravaevento(security::usuario().usuariologado,
                        (web ? QStringLiteral("Gerou Orçamento com Dados Web do Cliente no Orçamento : ")
                             : QStringLiteral("Gerou Orçamento com Dados Fixos do Cliente no Orçamento : ")) +
                            gerada.orcamento,
                        windowTitle(), QStringLiteral("false"));
}

void avulsos::fixos_Click() { geraorcamento(false); }

void avulsos::CommandXPFree8_Click() { geraorcamento(true); }

}  // namespace sales
