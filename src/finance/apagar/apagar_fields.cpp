// Field entry on the payables form: the code, the supplier and its list,
// the cost centre, the dates, the payment date with the days late and the
// charges, the money boxes and the total, the register chosen, the
// options, and the copy of the slip's digit line.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "finance/apagar/apagar.h"
#include "finance/cash_registers_record.h"
#include "finance/cost_centre_record.h"
#include "finance/receivable_record.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "common/keys.h"
#include "registers/client_record.h"
#include "registers/supplier_record.h"
#include "security/form_frame.h"

namespace finance {
namespace {

// Gives the date without its time, or nothing when the text cannot be read as a date; callers test
// for that instead of working with an invalid QDate.
std::optional<QDate> datadotexto(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) return std::nullopt;
  return d->date();
}

// Counts calendar days from the date of the form's clock. From 10 March, hojemais(30) gives 09/04
// of the same year.
QString hojemais(int dias) { return ui::clock().today().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

void falhou(const db::DbError& e) { common::exibemensagem(e.description(), 48, common::shared().titulomsg); }

}  // namespace

// Control arrays pass the box index to one shared handler. Keys in the text boxes go straight to
// the frame's key handling, while the money boxes filter them first in m_KeyPress and pass on what
// is left.
void apagar::ligacampos(ui::FormBuilder& b) {
  b.onGotFocus(t, &apagar::t_GotFocus);
  b.onLostFocus(t, &apagar::t_LostFocus);
  b.onChange(t, &apagar::t_Change);
  b.onGotFocus(m, &apagar::m_GotFocus);
  b.onLostFocus(m, &apagar::m_LostFocus);
  b.onKeyPress(m, &apagar::m_KeyPress);
  b.onKeyPress(t, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onLostFocus(Combo1, &apagar::Combo1_LostFocus);
  b.onClick(op, &apagar::op_Click);
  b.onChange(Text2, &apagar::Text2_Change);
  b.onClick(Option1, &apagar::Option1_Click);
  b.onDblClick(DBGrid2, &apagar::DBGrid2_DblClick);
  b.onDblClick(DBGrid1, &apagar::DBGrid1_DblClick);
  b.onClick(Testar, &apagar::Testar_Click);
  b.onClick(CommandXPFree6, &apagar::CommandXPFree6_Click);
}

// --- The text boxes ----------------------------------------------------------------

void apagar::t_GotFocus(int Index) {
  ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
  if (Index == 2) t[2]->setText(hojemais(0));
}

void apagar::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  // The tidied text goes back into the box first, and the cases below read the box again, not the
  // local copy.
  t[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 0:
      // The register returns to its first entry before the load, and preenconta then selects the
      // payable's own. A register locked by a paid payable is left alone.
      if (Combo1->count() > 0 && Combo1->isEnabled()) Combo1->setCurrentIndex(0);
      carregacodigo();
      break;
    case 5:
      // Leaving the supplier empty is the way to ask for the list. The case ends here, so an empty
      // code is neither filled out nor looked up.
      if (t[5]->text().isEmpty()) {
        listafornecedores(QStringLiteral("FORNECEDOR"));
        pan->show();
        pan->raise();
        Text2->setFocus();
        break;
      }
      // The code is brought to its five-digit form in the box before the lookup, so the key read
      // and the code later saved are the same text.
      t[5]->setText(registers::zeros(t[5]->text(), 5));
      try {
        if (const std::optional<registers::Fornecedor> f = registers::lefornecedor(common::bnc(), t[5]->text()))
          t[6]->setText((*f)[registers::Fornecedor::Nome]);
      } catch (const db::DbError& e) {
        falhou(e);
      }
      break;
    case 14: {
      // An empty box opens the cost centre picker. Closing it without a choice leaves the box
      // empty, and the lookup is skipped, as it is for a lone ".", which lets the user leave the
      // field without a cost centre and without the picker.
      if (t[14]->text().isEmpty()) t[14]->setText(common::escolhecusto());
      const QString codigo = t[14]->text();
      if (codigo.isEmpty() || codigo == QStringLiteral(".")) break;
      try {
        if (const std::optional<CentroDeCusto> c = lecentrodecusto(common::bnc(), codigo)) {
          lab->setText(c->historico);
        } else {
          // An unknown cost centre is not kept: the box is emptied and takes the focus back, so
          // leaving it again opens the picker.
          t[14]->clear();
          t[14]->setFocus();
        }
      } catch (const db::DbError& e) {
        falhou(e);
      }
      break;
    }
    case 2:
    case 3:
    case 4:
    case 9: {
      QString data = t[Index]->text();
      t[Index]->setText(common::formatadata(data));
      // The default due date counts 30 days from today, not from the issue date. It is tested
      // after formatadata, so it looks at what the formatting left in the box.
      if (Index == 4 && t[4]->text().isEmpty()) t[4]->setText(hojemais(30));
      // Runs after the formatting, since datadopagamento reads the payment date back from the box.
      if (Index == 9) datadopagamento();
      break;
    }
    default:
      break;
  }
}

// "Vencido?" follows the due date as it is typed.
void apagar::t_Change(int Index) {
  if (Index != 4) return;
  if (t[4]->text().isEmpty()) {
    op[3]->setChecked(true);
    return;
  }
  // While the date is half typed it cannot be read, and the option stays as it was until the text
  // makes a full date.
  if (const std::optional<QDate> v = datadotexto(t[4]->text())) op[vencidoem(*v, ui::clock().today()) ? 2 : 3]->setChecked(true);
}

// The days late from the third day after the due date, "Pago?" from the
// payment date, and the charges of a delay.
void apagar::datadopagamento() {
  // The due date is needed for everything that follows, so without one the method stops with a
  // message and sends the user to that box.
  const std::optional<QDate> vencimento = datadotexto(t[4]->text());
  if (!vencimento) {
    common::exibemensagem(QStringLiteral("Data de vencimento não digitada ou não é uma data"), 48, common::shared().titulomsg);
    t[4]->setFocus();
    return;
  }
  const std::optional<QDate> pagamento = datadotexto(t[9]->text());
  if (pagamento) t[10]->setText(QString::number(avaliapagamento(vencimento, pagamento).dias));
  op[t[9]->text().isEmpty() ? 1 : 0]->setChecked(true);
  // Empty rates become 0 and an empty instalment a zero amount, so that the charges below are
  // worked out on numbers.
  for (int i : {0, 2})
    if (m[i]->clipText().isEmpty()) m[i]->setText(QStringLiteral("0"));
  if (m[1]->clipText().isEmpty()) m[1]->setText(db::Money().format());
  // The days are read back from the box, where they were just written. toLongLong gives 0 for an
  // empty or non-numeric text, which ends the method just as a payment without delay does.
  const qint64 dias = t[10]->text().toLongLong();
  if (dias == 0 || !pagamento) return;
  // The arguments are the instalment, the days late, the interest rate of m[0] and the fine rate
  // of m[2]. The results go to the matching amounts, m[4] for interest and m[5] for the fine, and
  // the total is taken afterwards so that it includes them.
  const Encargos e =
      calculaencargos(valorcaixa(m[1]->clipText()), dias, valorcaixa(m[0]->clipText()).toDouble(), valorcaixa(m[2]->clipText()).toDouble());
  m[4]->setText(e.totalmora.formatKept());
  m[5]->setText(e.multa.formatKept());
  somatotal();
}

// --- The money boxes ---------------------------------------------------------------

void apagar::m_GotFocus(int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); }

// Leaving any money box works out the total again, m[8] included, so a total typed by hand is
// replaced by the computed one.
void apagar::m_LostFocus(int) { somatotal(); }

// The total: the instalment less the discount plus the fine and the interest.
void apagar::somatotal() {
  for (int i : {1, 3, 4, 5})
    if (m[i]->clipText().isEmpty()) m[i]->setText(db::Money().format());
  // The fine, m[5], is passed before the interest, m[4], the reverse of the box order. An
  // instalment of 100 with a discount of 10, a fine of 2 and interest of 1 comes to 93.
  m[8]->setText(totalapagar(valorcaixa(m[1]->clipText()), valorcaixa(m[3]->clipText()), valorcaixa(m[5]->clipText()),
                            valorcaixa(m[4]->clipText()))
                    .formatKept());
}

// A decimal mark once, a "." only before any ","; otherwise digits, ",",
// Enter and Backspace.
void apagar::m_KeyPress(int Index, int& KeyAscii) {
  // Setting KeyAscii to 0 drops the key. With "1.234" in the box a "," is accepted; with "12,5"
  // both a second "," and a "." are dropped. An accepted mark returns at once, ahead of the digit
  // filter.
  const QString texto = m[Index]->text();
  if (KeyAscii == ',' || KeyAscii == '.') {
    if (texto.contains(QChar(KeyAscii)) || (KeyAscii == '.' && texto.contains(u','))) KeyAscii = 0;
    return;
  }
  // Escape ends here and does not reach the frame's key handling, unlike in the text boxes.
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
  security::frameKeyPress(*this, KeyAscii);
}

// --- The register, the options ----------------------------------------------------

// The open register chosen gives its account.
void apagar::Combo1_LostFocus() {
  if (Combo1->currentText().isEmpty()) return;
  try {
    // The register number is the part of the entry before the first "-": "3-Loja" is looked up by
    // "3". The register is read again at this point, so one that is no longer open is refused even
    // though the list still offers it, and the account box is left unchanged.
    const std::optional<Caixa> c = lecaixa(common::bnc(), numerocaixa(Combo1->currentText().section(u'-', 0, 0)));
    if (!c || !c->aberto()) {
      common::exibemensagem(QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!"), 48,
                            common::shared().titulomsg);
      return;
    }
    t[12]->setText(c->conta);
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

// A payable loaded as paid stays "Pago?" "Sim".
void apagar::op_Click(int) {
  // It runs for all four options, yet it cannot disturb "Vencido?", whose buttons form another
  // group.
  if (contapaga) op[0]->setChecked(true);
}

// --- The supplier list ---------------------------------------------------------------

void apagar::listafornecedores(const QString& ordem, const QString& apartir) {
  // Codigo must stay the first column: DBGrid2_DblClick takes the supplier's code by position 0.
  const QString sql = QStringLiteral("SELECT Codigo, Fornecedor, [NOME FANTASIA] FROM [CADASTRO DE FORNECEDOR]");
  // A column name cannot be a bound parameter, so ordem is joined into the SQL, and callers must
  // pass fixed column names, as they do here. The typed text is bound as a value. When it is
  // given, ordem is ignored and the list runs by name, the column it is compared on.
  if (apartir.isEmpty())
    data1->setRecordSource(sql + QStringLiteral(" ORDER BY ") + ordem);
  else
    data1->setRecordSource(sql + QStringLiteral(" WHERE fornecedor >= ? ORDER BY FORNECEDOR"), {apartir});
  data1->refresh();
  // The notice is meant for an empty register. A search text that finds no supplier shows an empty
  // grid instead.
  const bool vazio = apartir.isEmpty() && data1->recordset().count() == 0;
  semfornecedores->setVisible(vazio);
  DBGrid2->setVisible(!vazio);
}

// The suppliers from the first name at or after the typed text on.
void apagar::Text2_Change() {
  // Emptying the search box leaves the list where it was; choosing an order option brings the
  // whole register back.
  if (Text2->text().isEmpty()) return;
  try {
    listafornecedores(QStringLiteral("FORNECEDOR"), Text2->text());
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

void apagar::Option1_Click(int Index) {
  try {
    listafornecedores(Index == 0 ? QStringLiteral("CODIGO") : QStringLiteral("FORNECEDOR"));
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

// The supplier picked into the code box, whose leaving names it.
void apagar::DBGrid2_DblClick() {
  const db::RecordSet& rs = data1->recordset();
  const int linha = DBGrid2->row();
  if (linha < 0 || linha >= rs.count()) return;
  t[5]->setText(db::toText(rs.valueAt(linha, 0)));
  pan->hide();
  t[5]->setFocus();
}

// "Copiar": the digit line without its separators on the clipboard.
void apagar::Testar_Click() {
  if (t[1]->text().isEmpty()) return;
  // The clipboard is emptied first, then given the result of linhadigitavel; the box itself keeps
  // the line as typed.
  ui::shell().clearClipboard();
  ui::shell().setClipboardText(linhadigitavel(t[1]->text()));
  common::exibemensagem(QStringLiteral("Pronto Copiado para a Area de Transferencia!!"), 48, common::shared().titulomsg);
}

// The way back from preenconta: collects what is on screen into one record, as text and without
// checking it. Pointers to members tie each index to its field, so a new box needs an entry here
// as well as in preenconta's tables. Unlike those, this one also takes the code, t[0], and the
// supplier's name, t[6].
FichaConta apagar::ficha() const {
  FichaConta f;
  const struct {
    int i;
    QString FichaConta::*campo;
  } textos[] = {{0, &FichaConta::codigo},        {1, &FichaConta::ipte},          {2, &FichaConta::datalancamento},
                {3, &FichaConta::dataemissao},   {4, &FichaConta::datavencimento}, {5, &FichaConta::codigocedente},
                {6, &FichaConta::nomecedente},   {7, &FichaConta::titulo},        {9, &FichaConta::datapagamento},
                {10, &FichaConta::atrasos},      {11, &FichaConta::numerocheque},  {12, &FichaConta::contacorrente},
                {13, &FichaConta::obs},          {14, &FichaConta::centrocusto}};
  for (const auto& x : textos) f.*x.campo = t[x.i]->text();
  const struct {
    int i;
    QString FichaConta::*campo;
  } valores[] = {{0, &FichaConta::taxamora}, {1, &FichaConta::parcela}, {2, &FichaConta::taxamulta},
                 {3, &FichaConta::desconto}, {4, &FichaConta::mora},    {5, &FichaConta::multa},
                 {7, &FichaConta::dinheiro}, {8, &FichaConta::totalapagar}, {9, &FichaConta::cheque}};
  // Money boxes are read through clipText, as in the calculations above, so the record holds the
  // same text the totals were worked out from.
  for (const auto& x : valores) f.*x.campo = m[x.i]->clipText();
  return f;
}

}  // namespace finance
