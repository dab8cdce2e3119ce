// The client register: the navigation buttons, a new record and the
// searches.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"

namespace registers {

void cadastro::coms_Click(int Index) {
  db::RecordSet& rs = data1->recordset();
  try {
    if (rs.isOpen() && !rs.bof() && !rs.eof()) {
      switch (Index) {
        case 0:
          rs.moveFirst();
          break;
        case 1:
          rs.movePrevious();
          break;
        case 2:
          rs.moveNext();
          break;
        case 3:
          rs.moveLast();
          break;
        default:
          listaclientes(*data1, true);
          break;
      }
    } else {
      // Empty, or run past either end: every client again, from the first by name.
      listaclientes(*data1, true);
      if (rs.count() > 0) rs.moveFirst();
    }
    if (rs.bof() || rs.eof()) return;
    const db::Value codigo = rs[0];
    if (codigo.isNull()) {
      t[0]->clear();
      return;
    }
    t[0]->setText(codigo.text());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler os clientes: %1").arg(platform::errorText(e)));
    return;
  }
  t_LostFocus(0);
}

void cadastro::novo_Click() {
  limpa();
  Combo2->setEditText(PaisBrasil);
  CommandXPFree6->setText(QStringLiteral("Cadastrar"));
  c1->setEnabled(true);
  ui::resumeNext([&] { carregaemails(); });
}

void cadastro::consult_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  security::resetPedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre1");
  pedido.tabela = QStringLiteral("CADASTRO DE CLIENTES");
  // Opens on no client: the user's conditions find them.
  pedido.abertura = db::SqlCondition{QStringLiteral("[CODIGO DO CLIENTE] = ?"), {QStringLiteral("")}};
  // A client deleted from the search goes with its dependent rows, as from
  // the register's own menu; a refusal keeps its row in the grid.
  pedido.excluir = [this](const QVariant& chave) {
    if (!excluiumcliente(db::toText(chave))) throw std::runtime_error("cliente não excluído");
  };
  // A cell changed in the grid goes through the register's save; a refusal
  // keeps the cell as it was and says why.
  pedido.alterar = [this](const QVariant& chave, const QString& coluna, const QVariant& valor) {
    const RecusaAlteracao r = alteracampocliente(common::bnc(), db::toText(chave), coluna, db::toText(valor),
                                                 security::direitos(), [this](const QString& codigo) { auditasalva(codigo); });
    QString motivo;
    switch (r) {
      case RecusaAlteracao::Nenhuma:
        return;
      case RecusaAlteracao::SemDireitoAlterar:
        motivo = mensagemrecusa(RecusaGravacao::SemDireitoAlterar);
        break;
      case RecusaAlteracao::SemChaveSenha:
        motivo = mensagemrecusa(RecusaGravacao::SemChaveSenha);
        break;
      case RecusaAlteracao::SemCliente:
        motivo = QStringLiteral("cliente Não Cadastrado!");
        break;
      case RecusaAlteracao::ColunaFixa:
        motivo = QStringLiteral("A coluna %1 não pode ser alterada pelo Cadastro de Clientes.").arg(coluna);
        break;
    }
    throw std::runtime_error(motivo.toStdString());
  };
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Entrou em pesquisar "), windowTitle(),
                        QStringLiteral("False"));
  ui::forms().show(QStringLiteral("pesquisa"), ui::ShowMode::Free);
}

void cadastro::Spe_Click() {
  t[0]->setText(common::pesquisarapida(t[0]));
  t_LostFocus(0);
}

}  // namespace registers
