// The salesman register's field entry: moving on, closing with Esc, each
// box cleaned and formatted as it is left, the salesman found by his code,
// the commission boxes' key filter and the e-mail addresses.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "common/cnpj_cpf.h"
#include "common/dates.h"
#include "common/fixed_fields.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/text_routines.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/client_contacts_record.h"
#include "sales/vendedor_record.h"
#include "sales/vendedores/vendedores.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {
namespace {

// The refusals of the address stores: a missing code with an empty title.
void avisaemail(RecusaEmail recusa) {
  if (recusa == RecusaEmail::SemCodigo)
    common::exibemensagem(mensagememail(recusa), 48, QString());
  else if (recusa != RecusaEmail::Nenhuma)
    common::exibemensagem(mensagememail(recusa));
}

}  // namespace

void Vendedores::t_GotFocus(int Index) {
  if (Index == 14) t[14]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText);
}

void Vendedores::t_KeyPress(int Index, int& KeyAscii) {
  if (Index == 18) {
    // Enter breaks the line of the remarks; Ctrl+Enter moves on.
    if (KeyAscii == 10) {
      KeyAscii = 0;
      common::enviatecla(ui::vbKeyTab, true);
      return;
    }
    if (KeyAscii == ui::vbKeyReturn) return;
  }
  security::frameKeyPress(*this, KeyAscii);
}

void Vendedores::t_LostFocus(int Index) {
  QString s = common::trocasimbolos(texto(Index));
  if (Index != 3) s = common::padronizatexto(s);
  escreve(Index, s);
  switch (Index) {
    case 3: {
      if (!s.contains(u';')) break;
      if (t[0]->text().trimmed().isEmpty()) {
        avisaemail(RecusaEmail::SemCodigo);
        break;
      }
      RecusaEmail recusa = RecusaEmail::Nenhuma;
      try {
        recusa = gravaemailsvendedor(common::bancmail(), t[0]->text(), s, security::direitos());
      } catch (const std::exception& e) {
        common::exibemensagem(platform::errorText(e));
        break;
      }
      avisaemail(recusa);
      if (recusa != RecusaEmail::Nenhuma) break;
      t[3]->setText(s.section(u';', 0, 0));
      ui::resumeNext([&] { listaemailsvendedor(*Adodc1, t[0]->text()); });
      break;
    }
    case 0: {
      const QString codigo = codigovendedor(s);
      t[0]->setText(codigo);
      try {
        db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsvendedor"));
        abrevendedor(rs, common::bnc(), codigo);
        if (rs.count() == 0) {
          limpa();
          t[0]->setText(codigo);
        } else {
          prencvendor();
        }
        listaemailsvendedor(*Adodc1, codigo);
      } catch (const std::exception& e) {
        common::exibemensagem(platform::errorText(e));
      }
      raizes();
      break;
    }
    case 9:
    case 10:
      if (!s.contains(u'-')) t[Index]->setText(common::aplicamascara(s, QStringLiteral("@@@@@-@@@@")));
      break;
    case 11:
    case 14:
      t[Index]->setText(common::formatadata(s));
      break;
    case 8:
      if (!s.contains(u'-')) t[8]->setText(common::aplicamascara(s, QStringLiteral("@@@@@-@@@")));
      break;
    case 12:
      if (!s.isEmpty() && !s.contains(u'.')) t[12]->setText(common::formatacnpj(s));
      break;
    case 13:
      if (s != QLatin1String("ISENTO") && !s.contains(u'.'))
        t[13]->setText(common::aplicamascara(s, QStringLiteral("@@@.@@@.@@@.@@@")));
      break;
    default:
      break;
  }
}

void Vendedores::m_KeyPress(int Index, int& KeyAscii) { registers::teclavalor(*this, *m[Index], KeyAscii, false); }

void Vendedores::chelp_Click(int Index) { common::mostraajuda(Index, QStringLiteral("Cadastro de Vendedores")); }

// --- E-mail addresses ---------------------------------------------------------

void Vendedores::CommandXPFree9_Click() {
  RecusaEmail recusa = RecusaEmail::Nenhuma;
  try {
    recusa = gravaemailvendedor(common::bnc(), common::bancmail(), t[0]->text(), t[3]->text(), security::direitos());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  avisaemail(recusa);
  if (recusa != RecusaEmail::Nenhuma) return;
  t[0]->setFocus();
  ui::resumeNext([&] { listaemailsvendedor(*Adodc1, t[0]->text()); });
}

void Vendedores::l_DblClick(int) {
  if (common::confirma(QStringLiteral("confirme!!"))) {
    if (t[0]->text().trimmed().isEmpty()) {
      avisaemail(RecusaEmail::SemCodigo);
      return;
    }
    try {
      const RecusaEmail recusa = gravaemailsvendedor(common::bancmail(), t[0]->text(), t[3]->text(), security::direitos());
      avisaemail(recusa);
      if (recusa != RecusaEmail::Nenhuma) return;
    } catch (const std::exception& e) {
      common::exibemensagem(platform::errorText(e));
      return;
    }
  }
  ui::resumeNext([&] { listaemailsvendedor(*Adodc1, t[0]->text()); });
}

void Vendedores::DataGrid1_DblClick() {
  if (!DataGrid1->moveToCurrentRow()) return;
  if (!security::direitos().podeexcluir) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Email?"))) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  db::RecordSet& rs = Adodc1->recordset();
  try {
    registers::excluiemail(common::bancmail(), rs, [&] {
      security::gravaevento(security::usuario().usuariologado,
                            QStringLiteral("Excluiu Email: ") + rs[QStringLiteral("email")].text() + QStringLiteral(", "),
                            windowTitle(), QStringLiteral("False"));
    });
    Adodc1->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Email não foi Excluído: %1").arg(platform::errorText(e)));
  }
}

}  // namespace sales
