// The note form's panels and item grid: the service kinds' OK, the ST
// cells and the line action of grd(0) with the lot of a line, and the
// nature panel PANNATURA with the ways to the natures register.
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

#include "common/executaprocedure.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/item_record.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_items_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/nature_record.h"
#include "registers/register_values.h"
#include "registers/service_kinds_record.h"

namespace fiscal {
namespace {

// Column number of the tax situation cell. The two edit handlers compare it with ColIndex and
// grd_DblClick with the grid's own column index, so both must count columns the same way.
constexpr int ColunaST = 3;

// The register of natures, while the main window grants it.
bool naturezaspermitidas() { return common::itemprincipalativo(QStringLiteral("nat")); }

// A statement of the nature panel: a failure is shown and ends the choice.
bool tenta(const std::function<void()>& passo) {
  // A NumberedError alone is caught here; an exception of another type passes on to the caller.
  // The result tells the caller whether the step ran to its end, so that later steps can be held
  // back.
  try {
    passo();
    return true;
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(e.description(), ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
    return false;
  }
}

// Runs acao each time the watched widget is shown.
class AoExibir : public QObject {
 public:
  // The watched widget is passed as dono and so becomes the QObject parent, which deletes this
  // filter together with the widget.
  AoExibir(QObject* dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {}
  // Returning false lets the event go on to the widget, which would otherwise never handle its own
  // show event. The action therefore runs just before that handling.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show) acao_();
    return false;
  }

 private:
  std::function<void()> acao_;
};

// Built anew at each call, so it follows the company that is current at that moment.
db::SqlCondition filtrodanota() { return filtroempresa(common::empresa()); }

}  // namespace

// --- The service kinds' OK -----------------------------------------------------------------

void pedidos::Ok_Click() {
  common::Shared& s = common::shared();
  try {
    // The order is part of the rule: a box's position here selects its entry in the list of kinds.
    QCheckBox* const caixas[] = {ch0, CH1, CH2, CH3, CH4, CH5};
    int marcadas = 0, unica = -1;
    for (int i = 0; i < 6; ++i)
      if (caixas[i]->isChecked()) {
        ++marcadas;
        // Holds the last ticked position, which is meaningful only when marcadas ends at 1. With
        // CH2 alone ticked, unica is 2 and the kind is read from entry 4 of letipos.
        unica = i;
      }
    if (marcadas == 1)
      s.textoaux = registers::letipos(common::bnc()).value(2 * unica);
    else if (marcadas == 0 && CH6->isChecked())
      s.textoaux = QStringLiteral("SIM");

    // This record set is shared and is not opened here. When it is closed or stands on no record,
    // a default Servico is used in its place.
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsservicos"));
    const registers::Servico servico =
        rs.isOpen() && !rs.eof() && !rs.bof() ? registers::leservico(rs) : registers::Servico{};
    if (s.textoaux != QLatin1String("SIM")) {
      // A related code left by an earlier line does not turn this one into it.
      escreve(21, QString());
      escreve(19, s.textoaux + u' ' + servico.discriminacao);
      m[16]->setText(s.custoservicos.formatKept());
      m[66]->setText(s.custoservicos.formatKept());
      // The return leaves the panel open so that a kind can still be chosen; the lines after the
      // try block, which hide it, are not reached.
      if (s.textoaux.isEmpty()) {
        common::exibemensagem(QStringLiteral("Escolha Um Itém Na Lista Por Favor"));
        return;
      }
    } else {
      escreve(19, servico.discriminacao + QStringLiteral(" (NOVO)"));
      escreve(21, servico.relacionado);
    }

    // Box 21 was emptied above unless the choice was "SIM", so this part concerns a service with a
    // related code taken from its register.
    if (!texto(21).isEmpty()) {
      const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), texto(21));
      if (!p) {
        // The code must be typed again: the panel goes, the focus stays on it.
        common::exibemensagem(
            QStringLiteral("Este Serviço Possui Código Relacionado. Mas o Código Não no Cadastro de Materiais"));
        s.textoaux.clear();
        for (int i : {21, 10}) escreve(i, QString());
        zera({16, 66});
        panserv->hide();
        if (t[10]->isEnabled()) t[10]->setFocus();
        return;
      }
      escreve(10, texto(21));
      for (int i : {16, 66}) m[i]->setText(p->unitario ? p->unitario->formatKept() : zerodacaixa(i));
      escreve(30, p->cest);
      // For a company flagged empresaepp box 38 is left as it stands; for others a product without
      // an IPI rate puts "0" there, which skips the IPI calculation below.
      if (!common::empresa().empresaepp) m[38]->setText(p->ipi ? textosimples(*p->ipi) : QStringLiteral("0"));
      // The calculations read their figures back from the boxes, so each result must be written to
      // its box before the next formula uses it.
      const auto n = [this](int i) { return numerorequerido(m[i]->text()); };
      const auto v = [this](int i) { return moedarequerida(m[i]->text()); };
      const auto fmt = [this](db::Money valor) { return formatanota(valor, estado.formatovalor); };
      if (n(38) > 0) {
        // The base goes into box 37 first because the tax on the next line is computed from that
        // box.
        m[37]->setText(fmt(baseipi(n(6), v(16), 2)));
        m[39]->setText(fmt(ipidabase(n(38), v(37))));
      }
      // A product whose substitution flag is null counts as one without substitution.
      if (p->substituicao.value_or(false)) {
        const AliquotasNota a = aliquotasdalinha();
        m[34]->setText(textosimples(a.aliquotaicmsst));
        if (n(34) > 0) {
          // Same order as for IPI: box 35 receives the ST base, then the tax formula reads it back
          // from there.
          m[35]->setText(fmt(baseicmsst(n(6), v(16), a.fatoricmsst, a.decimais)));
          m[36]->setText(icmsstdabase(n(34), v(35), n(6), v(16), a.creditoicms).formatKept());
        }
      }
    }
  } catch (const platform::NumberedError& e) {
    // After the failure is reported control continues below, so the panel is hidden and the focus
    // moves on this path too.
    falhasaida(0, e);
  }
  if (m[6]->isEnabled()) m[6]->setFocus();
  panserv->hide();
}

// --- The item grid ---------------------------------------------------------------------------

bool pedidos::editast(int row, const QString& texto) {
  // Both handlers work on the record set's current record, so it must be moved to the edited row
  // before they are called.
  Movimentos->recordset().setBookmark(row);
  int Cancel = 0;
  grd_BeforeColEdit(0, ColunaST, Cancel);
  if (Cancel == 0) grd_AfterColEdit(0, ColunaST, texto);
  return true;
}

void pedidos::grd_BeforeColEdit(int Index, int ColIndex, int& Cancel) {
  if (Index != 0 || ColIndex != ColunaST) return;
  db::RecordSet& rs = Movimentos->recordset();
  // A product code beginning with 1 marks a service line: "1045" has its situation set to null and
  // the edit cancelled, while "2045" goes on to be edited.
  if (rs.eof() || rs.bof() || !rs[QStringLiteral("CODIGO DO PRODUTO")].text().startsWith(u'1')) return;
  // A service line carries no tax situation.
  tenta([&] { gravastdoitem(common::bnc1(), rs[QStringLiteral("id")].variant(), QVariant()); });
  // Set even when the write above failed, so a service line's cell never opens for editing.
  Cancel = 1;
}

void pedidos::grd_AfterColEdit(int Index, int ColIndex, const QString& texto) {
  if (Index != 0 || ColIndex != ColunaST) return;
  tenta([&] {
    // An empty result means the typed code is not among the situations; the message is shown and
    // nothing is stored.
    const std::optional<QVariant> aliquota = aliquotasituacao(*situacao, texto);
    if (!aliquota) {
      ui::dialogs().msgBox(QStringLiteral("Situação Tributaria não existe!!"), ui::vbExclamation | ui::vbOKOnly,
                           common::shared().titulomsg);
      return;
    }
    db::RecordSet& rs = Movimentos->recordset();
    if (rs.eof() || rs.bof()) return;
    // Under an untaxed nature the line keeps its tax.
    gravastdoitem(common::bnc1(), rs[QStringLiteral("id")].variant(), QVariant(texto),
                  estado.flagsnatureza[0] ? std::optional<QVariant>(*aliquota) : std::nullopt);
  });
}

void pedidos::grd_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == 13) grd_DblClick(Index);
}

void pedidos::grd_DblClick(int Index) {
  // A double-click in the ST column is left to the cell's editing and must not start the delete or
  // lot dialogue.
  if (Index != 0 || grd[0]->currentIndex().column() == ColunaST) return;
  // Any failure from here ends the action without a word.
  ui::resumeNext([this] {
    if (grd[0]->row() < 0) {
      Movimentos->refresh();
      return;
    }
    acaodalinha();
  });
}

void pedidos::acaodalinha() {
  common::Shared& s = common::shared();
  escreve(10, QString());
  db::RecordSet& rs = Movimentos->recordset();
  if (!grd[0]->moveToCurrentRow()) {
    limpalinha();
    return;
  }
  // Read while the record set stands on the chosen line; the lot is later written to this id.
  const QVariant id = rs[QStringLiteral("id")].variant();
  // The second button is the default, so pressing Enter without reading does not delete the line.
  s.resposta = qint16(ui::dialogs().msgBox(QStringLiteral("Deseja Excluir Este Item?"),
                                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s.titulomsg));
  if (s.resposta == ui::vbYes) {
    // The lines that remain share the note's costs again, as the NF-e shares them.
    apagalinha(common::bnc1(), texto(11), s.tiponota,
               {rs[QStringLiteral("CODIGO DO PRODUTO")].variant(), rs[QStringLiteral("DESCRIÇÃO")].variant(),
                rs[QStringLiteral("QUANTIDADE")].variant()},
               filtrodanota(), rateiodanota());
    Movimentos->refresh();
    s.etapa = 2;
    Timer1->start();
    t[10]->setFocus();
    return;
  }
  // A lot once given is not changed here.
  if (!rs[QStringLiteral("LOTE")].isNull()) {
    limpalinha();
    return;
  }
  const QString produto = rs[QStringLiteral("CODIGO DO PRODUTO")].text();
  // The line's quantity is placed in box 6, from which the lot check below reads the amount the
  // lot must cover.
  m[6]->setText(textosimples(rs[QStringLiteral("QUANTIDADE")].toDouble()));
  const QString lote = ui::dialogs().inputBox(
      QStringLiteral("Este produto esta Sem o Número do Lote!\rEntre o Número do Lote!\rDeixe em Branco Para Cancelar"),
      s.titulomsg);
  if (lote.isEmpty()) return;
  const ConferenciaLote c = conferelote(common::bnc(), produto, lote, numerorequerido(m[6]->text()));
  switch (c.resultado) {
    case ConferenciaLote::Inexistente:
      common::exibemensagem(QStringLiteral("Lote Não Cadastadro!"), 48, s.titulomsg);
      escreve(20, QString());
      t[20]->setFocus();
      return;
    case ConferenciaLote::Insuficiente:
      common::exibemensagem(QStringLiteral("Não Tem Quantidade suficiente Neste lote!\rEste Lote Possui %1 Unidades")
                                .arg(textosimples(db::toDouble(c.disponivel))),
                            48, s.titulomsg);
      return;
    case ConferenciaLote::Aceito:
      gravalote(common::bnc1(), id, lote);
      // The record is read again at its own bookmark and the grid redrawn from it, so the new lot
      // shows without a full refresh.
      rs.reread(rs.bookmark());
      grd[0]->reload();
      return;
  }
}

void pedidos::limpalinha() {
  for (int i : {10, 19}) escreve(i, QString());
  zera({6, 16});
  escreve(20, QStringLiteral("0"));
}

// --- The nature panel --------------------------------------------------------------------------

void pedidos::aoexibir(QWidget* w, std::function<void()> acao) { w->installEventFilter(new AoExibir(w, std::move(acao))); }

void pedidos::ordenanaturezas(const QString& sql) {
  tenta([this, sql] {
    // The connection and the source must be set before the refresh, which runs the query with
    // them.
    DATA2->setConnectionKey(common::chave::BNC);
    DATA2->setRecordSource(sql);
    DATA2->refresh();
  });
}

void pedidos::abrenaturezas() {
  tenta([this] { registers::listanaturezas(*DATA2); });
}

void pedidos::Option1_Click() {
  if (Option1->isChecked()) ordenanaturezas(QStringLiteral("SELECT * FROM  NATUREZAS order by descricao"));
}

void pedidos::Option2_Click() {
  if (Option2->isChecked()) ordenanaturezas(QStringLiteral("SELECT * FROM  NATUREZAS order by NATUREZA"));
}

bool pedidos::naturezadopainel(bool pelagrade, bool duplo) {
  // Until a row is found and its nature read, nothing on the form is changed and the panel stays
  // open. The nature is looked up by the first column of DATA2, so the queries that fill it must
  // keep that column first.
  if (!table1->moveToCurrentRow()) return false;
  std::optional<NaturezaNota> lida;
  if (!tenta([&] { lida = lenatureza(common::bnc(), DATA2->recordset()[0].text()); }) || !lida) return false;
  const NaturezaNota& n = *lida;
  escreve(13, n.codigo);
  // Only a nature picked by double-click marks an import.
  if (duplo && n.codigo.startsWith(u'3')) Check4->setChecked(true);
  escreve(29, n.descricao);
  // A null flag of an older row: taxed, and no receivables.
  estado.flagsnatureza[0] = db::isNull(n.tributavel) || db::toFlag(n.tributavel);
  if (pelagrade && !estado.flagsnatureza[0]) estado.aliquotas.aliquotaicms = 0;
  // This flag decides later whether Command2_Click may make the note's receivables again, and it
  // is also passed to the print procedure.
  estado.flagsnatureza[1] = !db::isNull(n.criacontas) && db::toFlag(n.criacontas);
  estado.naturezaentrada = !db::isNull(n.entrada) && db::toFlag(n.entrada);
  PANNATURA->hide();
  return true;
}

void pedidos::escolhepelagrade(bool duplo) {
  common::Shared& s = common::shared();
  if (!naturezadopainel(true, duplo)) return;
  const QString numero = texto(11);
  // The database work shares one guarded step: the first failure skips what remains, including the
  // reload of the items.
  const bool feito = tenta([&] {
    if (!estado.flagsnatureza[0]) zeraimposto(common::bnc1(), numero, s.tiponota);
    if (!texto(13).isEmpty() && temitens(common::bnc1(), numero, s.tiponota))
      naturezadositens(common::bnc1(), numero, s.tiponota, texto(13), filtrodanota());
    itensdanota(*Movimentos, numero, s.tiponota);
  });
  if (!feito) return;
  s.etapa = 2;
  Timer1->start();
  // The timer's work is run once at once instead of waiting for the first tick.
  Timer1_Timer();
  t[10]->setFocus();
}

void pedidos::table1_DblClick() { escolhepelagrade(true); }

void pedidos::table1_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) escolhepelagrade(false);
}

void pedidos::perf_Click() {
  // With pelagrade false the ICMS rate kept in estado is not touched, and the lines are not given
  // the new nature as they are when one is picked from the grid.
  if (!naturezadopainel(false, false)) return;
  zera({1, 74, 73, 0, 9});
  if (!estado.flagsnatureza[0])
    common::executaprocedure(common::chave::BNC1, QStringLiteral("ZERAR_IMPOSTO"), {QVariant(texto(11))});
  t[10]->setFocus();
}

// --- The natures register ---------------------------------------------------------------------

bool pedidos::natur() {
  // Shows the register without asking for permission, so the check belongs to the caller, as in
  // Command1_Click.
  ui::forms().show(QStringLiteral("naturezas"));
  return true;
}

void pedidos::nat_Click() {
  if (!naturezaspermitidas()) {
    common::exibemensagem(QStringLiteral("Você Não tem Permissão para Cadastrar Naturezas de Operação"));
    return;
  }
  ui::forms().show(QStringLiteral("naturezas"));
}

void pedidos::Command1_Click() {
  // Refused in silence, whereas nat_Click tells the user why.
  if (!naturezaspermitidas()) return;
  natur();
  ordenanaturezas(QStringLiteral("SELECT * FROM  NATUREZAS"));
}

// --- The header's labels ------------------------------------------------------------------

void pedidos::l_DblClick(int Index) {
  if (Index == 0) {
    // The box must be enabled before it can take the focus.
    t[0]->setEnabled(true);
    if (t[0]->isEnabled()) t[0]->setFocus();
  } else if (Index == 2) {
    t[4]->setEnabled(true);
  }
}

}  // namespace fiscal
