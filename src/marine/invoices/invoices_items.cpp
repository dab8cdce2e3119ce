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
#include "marine/invoices/invoices.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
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

void erro(const platform::NumberedError& x, int passo) {
  ui::dialogs().msgBox(
      (QStringLiteral("Erro.%1 na linha %2").arg(x.number()).arg(passo) + QStringLiteral(" - ") + platform::errorText(x)),
      ui::vbExclamation, common::shared().titulomsg);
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
  std::optional<int> linha = linhadocodigo(common::bnc5(), invoice, codigo);
  if (linha && !pergunta(QStringLiteral("Já Existe um produto com este Código deseja Alterar??"))) return;
  ItemInvoice item;
  item.codigo = codigo;
  item.descricao = T[0]->text();
  item.ingles = T[1]->text();
  item.servico = CHSER->isChecked();
  item.quantidade = company::numerolocal(m[6]->text());
  const std::optional<double> unitario = company::numerolocal(m[7]->text());
  if (unitario) item.unitario = db::Money::fromDouble(*unitario);
  for (const auto& [lido, passo] : {std::pair{item.quantidade.has_value(), 340}, std::pair{unitario.has_value(), 350}})
    if (!lido) erro(platform::NumberedError(db::err::TypeMismatch, QString()), passo);
  const auto acao = [&](bool alterou) {
    return (alterou ? QStringLiteral("Alterou Itens no Invoice : %1 Balsa %2, ")
                    : QStringLiteral("Acrescentou Itens no Invoice : %1 Balsa %2, "))
        .arg(invoice)
        .arg(item.descricao);
  };
  // A failing statement undoes the line with its audit row and the save.
  // The header is saved in the line's transaction; a change meanwhile to
  // a field its user changed too is asked about once that has ended.
  int passo = 380;
  EdicaoInvoice e;
  bool geral = true;
  std::optional<GravacaoInvoice> topo;
  const auto lanca = [&] {
    return lancaitem(
        common::bnc5(), invoice, linha, item, [&] { audita(acao(linha.has_value()), windowTitle()); },
        [&] {
          passo = 510;
          geral = leedicao(e);
          topo = gravatopo(e, tela_.forSave(QString::number(invoice)));
        });
  };
  try {
    // Another station added a line of the code meanwhile: asked about as a
    // line already there, and written over it only on Yes.
    if (const std::optional<int> outra = lanca()) {
      listalinhas();
      if (!pergunta(QStringLiteral("Já Existe um produto com este Código deseja Alterar??"))) return;
      linha = outra;
      lanca();
    }
  } catch (const db::DbError& x) {
    erro(x, passo);
    preenche(false);
    listalinhas();
    return;
  }
  // The totals the line left stand on screen whatever became of the header.
  if (!topo || !concluisalva(*topo, e, geral)) mostratotais();
  listalinhas();
  T[0]->clear();
  T[1]->clear();
  T[2]->clear();
  m[6]->setText(QStringLiteral("0"));
  m[7]->setText(QStringLiteral("0"));
  T[0]->setFocus();
}

// The grid edits in place after its first click; a line's ID and its
// invoice stay as they are, and a quantity or price that reads as no
// number is refused.
void invoices::Table1_Click() {
  if (!Table1->isReadOnly()) return;
  static const QStringList kNumeros{QStringLiteral("ENCONTRADO"), QStringLiteral("SUBSTITUIDO"), QStringLiteral("COMPLETADO"),
                                    QStringLiteral("UNITARIO"),   QStringLiteral("TOTAL"),       QStringLiteral("RETIRADO"),
                                    QStringLiteral("ORDEM"),      QStringLiteral("devolver")};
  QStringList campos;
  db::RecordSet& rs = CON->recordset();
  for (int i = 0; i < rs.fieldCount(); ++i) {
    const QString campo = rs.fieldName(i);
    if (campo.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0 &&
        campo.compare(QLatin1String("INVOICE"), Qt::CaseInsensitive) != 0)
      campos << campo;
  }
  // Each change stores the header's totals with the line.
  Table1->setEditableBy(campos, [this](int linha, const QString& campo, const QString& texto) {
    QVariant valor(texto);
    if (kNumeros.contains(campo, Qt::CaseInsensitive)) {
      const std::optional<double> v = texto.isEmpty() ? std::optional<double>() : company::numerolocal(texto);
      if (!texto.isEmpty() && !v) {
        common::exibemensagem(QStringLiteral("Número inválido: %1").arg(texto), 48);
        return false;
      }
      valor = v ? QVariant(*v) : QVariant();
    }
    try {
      alteralinhainvoice(common::bnc5(), CON->recordset(), linha, campo, valor);
    } catch (const db::DbError& x) {
      ui::dialogs().exibemensagem(QStringLiteral("Não foi possível gravar a alteração: ") + x.description(), ui::vbExclamation,
                                  QString());
      return false;
    }
    mostratotais();
    return true;
  });
}

void invoices::Table1_DblClick() {
  db::RecordSet& rs = CON->recordset();
  if (rs.count() == 0 || Table1->row() < 0) return;
  rs.setBookmark(Table1->row());
  const int linha = int(db::toInteger(rs.value(QStringLiteral("ID"))));
  if (!pergunta(QStringLiteral("Deseja Excluir??"))) return;
  if (!podeexcluir()) return;
  try {
    excluilinhainvoice(common::bnc5(), linha);
  } catch (const db::DbError& x) {
    erro(x, 2);
  }
  mostratotais();
  listalinhas();
}

// Deletes the invoice in hand with its lines and its ties on the ship's
// checklists and services, and writes its audit rows, in one transaction.
void invoices::Command3_Click() {
  if (!podeexcluir()) return;
  if (!pergunta(QStringLiteral("CONFIRME??"))) return;
  EstradaBalsa& e = estrada();
  const QString excluiu = QStringLiteral("Excluiu Invoice: %1").arg(e.numeroinvoice);
  int& numero = e.invoiceporid ? e.numeroinvoice : e.invoicecoletivo;
  if (numero > 0) {
    const QString ligacoes = e.invoiceporid ? QStringLiteral("Excluiu LISTA DE VERIFICAÇÃO do invoice: %1")
                                            : QStringLiteral("Excluiu VERSO da LISTA DE VERIFICAÇÃO do invoice: %1");
    try {
      excluiinvoice(common::bnc5(), numero, e.numeronavio, e.invoiceporid, [&] {
        audita(excluiu, windowTitle());
        audita(ligacoes.arg(numero), windowTitle());
      });
    } catch (const db::DbError& x) {
      erro(x, e.invoiceporid ? 4 : 5);
      return;
    }
    numero = 0;
  } else {
    audita(excluiu, windowTitle());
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
