// Field entry: the reactions of the text and money boxes (the code, the
// client, the dates, the payment date, the days late and the charges), the
// two "Gerar" buttons, the register chosen for the settlement and the
// collection menus.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "finance/cash_registers_record.h"
#include "finance/contasr/contasr.h"
#include "platform/db/error.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/client_record.h"
#include "security/form_frame.h"

namespace finance {
namespace {

std::optional<QDate> datadotexto(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) return std::nullopt;
  return d->date();
}

// A failing read of a leaving reaction, shown in its own shape; the
// reaction goes on.
void mostraerro(const platform::NumberedError& e, int linha) {
  common::exibemensagem(QStringLiteral("Erro: %1 na linha: %2 - %3").arg(e.number()).arg(linha).arg(platform::errorText(e)));
}

}  // namespace

void contasR::ligacampos(ui::FormBuilder& b) {
  b.onGotFocus(t, &contasR::t_GotFocus);
  b.onLostFocus(t, &contasR::t_LostFocus);
  b.onChange(t, &contasR::t_Change);
  b.onGotFocus(M, &contasR::M_GotFocus);
  b.onLostFocus(M, &contasR::M_LostFocus);
  b.onClick(Gerar, &contasR::Gerar_Click);
  b.onChange(Combo1, &contasR::Combo1_Click);
  connect(cnb4, &QAction::triggered, this, [this] { cnb4_Click(); });
  connect(arqb, &QAction::triggered, this, [this] { arqb_Click(); });
}

// --- The text boxes ----------------------------------------------------------------

// The whole text selected; an empty posting or issue date becomes today.
void contasR::t_GotFocus(int Index) {
  ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
  if ((Index == 2 || Index == 3) && t[Index]->text().isEmpty())
    t[Index]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  datasantes_.insert(Index, t[Index]->text());
}

// The text standardised, then the reaction of the box.
void contasR::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 0:
      buscacodigo();
      break;
    case 5:
      buscacliente();
      break;
    case 2:
    case 3:
    case 4:
    case 9:
    case 13: {
      QString data = t[Index]->text();
      const bool digitada = !data.trimmed().isEmpty();
      t[Index]->setText(common::formatadata(data));
      // A date refused leaves the box with the date it held before.
      if (digitada && t[Index]->text().isEmpty()) t[Index]->setText(datasantes_.value(Index));
      if (Index == 9) datadopagamento();
      break;
    }
    default:
      break;
  }
}

// Filling the form from a title leaves what the load computed.
void contasR::t_Change(int Index) {
  if (carregando) return;
  if (Index == 5) {
    nomedocliente();
  } else if (Index == 4) {
    // The overdue option follows a whole due date as it is typed.
    const QString texto = t[4]->text();
    if (texto.size() < 8) return;
    const std::optional<QDate> vencimento = datadotexto(texto);
    if (!vencimento) return;
    op[vencidoem(*vencimento, ui::clock().today()) ? 2 : 3]->setChecked(true);
  } else if (Index == 10) {
    diasdeatraso();
  }
}

void contasR::nomedocliente() {
  if (t[5]->text().size() < 5) return;
  try {
    l[4]->setText(nomeclientedotitulo(common::bnc(), common::bnc5(), t[0]->text(), t[5]->text()).value_or(QString()));
  } catch (const db::DbError& e) {
    mostraerro(e, 2);
  }
}

// The client code in five digits, the client named and its titles listed;
// an unknown client keeps the focus.
void contasR::buscacliente() {
  t[5]->setText(registers::zeros(t[5]->text(), 5));
  std::optional<QString> nome;
  try {
    nome = nomeclientedotitulo(common::bnc(), common::bnc5(), t[0]->text(), t[5]->text());
  } catch (const db::DbError& e) {
    mostraerro(e, 2);
  }
  if (!nome) {
    if (t[5]->text().isEmpty()) return;
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado"), 48, common::shared().titulomsg);
    t[5]->setFocus();
    l[4]->clear();
    return;
  }
  l[4]->setText(*nome);
  try {
    listatitulosdocliente();
  } catch (const db::DbError& e) {
    mostraerro(e, 4);
  }
}

// The payment date: paid or not, and from the third day after the due
// date the days late with their charges, unless the user waives the delay
// of a due date on a weekend.
void contasR::datadopagamento() {
  const Pagamento p = avaliapagamento(datadotexto(t[4]->text()), datadotexto(t[9]->text()));
  switch (p.caso) {
    case Pagamento::Caso::NaoPago:
      op[1]->setChecked(true);
      return;
    case Pagamento::Caso::SemVencimento:
      common::exibemensagem(QStringLiteral("Data de Vencimento Não Digitada ou Não é Uma Data"), 48,
                            common::shared().titulomsg);
      t[4]->setFocus();
      return;
    case Pagamento::Caso::EmDia:
      op[0]->setChecked(true);
      return;
    case Pagamento::Caso::FimDeSemana:
      if (ui::dialogs().msgBox(QStringLiteral("A Dia do Vencimento deste titulo é um Sabado ou Domingo Deseja Calcular "
                                              "como pago em atrazo?"),
                               ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                               common::shared().titulomsg) != ui::vbYes) {
        op[0]->setChecked(true);
        t[10]->setText(QStringLiteral("0"));
        return;
      }
      break;
    case Pagamento::Caso::Atrasado:
      break;
  }
  t[10]->setText(QString::number(p.dias));
  op[0]->setChecked(true);
  somatotal();
}

void contasR::diasdeatraso() {
  const common::SystemSettings& c = common::configuracoes();
  FichaTitulo f = valores();
  encargosdoatraso(f, c.percentualmora, c.percentualmulta);
  mostravalores(f);
}

void contasR::somatotal() {
  FichaTitulo f = valores();
  totaldoencargos(f);
  mostravalores(f);
}

FichaTitulo contasR::valores() const {
  FichaTitulo f;
  f.datapagamento = t[9]->text();
  f.atrasos = t[10]->text();
  f.parcela = M[1]->text();
  f.desconto = M[3]->text();
  f.mora = M[4]->text();
  f.multa = M[5]->text();
  f.totalmora = M[6]->text();
  f.totalapagar = M[8]->text();
  return f;
}

void contasR::mostravalores(const FichaTitulo& f) {
  t[10]->setText(f.atrasos);
  M[1]->setText(f.parcela);
  M[3]->setText(f.desconto);
  M[4]->setText(f.mora);
  M[5]->setText(f.multa);
  M[6]->setText(f.totalmora);
  M[8]->setText(f.totalapagar);
}

// --- The money boxes ---------------------------------------------------------------

void contasR::M_GotFocus(int Index) { ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText); }

// Leaving the instalment, the discount, the fine or the total interest
// brings the total to pay up to date; a discount above what is owed is
// refused, the box keeping it and the focus, and nothing computed.
void contasR::M_LostFocus(int Index) { aceitamontante(Index); }

bool contasR::aceitamontante(int Index) {
  if (Index != 1 && Index != 3 && Index != 5 && Index != 6) return true;
  if (Index == 3) {
    if (const std::optional<QString> recusa = descontoexcedente(valores())) {
      common::exibemensagem(*recusa, 48, common::shared().titulomsg);
      M[3]->setFocus();
      refuseExit();
      return false;
    }
  }
  somatotal();
  return true;
}

// A decimal mark once, a "." only in a box without ","; otherwise digits,
// ",", Enter and Backspace. Enter in an amount of the total brings the
// total up to date before the focus moves on, or keeps it on a refused
// discount.
void contasR::M_KeyPress(int Index, int& KeyAscii) {
  const QString texto = M[Index]->text();
  if (KeyAscii == '-') {
    ui::tellNoNegative(*M[Index]);
    KeyAscii = 0;
    return;
  }
  if (KeyAscii == ',' || KeyAscii == '.') {
    if (texto.contains(QChar(KeyAscii)) || (KeyAscii == '.' && texto.contains(u','))) KeyAscii = 0;
    return;
  }
  if (KeyAscii != ui::vbKeyEscape) KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn && !aceitamontante(Index)) {
    KeyAscii = 0;
    return;
  }
  security::frameKeyPress(*this, KeyAscii);
}

// --- The numbers of a new title ------------------------------------------------------

// "Gerar": the code the company's next title takes. "Gerar N Nº": the
// wallet's next slip number, issued at once.
void contasR::Gerar_Click(int Index) {
  try {
    if (Index == 0) {
      t[0]->setText(proximocodigo(common::bnc(), filtro()));
      return;
    }
    const NossoNumero n = geranossonumero(common::bnc1(), common::bnc(), t[6]->text(), t[8]->text(), filtro());
    switch (n.falha) {
      case NossoNumero::Falha::SemBanco:
        common::exibemensagem(QStringLiteral("Selecione um Banco Por Favor!!"));
        t[6]->setFocus();
        return;
      case NossoNumero::Falha::SemCarteira:
        common::exibemensagem(QStringLiteral("Selecione uma Carteira Por Favor!!"));
        t[8]->setFocus();
        return;
      case NossoNumero::Falha::NaoCadastrado:
        common::exibemensagem(QStringLiteral("Banco ou Carteira não Cadastrado!!"), 48, common::shared().titulomsg);
        return;
      case NossoNumero::Falha::Nenhuma:
        t[15]->setText(n.numero);
        return;
    }
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
}

// --- The settlement's register and the collection menus ----------------------------

// The open register chosen: its account, bank and cost centre into the
// boxes (a register without one clears that box); a register closed or
// gone meanwhile leaves the boxes as they are.
void contasR::Combo1_Click() {
  if (carregando || Combo1->currentText().isEmpty()) return;
  const std::optional<qint64> codigo = codigocaixa(Combo1->currentText());
  if (!codigo) return;
  try {
    const std::optional<Caixa> c = lecaixa(common::bnc(), *codigo, filtro());
    if (!c || !c->aberto()) return;
    t[17]->setText(c->conta);
    t[7]->setText(c->banco);
    t[19]->setText(c->centrocusto);
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
}

void contasR::cnb4_Click() { ui::forms().show(QStringLiteral("cnab"), ui::ShowMode::Free); }

void contasR::arqb_Click() { ui::forms().show(QStringLiteral("Importcob"), ui::ShowMode::Modal); }

}  // namespace finance
