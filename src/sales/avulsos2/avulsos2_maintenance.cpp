// Maintenance of the topic quote's items: a topic deleted with its lines,
// sub-items added to a topic, and a new unit value for a summary group.

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_boxes.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/topic_quote_record.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

void avulsos2::exclite_Click() {
  db::RecordSet& rs = data1->recordset();
  if (rs.isOpen() && !rs.eof() && !rs.bof() && rs.count() > 0) {
    t1[3]->setText(rs[1].text());
    t1[4]->setText(rs[2].text());
    t1[1]->setText(rs["REQUISICAO"].text());
    t1[5]->setText(rs[6].text());
    m[5]->setText(rs[3].text());
    m[6]->setText(rs[5].text());
    if (security::direitos().podeexcluir) {
      const QString chave = rs[0].text();
      try {
        // The topic's lines go as any line of the quote does.
        if (podemudar(chave) &&
            ui::dialogs().msgBox(
                QStringLiteral("Esta Linha Será Excluida e\rTodos os Componentes Vinculados a ele também!\rConfirma?"),
                ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) == ui::vbYes) {
          excluitopico(common::bnc7(), chave, rs[6].toDouble());
          apontatopicos(chave);
          mostraitensdotopico(chave);
          // The totals shown follow the lines left, as after a line's deletion.
          common::shared().etapa = 2;
          Timer1_Timer();
        }
      } catch (const std::exception& ex) {
        common::exibemensagem(platform::errorText(ex), 48);
      }
    }
  }
  if (t1[5]->isVisible()) t1[5]->setFocus();
}

// A double-click on an item takes it back into the row and offers to
// delete it; the deletion needs the right and the creator rule.
void avulsos2::table1_DblClick() {
  EstadoOrcamentos& e = estado();
  if (e.orcamentofechado) {
    if (!common::confirma(QStringLiteral("Orçamento Fechado!! Deseja Abrir?"))) return;
    if (!security::liberaalteracao(0)) return;
    e.orcamentofechado = false;
    Check1->setChecked(false);
  }
  db::RecordSet& rs = orcam1->recordset();
  if (table1->moveToCurrentRow()) {
    t1[0]->setText(rs[QStringLiteral("SERVICO")].text());
    m[7]->setText(textonumero(rs[QStringLiteral("QUANTIDADE")].toDouble()));
    t1[2]->setText(rs[QStringLiteral("DESCRICAO")].text());
    m[0]->setText(textonumero(rs[QStringLiteral("UNITARIO")].toDouble()));
    m[2]->setText(textonumero(rs[QStringLiteral("DESCONTO")].toDouble()));
    m[1]->setText(textonumero(rs[QStringLiteral("SUBTOTAL")].toDouble()));
    m[4]->setText(textonumero(rs[QStringLiteral("ORIGINAL")].toDouble()));
    const qint64 id = rs[QStringLiteral("id")].toInt();
    if (common::confirma(QStringLiteral("Deseja Excluir?"))) {
      const std::optional<CabecalhoTopico> h = lecabecalhotopico(common::bnc7(), rs[QStringLiteral("ORCAMENTO")].text());
      if (!security::direitos().podeexcluir) {
        common::exibemensagem(QStringLiteral("Vc Não pode Excluir!"), 48);
      } else if (h && somentecriador(h->usuario)) {
        common::exibemensagem(mensagemsomentecriador(h->usuario), 48);
      } else {
        try {
          excluiitemtopico(common::bnc7(), id);
          if (const std::optional<QString> chave = codigo()) mostraitensdotopico(*chave);
        } catch (const std::exception& ex) {
          common::exibemensagem(platform::errorText(ex), 48);
        }
      }
    }
    common::shared().etapa = 2;
    Timer1_Timer();
  } else if (rs.count() > 0) {
    table1->setRow(0);
  }
  if (m[7]->isVisible()) m[7]->setFocus();
}

void avulsos2::incnex_Click() {
  // Out of the form's layout, so the place it slides to stays its own.
  if (QLayout* l = GR->layout(); l && l->indexOf(Frame1) >= 0) {
    const QRect onde = Frame1->geometry();
    l->removeWidget(Frame1);
    Frame1->setGeometry(onde);
  }
  Frame1->show();
  Frame1->raise();
  // Up to 3000 twips from below, repainted on the way.
  for (int topo = ui::twipsOfPixels(Frame1->y()); topo >= 3000; --topo) {
    if (ui::twips(topo) == Frame1->y()) continue;
    Frame1->move(Frame1->x(), ui::twips(topo));
    Frame1->repaint();
  }
  Frame1->move(ui::twips(120), Frame1->y());
  db::RecordSet& rs = data1->recordset();
  if (rs.isOpen() && rs.count() > 0 && !rs.eof() && !rs[2].text().isEmpty())
    Frame1->setTitle(QStringLiteral("Incluir Sub-Item em ") + rs[2].text());
  if (t1[0]->isVisible()) t1[0]->setFocus();
}

// The red button: the item entry closes and the next topic follows.
void avulsos2::TopbuttonsXPFree1_Click() {
  Frame1->hide();
  if (t1[5]->isVisible()) t1[5]->setFocus();
}

void avulsos2::DataGrid1_DblClick() {
  if (!DataGrid1->moveToCurrentRow()) return;
  const db::Value v = topico->recordset()[QStringLiteral("UNITARIO")];
  MaskEdBox1->setText(v.isNull() ? QStringLiteral("0") : textonumero(v.toDouble()));
}

void avulsos2::CommandXPFree9_Click() {
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Alterar!!"), 48);
    return;
  }
  if (!DataGrid1->moveToCurrentRow()) return;
  const double valor = valortexto(MaskEdBox1->text());
  if (valor <= 0) return;
  const std::optional<QString> chave = codigo();
  if (!chave) return;
  db::RecordSet& rs = topico->recordset();
  try {
    if (!podemudar(*chave)) return;
    alteraunitario(common::bnc7(), *chave, rs[QStringLiteral("SERVICO")].text(), rs[QStringLiteral("DESCRICAO")].text(),
                   rs[QStringLiteral("UNITARIO")].toMoney(), db::Money::fromDouble(valor));
    apontagrades(*chave);
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
    return;
  }
  common::shared().etapa = 2;
  Timer1_Timer();
  common::exibemensagem(QStringLiteral("Pronto!!"), 48);
}

}  // namespace sales
