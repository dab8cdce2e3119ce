// The header boxes: leaving t(0) (the header step) turns a client code or a
// whole quote number into the client and the quote in hand.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/client_record.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/vendedor_record.h"

namespace sales {

// The date box t[21] is filled before the selection, so that the selection covers the new text.
void avulsos::t_GotFocus(int Index) {
  if (Index == 21 && t[21]->text().isEmpty()) t[21]->setText(ui::clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

// Normalizes the text of whichever box is left, then takes the road of that box: dates, seller or
// header. Only index 0 goes past the seller part and changes the quote in hand.
void avulsos::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  if (Index == 21 || (Index >= 24 && Index <= 27)) {
    // Read again from the box, because the normalized text and not the typed one has to be
    // formatted as a date.
    texto = t[Index]->text();
    t[Index]->setText(common::formatadata(texto));
  }
  if (Index == 18) {
    bool ok = false;
    // A numeric code is padded to five digits, 7 becoming "00007"; other text is searched as it
    // stands. If no seller is found, l1 keeps the name it had.
    const int n = t[18]->text().toInt(&ok);
    if (ok) t[18]->setText(QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')));
    db::RecordSet& rsvendedor = db::sharedRecordSet(QStringLiteral("rsvendedor"));
    abrevendedor(rsvendedor, common::bnc(), t[18]->text());
    if (rsvendedor.count() > 0)
      l1->setText(rsvendedor[1].isNull() ? QStringLiteral("SEM O NOME DO VENDEDOR") : rsvendedor[1].text());
    return;
  }
  if (Index != 0) return;

  // The header step.
  common::Shared& sh = common::shared();
  QString& numeroorcamento = core::startup().numeroorcamento;
  const int n = int(t[0]->text().size());
  // Up to five characters are a client code and exactly ten a whole quote number: five of client,
  // two of year, three of number. Lengths in between or above are refused before anything on the
  // form is cleared. n stays the typed length, even after the padding below.
  if (n > 10 || (n >= 6 && n <= 9)) {
    common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48);
    return;
  }
  for (int i = 0; i < 5; ++i) Text4[i]->clear();
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  rsclientes.close();
  // "42" becomes "00042"; a blank, a negative or text that is not a number is left alone.
  auto cincodigitos = [this] {
    bool ok = false;
    const int c = t[0]->text().toInt(&ok);
    if (ok && c >= 0) t[0]->setText(QStringLiteral("%1").arg(c, 5, 10, QLatin1Char('0')));
  };
  if (n < 6) cincodigitos();
  // The first five characters are the client in both forms, so "0004224007" opens client 00042.
  registers::abrecliente(rsclientes, common::bnc(), t[0]->text().left(5));
  const bool existe = rsclientes.count() > 0;
  if (existe) {
    vbf->show();
    vbf->raise();
    Slider1 = 1;
    Timer2->start();
    Text4[0]->setText(rsclientes["ENDEREÇO E MAIL"].text());
    const QString ddd = rsclientes["DDD 1"].text(), fone = rsclientes["TELEFONE 1"].text();
    // An area code without a telephone shows nothing; a telephone without an area code shows
    // alone.
    Text4[1]->setText(fone.isEmpty() ? QString() : ddd.isEmpty() ? fone : ddd + QLatin1Char(' ') + fone);
    Text4[2]->setText(rsclientes["CGC"].text());
    Text4[3]->setText(rsclientes["INCESTAT"].text());
    Text4[4]->setText(rsclientes["ESTADO"].text());
  }

  const QString anoatual = anocurto(ui::clock().today().year());
  if (n < 6) {
    if (existe) {
      const db::Value ultimoano = rsclientes["ultimoano"];
      const db::Value ultimo = rsclientes["ULTIMO ORÇAMENTO"];
      // The client's last number is taken up only if it belongs to the year in use and no number
      // is set yet. A client with no recorded year starts in the current one. In other cases
      // numeroorcamento stays as it was.
      if (!ultimoano.isNull() && ultimoano.text() == sh.anoorcamento && numeroorcamento == QLatin1String("0")) {
        numeroorcamento = ultimo.isNull() ? QStringLiteral("0") : ultimo.text();
      } else if (ultimoano.isNull()) {
        sh.anoorcamento = anoatual;
        numeroorcamento = ultimo.isNull() ? QStringLiteral("0") : ultimo.text();
      }
    }
    cincodigitos();
    if (sh.opcaoform == QLatin1String("0") && estado().situacaoform == 20) {
      estado().situacaoform = 0;
      sh.anoorcamento = anoatual;
    }
    // Outside modes "1" and "5" the next number is selected and remembered in propostonatela as
    // merely proposed. A whole number typed by the user clears that member instead.
    if (sh.opcaoform != QLatin1String("1") && sh.opcaoform != QLatin1String("5")) {
      sh.opcaoform = QStringLiteral("0");
      selecionanumero(proximonumero(numeroorcamento));
      propostonatela = codigo();
    }
    // The state is the full year less 1990, so 2024 gives 34.
    estado().situacaoform = anocompleto(sh.anoorcamento) - 1990;
    selecionaano(sh.anoorcamento);
  } else {
    const QString inteiro = t[0]->text();
    // A number that is not stored skips this block and is still selected below.
    if (const std::optional<OrcamentoLido> o = leorcamento(common::bnc7(), inteiro)) {
      t[1]->setText(o->pedido);
      pedidomostrado = o->pedido;
      // The carrier is matched by the first five characters of the entry. No match falls back to
      // the first entry, and an empty list to -1.
      int carregadora = 0;
      for (int i = 0; i < cb1->count(); ++i)
        if (!o->transportadora.isEmpty() && cb1->itemText(i).left(5) == o->transportadora) {
          carregadora = i;
          break;
        }
      cb1->setCurrentIndex(cb1->count() ? carregadora : -1);
      // Both values of topicos return before the year, the number and t[0] change, the first with
      // a message and the second silently.
      if (o->topicos == 1) {
        common::exibemensagem(QStringLiteral("Este orçamento não esta disponivel para visualização neste modulo!!"), 48);
        return;
      }
      if (o->topicos == 2) return;
    }
    sh.opcaoform = QStringLiteral("5");
    // "0004224007" splits into year 24, number 7 and client 00042. inteiro is a copy, so cutting
    // t[0] down to the client at the end does not disturb the other parts.
    sh.anoorcamento = QStringLiteral("%1").arg(inteiro.mid(5, 2).toInt(), 2, 10, QLatin1Char('0'));
    estado().situacaoform = anocompleto(sh.anoorcamento) - 1990;
    selecionaano(sh.anoorcamento);
    selecionanumero(inteiro.mid(7, 3).toInt());
    t[0]->setText(inteiro.left(5));
    propostonatela.clear();
  }

  // Both approval marks start clear for the quote now in hand; the early returns above leave them
  // as they were.
  chk->setChecked(false);
  chk1->setChecked(false);
  procli();
  Label15->clear();
  mostraaprovacoes();
}

// Shows the client's approval counts, using Label13 first. With 3 not approved and 2 approved,
// Label13 has the 3 and Label14 the 2; with none refused, the approved count moves to Label13.
// Zero counts and an empty probability leave their labels blank.
void avulsos::mostraaprovacoes() {
  Label12->clear();
  Label13->clear();
  Label14->clear();
  const Aprovacoes a = aprovacoesdocliente(common::bnc7(), t[0]->text());
  if (a.naoaprovados > 0) Label13->setText(QStringLiteral("Não aprovados: %1").arg(a.naoaprovados));
  if (a.aprovados > 0)
    (a.naoaprovados > 0 ? Label14 : Label13)
        ->setText(QStringLiteral("%1: %2")
                      .arg(a.naoaprovados > 0 ? QStringLiteral("Aprovados") : QStringLiteral("aprovados"))
                      .arg(a.aprovados));
  if (!a.probabilidade.isEmpty()) Label12->setText(QStringLiteral("Probablidade de Aprovação.: ") + a.probabilidade);
}

// Setting the text moves no focus, so the header step is called directly and a picked client is
// handled like a typed one.
void avulsos::conscli_Click() {
  t[0]->setText(common::pesquisarapida(t[0]));
  t_LostFocus(0);
}

}  // namespace sales
