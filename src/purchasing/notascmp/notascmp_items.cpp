// The item line (the masked boxes' keys and exits, the line stored on
// leaving the IPI box), the item grid's double click and the print of the
// batch's items.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/notascmp/notascmp.h"
#include "purchasing/purchase_order_record.h"
#include "registers/amount_boxes.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace purchasing {
namespace {

// The grades of the list C with their texts, in the order of the list.
const char* const kAvaliacoes[] = {
    "A - Material Entregue Dentro do Especificado, Aprovado em Ensaio, Entregue no Prazo e Com o Certificado de Garantia.",
    "B - Material Entregue Dentro do Especificado, Aprovado em Ensaio, Fora do Prazo de Entrega e com Certificado de "
    "Garantia.",
    "R+ - Material Entregue Parcialmente dentro do especificado mas não comprometendo a Qualidade, Aprovado em Ensaio, "
    "dentro do Prazo de Entrega, com Certificado de Garantia.",
    "R- - Material Entregue Parcialmente dentro do Especificado, Aprovado em Ensaio, fora do Prazo de Entrega, com "
    "Certificado de Garantia.",
    "M - Produto Reprovado em Ensaio e Devolvido."};

// A number box's value; a text that is no number (a lone comma) is 0.
double numero(const ui::MaskedEdit* caixa) { return registers::numerocaixa(caixa->text()).value_or(0); }
// The same as an amount, to the ten-thousandth.
db::Money dinheiro(const ui::MaskedEdit* caixa) { return db::Money::fromDouble(numero(caixa)); }
// An amount as the line's boxes show it: plain, with a decimal comma.
QString textodinheiro(db::Money v) { return registers::textonumero(v.toDouble()); }

}  // namespace

// The batch is read from t[0] at the moment of the call, so that box must already hold the right
// code. carreganota also gives the note's number; the other calls leave it out.
void notascmp::listaitens(const std::optional<QString>& nota) { listaitensnota(*dat, t[0]->text(), nota); }

// --- Keys -----------------------------------------------------------------------------

void notascmp::M_GotFocus(int Index) {
  // Leaving this box stores the line, and the rate starts at 0 on each entry: one brought in from
  // the grid has to be typed again, or the line is stored with 0.
  if (Index == 7) M[7]->setText(QStringLiteral("0"));
}

void notascmp::M_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    // The key is consumed before the question so that the box never receives it, and the return
    // keeps the code below from running on a form that is closing.
    KeyAscii = 0;
    if (perguntaabandono()) closeForm();
    return;
  }
  KeyAscii = registers::filtravalor(M[Index]->text(), KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    // Return is turned into Tab, so the box is left in the usual way and M_LostFocus runs. In M[7]
    // this means that Return stores the line.
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// --- Leaving a box --------------------------------------------------------------------

void notascmp::M_LostFocus(int Index) {
  M[Index]->setText(M[Index]->text().toUpper());
  // An empty box becomes "0" before the checks, so they always have a number to read unless the
  // text itself is none.
  if (M[Index]->text().isEmpty()) M[Index]->setText(QStringLiteral("0"));
  // An amount box shows its money format once left.
  if (!caixadetexto(Index))
    if (const std::optional<db::Money> v = moedadacaixa(M[Index]->text())) mostramoeda(Index, *v);
  // The notice does not hold the user in the box. While the quantity is 0, leaving M[4] neither
  // warns about the price nor touches the total in M[5].
  if (Index == 3 && numero(M[3]) == 0) {
    aviso(QStringLiteral("Quantidade está Zero"));
    return;
  }
  if (Index == 4) {
    const db::Money unitario = dinheiro(M[4]);
    const double quantidade = numero(M[3]);
    // A zero price is questioned just when there is a quantity: 2 pieces at 0 give the notice, 0
    // pieces at 0 pass silently.
    if (unitario == db::Money() && quantidade > 0) {
      aviso(QStringLiteral("Unitário está Zero!"));
      return;
    }
    if (quantidade > 0) M[5]->setText(textodinheiro(totaldalinha(quantidade, unitario)));
    return;
  }
  if (Index != 7) return;

  ui::ResumeNext err;
  // Recusada needs nothing more here, since gravalinha has given whatever notice the refusal has.
  // Falhou is the one result that leaves its error in err.
  if (gravalinha(err) == Linha::Falhou) mostraerro(err, 5);
}

// Stores the line in the boxes, either alone or, with lote, as part of an imported batch. Recusada
// and Falhou leave the boxes as they are, Gravada comes after they have been cleared.
notascmp::Linha notascmp::gravalinha(ui::ResumeNext& err, LoteItensNota* lote, const QString& unidade) {
  if (C->currentText().isEmpty()) {
    QString prompt = QStringLiteral("Por Favor Faça a Avaliação antes de Continuar!");
    for (const char* a : kAvaliacoes) prompt += QChar(13) + QString::fromUtf8(a);
    aviso(prompt);
    C->setFocus();
    return Linha::Recusada;
  }
  // The label L[31] is filled when procuraproduto finds the product, so an empty one means that
  // the code was never confirmed. The refusal is silent.
  if (t[12]->text().isEmpty() || L[31]->text().isEmpty()) return Linha::Recusada;
  const std::optional<double> ipi = registers::numerocaixa(M[7]->text());
  // Three cases: "10" is stored with its amount; a lone comma gives no number, and the line is
  // stored without IPI and M[8] left alone; "-1" stores nothing, but the line is still cleared and
  // Gravada returned.
  if (!ipi || *ipi >= 0) {
    const db::Money total = dinheiro(M[5]);
    if (ipi) M[8]->setText(textodinheiro(ipidalinha(total, *ipi)));
    ItemNota item;
    item.lote = t[0]->text();
    item.nota = t[1]->text();
    item.produto = t[12]->text();
    item.situacao = t[13]->text();
    item.cest = t[26]->text();
    item.classificacao = t[14]->text();
    item.quantidade = numero(M[3]);
    item.unitario = dinheiro(M[4]);
    item.total = total;
    item.icms = numero(M[6]);
    item.ipi = ipi;
    // Read back from the box written above, so the stored amount is the one the user sees.
    if (ipi) item.valoripi = dinheiro(M[8]);
    item.un = unidade;
    item.descricao = L[31]->text();
    item.avaliacao = C->currentText();
    item.certificado = t[5]->text();
    // Not read from a box: it is the share left by the last product lookup, so the lookup of this
    // line's product has to come before the store.
    item.percentual = tributavelitem;
    item.icmssubst = dinheiro(M[28]);
    // A line from an imported file is no line the screen loaded.
    item.lido = lote ? std::nullopt : linha_.forSave(item.produto);
    const security::Direitos& d = security::direitos();
    // Starts as Gravado and keeps that value if the store throws, which is why err has to be
    // tested before r further down.
    GravacaoItem r = GravacaoItem::Gravado;
    if (!common::gravaperguntando(
            item.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              // Each attempt uses the row handed in for it, which need not be the one item.lido
              // held at the start.
              item.lido = lido;
              db::RowClaim conflito;
              err([&] {
                r = lote ? lote->grava(common::bnc(), item, d.podegravar, d.podealterar)
                         : gravaitemnota(common::bnc(), item, d.podegravar, d.podealterar, &conflito);
              });
              // A claim is returned for a conflict alone. Stored, refused and failed lines all
              // return nothing, which ends the attempts, and are told apart after the call.
              if (err.number() != 0 || r != GravacaoItem::Conflito) return std::nullopt;
              return conflito;
            },
            [&] { ui::resumeNext([&] { listaitens(); }); }))
      return Linha::Recusada;
    // The line stays in its boxes, to be stored again.
    if (err.number() != 0) return Linha::Falhou;
    if (r == GravacaoItem::SemAlterar) {
      aviso(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
      return Linha::Recusada;
    }
    if (r == GravacaoItem::SemProduto) {
      aviso(QStringLiteral("Produto Não Cadastrado!"));
      return Linha::Recusada;
    }
    if (r == GravacaoItem::SemGravar) {
      aviso(QStringLiteral("Você Não Esta Autorizado a gravar!"));
      return Linha::Recusada;
    }
    // The totals are left to the timer. Lines stored before its next tick find etapa at 1 and
    // share one recalculation.
    if (etapa == 0) {
      etapa = 1;
      Timer1->start();
    }
  }
  limpalinha();
  // An imported batch skips the listing, so the grid is not read again for each of its lines.
  if (!lote) ui::resumeNext([&] { listaitens(); });
  return Linha::Gravada;
}

void notascmp::limpalinha() {
  // Forgets the row loaded from the grid. Kept, it would be offered to the store as the earlier
  // state of the next line typed.
  linha_ = {};
  for (int i : {12, 13, 26, 14, 5}) t[i]->clear();
  L[31]->clear();
  for (int i : {3, 4, 5, 7, 8}) M[i]->setText(QStringLiteral("0"));
  // The rate is the exception to the zeros: it returns to that of the last product, ready for the
  // next line.
  M[6]->setText(aliquotaitem);
  t[12]->setFocus();
}

// --- The grid -------------------------------------------------------------------------

void notascmp::grd_DblClick() {
  db::RecordSet& rs = dat->recordset();
  ui::resumeNext([&] {
    if (rs.count() == 0 || !grd->moveToCurrentRow() || rs.eof()) return;
    // A row whose column 11 is null or true is passed over: it can be neither deleted nor loaded
    // into the boxes from here.
    if (db::isNull(rs.value(11)) || rs[11].toBool()) return;
    const ItemNota item = leitemnota(rs);
    const QString& titulo = common::shared().titulomsg;
    if (security::direitos().podeexcluir) {
      // No is the default button, so a hasty Return does not delete. After No the method goes on
      // and loads the line for editing, as it also does for a user without the right to delete.
      if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                               titulo) == ui::vbYes) {
        ui::ResumeNext err;
        err([&] { excluiitemnota(common::bnc(), t[0]->text(), item.produto, security::usuario().usuariologado, windowTitle()); });
        mostraerro(err, 3);
        // The totals are recalculated at once instead of on the next tick. As they are summed from
        // the stored items, they also hold when the delete has failed.
        etapa = 1;
        Timer1_Timer();
        ui::resumeNext([&] { dat->refresh(); });
        return;
      }
    } else {
      aviso(QStringLiteral("Vc não tem autorização para Excluir!"));
    }
    // Remembers the row as it was read under its product code, the same key that gravalinha gives
    // to forSave when the line is stored again.
    linha_.loaded(item.produto, item.lido.value_or(db::LoadedRow{}));
    auto ou = [](const QVariant& v, const QString& nulo) { return registers::textonumero(v, nulo); };
    auto texto = [&](const QVariant& v, const QString& nulo = QString()) { return db::isNull(v) ? nulo : db::toText(v); };
    // Most columns are taken by position, so the order of columns in the query behind
    // listaitensnota matters: one inserted in the middle would shift the values into the wrong
    // boxes.
    t[12]->setText(texto(rs.value(2), QStringLiteral("0")));
    t[13]->setText(texto(rs.value(3)));
    t[26]->setText(texto(rs.value(QStringLiteral("cest"))));
    t[14]->setText(texto(rs.value(4), QStringLiteral("0")));
    // Each pair is box and column, with the column two above the box: M[3] takes column 5 and M[8]
    // column 10.
    for (auto [caixa, coluna] : {std::pair{3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 10}})
      M[caixa]->setText(ou(rs.value(coluna), QStringLiteral("0")));
    M[28]->setText(ou(rs.value(QStringLiteral("icms subst")), QStringLiteral("0")));
    L[31]->setText(texto(rs.value(12)));
    t[5]->setText(texto(rs.value(QStringLiteral("CERTIFICADO"))));
    if (!db::isNull(rs.value(14))) {
      const QString grau = rs[14].text();
      // i is a reference to the shared indiceaux, so the loop leaves the position there for others
      // to read: a grade in second place leaves 1. C is moved along with it and stops on the
      // match.
      qint16& i = common::shared().indiceaux;
      for (i = 0; i < C->count(); ++i) {
        C->setCurrentIndex(i);
        if (C->itemText(i) == grau) break;
      }
    }
  });
  // The returns above leave just the lambda, so the focus comes here after a delete and after a
  // row passed over as well.
  t[12]->setFocus();
}

// --- The print ------------------------------------------------------------------------

void notascmp::impr_Click() {
  // The request is shared, so it is emptied first; otherwise settings of an earlier report could
  // stay in it.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("cms00001");
  r.titulorelatorio = QStringLiteral("Relatório de Notas de Compras");
  // The report selects stored lines by batch. What is still in the item boxes and not yet stored
  // does not appear in it. textLiteral turns the code into a literal for the formula.
  r.formulaselecao = QStringLiteral("{MOVIMENTO COMPRAS.LOTE}= ") + report::textLiteral(t[0]->text());
  core::imprimerelatorio();
}

}  // namespace purchasing
