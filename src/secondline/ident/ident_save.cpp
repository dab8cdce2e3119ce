// "Identificação de Extintor": saving the cylinder in hand into the batch,
// and deleting cylinders of the batch from the menu and from the grid.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/numbers.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "secondline/ident/ident.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/ident_batch_record.h"
#include "secondline/ident_save_record.h"
#include "security/rights.h"

namespace secondline {

namespace {

int pergunta(const QString& texto) {
  common::Shared& s = common::shared();
  s.resposta = qint16(ui::dialogs().msgBox(texto, ui::vbYesNo + ui::vbQuestion, s.titulomsg));
  return s.resposta;
}

bool semdireitodeexcluir() {
  if (security::direitos().podeexcluir) return false;
  common::exibemensagem(QStringLiteral("Sem permissão para Excluir!"), 48, common::shared().titulomsg);
  return true;
}

// After a save or a deletion: the grid on the batch's second-line cylinders
// (the highest entry first), the batch's total and the next entry number.
void mostraentradas(ident& f) {
  const QString lote = f.T[0]->text();
  try {
    const Consulta q = consultaentradasp1(lote);
    f.dt[1]->setRecordSource(q.sql, q.params);
    f.dt[1]->refresh();
    f.quanti->setText(textocontagem(contaordem(common::bnc4(), lote).total));
    f.T[10]->setText(textoentrada(proximaentrada(common::bnc4(), lote)));
  } catch (const db::DbError& e) {
    avisafalha(e);
  }
}

// The cylinder as the boxes hold it.
CilindroP1 cilindrodascaixas(const ident& f) {
  CilindroP1 c;
  c.ordem = f.T[0]->text();
  c.servico = f.C[3]->currentText();
  c.numero = f.T[1]->text();
  c.fabricacao = f.T[3]->text();
  c.ultimoteste = f.T[4]->text();
  c.fabricante = f.T[5]->text();
  c.tipo = f.T[6]->text();
  c.capacidade = f.T[7]->text();
  c.pressaotrabalho = f.M[0]->text();
  c.pressaoteste = f.M[5]->text();
  c.proximainsp = f.T[9]->text();
  c.proximoteste = f.T[12]->text();
  c.selo = f.T[13]->text();
  c.ultimavistoriadora = f.T[8]->text();
  for (int i : {8, 9, 10}) c.servicos[size_t(i)] = f.ch[i]->isChecked();
  return c;
}

}  // namespace

void ident::ligagravacao(ui::FormBuilder& b) {
  b.onClick(ok, &ident::ok_Click);
  b.onClick(sal, &ident::sal_Click);
  b.onClick(exclu, &ident::exclu_Click);
  b.onDblClick(table1, &ident::table1_DblClick);
}

void ident::ok_Click() {
  if (const auto r = recusacilindro(security::direitos().podegravar, cilindrodascaixas(*this)))
    return avisarecusa(*r, C[3], ch[8], T[1]);

  // A service not to be inspected turns the inspection into a recharge.
  if (ch[8]->isChecked()) {
    try {
      if (naoinspecionar(common::bnc(), C[3]->currentText()).value_or(false)) {
        ch[8]->setChecked(false);
        ch[9]->setChecked(true);
      }
    } catch (const db::DbError& e) {
      return avisagravacao(e);
    }
  }

  LoteP1 lote{T[0]->text(), T[2]->text(), !ordemcarregada()};
  // The order row its date box was filled from.
  if (const db::RecordSet& o = dt[0]->recordset(); ordemcarregada() && !o.eof() && !o.bof()) lote.lida = db::loadedRow(o);
  const CilindroP1 c = cilindrodascaixas(*this);
  // "00000" (a batch without its order row yet) asks for the next number;
  // an empty box is the first.
  Entrada entrada;
  entrada.numero = T[10]->text().isEmpty() ? 1 : T[10]->text().toInt();

  // A busy database asks whether to try again, as long as it stays busy;
  // any other failure is told and leaves nothing written.
  // The entry date changed here and on another station meanwhile is asked
  // about.
  bool parou = false;
  if (!common::gravaperguntando(
          lote.lida,
          [&](const std::optional<db::LoadedRow>& lida) -> std::optional<db::RowClaim> {
            lote.lida = lida;
            for (;;) {
              try {
                gravacilindrolote(common::bnc4(), lote, c, entrada, ui::clock().today(), common::empresa().nomeempresa);
                return lote.conflito;
              } catch (const db::DbError& e) {
                parou = true;
                if (e.number() != db::err::FileInUse) {
                  avisagravacao(e);
                  return std::nullopt;
                }
                if (pergunta(QStringLiteral("Não foi possivel salvar, press Sim para tentar novamente")) != ui::vbYes)
                  return std::nullopt;
                parou = false;
              }
            }
          },
          [&] { LOCALIZAOS(); }) ||
      parou)
    return;
  if (lote.numero != T[0]->text()) {
    common::exibemensagem(QStringLiteral("O Lote nº ") + T[0]->text() +
                              QStringLiteral(" foi aberto em outra estação: este cilindro foi gravado no Lote nº ") +
                              lote.numero,
                          48, common::shared().titulomsg);
    T[0]->setText(lote.numero);
  }
  // The batch's order row, made by its first cylinder, is the one in hand.
  if (!ordemcarregada()) {
    const Consulta q = consultaordemp1(lote.numero);
    dt[0]->setRecordSource(q.sql, q.params);
    dt[0]->refresh();
  }
  mostraentradas(*this);
  T[1]->setFocus();
}

void ident::sal_Click() { ok_Click(); }

void ident::exclu_Click() {
  if (T[1]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Escolha Um Cilindro Na Lista!"), 48, common::shared().titulomsg);
    return;
  }
  if (semdireitodeexcluir()) return;
  const CilindroP1 c = cilindrodascaixas(*this);
  try {
    if (const std::optional<qint64> indice = cilindroexcluido(common::bnc4(), c)) {
      const QString pergunto =
          QStringLiteral("Este Cilindro ") + c.numero + u' ' + c.tipo + u' ' + c.capacidade + QStringLiteral(" Será Excluído?");
      if (pergunta(pergunto) == ui::vbYes) excluicilindro(common::bnc4(), *indice);
    }
  } catch (const db::DbError& e) {
    return avisafalha(e);
  }
  mostraentradas(*this);
}

void ident::table1_DblClick() {
  if (!table1->moveToCurrentRow()) return;
  const db::RecordSet& rs = *table1->recordset();
  if (db::toText(rs.value(QStringLiteral("CODIGO EXTINTOR"))).isEmpty()) return;
  if (semdireitodeexcluir()) return;
  const QString numero = db::toText(rs.value(QStringLiteral("NUMERO NO CLIENTE")));
  const QVariant capacidade = rs.value(QStringLiteral("CAPACIDADE NORMAL"));
  const QString pergunto = QStringLiteral("Deseja Excluir..: ") + numero + u' ' + db::toText(rs.value(QStringLiteral("TIPO"))) +
                           u' ' + (db::isNull(capacidade) ? QString() : common::textoptbr(db::toDouble(capacidade)));
  if (pergunta(pergunto) != ui::vbYes) return;
  try {
    excluinumerocilindro(common::bnc4(), T[0]->text(), numero);
  } catch (const db::DbError& e) {
    return avisafalha(e);
  }
  mostraentradas(*this);
}

}  // namespace secondline
