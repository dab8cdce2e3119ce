// The consumer panel of an NFC-e.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/cnpj_cpf.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/consumer_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"

namespace fiscal {
namespace {

// The values are matched to the members of Consumidor by position, so box order and member order
// must change together: 0 is the CPF, 5 the city, 6 the city code, 7 the state and 11 the country.
Consumidor dopainel(const pedidos& f) {
  auto x = [&f](int i) { return f.Text13[i]->text(); };
  return {x(0), x(1), x(2), x(3), x(4), x(5), x(6), x(7), x(8), x(9), x(10), x(11)};
}

}  // namespace

// Two boxes matter here: leaving the CPF (0) looks the buyer up and fills the panel, and leaving
// the state (7) finds the city code for box 6.
void pedidos::Text13_LostFocus(int Index) {
  const QString& titulo = common::shared().titulomsg;
  if (Index == 0) {
    const QString cpf = Text13[0]->text();
    if (!cpf.isEmpty() && !common::validacpf(cpf)) {
      ui::dialogs().msgBox(QStringLiteral("CPF Inválido!"), ui::vbExclamation, titulo);
      Text13[0]->clear();
      return;
    }
    // Left again with the CPF it was looked up by (back from a refusal of
    // the panel): what was typed and the tick chosen stay.
    constexpr const char* consultado = "cpfconsultado";
    // isValid() tells "not looked up yet" from "looked up with an empty CPF"; without it a missing
    // property would read as an empty string and match an empty box.
    if (Text13[0]->property(consultado).isValid() && Text13[0]->property(consultado).toString() == cpf) return;
    Text13[0]->setProperty(consultado, cpf);
    // The old buyer's data is cleared before the lookup, so an unknown CPF starts with an empty
    // panel.
    for (int i = 1; i <= 11; ++i) Text13[i]->clear();
    const std::optional<Consumidor> c = consumidor(common::bnc(), cpf);
    if (!c) {
      // The tick is what makes Command10_Click() register the buyer. A buyer found below has it
      // hidden and removed, so he is not registered again.
      Check7->show();
      Check7->setChecked(true);
      return;
    }
    const QString valores[] = {c->nome, c->endereco,  c->numero, c->bairro, c->cidade, c->codigomunicipio,
                               c->estado, c->cep, c->telefone, c->email, c->pais};
    for (int i = 1; i <= 11; ++i) Text13[i]->setText(valores[i - 1]);
    Check7->hide();
    Check7->setChecked(false);
    return;
  }
  if (Index != 7) return;
  if (Text13[5]->text().trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Digite uma Cidade!!"), 48, titulo);
    Text13[5]->setFocus();
    return;
  }
  // State "EX" takes the fixed code 9999999 and needs no lookup.
  if (Text13[7]->text().toUpper() == QLatin1String("EX")) {
    Text13[6]->setText(QStringLiteral("9999999"));
    return;
  }
  if (!paisbrasil(Text13[11]->text())) return;
  // The code is cleared first, so a city that is not found leaves box 6 empty and not with the
  // previous city's code.
  Text13[6]->clear();
  const std::optional<QString> codigo =
      municipiodoconsumidor(common::bnc(), Text13[5]->text(), Text13[7]->text(), Text13[4]->text());
  if (!codigo) {
    common::exibemensagem(QStringLiteral("Estado e Cidade Não Cadastrados Impossivel Continuar!!"), 48, titulo);
    Text13[7]->setFocus();
    return;
  }
  Text13[6]->setText(*codigo);
}

void pedidos::Command10_Click() {
  const QString& titulo = common::shared().titulomsg;
  if (Text13[0]->text().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("O CPF do Cliente é Obrigatório!!"), ui::vbExclamation, titulo);
    Text13[0]->setFocus();
    return;
  }
  if (Text13[7]->text().isEmpty()) {
    ui::dialogs().msgBox(QStringLiteral("É Obrigatório Digitar a Unidade de Federação do Cliente !!"), ui::vbExclamation,
                         titulo);
    // The company's own state is proposed, but the panel stays open with the cursor there, so the
    // user can accept or change it before confirming again.
    Text13[7]->setText(common::empresa().ufempresa);
    Text13[7]->setFocus();
    return;
  }
  if (Check7->isChecked()) {
    try {
      // Shared linha changes when a code comes back; otherwise it keeps its value. A database
      // error is reported and does not stop the steps below.
      if (const std::optional<QString> codigo = cadastraconsumidor(common::bnc(), dopainel(*this)))
        common::shared().linha = *codigo;
    } catch (const db::DbError& e) {
      // The buyer stays unregistered; the note goes on with the panel's data.
      common::exibemensagem(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()), 48, titulo);
    }
  }
  l[5]->setText(Text13[1]->text());
  vbActiveContainer6->hide();
  t[1]->setFocus();
  Command11->show();
}

// Reopens the panel with its boxes as they were. Leaving the CPF unchanged then does not trigger a
// new lookup.
void pedidos::Command11_Click() {
  Combo11->setCurrentIndex(2);  // "1 - Presencial;"
  vbActiveContainer6->move(ui::twips(120), ui::twips(120));
  vbActiveContainer6->show();
  vbActiveContainer6->raise();
  Text13[0]->setFocus();
}

}  // namespace fiscal
