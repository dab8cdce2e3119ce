// The identification sheet's text boxes: entering, typing and leaving them,
// the order and asset-number lookups, the month/year dates, the seal checks
// and the service code.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/register_values.h"
#include "security/rights.h"
#include "workshop/identifica/identifica.h"

namespace workshop {
namespace {

// Reacts to entering, changing and leaving the sheet's boxes and fills the fields that depend on
// them. Leaving the order box opens or creates the order in ordem and lists its units in unidades;
// leaving the asset or serial number looks for a unit of that order, which pegaiten then loads, or
// else clears the sheet for a new one. aoentrar remembers texts, so that these two searches skip
// an unchanged box. Database steps go through passo, which reports an error and returns false.
const db::Connection& bnc() { return db::connections().get(common::chave::BNC); }
const db::Connection& bnc4() { return db::connections().get(common::chave::BNC4); }
const db::Connection& bnc6() { return db::connections().get(common::chave::BNC6); }

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

}  // namespace

// Runs one step and turns a standard exception into a message, so that it does not escape from the
// handler. False tells the caller that the step broke off; what corpo had changed until then stays
// changed. linha is only a label for the message, such as 90 for the asset search.
bool identifica::passo(int linha, const std::function<void()>& corpo) {
  try {
    corpo();
    return true;
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o erro: ") + e.description() + QStringLiteral(" - ") +
                             QString::number(e.number()) + QStringLiteral(" na linha: ") + QString::number(linha),
                         ui::vbExclamation, QStringLiteral("errlog"));
  } catch (const std::exception& e) {
    // An error that carries no number is shown with 0 in its place.
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o erro: ") + QString::fromUtf8(e.what()) + QStringLiteral(" - 0 na linha: ") +
                             QString::number(linha),
                         ui::vbExclamation, QStringLiteral("errlog"));
  }
  return false;
}

void identifica::mostratempo() {
  // Whole seconds: 1999 ms are shown as 1. The label is repainted at once, so the time appears
  // even if another lookup follows before the event loop runs.
  Label10->setText(QStringLiteral("Tempo de Localização: ") + QString::number(inicio.elapsed() / 1000) + QStringLiteral(" Seg"));
  Label10->repaint();
}

void identifica::menusunidade(bool ativos) {
  // Switched off when the order box is entered and on again when it is left, so these actions do
  // not start on a half-typed number.
  for (QAction* a : {distrselo, peca, servc, compo, Chkslt}) a->setEnabled(ativos);
}

// An empty name, or one that no control bears, leaves the focus where it is.
void identifica::focaem(const QString& nome) {
  if (nome.isEmpty()) return;
  if (QWidget* w = control(nome)) w->setFocus();
}

// aplicaservico passes false for focar, so that filling in a service does not pull the user into
// t[19].
void identifica::mostramedidas(bool focar) {
  if (tipomedido(t[6]->text())) {
    Label1[7]->setText(QStringLiteral("Medidas"));
    t[19]->show();
    if (focar) t[19]->setFocus();
  } else {
    Label1[7]->setText(QStringLiteral("Capac."));
    t[19]->hide();
  }
}

// ---- Shared handlers of the boxes t -------------------------------------------

void identifica::t_GotFocus(int Index) {
  // Filled in before aoentrar is set, so the default date counts as the text found on entering.
  if (Index == 17 && t[17]->text().isEmpty()) t[17]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  if (Index == 0) menusunidade(false);
  if (Index == 11 || Index == 5) fr1->setTitle(QStringLiteral("Observações - Press Tab Para Sair"));
  // Kept for the comparison on leaving: saipatrimonio searches only when the text differs from
  // this one.
  aoentrar[Index] = t[Index]->text();
  PanServ->hide();
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

void identifica::t_Change(int Index) {
  Label1[14]->setText(t[6]->text() == QLatin1String("N2") ? QStringLiteral("Cap Max (V*PT)/1000")
                                                          : QStringLiteral("Cap. Max. 0.68xV(KG)"));
  // Only the type box t[6] goes further: it sets the stage from which the next tick works.
  if (Index != 6) return;
  prazos.etapa = EstadoPrazos::Tipo;
  // Exactly one of m[5] and m[6] is enabled: a type containing "CO2" opens m[5], another such as
  // "AP" opens m[6].
  const bool co2 = t[6]->text().contains(QLatin1String("CO2"));
  m[5]->setEnabled(co2);
  m[6]->setEnabled(!co2);
}

void identifica::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  const QString normal = common::padronizatexto(texto);
  // Written only when different, so a text already in its normal form keeps its cursor and sets
  // off no change.
  if (normal != t[Index]->text()) t[Index]->setText(normal);
  // The order box ends here: saiordem sets opcaoform itself, and only past the empty and the
  // client cases.
  if (Index == 0) {
    saiordem();
    return;
  }
  if (Index == 11 || Index == 5) fr1->setTitle(QStringLiteral("Observações 1ª p/ Relatório ---- 2ª p/ Ordem de Produção"));
  common::shared().opcaoform = QStringLiteral("T");
  if (Index == 1 && t[1]->text().isEmpty()) passo(50, [&] { t[1]->setText(common::escolhecusto()); });
  // A text with a slash is taken as already complete.
  if (Index == 3 && !t[3]->text().contains(u'/')) t[3]->setText(completamesano(t[3]->text()));
  if (Index == 4) saiultimoteste();
  if (Index == 2) saipatrimonio();
  if (Index == 10) saiselo();
}

// ---- The order field ------------------------------------------------------------

void identifica::saiordem() {
  // Comes first, so the menus are back on whichever path this method ends.
  menusunidade(true);
  const QString numero = t[0]->text();
  // The form of the text chooses the path: a client lists his orders in table4, an invalid text is
  // cleared, and a number is opened as an order.
  const FormaOrdemIdent forma = formaordemident(numero);
  if (forma == FormaOrdemIdent::Vazia) return;
  if (forma == FormaOrdemIdent::Cliente) {
    inicio.restart();
    Label1x->clear();
    // After a failed search the method stops, so the panel does not open on it.
    if (!passo(10, [&] {
          ordem = ordensdocliente(bnc4(), numero);
          table4->setDataSource(ordem);
        }))
      return;
    mostratempo();
    inicio.restart();
    if (ordem.count() == 0) {
      aviso(QStringLiteral("Não Há Ordens Para Este Cliente!"));
      return;
    }
    panX1->move(panX1->x(), 0);
    panX1->show();
    panX1->raise();
    table4->setFocus();
    return;
  }
  common::shared().opcaoform = QStringLiteral("T");
  if (forma == FormaOrdemIdent::Invalida) {
    t[0]->clear();
    aviso(QStringLiteral("Formato Invalido!!"));
    return;
  }
  inicio.restart();
  passo(20, [&] { ordem = abreordemident(bnc4(), numero); });
  mostratempo();
  const bool achou = ordem.isOpen() && ordem.count() > 0;
  passo(30, [&] {
    Label1x->clear();
    if (!achou) return;
    const db::Value saida = ordem[QStringLiteral("DATA SAIDA")];
    // Without an exit date the caption stands alone.
    Label1x->setText(QStringLiteral("Previsão de Saida : ") +
                     (saida.isNull() ? QString() : saida.toDate().toString(QStringLiteral("dd/MM/yyyy"))));
  });
  if (!achou) {
    if (!common::confirma(QStringLiteral("Ordem de Retirada não Encontrada\rDeseja Iniciar como Nova Ordem?"))) {
      // Refusing a new order empties the box, so a number without an order does not stay in it.
      t[0]->clear();
      return;
    }
    passo(40, [&] {
      // An empty recusa is told as a missing right to save; a filled one is shown as it came.
      if (QString recusa; !criaordemident(bnc4(), numero, ui::clock().today(), security::direitos().podegravar, &recusa))
        aviso(recusa.isEmpty() ? QStringLiteral("Você Não Esta Autorizado a Gravar!") : recusa);
      // Opened again, because the set read before the creation holds no row.
      ordem = abreordemident(bnc4(), numero);
    });
  } else if (ordem[QStringLiteral("TRIAGEM")].isNull()) {
    // Reached only for an order that already existed and whose TRIAGEM is still null, so a filled
    // value is not marked over.
    passo(50, [&] { marcatriagem(bnc4(), numero); });
  }
  inicio.restart();
  // Also needed for a new order, since table1 may still list the units of the one before.
  passo(60, [&] { refazlista(); });
  mostratempo();
}

// Replaces unidades, from which c3_LostFocus takes the manufacturer and in which saipatrimonio
// looks for the row to select.
void identifica::refazlista() {
  unidades = unidadesdaordem(bnc4(), t[0]->text());
  table1->setDataSource(unidades);
  Label8->setText(QStringLiteral("Itens na O.S: ") + QString::number(unidades.count()));
  Label8->repaint();
}

void identifica::table4_DblClick() {
  const QModelIndex i = table4->currentIndex();
  if (!ordem.isOpen() || ordem.count() == 0) return;
  // ordem holds the client's list here, with the order number in column 0. Without a current row
  // the first one is taken.
  t[0]->setText(db::toText(ordem.valueAt(i.isValid() ? i.row() : 0, 0)));
  // Back in the order box, leaving it runs saiordem, now with the chosen number.
  t[0]->setFocus();
  panX1->hide();
}

// ---- The asset number -------------------------------------------------------------

void identifica::saipatrimonio() {
  if (Check3->isChecked()) {
    // Setting 55 gives the width: with 6, "123" becomes "000123". A longer number stays whole, and
    // a text that is no number, or a width of 0, changes nothing.
    const int tamanho = int(common::configuracoes().valor(55));
    bool numero = false;
    const qlonglong v = t[2]->text().toLongLong(&numero);
    if (tamanho > 0 && numero) t[2]->setText(QStringLiteral("%1").arg(v, tamanho, 10, QChar(u'0')));
  }
  // Stands before the return below, so the serial number follows the asset number even when the
  // box was left unchanged.
  if (Check4->isChecked()) t11->setText(t[2]->text());
  // Leaving the box unchanged (on the way to "Salvar") keeps the edits.
  if (!Check1->isChecked() || t[2]->text().isEmpty() || t[2]->text() == aoentrar.value(2)) return;
  aoentrar[2] = t[2]->text();
  if (!passo(90, [&] { rsgeral = unidadespatrimonio(bnc4(), t[0]->text(), t[2]->text()); })) return;
  inicio.restart();
  if (rsgeral.count() > 0) {
    // With this box ticked, the selected row of table1 follows the unit found; column 1 holds the
    // asset number.
    if (CheckboxXPFree1->isChecked()) {
      passo(91, [&] {
        refazlista();
        for (int r = 0; r < unidades.count(); ++r)
          if (db::toText(unidades.valueAt(r, 1)) == t[2]->text()) {
            table1->setRow(r);
            break;
          }
      });
    }
    pegaiten();
    return;
  }
  // limpatela clears the sheet, so the two numbers are kept aside and put back after it.
  const QString numero = t[0]->text(), patrimonio = t[2]->text();
  common::limpatela(*this);
  // The unit is new to the order, so the row of the one read before must not stay attached to it.
  unidadelida.reset();
  t[0]->setText(numero);
  t[2]->setText(patrimonio);
  aoentrar[2] = patrimonio;
  passo(92, [&] { procuraultimo(QStringLiteral("1")); });
  // Set again after procuraultimo, so the order in hand stands whatever that search put into the
  // boxes.
  t[0]->setText(numero);
  if (Check4->isChecked()) t11->setText(t[2]->text());
  for (int i = 21; i <= 26; ++i) ch[i]->setChecked(false);
}

// ---- The serial number ------------------------------------------------------------

void identifica::t11_LostFocus() {
  QString texto = t11->text();
  const QString normal = common::padronizatexto(texto);
  if (normal != t11->text()) t11->setText(normal);
  // Check1 decides which number finds the unit: ticked, the asset number in saipatrimonio; clear,
  // the serial number here.
  if (Check1->isChecked() || t11->text().isEmpty()) return;
  // Leaving the box unchanged (on the way to "Salvar") keeps the edits.
  if (t11->text() == aoentrar.value(-1)) return;
  // t11 is not part of the array t, so its text is kept under -1, an index that no box of t has.
  aoentrar[-1] = t11->text();
  db::RecordSet achados;
  if (passo(140, [&] { achados = unidadesserie(bnc4(), t[0]->text(), t11->text(), c3->text()); }) && achados.count() > 0) {
    // The search fills a set of its own, and rsgeral is replaced only when something was found.
    rsgeral = achados;
    pegaiten();
    return;
  }
  // A unit new to the order: the sheet cleared but for what was typed for it.
  const Equipamento antes = unidade();
  common::limpatela(*this);
  unidadelida.reset();
  // Read after the clearing, so it starts from blank values. Only the fields copied from antes
  // survive; one that should be kept for a new unit has to be added to them.
  Equipamento e = unidade();
  for (int i : {26, 27, 21, 25, 2, 12, 9, 3, 4, 15, 6, 7, 0}) e.t[size_t(i)] = antes.t[size_t(i)];
  e.projeto = antes.projeto;
  e.norma = antes.norma;
  e.fabricante = antes.fabricante;
  e.t11 = antes.t11;
  e.c3 = antes.c3;
  e.t[0] = antes.t[0];
  mostra(e);
  t[0]->setText(antes.t[0]);
  passo(141, [&] { procuraultimo(QStringLiteral("0")); });
  if (t[7]->text().isEmpty()) t[7]->setText(QStringLiteral("0"));
  // Called by hand, because the charge must follow the capacity now in t[7] even if ch[13] itself
  // did not change.
  ch_Change(13);
}

// ---- The pickers ---------------------------------------------------------------------

void identifica::table2_DblClick() {
  const QModelIndex i = table2->currentIndex();
  if (i.isValid()) c3->setText(table2->model()->index(i.row(), 0).data().toString());
  // The focus leaves the table before the panel is hidden; otherwise Qt would choose the next
  // widget itself.
  c3->setFocus();
  PanServ->hide();
}

void identifica::table2_KeyDown(int&, int) {
  const QModelIndex i = table2->currentIndex();
  if (rsservicos.isOpen() && rsservicos.count() > 0 && i.isValid()) {
    c3->setText(table2->model()->index(i.row(), 0).data().toString());
    c3->setFocus();
  }
  PanServ->hide();
}

void identifica::table4_KeyDown(int& KeyCode, int) {
  if (KeyCode == 13) table4_DblClick();
}

// ---- The last test date -----------------------------------------------------------

void identifica::saiultimoteste() {
  if (!t[4]->text().contains(u'/')) t[4]->setText(completamesano(t[4]->text()));
  // A wrong month clears the box and takes the user back to it, a wrong year keeps the text and
  // lets him go on. Neither reaches the calculation below.
  switch (confereultimoteste(t[4]->text())) {
    case DataTeste::Vazia:
      return;
    case DataTeste::InvalidaMes:
      aviso(QStringLiteral("Data Inválida!"));
      t[4]->clear();
      t[4]->setFocus();
      return;
    case DataTeste::InvalidaAno:
      aviso(QStringLiteral("Data Inválida!"));
      return;
    case DataTeste::Valida:
      break;
  }
  // Only a valid date gets here; the next tick of tm_Timer starts from this stage, with travado
  // emptied.
  prazos.etapa = EstadoPrazos::Calcula;
  prazos.travado.reset();
  passo(80, [&] {
    std::optional<registers::Servico> s;
    if (!c3->text().isEmpty()) {
      s = registers::leservico(bnc(), c3->text());
      // Leaves only this step: without a registered service there is no test period, and t[12]
      // stays as it is.
      if (!s) return;
    } else {
      return;  // no service looked up: nothing to work from
    }
    EntradaProximoTeste e;
    e.ultimoteste = t[4]->text();
    e.proximoteste = t[12]->text();
    e.teste = estado(ch[10]) == 1;
    // An order without an exit date still counts as an order: temordem is then true and saida
    // stays empty.
    e.temordem = ordem.isOpen() && ordem.count() > 0 && !ordem.eof();
    if (e.temordem) {
      const db::Value saida = ordem[QStringLiteral("DATA SAIDA")];
      if (!saida.isNull() && saida.toDate().isValid()) e.saida = saida.toDate();
    }
    e.periodo = int(s->periodoteste);
    e.hoje = ui::clock().today();
    const ProximoTeste r = proximoteste(e);
    t[12]->setText(r.proximoteste);
    if (r.presets) presetsteste();
  });
}

// Works on a copy of the sheet: presetsinspecao changes its ticks and charge for the type in t[6],
// and both are then put back into the controls.
void identifica::presetsteste() {
  Equipamento e = unidade();
  const QString carga = e.m[4];
  presetsinspecao(e.ch, t[6]->text(), e.m[4]);
  // "Troca de Agente" changing rewrites the charge through its own reaction.
  for (int i = 0; i < 27; ++i) marca(ch[i], e.ch[i]);
  // Comes after the ticks, since a change of ch[13] would overwrite it. When the presets left the
  // charge alone, the value from that reaction stands.
  if (e.m[4] != carga) m[4]->setText(e.m[4]);
}

// ---- The seal number ----------------------------------------------------------------

void identifica::saiselo() {
  ConferenciaSelo r;
  inicio.restart();
  if (!passo(100, [&] { r = conferenciaselo(bnc6(), bnc4(), t[10]->text(), t[0]->text(), t11->text()); })) return;
  mostratempo();
  // Warnings are shown even when the seal is accepted; only a refusal clears the box and returns
  // to it.
  for (const QString& a : r.avisos) aviso(a);
  if (r.recusa.isEmpty()) return;
  aviso(r.recusa);
  t[10]->clear();
  t[10]->setFocus();
}

// ---- The service code ----------------------------------------------------------------

void identifica::c3_LostFocus() {
  // Cleared before any lookup, so the periods of the former service do not stay beside an empty or
  // unknown code.
  Label22->clear();
  Label23->clear();
  m[5]->setText(QStringLiteral("0"));
  m[6]->setText(QStringLiteral("0"));
  if (c3->text().isEmpty()) {
    common::shared().textoaux.clear();
    common::shared().opcaoform = QStringLiteral("1");
    passo(110, [&] { c3->setText(common::escolheproduto(c3)); });
    // Leaving the box again then runs the lookup for the code picked.
    c3->setFocus();
    return;
  }
  passo(120, [&] {
    // The code as typed fills table2, and its first row gives the labels and the manufacturers.
    // After completacodigo the code is read once more, and that reading supplies the values
    // applied.
    registers::abreservico(rsservicos, bnc(), c3->text());
    table2->setDataSource(rsservicos);
    // Ends only this step; an unknown code is refused further down.
    if (rsservicos.count() == 0) return;
    rsservicos.moveFirst();
    const registers::Servico s = registers::leservico(rsservicos);
    const QString tipo = s.tipo;
    // The manufacturer of the unit in hand first, then the typed text.
    const QString atual = Combo1->currentText();
    Combo1->clear();
    if (unidades.isOpen() && !unidades.eof() && !unidades.bof() && !unidades[QStringLiteral("MARCA/FABRICANTE")].isNull())
      Combo1->addItem(unidades[QStringLiteral("MARCA/FABRICANTE")].text());
    Combo1->addItems(fabricantesdotipo(bnc4(), tipo));
    if (!atual.isEmpty()) Combo1->setEditText(atual);
    const QString k = tipo.toUpper();
    // Ticked only when ch[10] is ticked and the type is neither "AP" nor "AG". The type is
    // compared in capitals, so "ap" leaves the box clear as well.
    if (estado(ch[10]) != 1)
      ch[5]->setChecked(false);
    else
      ch[5]->setChecked(!(k == QLatin1String("AP") || k == QLatin1String("AG")));
    const bool inspecao =
        tipo == QLatin1String("MG") || tipo == QLatin1String("RD") || tipo == QLatin1String("SP") || tipo == QLatin1String("HD");
    Label1[13]->setText(inspecao ? QStringLiteral("Prox Insp") : QStringLiteral("Prox I/Rec"));
    Label1[23]->setText(inspecao ? QStringLiteral("Últ Insp") : QStringLiteral("Últ Rec."));
    Label22->setText(textoperiodoinsp(company::textolocal(s.periodoinspecao)));
    Label23->setText(textoperiodoteste(company::textolocal(s.periodoteste)));
  });
  c3->setText(completacodigo(c3->text()));
  std::optional<registers::Servico> s;
  if (!passo(130, [&] { s = registers::leservico(bnc(), c3->text()); })) return;
  if (!s) {
    aviso(QStringLiteral("Não Cadastrado!"));
    c3->clear();
    c3->setFocus();
    return;
  }
  aplicaservico(*s);
}

// The order matters: a new type in t[6] sets off t_Change, the capacity must be in t[7] before the
// charge is taken from it, and mostramedidas reads the type last.
void identifica::aplicaservico(const registers::Servico& s) {
  t[6]->setText(s.tipo);
  t[15]->setText(s.unidade);
  t[7]->setText(company::textolocal(s.capacidade));
  // The same rule as in ch_Change, repeated because a new capacity does not change ch[13].
  if (ch[13]->isChecked()) {
    if (const std::optional<double> v = company::numerolocal(t[7]->text())) m[4]->setText(company::textolocal(*v));
  } else {
    m[4]->setText(QStringLiteral("0"));
  }
  mostramedidas(false);
}

}  // namespace workshop
