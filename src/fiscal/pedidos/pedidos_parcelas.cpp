// The note's instalment schedule on the tab "Forma de Pagamento": the
// schedule itself (C40), the cash boxes and their wallets, the entry modes,
// the scale panel, ">>" and "Refazer Parcelamento".

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <cmath>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/instalments_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_receivables_record.h"
#include "fiscal/note_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "fiscal/transmissao_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/client_record.h"

namespace fiscal {
namespace {

// The days of the scale panel's intervals, Option7(0) to Option7(5).
constexpr int kEscalas[] = {7, 10, 15, 28, 30, 45};

void aviso(const QString& texto, const QString& titulo) {
  ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, titulo);
}

}  // namespace

// The steps the error box names: the whole part, each instalment's due
// date, each amount (numbered by whether the total has decimals) and the
// correction.
void pedidos::C40(int parcelas, db::Money total) {
  const auto dias = [this](int k) { return registers::numerodotexto(texto(diasparcela[size_t(k - 1)])); };
  const auto valor = [this](int k) { return m[valorparcela[size_t(k - 1)]]; };
  ui::StepRunner r;
  // The item line's "Total" shows the note's total, as a reload shows it.
  r.step(30, [&] { m[15]->setText(textoparcela(total)); });
  // Instalment k's due date: emission plus its days when it is in use.
  static constexpr int passos[] = {50, 100, 150, 200, 260, 270, 280, 290, 300, 310};
  for (int k = 1; k <= 10; ++k)
    r.step(passos[k - 1], [this, dias, k] {
      const double d = dias(k);
      escreve(69 + k, d > 0 ? datarequerida(texto(1)).addDays(qint64(std::floor(d))).toString(QStringLiteral("dd/MM/yyyy"))
                            : QString());
    });
  const bool fracao = total != parteinteira(total);
  r.step(fracao ? 320 : 450, [&] { valor(1)->setText(textoparcela(primeiraparcela(total, parcelas))); });
  for (int k = 2; k <= 10; ++k)
    r.step((fracao ? 350 : 460) + 10 * (k - 2), [&, k] {
      if (dias(k) > 0 && parcelas >= k) valor(k)->setText(textoparcela(parcelabase(total, parcelas)));
    });
  r.step(560, [&] {
    db::Money soma;
    for (int k = 1; k <= 10; ++k) soma += moedarequerida(valor(k)->text());
    valor(1)->setText(textoparcela(corrigeprimeira(moedarequerida(valor(1)->text()), soma, total)));
  });
  r.run([](int passo, const platform::NumberedError& e) {
    aviso(QStringLiteral("Erro ") + QString::number(e.number()) + QStringLiteral(" na Linha: ") + QString::number(passo) +
              QStringLiteral(" - ") + platform::errorText(e),
          QStringLiteral("C40"));
    return ui::StepRunner::next();
  });
}

void pedidos::C_Click(int Index) {
  if (Index < 2 || Index > 11 || c[Index]->currentIndex() <= 0) return;
  ui::StepRunner r;
  r.step(10, [this, Index] {
    const std::optional<QStringList> carteiras =
        carteirasdocaixa(common::bnc(), common::bnc1(), c[Index]->currentText(), filtroempresa(common::empresa()));
    if (!carteiras) {
      aviso(common::comcaminho(QStringLiteral("Banco Não Cadastrado!!"), common::caminhos::bancos()), common::shared().titulomsg);
      return;
    }
    QListWidget* lista = List1[Index - 2];
    lista->clear();
    lista->addItems(*carteiras);
    if (lista->count() > 0) lista->setCurrentRow(0);
  });
  r.run([](int, const platform::NumberedError& e) {
    aviso(e.description(), common::shared().titulomsg);
    return ui::StepRunner::stop();
  });
}

void pedidos::C_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == 13) common::enviatecla(ui::vbKeyTab, true);
  if (KeyAscii != 27) return;
  common::Shared& s = common::shared();
  s.resposta = qint16(ui::dialogs().msgBox(QStringLiteral("Deseja Realmente Abandonar Esta Nota"),
                                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg));
  if (s.resposta == ui::vbYes) closeForm();
}

// The mode of a switch: the boxes it types become editable, the others
// read-only, and the focus goes to its first box. Unticking the other
// switch applies that one's mode first.
void pedidos::CheckboxXPFree1_Click() {
  CheckboxXPFree2->setChecked(false);
  for (int i = 70; i <= 79; ++i) t[i]->setReadOnly(true);
  for (int i : diasparcela) t[i]->setReadOnly(false);
  t[12]->setFocus();
}

void pedidos::CheckboxXPFree2_Click() {
  CheckboxXPFree1->setChecked(false);
  for (int i = 70; i <= 79; ++i) t[i]->setReadOnly(false);
  for (int i : diasparcela) t[i]->setReadOnly(true);
  t[70]->setFocus();
}

void pedidos::CommandXPFree15_Click() {
  const int primeiro = c[2]->currentIndex();
  if (primeiro <= 0) {
    common::exibemensagem(QStringLiteral("Selecione o Primeiro caixa por favor"));
    return;
  }
  for (int k = 2; k <= 10; ++k) c[k + 1]->setCurrentIndex(datadotexto(texto(69 + k)) ? primeiro : 0);
}

void pedidos::CommandXPFree16_Click() {
  numeroitem = 0;
  escalaparcelas = 0;
  for (int i : diasparcela) escreve(i, QString());
  for (int i = 70; i <= 79; ++i) escreve(i, QString());
  // Over the right of the instalments' frame, below its title.
  QWidget* parcelamento = GroupXPFree1[0];
  vbActiveContainer4->adjustSize();
  vbActiveContainer4->move(parcelamento->mapTo(this, QPoint(parcelamento->width() - vbActiveContainer4->width(), 0)));
  vbActiveContainer4->show();
  vbActiveContainer4->raise();
}

void pedidos::Option6_Click(int Index) {
  if (Option6[Index]->isChecked()) numeroitem = Index + 1;
}

void pedidos::Option7_Click(int Index) {
  if (Option7[Index]->isChecked()) escalaparcelas = kEscalas[Index];
}

// Each day box written is left as the user leaves it, so its due date
// follows and, with "Recalculo Automático", a recalculation is asked.
void pedidos::CommandXPFree17_Click() {
  for (int i : Option6.indices())
    if (Option6[i]->isChecked()) numeroitem = i + 1;
  for (int i : Option7.indices())
    if (Option7[i]->isChecked()) escalaparcelas = kEscalas[i];
  if (escalaparcelas == 0) {
    common::exibemensagem(QStringLiteral("Selecione a Escala para as parcelas.."));
    return;
  }
  for (int i : diasparcela) escreve(i, QStringLiteral("0"));
  for (int i = 70; i <= 79; ++i) escreve(i, QStringLiteral("0"));
  for (int k = 1; k <= numeroitem; ++k) {
    escreve(diasparcela[size_t(k - 1)], QString::number(k * escalaparcelas));
    t_LostFocus(diasparcela[size_t(k - 1)]);
  }
  vbActiveContainer4->hide();
}

// The receivables are made again only for a saved electronic note with its
// protocol, issued in production under a nature that creates receivables;
// a failure is told once and ends the action with nothing changed.
void pedidos::Command2_Click() {
  common::Shared& s = common::shared();
  ui::StepRunner r;
  bool encerrada = false;
  r.step(0, [&] {
    db::RecordSet& rsnotas = db::sharedRecordSet(QStringLiteral("rsnotas"));
    rsnotas.close();
    abrenotapornumero(rsnotas, common::bnc(), s.tiponota, texto(11), false);
    if (s.tiponota < 3 || s.tiponota > 5) return;
    const auto cancelada = [&] {
      common::exibemensagem(QStringLiteral("Nota Fiscal Já foi Cancelada..!!"));
      encerrada = true;
    };
    if (Option4->isChecked()) {
      if (!texto(63).trimmed().isEmpty()) cancelada();
      return;
    }
    if (rsnotas.count() == 0) return;
    // A note stored cancelled stays so whatever the option shows: no
    // receivable is made for it.
    if (rsnotas[QStringLiteral("CANCELADA")].toBool()) return cancelada();
    const db::Value protocolo = rsnotas[QStringLiteral("PROTOCOLO")];
    if (protocolo.isNull() || protocolo.text().trimmed().isEmpty()) {
      aviso(QStringLiteral("Não é possivel gerar parcelamento de nota fiscal eletronica sem Protocolo!"), s.titulomsg);
      return;
    }
    // Nor for a note whose use the authority denied: it sold nothing.
    if (usodenegado(rsnotas[QStringLiteral("autorizacao")].text())) return;
    if (estado.naturezaentrada || estadofiscal().ambiente != 1 || !estado.flagsnatureza[1]) return;
    numeroitem = registers::numerodotexto(texto(12)) >= 0 ? 1 : 0;
    for (int k = 2; k <= 10; ++k)
      if (registers::numerodotexto(texto(diasparcela[size_t(k - 1)])) > 0) ++numeroitem;
    refazcontasecomissoes();
  });
  const bool feito = r.run([](int, const platform::NumberedError& e) {
    aviso(QStringLiteral("erro ") + QString::number(e.number()) + QStringLiteral("  na linha 0 - ") + platform::errorText(e),
          QStringLiteral("command2"));
    return ui::StepRunner::stop();
  });
  if (feito && !encerrada) aviso(QStringLiteral("Pronto!!"), s.titulomsg);
}

// The local removal first, in its transaction; then the titles of the
// receivables it removed leave the slip service.
void pedidos::apagaconta(int parcelas, bool anulada) {
  chama(QStringLiteral("apagaconta %1").arg(parcelas));
  apagacontasdanota(texto(11), common::shared().tiponota, anulada);
}

void pedidos::apagacontasdanota(const QString& numero, int tiponota, bool anulada) {
  const common::IssuingCompany& e = common::empresa();
  const FalhaConta falha = [](int passo, const platform::NumberedError& erro) {
    aviso(QStringLiteral("Erro ") + erro.description() + u' ' + QString::number(erro.number()) + QStringLiteral(" na linha ") +
              QString::number(passo),
          QStringLiteral("apagaconta"));
    return false;
  };
  QStringList pagas;
  const std::vector<finance::TituloRemoto> titulos =
      apagacontas(common::bnc(), numero, tiponota, e.cnpjempresa, filtroempresa(e), falha, anulada, anulada ? &pagas : nullptr);
  removetitulos(core::servidorcentral(), core::startup().catalogoremoto, titulos, falha);
  if (!pagas.isEmpty())
    common::exibemensagem(
        QStringLiteral("As contas a receber em aberto desta nota foram excluídas, com as diferenças de pagamentos parciais. "
                       "Ficaram as que já têm pagamento, com o que foi recebido no caixa: %1.")
            .arg(pagas.join(QStringLiteral(", "))),
        ui::vbInformation, common::shared().titulomsg);
}

void pedidos::geracontasreceber(int parcelas) {
  chama(QStringLiteral("geracontasreceber %1").arg(parcelas));
  const common::Shared& s = common::shared();
  const common::IssuingCompany& e = common::empresa();
  // A box that holds no amount is the making's failure to tell.
  const auto valor = [](const QString& texto) -> std::optional<db::Money> {
    try {
      return moedarequerida(texto);
    } catch (const platform::NumberedError&) {
      return std::nullopt;
    }
  };
  NotaReceber n;
  n.tiponota = s.tiponota;
  n.numero = texto(11);
  n.emissao = datadotexto(texto(1));
  n.cliente = texto(2);
  n.nomecliente = l[5]->text();
  n.vendedor = texto(4);
  n.nomevendedor = l[4]->text();
  n.pedido = texto(0);
  // TOTAL DA NOTA: the document's total, what the customer pays.
  n.total = valor(m[29]->text());
  if (n.total) *n.total += estado.acrescimoibscbs;
  n.cancelada = op[4]->isChecked();
  n.comissoes = comissoesnota;
  n.cnpjempresa = e.cnpjempresa;
  for (size_t k = 0; k < n.parcelas.size(); ++k) {
    ParcelaReceber& p = n.parcelas[k];
    p.valor = valor(m[valorparcela[k]]->text());
    p.vencimento = datadotexto(texto(70 + int(k)));
    p.caixa = c[int(k) + 2]->currentText();
    const QListWidgetItem* carteira = List1[int(k)]->currentItem();
    p.carteira = carteira ? carteira->text() : QString();
  }
  const ContasGeradas g = geracontas(
      common::bnc(), common::bnc1(), n, parcelas, filtroempresa(e), [&s](int passo, const platform::NumberedError& erro) {
        aviso(QStringLiteral("Erro ") + erro.description() + u' ' + QString::number(erro.number()) +
                  QStringLiteral(" na linha: ") + QString::number(passo),
              QStringLiteral("errgravcontas"));
        return ui::dialogs().msgBox(QStringLiteral("Deseja parar o processamento agora??"),
                                    ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg) == ui::vbYes;
      });
  for (size_t k = 0; k < g.vencimentoemissao.size(); ++k)
    if (g.vencimentoemissao[k]) escreve(70 + int(k), texto(1));
}

}  // namespace fiscal
