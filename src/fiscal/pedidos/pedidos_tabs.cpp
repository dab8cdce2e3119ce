// The closing tabs of the note form: where the focus goes when a tab is
// shown, the buttons that walk the user through them, the note's purpose
// and the money format of the form.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/shared.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"

namespace fiscal {
namespace {

enum Aba { Calculo = 0, Transportador = 1, Pagamento = 2, FinalDaNota = 3, Adicionais = 4, Importacao = 5 };

// A field that cannot take the focus is skipped.
void foca(QWidget* campo) {
  if (campo && campo->isEnabled()) campo->setFocus();
}

bool editavel(const QLineEdit* campo) { return campo->isEnabled() && !campo->isReadOnly(); }

// Series U notes and NF-e carry a carrier; the other kinds skip its tab.
bool comtransporte() {
  const int tipo = common::shared().tiponota;
  return tipo == 1 || tipo == 3;
}

}  // namespace

void pedidos::SSTab1_Click() {
  switch (SSTab1->currentIndex()) {
    case Calculo:
      foca(CM);
      break;
    case Transportador:
      foca(t[6]);
      break;
    case FinalDaNota:
      foca(t[28]);
      break;
    case Pagamento:
      // The day boxes, or the due dates while the days are not typed.
      if (editavel(t[12]))
        foca(t[12]);
      else if (editavel(t[70]))
        foca(t[70]);
      break;
    case Adicionais: {
      const int tipo = common::shared().tiponota;
      if (tipo == 3) {
        Frame5->setTitle(QStringLiteral("NFe Referencia (em caso de Nota fiscal complementar):"));
      } else if (tipo == 4) {
        Frame5->setTitle(QStringLiteral("NFSe Substituida:"));
        t[61]->hide();
      }
      Frame5->update();
      foca(t[17]);
      break;
    }
    default:
      break;
  }
}

void pedidos::mostraaba(int aba, QWidget* campo) {
  // Showing the tab in front runs its focus rule as a change of tab would.
  if (SSTab1->currentIndex() == aba)
    SSTab1_Click();
  else
    SSTab1->setCurrentIndex(aba);
  foca(campo);
}

// Forward the walk goes payment, carrier (series U and NF-e), additional
// data, end of note, calculation; each tab's buttons go one step either way.
void pedidos::PR_Click(int Index) {
  switch (Index) {
    case 0:  // back from the carrier: the payment, its own focus rule
      mostraaba(Pagamento, nullptr);
      break;
    case 1:
      mostraaba(Adicionais, nullptr);
      break;
    case 2:
      mostraaba(Calculo, CM);
      break;
    case 3:
      if (comtransporte())
        mostraaba(Adicionais, nullptr);
      else
        mostraaba(Calculo, CM);
      break;
    case 4:
      if (SSTab1->isTabVisible(FinalDaNota)) mostraaba(FinalDaNota, t[28]);
      break;
    case 5:
      if (comtransporte())
        mostraaba(Transportador, t[6]);
      else
        mostraaba(Pagamento, t[12]);
      break;
    default:
      break;
  }
}

void pedidos::proxp_Click() {
  if (comtransporte())
    mostraaba(Transportador, t[6]);
  else
    mostraaba(Adicionais, t[17]);
}

// A complementary note takes its totals as typed; it and a return name the
// note they refer to. Nothing is hidden or locked again here.
void pedidos::Combo7_Click() {
  const QString finalidade = Combo7->currentText();
  if (finalidade == NotaComplementar) {
    for (int i : {5, 29}) {
      m[i]->setEnabled(true);
      m[i]->setReadOnly(false);
    }
    Frame5->show();
  } else if (finalidade == QLatin1String("3-NF-e de ajuste;")) {
    t[29]->setText(QStringLiteral("999 - Estorno de NF-e não cancelada no prazo legal"));
  } else if (finalidade.startsWith(u'2') || finalidade.startsWith(u'4')) {
    Frame5->show();
  }
}

void pedidos::CheckboxXPFree3_Click() {
  estado.formatovalor = CheckboxXPFree3->isChecked() ? QStringLiteral("###,###.####") : QStringLiteral("###,##0.00");
}

}  // namespace fiscal
