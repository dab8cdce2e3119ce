// The invoice's header saving: the edited fields, the currency, then the
// totals from the lines and the header's amounts with the grand total in
// words, shown again as stored.

#include <QLineEdit>
#include <QRadioButton>

#include "common/keys.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "marine/estrada.h"
#include "marine/invoice_record.h"
#include "marine/invoices/invoices.h"
#include "platform/db/error.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

// A box whose text reads as no number: "erro.13 na linha " and its step.
void erro(int passo) {
  ui::dialogs().msgBox(QStringLiteral("erro.13 na linha %1 - Tipos incompatíveis: um valor digitado não é um número").arg(passo),
                       ui::vbExclamation, common::shared().titulomsg);
}

}  // namespace

// The header boxes into the fields to store; a box that reads as no
// number is reported at its step and its field stays as stored.
bool invoices::leedicao(EdicaoInvoice& e) {
  bool geral = true;
  const auto numero = [&](int indice, int passo) {
    const std::optional<double> v = company::numerolocal(m[indice]->text());
    if (!v) {
      erro(passo);
      if (indice != 11) geral = false;
    }
    return v;
  };
  const auto valor = [&](int indice, int passo) -> std::optional<db::Money> {
    const std::optional<double> v = numero(indice, passo);
    if (!v) return std::nullopt;
    return db::Money::fromDouble(*v);
  };
  e.frete = valor(0, 110);
  e.custom = valor(1, 120);
  e.royalty = valor(2, 130);
  e.desconto = valor(10, 140);
  e.fatorconv = numero(11, 150);
  e.impostos = valor(9, 210);
  e.para = Text1->text();
  if (Text2->text().isEmpty()) Text2->setText(QStringLiteral("0"));
  e.ref = Text2->text();
  e.validade = Text3->text();
  e.freteporconta = Text4->text();
  for (int i = 0; i < 4; ++i)
    if (Option1[i]->isChecked()) {
      e.moeda = i + 1;
      break;
    }
  return geral;
}

// One save of the header as edited, over the header loaded `lido`, with
// its audit row.
GravacaoInvoice invoices::gravatopo(const EdicaoInvoice& e, const std::optional<db::LoadedRow>& lido) {
  const int id = numero();
  return gravacabecalho(
      common::bnc5(), id, e,
      [this, id] {
        security::gravaevento(security::usuario().usuariologado,
                              QStringLiteral("Alterou Invoice : %1 Balsa %2, ").arg(id).arg(balsa_), windowTitle(),
                              QStringLiteral("false"));
      },
      lido);
}

// After a save of the header: a change meanwhile to a field its user
// changed too is asked about (saved again over it, or the header shown as
// stored); a save done shows the header as stored. False when nothing was
// stored.
bool invoices::concluisalva(const GravacaoInvoice& primeira, const EdicaoInvoice& e, bool geral) {
  GravacaoInvoice g = primeira;
  while (g.conflito) {
    std::optional<db::LoadedRow> lido;
    common::resolveconflito(
        *g.conflito, [&](const db::LoadedRow& atual) { lido = atual; },
        [&] {
          preenche(true);
          listalinhas();
        });
    if (!lido) return false;
    g = gravatopo(e, lido);
  }
  if (!g.gravado) return false;
  tela_.loaded(QString::number(numero()), g.linha);
  if (!geral) {
    erro(780);
    erro(790);
  }
  preenche(false);
  listalinhas();
  return true;
}

// Stores the header and its totals; false when there is no header. The
// grand total and its words are left as stored when one of its amounts
// reads as no number (also reported at the steps 780 and 790). The header
// loaded takes only what the user changed.
bool invoices::salva() {
  EdicaoInvoice e;
  const bool geral = leedicao(e);
  return concluisalva(gravatopo(e, tela_.forSave(QString::number(numero()))), e, geral);
}

// A failing statement undoes the whole save.
void invoices::Command2_Click() {
  if (!podegravar()) return;
  try {
    salva();
  } catch (const db::DbError& x) {
    ui::dialogs().msgBox(
        (QStringLiteral("erro.%1 na linha 310").arg(x.number()) + QStringLiteral(" - ") + platform::errorText(x)),
        ui::vbExclamation, common::shared().titulomsg);
    preenche(false);
  }
}

}  // namespace marine
