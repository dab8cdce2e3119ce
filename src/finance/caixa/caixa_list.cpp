// The list of movements: the periods, every movement, a cell changed and
// a movement deleted under the release password; an amount changed or a
// movement deleted takes the register's balances with it.

#include <QCheckBox>
#include <QComboBox>

#include "common/keys.h"
#include "common/msgxp.h"
#include "finance/caixa/caixa.h"
#include "finance/cash_book_adjust.h"
#include "finance/cash_movements_record.h"
#include "finance/cash_registers_record.h"
#include "platform/db/data_control.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace finance {

void caixa::CO_Click() {
  if (etapa != 0) return;
  etapa = 1;
  tt->setChecked(false);
  filtraperiodo();
}

void caixa::filtraperiodo() {
  if (etapa != 1) return;
  etapa = 0;
  try {
    if (const std::optional<QDate> desde = iniciodoperiodo(CO->currentIndex(), ui::clock().today()))
      mostraperiodo(*dados, *desde, filtro());
    else
      dados->refresh();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  if (codigocaixa(Combo1->currentText())) mostrasaldos();
}

void caixa::tt_Click() {
  if (!tt->isChecked()) return;
  try {
    mostratodos(*dados);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  // The list holds every station's movements: the balances beside it are
  // the book's as it stands now, not as this form last posted.
  if (codigocaixa(Combo1->currentText())) mostrasaldos();
}

// What an adjustment that could not be made says.
QString caixa::avisoacerto(AcertoMovimento a) {
  switch (a) {
    case AcertoMovimento::Feito:
      return {};
    case AcertoMovimento::Excluido:
      return QStringLiteral("O registro foi alterado ou excluído por outro usuário");
    case AcertoMovimento::Encerrado:
      return QStringLiteral("O caixa deste lançamento está encerrado: o lançamento não pode ser alterado nem excluído.");
  }
  return {};
}

// A cell typed into the grid: its value checked, then written; a new
// amount brings the register's balances with it.
bool caixa::Table1_Write(int linha, const QString& campo, const QString& texto) {
  const std::optional<QVariant> valor = Table1_Edit(campo, texto);
  if (!valor) return false;
  db::RecordSet& rs = dados->recordset();
  rs.setBookmark(linha);
  try {
    if (campo.compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0) {
      const db::Money novo = valor->value<db::Money>();
      if (novo <= db::Money()) {
        common::exibemensagem(QStringLiteral("Valor Inválido!"));
        return false;
      }
      const QString aviso = avisoacerto(acertamovimento(common::bnc(), common::bnc1(), windowTitle(), db::listedRowKey(rs), novo));
      if (!aviso.isEmpty()) common::exibemensagem(aviso);
      return aviso.isEmpty();
    }
    rs.set(campo, *valor);
    rs.update();
    return true;
  } catch (const platform::NumberedError& e) {
    rs.cancelUpdate();
    common::exibemensagem(QStringLiteral("Não foi possível gravar a alteração: ") + e.description());
    return false;
  }
}

std::optional<QVariant> caixa::Table1_Edit(const QString& campo, const QString& texto) {
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a alterar!"));
    return std::nullopt;
  }
  const std::optional<QVariant> valor = valordacelula(campo, texto);
  if (!valor) common::exibemensagem(QStringLiteral("Valor Inválido!"));
  return valor;
}

void caixa::Table1_DblClick() {
  if (!security::direitos().podeexcluir) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Item ?"))) return;
  if (!security::liberaalteracao(0)) return;
  const int linha = Table1->row();
  if (linha < 0) return;
  if (!common::confirma(QStringLiteral("Confirme!!"))) return;
  try {
    if (!Table1->moveToCurrentRow()) return;
    // The movement leaves the book with what it moved of its register.
    if (const QString aviso = avisoacerto(acertamovimento(common::bnc(), common::bnc1(), windowTitle(),
                                                          db::listedRowKey(dados->recordset()), db::Money()));
        !aviso.isEmpty())
      common::exibemensagem(aviso);
    Table1->reload();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

}  // namespace finance
