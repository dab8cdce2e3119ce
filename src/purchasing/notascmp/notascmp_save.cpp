// Saving the note ("Salvar Nota", F2), the correction of a saved note
// ("Corrigir") and the payable instalments of the panel ("Ok").

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "finance/cost_centre_record.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/notascmp/notascmp.h"
#include "purchasing/purchase_order_record.h"
#include "registers/amount_boxes.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace purchasing {
namespace {

// The error a box that holds no value gives at its step.
constexpr int ErroDeTipo = 13;

// padrao sets which button Return presses: with vbDefaultButton2 it is No, as before saving a
// note. An answer other than Yes counts as No.
bool pergunta(const QString& texto, int padrao) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | padrao, common::shared().titulomsg) == ui::vbYes;
}

}  // namespace

// Works on a copy of base, so a column whose box cannot be read keeps the value of base. Each such
// box is added to falhas and the reading goes on; sav_Click shows the list, Command1_Click drops
// it.
NotaCompra notascmp::notadascaixas(const NotaCompra& base, std::vector<FalhaPasso>& falhas) const {
  NotaCompra n = base;
  auto falha = [&](int linha) { falhas.push_back({linha, ErroDeTipo, QStringLiteral("Tipos incompatíveis")}); };
  auto moedaem = [&](int linha, int Index, std::optional<db::Money>& destino) {
    const QString texto = M[Index]->text();
    // Blank text is a failure, not a zero. That is why both callers run zeravazias first.
    const std::optional<db::Money> m = texto.trimmed().isEmpty() ? std::nullopt : moedadacaixa(texto);
    if (m)
      destino = m;
    else
      falha(linha);
  };
  auto numeroem = [&](int linha, const QString& texto, std::optional<double>& destino) {
    if (const std::optional<double> d = registers::numerocaixa(texto))
      destino = d;
    else
      falha(linha);
  };
  n.lote = t[0]->text();
  n.nota = t[1]->text();
  n.serie = t[2]->text();
  if (const std::optional<QDate> d = vencimentodacaixa(t[3]->text())) {
    // The supplier file's moment when the day is still its day; else the
    // day with the time of the save.
    if (emissaoimportada && emissaoimportada->date() == *d) {
      n.emissao = *emissaoimportada;
    } else {
      const QTime agora = ui::clock().now().time();
      // The time is rebuilt from hours, minutes and seconds to drop the milliseconds: 14:05:09.730
      // is stored as 14:05:09.
      n.emissao = QDateTime(*d, QTime(agora.hour(), agora.minute(), agora.second()));
    }
  } else
    falha(1160);
  n.centrocusto = t[4]->text();
  n.natureza = t[6]->text();
  n.cfop = t[7]->text();
  n.fornecedor = t[8]->text();
  for (int i = 0; i < 3; ++i) {
    // Unlike the amounts, a due date that cannot be read adds no failure; the instalment is just
    // left without a date.
    n.vencimentos[size_t(i)] = vencimentodacaixa(t[9 + i]->text());
    moedaem(1220 + 20 * i, i, n.valores[size_t(i)]);
  }
  // Goes through a local because the box holds a plain number and the column an amount. If the
  // text is no number, the base's value stays.
  std::optional<double> base15;
  numeroem(1270, t[15]->text(), base15);
  if (base15) n.baseicms = db::Money::fromDouble(*base15);
  moedaem(1280, 9, n.valoricms);
  moedaem(1290, 10, n.baseiss);
  moedaem(1300, 11, n.icmssubst);
  std::optional<db::Money>* const totais[] = {&n.totalprodutos, &n.totalservicos, &n.totalipi,
                                              &n.totalnota,     &n.frete,         &n.seguro};
  // Labels and boxes advance together: i = 0 is step 1310 on M[12] and i = 5 is step 1360 on
  // M[17], in the order of the table above.
  for (int i = 0; i < 6; ++i) moedaem(1310 + 10 * i, 12 + i, *totais[i]);
  n.transportadora = t[16]->text();
  n.freteporconta = OP[0]->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
  // zeravazias covers the M boxes alone, so an empty quantity is turned into 0 here and does not
  // count as a failure.
  numeroem(1400, t[17]->text().isEmpty() ? QStringLiteral("0") : t[17]->text(), n.quantidade);
  n.especie = t[18]->text();
  n.marca = t[19]->text();
  n.numero = t[20]->text();
  numeroem(1440, M[18]->text(), n.pesobruto);
  numeroem(1450, M[19]->text(), n.pesoliquido);
  n.recebidopor = t[21]->text();
  n.modelo = Combo2->currentText().left(2);
  moedaem(1480, 27, n.baseicmssubst);
  // M[11] is read a second time: the same box feeds icmssubst and icmsretido, so a text that is no
  // amount is reported twice, at steps 1300 and 1490.
  moedaem(1490, 11, n.icmsretido);
  moedaem(1500, 26, n.outras);
  n.recebimento = vencimentodacaixa(t[22]->text());
  return n;
}

// One message per failure, in the order they were added. An emission date that cannot be read
// gives "Erro na linha 1160 13 - Tipos incompatíveis".
void notascmp::mostrafalhas(const std::vector<FalhaPasso>& falhas) {
  for (const FalhaPasso& f : falhas)
    ui::dialogs().msgBox(QStringLiteral("Erro na linha ") + QString::number(f.linha) + u' ' + QString::number(f.numero) +
                             QStringLiteral(" - ") + f.texto,
                         ui::vbExclamation, common::shared().titulomsg);
}

void notascmp::zeravazias(std::initializer_list<int> caixas) {
  // Only a truly empty box is filled. One that holds spaces keeps them and is then reported by
  // notadascaixas.
  for (int i : caixas)
    if (M[i]->text().isEmpty()) M[i]->setText(QStringLiteral("0"));
}

// Called from two places: before the question in sav_Click, and again when gravanotacompra itself
// answers CfopDeSaida.
void notascmp::avisacfop() {
  aviso(QStringLiteral("O CFOP ") + t[7]->text().trimmed() +
        QStringLiteral(" é de saída (começa com 5, 6 ou 7) e esta é uma nota de entrada: digite o CFOP de entrada "
                       "(começa com 1, 2 ou 3) antes de salvar!"));
  t[7]->setFocus();
}

void notascmp::avisasemfornecedor(const QString& codigo) {
  aviso(QStringLiteral("Fornecedor ") + codigo + QStringLiteral(" Não Cadastrado!\rImpossivel Salvar!"));
  t[8]->setFocus();
}

// Stops at the first box that is missing and puts the focus there, so the user is told of one
// thing at a time. Saving and correcting both call it after the confirmation and before anything
// is written.
bool notascmp::temlotenota() {
  if (t[0]->text().isEmpty()) {
    aviso(QStringLiteral("Sem o Código do Pedido/Lote!! Impossivel Salvar"));
    t[0]->setFocus();
    return false;
  }
  if (t[1]->text().isEmpty()) {
    aviso(QStringLiteral("Sem o Número da Nota!! Impossivel Salvar"));
    t[1]->setFocus();
    return false;
  }
  // The Sintegra file files a purchase by the day it was received: a note
  // without it would be left out of every file.
  if (!vencimentodacaixa(t[22]->text())) {
    aviso(QStringLiteral("Sem a Data de Recebimento!! Impossivel Salvar"));
    t[22]->setFocus();
    return false;
  }
  return true;
}

// --- Saving ---------------------------------------------------------------------------

void notascmp::sav_Click() {
  const security::Direitos& d = security::direitos();
  if (!d.podegravar) return aviso(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  // Taken once at the start, so the steps below work on the same batch even if a reload during the
  // save rewrites the boxes.
  const QString lote = t[0]->text();
  ui::ResumeNext err;
  // The cost centre: "." stands for none.
  if (t[4]->text().trimmed().isEmpty()) return aviso(QStringLiteral("Por Favor Selecione o centro de Custo!!"));
  if (t[4]->text() != QLatin1String(".")) {
    // A lookup that fails leaves this false, so a note is not saved under a cost centre that could
    // not be confirmed.
    bool existe = false;
    err([&] { existe = finance::lecentrodecusto(common::bnc(), t[4]->text()).has_value(); });
    mostraerro(err, 300);
    if (!existe) {
      aviso(QStringLiteral("Centro de Custo Não Cadastro!"));
      t[4]->clear();
      t[4]->setFocus();
      return;
    }
  }
  std::optional<NotaSalva> salva;
  err.clear();
  err([&] { salva = notasalva(common::bnc(), lote); });
  mostraerro(err, 400);
  // A batch not saved before needs just the right to save; one already saved needs the right to
  // alter as well. The same right goes into g, so the store can refuse too.
  if (salva && !d.podealterar) return aviso(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  // Cancelling takes a saved note that can still be cancelled, the ticked box and a Yes. It ends
  // the method without saving the other boxes; a No goes on to the ordinary save.
  if (salva && salva->cancelavel && Check1->isChecked() &&
      pergunta(QStringLiteral("Confirma o Cancelamento?"), ui::vbDefaultButton1)) {
    // Blanks at either end do not count: a text of 14 letters followed by spaces is refused.
    if (Text1->toPlainText().trimmed().size() < 15) {
      aviso(QStringLiteral("Entre uma descrição de Cancelamento com no minimo 15 digitos!"));
      Text1->setFocus();
      return;
    }
    err.clear();
    // err gives true when the step went through, so the first branch is the success.
    if (err([&] { cancelanota(common::bnc(), lote, Text1->toPlainText()); }))
      aviso(QStringLiteral("Nota Fiscal Cancelada com sucesso! No entanto Você deverá dar baixa nos produtos do estoque."));
    else
      mostrafalhas({{540, err.number(), err.description()}});
    return;
  }
  if (cfopdesaida(t[7]->text())) return avisacfop();
  if (!pergunta(QStringLiteral("Confirma os Dados?"), ui::vbDefaultButton2)) return;
  if (!temlotenota()) return;
  zeravazias({0, 1, 2});
  bool semavaliacao = false;
  err.clear();
  err([&] { semavaliacao = temitemsemavaliacao(common::bnc(), lote); });
  mostraerro(err, 850);
  if (semavaliacao) {
    aviso(QStringLiteral("Impossivel Lançar Existem Itens sem Avaliação Retorne e Avalie os Produtos Por Favor!"));
    // The grid is read again so that the user sees the lines as stored, among them those without a
    // grade.
    ui::resumeNext([&] { listaitens(); });
    return;
  }
  // Has to come before notadascaixas, which would report each empty amount box as a failure.
  zeravazias({0, 1, 2, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});

  GravacaoNota g;
  std::vector<FalhaPasso> falhas;
  std::optional<NotaCompra> guardada;
  ui::resumeNext([&] { guardada = lenota(common::bnc(), lote); });
  // Starting from the stored note keeps the columns that have no box on this screen. A batch not
  // saved before starts from an empty NotaCompra.
  g.nota = notadascaixas(guardada.value_or(NotaCompra{}), falhas);
  g.nomefornecedor = L[23]->text();
  g.usuario = security::usuario().usuariologado;
  g.agora = ui::clock().now();
  // Taken from the same clock reading as agora, so that the day and the time cannot fall on
  // different sides of midnight.
  g.hoje = g.agora.date();
  g.arquivo = arquivoimportado;
  g.podealterar = d.podealterar;
  g.lido = tela_.forSave(lote);
  ResultadoNota r;
  if (!common::gravaperguntando(
          g.lido,
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            g.lido = lido;
            err.clear();
            if (!err([&] { r = gravanotacompra(common::bnc(), common::bnc1(), common::bnc6(), g); })) {
              // An exception is turned into the result Falhou with its own entry in falhas. It
              // then ends the attempts like any result other than a conflict and is shown with the
              // other failures.
              r.resultado = ResultadoNota::Falhou;
              r.falhas.push_back({1520, err.number(), err.description()});
            }
            if (r.resultado != ResultadoNota::Conflito) return std::nullopt;
            return r.conflito;
          },
          [&] { carreganota(); }))
    return;
  // From now on the screen stands for the row just written. Without this, a second save would be
  // compared with the row from before the first one.
  if (r.resultado == ResultadoNota::Gravada) tela_.loaded(lote, r.linha);
  if (r.resultado == ResultadoNota::SemAlterar) return aviso(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  if (r.resultado == ResultadoNota::CfopDeSaida) return avisacfop();
  if (r.resultado == ResultadoNota::SemFornecedor) return avisasemfornecedor(g.nota.fornecedor);
  // The boxes that could not be read did not stop the save; their columns kept the value of the
  // base and are reported now. The refusals above return first, since nothing needs reporting for
  // them.
  mostrafalhas(falhas);
  mostrafalhas(r.falhas);
  if (r.resultado == ResultadoNota::Falhou) return;
  // Values left empty in the result keep the current ones. The rate also goes to M[6], where the
  // next item line starts.
  if (r.tributavelitem) tributavelitem = *r.tributavelitem;
  if (r.aliquotaitem) {
    aliquotaitem = *r.aliquotaitem;
    M[6]->setText(aliquotaitem);
  }
  ficanopedido(lote);
  ui::resumeNext([&] { listaitens(); });
  aviso(QStringLiteral("Terminado!"));
}

void notascmp::CommandXPFree5_Click() { sav_Click(); }

// --- Correction -----------------------------------------------------------------------

void notascmp::Command1_Click() {
  if (!security::direitos().podealterar) return aviso(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  const QString lote = t[0]->text();
  std::optional<NotaCompra> guardada;
  ui::ResumeNext err;
  err([&] { guardada = lenota(common::bnc(), lote); });
  mostraerro(err, 3);
  // The correction works on a stored note alone. For a batch without one it ends silently, or
  // after the error notice if the read failed.
  if (!guardada) return;
  if (!pergunta(QStringLiteral("Confirma os Dados?"), ui::vbDefaultButton1)) return;
  if (!temlotenota()) return;
  zeravazias({0, 1, 2, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  // A box that holds no value leaves its column as stored.
  std::vector<FalhaPasso> ignoradas;
  const NotaCompra n = notadascaixas(*guardada, ignoradas);
  CorrecaoNota c;
  if (!common::gravaperguntando(
          tela_.forSave(lote),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            // Cleared for each attempt, because the test after the store must see the error of
            // this attempt and not that of an earlier one.
            err.clear();
            err([&] { c = corrigenota(common::bnc(), common::bnc1(), n, lido); });
            if (err.number() != 0) return std::nullopt;
            return c.conflito;
          },
          [&] { carreganota(); }))
    return;
  // Runs before the outcome is judged, so rspedidocompra is placed for this batch whether or not
  // the correction went through.
  ficanopedido(lote);
  if (err.number() != 0) return mostraerro(err, 11);
  if (c.semfornecedor) return avisasemfornecedor(n.fornecedor);
  if (c.corrigida) {
    // As in sav_Click, the written row becomes the one the screen stands for, so another
    // correction can follow without a reload.
    tela_.loaded(lote, c.linha);
    aviso(QStringLiteral("Corrigido!"));
  }
}

// --- Payable instalments --------------------------------------------------------------

void notascmp::CommandXPFree2_Click() {
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  t[24]->setFocus();
}

// The focus goes back to the button that opened the panel: left to Qt it
// would land on "Pedido/Lote", whose exit would then load the note afresh
// and drop what was typed.
void notascmp::fechapainel() {
  CommandXPFree2->setFocus();
  vbActiveContainer1->hide();
}

// Closing keeps what was typed in the panel, as its boxes are hidden and not cleared.
void notascmp::CommandXPFree4_Click() { fechapainel(); }

void notascmp::CommandXPFree3_Click() {
  // A No skips the launch but still ends in the final notice and closes the panel. A refusal or an
  // error returns earlier, so the panel stays open for the user to correct it.
  if (pergunta(QStringLiteral("Deseja Salvar as Contas a Pagar Agora??"), ui::vbDefaultButton1)) {
    const security::Direitos& d = security::direitos();
    const common::IssuingCompany& e = common::empresa();
    LancamentoParcelas l;
    l.nota = t[1]->text();
    l.lote = t[0]->text();
    l.emissao = t[3]->text();
    l.fornecedor = t[8]->text();
    l.nomefornecedor = L[23]->text();
    l.centrocusto = t[4]->text();
    for (int i = 0; i < 6; ++i) {
      // Dates and amounts are handed over as typed. lancaparcelas judges them and names the
      // offending instalment in its answer.
      l.vencimentos[size_t(i)] = t[vencimentos[i]]->text();
      l.valores[size_t(i)] = M[valores[i]]->text();
    }
    l.podegravar = d.podegravar;
    l.podealterar = d.podealterar;
    l.cnpj = e.cnpjempresa;
    l.hoje = ui::clock().today();
    RecusaParcelas r;
    ui::ResumeNext err;
    err([&] { r = lancaparcelas(common::bnc(), l, e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{}); });
    // Tested before the reason, because r is still in its initial state when the launch has
    // thrown.
    if (err.number() != 0) return mostraerro(err, 2);
    switch (r.motivo) {
      case RecusaParcelas::Nenhuma:
        break;
      case RecusaParcelas::SemGravar:
        // The two texts differ in one capital letter: instalments 1 and 2 give "Gravar", 3 and
        // later "gravar".
        return aviso(r.parcela <= 2 ? QStringLiteral("Você Não Esta Autorizado a Gravar!")
                                    : QStringLiteral("Você Não Esta Autorizado a gravar!"));
      case RecusaParcelas::SemAlterar:
        return aviso(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
      case RecusaParcelas::EmissaoInvalida:
        t[3]->setFocus();
        return aviso(QStringLiteral("Data Inválida!"));
      case RecusaParcelas::ValorInvalido:
        // parcela counts from 1 and the table from 0: instalment 3 puts the focus on the box at
        // valores[2].
        M[valores[r.parcela - 1]]->setFocus();
        return aviso(QStringLiteral("Valor Inválido!"));
      case RecusaParcelas::DeOutroCedente:
        // Both values go in through one arg call, which replaces them in a single pass, so a "%2"
        // inside the code would not be filled by mistake.
        return aviso(QStringLiteral("A Conta a Pagar %1 já está lançada para outro cedente: %2.").arg(r.codigo, r.cedente) +
                     QChar(13) + QStringLiteral("Nenhuma parcela foi gravada!"));
    }
    // Not a refusal: instalments already paid are left as they were and listed, and the method
    // goes on to its normal end.
    if (!r.pagas.isEmpty())
      aviso(QStringLiteral("As parcelas já pagas não foram alteradas: ") + r.pagas.join(QStringLiteral(", ")) + u'!');
  }
  aviso(QStringLiteral("Terminado!!"));
  fechapainel();
}

}  // namespace purchasing
