// The hose test in hand: its save by order and identification, loading a
// test of the order from the grid and deleting it there, and the two rules
// that keep the choices consistent while a test is typed.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "registers/list_row_record.h"
#include "security/rights.h"
#include "workshop/discharge_test_record.h"
#include "workshop/hose_test_record.h"
#include "workshop/testemangueiras/testemangueiras.h"

namespace workshop {
namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

bool pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

}  // namespace

void testemangueiras::salvar_Click() {
  if (const std::optional<GravacaoMangueira> r =
          conferegravacao(security::direitos().podegravar, m[0]->text(), m[1]->text(), t[1]->text(), t[0]->text())) {
    avisa(r->mensagem);
    if (!r->foco.isEmpty())
      if (QWidget* w = control(r->foco)) w->setFocus();
    return;
  }
  preencheembranco();
  TesteMangueira teste;
  if (!lecampos(teste)) {
    // A box that holds no number: nothing is written.
    avisa(textoerromangueira(13, QString(), 7));
    return;
  }
  // The test loaded here takes only what its user changed.
  const QString k = chave();
  GravacaoMangueira g;
  if (!common::gravaperguntando(
          tela_.forSave(k),
          [&](const std::optional<db::LoadedRow>& lido) {
            TesteMangueira x = teste;
            g = gravatestemangueira(common::bnc5(), x, lido);
            return g.conflito;
          },
          [&] {
            // The order's tests read again, and the pair's first shown as stored.
            listatestes(t[0]->text());
            db::RecordSet& rs = data2->recordset();
            for (int i = 0; i < rs.count(); ++i) {
              rs.setBookmark(i);
              if (db::toText(rs.value(1)) == teste.identificacao && copia(*data2)) {
                tela_.loaded(k, db::loadedRow(rs));
                return;
              }
            }
          }))
    return;
  if (g.resultado == GravacaoMangueira::Erro)
    avisa(g.mensagem);
  else
    tela_.loaded(k, g.linha);
  listatestes(t[0]->text());
  t[4]->setFocus();
}

QString testemangueiras::chave() const { return t[0]->text() + QChar(u'\x1f') + t[1]->text(); }

void testemangueiras::table1_DblClick() {
  if (!table1->moveToCurrentRow()) return;
  if (!copia(*data2)) return;
  tela_.loaded(chave(), db::loadedRow(data2->recordset()));
  if (!security::direitos().podeexcluir) return;
  if (!pergunta(QStringLiteral("Deseja Excluir?"))) return;
  if (!pergunta(QStringLiteral("Confirma a exclusão!"))) return;
  try {
    registers::excluilinhadalista(data2->recordset());
    tela_ = {};
    table1->reload();
  } catch (const std::exception& e) {
    avisa(textoerromangueira(db::err::RowChanged, platform::errorText(e), 0));
  }
}

void testemangueiras::Check3D3_Click() {
  if (Check3D3->isChecked()) return;
  const double inicial = lenumero(m[6]->text()).value_or(0);
  const double final = lenumero(m[7]->text()).value_or(0);
  if (inicial >= 2 && final >= 2) return;
  Check3D3->setChecked(false);
  t[6]->clear();
  t[7]->clear();
}

void testemangueiras::Option3D1_Click(int Index) {
  if (Index == 5) {
    Option3D1[9]->setChecked(true);
    Option3D1[11]->setChecked(true);
  } else if (Index == 6) {
    // Cleared, not answered "Não": both save as false.
    for (int i : {9, 11}) {
      QRadioButton* o = Option3D1[i];
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
  }
}

}  // namespace workshop
