// The invoice's lines and its deletion: the item panel posts a line (or
// changes the first line of its code), the grid edits lines in place and
// deletes one on a double click, "Excluir" deletes the whole invoice with
// its ties.

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "marine/estrada.h"
#include "marine/invoice_record.h"
#include "marine/invoices.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

bool pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

void audita(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

}  // namespace

void invoices::Command8_Click() {
  if (!temcabecalho()) return;
  pan->raise();
  pan->move((gr->width() - pan->width()) / 2, Table1->y());
  pan->show();
  T[2]->setFocus();
}

// "Lançar": the line, its audit row and the header's save in one
// transaction. A box that reads as no number is reported at its step and
// its column stays as stored.
void invoices::Command6_Click() {
  if (!temcabecalho()) return;
  if (!podegravar()) return;
  const QString codigo = T[2]->text();
  if (codigo.isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre Um código para esse item do TIPO L0001, L0002 ETC..."), 48);
    return;
  }
  if (T[0]->text().isEmpty()) return;
  const int invoice = numero();
  const std::optional<int> linha = linhadocodigo(common::bnc5(), invoice, codigo);
  if (linha && !pergunta(QStringLiteral("Já Existe um produto com este Código deseja Alterar??"))) return;
  ItemInvoice item;
  item.codigo = codigo;
  item.descricao = T[0]->text();
  item.ingles = T[1]->text();
  item.servico = CHSER->isChecked();
  item.quantidade = company::numerolocal(m[6]->text());
  item.unitario = company::numerolocal(m[7]->text());
  for (const auto& [v, passo] : {std::pair{&item.quantidade, 340}, std::pair{&item.unitario, 350}})
    if (!*v)
      ui::dialogs().msgBox(QStringLiteral("Erro.13 na linha %1").arg(passo), ui::vbExclamation, common::shared().titulomsg);
  const QString acao = (linha ? QStringLiteral("Alterou Itens no Invoice : %1 Balsa %2, ")
                              : QStringLiteral("Acrescentou Itens no Invoice : %1 Balsa %2, "))
                           .arg(invoice)
                           .arg(item.descricao);
  lancaitem(
      common::bnc5(), invoice, linha, item, [&] { audita(acao, windowTitle()); }, [this] { salva(); });
  listalinhas();
  T[0]->clear();
  T[1]->clear();
  T[2]->clear();
  m[6]->setText(QStringLiteral("0"));
  m[7]->setText(QStringLiteral("0"));
  T[0]->setFocus();
}

// The grid edits in place after its first click; a line's ID and its
// invoice stay as they are.
void invoices::Table1_Click() {
  if (!Table1->isReadOnly()) return;
  QStringList campos;
  db::RecordSet& rs = CON->recordset();
  for (int i = 0; i < rs.fieldCount(); ++i) {
    const QString campo = rs.fieldName(i);
    if (campo.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 &&
        campo.compare(QLatin1String("INVOICE"), Qt::CaseInsensitive) != 0)
      campos << campo;
  }
  Table1->setEditable(campos);
}

void invoices::Table1_DblClick() {
  db::RecordSet& rs = CON->recordset();
  if (rs.count() == 0 || Table1->row() < 0) return;
  rs.setBookmark(Table1->row());
  const int linha = int(db::toInteger(rs.value(QStringLiteral("ID"))));
  if (!pergunta(QStringLiteral("Deseja Excluir??"))) return;
  if (!podeexcluir()) return;
  excluilinhainvoice(common::bnc5(), linha);
  listalinhas();
}

// Deletes the invoice in hand with its lines and its ties on the ship's
// checklists and services, in one transaction.
void invoices::Command3_Click() {
  if (!podeexcluir()) return;
  if (!pergunta(QStringLiteral("CONFIRME??"))) return;
  EstradaBalsa& e = estrada();
  audita(QStringLiteral("Excluiu Invoice: %1").arg(e.numeroinvoice), windowTitle());
  if (e.invoiceporid && e.numeroinvoice > 0) {
    excluiinvoice(common::bnc5(), e.numeroinvoice, e.numeronavio, true);
    audita(QStringLiteral("Excluiu LISTA DE VERIFICAÇÃO do invoice: %1").arg(e.numeroinvoice), windowTitle());
    e.numeroinvoice = 0;
  } else if (!e.invoiceporid && e.invoicecoletivo > 0) {
    excluiinvoice(common::bnc5(), e.invoicecoletivo, e.numeronavio, false);
    audita(QStringLiteral("Excluiu VERSO da LISTA DE VERIFICAÇÃO do invoice: %1").arg(e.invoicecoletivo), windowTitle());
    e.invoicecoletivo = 0;
  }
  Data1->refresh();
  CON->refresh();
}

void invoices::T_LostFocus(int Index) {
  QString texto = T[Index]->text();
  T[Index]->setText(common::padronizatexto(texto));
}

// The panel's total: quantity times unit price, or 0 while either is missing.
void invoices::m_LostFocus(int Index) {
  if (Index != 7) return;
  const std::optional<double> quantidade = company::numerolocal(m[6]->text());
  const std::optional<double> unitario = company::numerolocal(m[7]->text());
  m[8]->setText(quantidade && unitario ? company::textolocal(*quantidade * *unitario) : QStringLiteral("0"));
}

}  // namespace marine
