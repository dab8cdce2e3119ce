// The header fields of the counter sale: normalising what is typed, the
// client's data from the register and loading a sale by its code.

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"

namespace sales {

// Entering any header box fills an empty sale date with today, so the due date worked out on
// leaving box 15 has a date to start from.
void balcao::t_GotFocus(int Index) {
  if (t[11]->text().isEmpty()) t[11]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

void balcao::t_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

// Escape closes the form from boxes 0 to 14, but from 15 upwards it only returns to the item row.
void balcao::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == 27) {
    if (Index < 15)
      closeForm();
    else
      t1[1]->setFocus();
  } else if (KeyAscii == 13) {
    common::enviatecla(9, true);
  }
}

// Normalises the text first, then acts by box, so the lookups and saves called below read the
// normalised value. Boxes 30 and 34 belong to the exchange tab and leave at once.
void balcao::t_LostFocus(int Index) {
  QLineEdit* e = t[Index];
  QString texto = e->text();
  e->setText(common::padronizatexto(texto));
  if (Index == 30) return salvaunidade();
  if (Index == 34) return listaordem();
  if (Index == 23 || Index == 37 || Index == 38) {
    texto = e->text();
    e->setText(common::formatamesano(texto));
  }
  if (Index >= 26) return;  // the units' other fields
  // Text that already has a hyphen is left alone, so passing through a formatted box again does
  // not mask it twice. In box 4, 987654321 becomes 98765-4321.
  const auto mascara = [&](const char* m) {
    if (!e->text().contains(u'-')) e->setText(common::aplicamascara(e->text(), QString::fromLatin1(m)));
  };
  if (Index == 8) mascara("@@@-@@@@");
  if (Index == 4) mascara("@@@@@-@@@@");
  if (Index == 10) mascara("@@@@@-@@@");
  if (Index == 16 || Index == 21) {
    texto = e->text();
    e->setText(common::formatadata(texto));
  }
  // Due date is the sale date plus the days typed: 10/03/2026 with 30 gives 09/04/2026. Text that
  // is not a whole number, such as "30 dias", or an unreadable sale date leaves box 16 as it is.
  if (Index == 15) {
    const auto venda = common::readDayMonthYear(t[11]->text());
    bool numero = false;
    const int dias = t[15]->text().trimmed().toInt(&numero);
    if (venda && numero) t[16]->setText(venda->date().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")));
  }
  // Counted from today, not from the sale date just typed: on 15/06/2026 it gives 06/2027.
  if (Index == 11) t[23]->setText(ui::clock().today().addDays(365).toString(QStringLiteral("MM/yyyy")));
  if (Index == 12) buscacliente();
  if (Index == 0) carregavenda();
}

// Rewrites the code in its five-place form before searching, so the box holds the same code that
// was looked up.
void balcao::buscacliente() {
  if (t[12]->text().isEmpty()) return;
  t[12]->setText(registers::zeros(t[12]->text(), 5));
  std::optional<registers::Cliente> c;
  try {
    c = registers::lecliente(common::bnc(), t[12]->text());
  } catch (const std::exception&) {
    // A failed read keeps what is on screen, unlike a client that is not found, which clears all
    // but the sale code and client code.
    return;
  }
  if (!c) {
    limpamantendo({0, 12});
    return;
  }
  const std::pair<int, const QString*> campos[] = {{1, &c->cliente},   {2, &c->endereco}, {3, &c->ddd1},
                                                   {4, &c->telefone1}, {5, &c->bairro},   {6, &c->cidade},
                                                   {7, &c->estado},    {10, &c->cep},     {9, &c->cgc}};
  for (const auto& [i, v] : campos) t[i]->setText(*v);
}

void balcao::carregavenda() {
  const qint64 codigo = numerovenda(t[0]->text());
  db::RecordSet& rsbalcao = db::sharedRecordSet(QStringLiteral("rsbalcao"));
  std::optional<VendaGravada> venda;
  ui::resumeNext([&] {
    rsbalcao.close();
    rsbalcao.open(common::bnc(), QStringLiteral("SELECT * FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"), {codigo});
    venda = levenda(common::bnc(), codigo);
  });
  // tela_ must follow the code on screen in both cases: with the version read for a stored sale,
  // with the code alone for a new one.
  if (venda)
    tela_.loaded(QString::number(venda->codigo), venda->lido);
  else
    tela_.opened(QString::number(codigo));
  // No stored sale under this code: the form becomes a blank entry that keeps the code. Focus goes
  // to the client code, and leaving that box brings in the client's data.
  if (!venda) {
    limpamantendo({0});
    for (int i = 0; i <= 12; ++i) t[i]->setEnabled(true);
    t[14]->setEnabled(true);
    t1[0]->setEnabled(true);
    M[0]->setEnabled(true);
    M[1]->setEnabled(true);
    TOTAL->setText(QStringLiteral("R$ 0,00"));
    ui::resumeNext([&] { mostralinhas(codigo); });
    t[12]->setFocus();
    return;
  }
  const CabecalhoVenda& c = venda->cabecalho;
  t[0]->setText(QString::number(venda->codigo));
  // Setting text from code does not raise t_LostFocus, so the sale shows the client data and due
  // date stored with it, not values looked up or recalculated now.
  const std::pair<int, const QString*> antes[] = {
      {12, &c.codigocliente}, {1, &c.cliente},    {2, &c.endereco},    {3, &c.ddd},        {4, &c.telefone},
      {5, &c.bairro},         {6, &c.cidade},     {7, &c.uf},          {8, &c.placa},      {9, &c.cpf},
      {10, &c.cep},           {11, &c.datavenda}, {14, &c.observacao}, {15, &c.condicoes}, {16, &c.vencimento}};
  for (const auto& [i, v] : antes) t[i]->setText(*v);
  // The cash option's own handling empties the cheque fields, so it comes
  // before them.
  if (c.dinheiro)
    op1[0]->setChecked(true);
  else
    op1[1]->setChecked(true);
  // The amounts also have to follow the option, because choosing cash resets M[4] to zero.
  M[3]->setText(c.emdinheiro);
  M[4]->setText(c.emcheque);
  const std::pair<int, const QString*> depois[] = {{17, &c.numerocheque}, {18, &c.banco},  {19, &c.conta},       {21, &c.bompara},
                                                   {20, &c.nomecheque},   {22, &c.cgccpf}, {23, &c.recarregarem}};
  for (const auto& [i, v] : depois) t[i]->setText(*v);
  ui::resumeNext([&] { mostralinhas(codigo); });
  Timer1->start();
  // Called directly so that the first update does not wait for the timer's interval.
  Timer1_Timer();
}

}  // namespace sales
