// The salesman register's menu "Opções": saving, deleting and finding a
// salesman, and his per-product rates.
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "sales/vendedor_record.h"
#include "sales/vendedores/vendedores.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/search.h"

namespace sales {
namespace {

void auditoria(const QString& acao) {
  security::gravaevento(security::usuario().usuariologado, acao, QStringLiteral("Cadastro de Vendedores"),
                        QStringLiteral("False"));
}

// The deletion after its checks and questions: false when refused or answered No.
// With the salesman as the screen loaded it, a change or deletion made
// since is told and asked about, `recarrega` showing him as stored.
bool excluiumvendedor(const QString& codigo, const std::optional<db::LoadedRow>& lido = std::nullopt,
                      const std::function<void()>& recarrega = {}) {
  const RecusaExclusao recusa = podeexcluirvendedor(common::bnc(), codigo, security::direitos());
  if (recusa == RecusaExclusao::SemCodigo) return false;
  if (recusa != RecusaExclusao::Nenhuma) {
    common::exibemensagem(mensagemexclusao(recusa));
    return false;
  }
  if (!common::confirma(QStringLiteral("Deseja Realmente Excluir?"))) return false;
  if (!common::confirma(QStringLiteral("Confirme?"))) return false;
  RecusaExclusao depois = RecusaExclusao::Nenhuma;
  const common::FimExclusao fim = common::excluiperguntando(
      lido,
      [&](const std::optional<db::LoadedRow>& l) -> std::optional<db::RowClaim> {
        const db::RowClaim c = excluivendedor(
            common::bnc(), codigo, [&] { auditoria(QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", ")); }, l, &depois);
        if (c.free()) return std::nullopt;
        return c;
      },
      [&] {
        if (recarrega) recarrega();
      });
  if (depois != RecusaExclusao::Nenhuma) {
    common::exibemensagem(mensagemexclusao(depois));
    return false;
  }
  return fim != common::FimExclusao::Mantido;
}

}  // namespace

void Vendedores::salva_Click() {
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsvendedor"));
  try {
    FichaVendedor f = ficha();
    f.lido = tela_.forSave(f.codigo.trimmed().isEmpty() ? QString() : codigovendedor(f.codigo));
    GravacaoVendedor g;
    if (!common::gravaperguntando(
            f.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              f.lido = lido;
              g = gravavendedor(common::bnc(), rs, f, security::direitos());
              if (g.conflito.free()) return std::nullopt;
              return g.conflito;
            },
            [&] {
              abrevendedor(rs, common::bnc(), g.codigo);
              prencvendor();
            }))
      return;
    if (g.recusada) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    }
    if (g.esgotada) {
      common::exibemensagem(mensagemcodigosesgotados());
      return;
    }
    t[0]->setText(g.codigo);
    tela_.loaded(g.codigo, g.gravado);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Vendedor não foi Salvo: %1").arg(platform::errorText(e)));
    // The cursor back on what the table holds.
    ui::resumeNext([&] { abrevendedor(rs, common::bnc(), codigovendedor(t[0]->text())); });
  }
}

void Vendedores::exclui_Click() {
  try {
    excluiumvendedor(t[0]->text(), tela_.forSave(t[0]->text()), [this] { t_LostFocus(0); });
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Vendedor não foi Excluído: %1").arg(platform::errorText(e)));
  }
}

void Vendedores::consult_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  auditoria(QStringLiteral("Entrou em pesquisar "));
  security::resetPedidopesquisa();
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre1");
  pedido.tabela = QStringLiteral("VENDEDOR");
  // A salesman deleted from the search passes the register's own checks.
  pedido.excluir = [](const QVariant& chave) {
    if (!excluiumvendedor(db::toText(chave))) throw std::runtime_error("vendedor não excluído");
  };
  ui::forms().show(QStringLiteral("pesquisa"));
}

void Vendedores::lancomisp_Click() {
  const QString codigo = t[0]->text();
  try {
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsvendedor"));
    abrevendedor(rs, common::bnc(), codigo);
    if (rs.count() == 0) return;
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  common::shared().codigoselecionado = codigo;
  ui::forms().show(QStringLiteral("prodvendor"), ui::ShowMode::Modal);
  // Closing the rates' window activates the register again.
  Form_Activate();
}

}  // namespace sales
