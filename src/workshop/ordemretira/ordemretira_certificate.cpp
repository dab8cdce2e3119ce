// The withdrawal order's certificate panel "Certificado": its header, its
// lines and their procedures, saving and printing.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/certificate_record.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/order_papers_record.h"

namespace workshop {
namespace {

QString titulo() { return common::shared().titulomsg; }

// Shows the refusal itself, so a caller has nothing to do but return.
bool podegravar() {
  if (security::direitos().podegravar) return true;
  common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
  return false;
}

}  // namespace

// Builds the panel once and leaves it hidden until CommandXPFree10_Click. The index given here to
// a Text3 or Text4 box is the one the loading, saving, focus and key handlers use, so renumbering
// a box means changing those as well.
void ordemretira::montacertificado(ui::FormBuilder& b) {
  vbcd = b.add<ui::FloatingPanel>(QStringLiteral("vbcd"), gr);
  vbcd->setCaption(QStringLiteral("Certificado"));
  dtcertificado = new db::DataControl(this);
  dtcertificado->setConnectionKey(common::chave::BNC6);

  auto* g = new QGridLayout(vbcd);
  g->setVerticalSpacing(1);
  // The certificate's heading lines, then the captions and their values.
  const std::pair<int, ui::Cell> cabecalho[] = {{10, {0, 0, 2}}, {13, {0, 2, 4}}, {11, {1, 0, 2}}, {14, {1, 2, 4}}};
  for (const auto& [i, c] : cabecalho) {
    QLineEdit* e = b.add(Text3, i, vbcd);
    e->setMaxLength(30);
    g->addWidget(e, c.row, c.column, 1, c.span);
  }
  b.captioned(g, vbcd, {.captions = ui::CaptionAt::Left},
              {{"Numero:", {Text3, 0}, 0, {2, 0}},
               {"Data Emissão:", {Text3, 1}, 10, {2, 2}},
               {"Elaborado Por:", {Text3, 2}, 80, {2, 4}},
               {"Numero do Último:", {Text3, 3}, 0, {3, 0}},
               {"Executante", {Text3, 4}, 80, {3, 2, 3}},
               {"Garantia:", {Text3, 5}, 10, {4, 0}},
               {"Data Execução:", {Text3, 7}, 10, {4, 2}},
               {"Local:", {Text3, 6}, 80, {4, 4}},
               {"Responsável tecnico:", {Text3, 8}, 80, {5, 0, 2}}});
  // The third caption and the person on board, below the technical
  // responsible, as wide as the two captions above: its caption shows
  // whole.
  for (const auto& [i, c, maximo] : {std::tuple{12, ui::Cell{6, 0, 2}, 41}, std::tuple{9, ui::Cell{6, 2, 4}, 80}}) {
    QLineEdit* e = b.add(Text3, i, vbcd);
    e->setMaxLength(maximo);
    g->addWidget(e, c.row, c.column, 1, c.span);
  }
  // The width is that of the default caption in the box's own font, plus 12 pixels for the frame
  // and margins around the text.
  Text3[12]->setMinimumWidth(Text3[12]->fontMetrics().horizontalAdvance(legendapadrao(2)) + 12);
  Text3[3]->setEnabled(false);
  // Holds until the first load: carregacertificado enables this box, while box 3 stays a display
  // of a number.
  Text3[2]->setEnabled(false);

  // The line fields under their captions.
  b.captioned(g, vbcd, {},
              {{"Tipo", {Text4, 0}, 15, {7, 0}},
               {"Capac.", {Text4, 1}, 10, {7, 1}},
               {"Serviço Executado", {Text4, 2}, 50, {7, 2, 3}},
               {"Nº Série", {Text4, 3}, 15, {7, 5}}});

  auto* dados = new QGroupBox(QStringLiteral("Dados do Certificado"), vbcd);
  auto* ld = new QVBoxLayout(dados);
  ld->setContentsMargins(2, 2, 2, 2);
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), dados);
  DataGrid2->setDataSource(dtcertificado);
  DataGrid2->setMinimumHeight(ui::twips(1800));
  ld->addWidget(DataGrid2);
  g->addWidget(dados, 9, 0, 1, 6);

  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, vbcd,
            {{CommandXPFree11, "CommandXPFree11", "ok", &ordemretira::CommandXPFree11_Click},
             {CommandXPFree16, "CommandXPFree16", "Lançar", &ordemretira::CommandXPFree16_Click},
             {CommandXPFree17, "CommandXPFree17", "Refazer...", &ordemretira::CommandXPFree17_Click},
             {CommandXPFree13, "CommandXPFree13", "Imprimir", &ordemretira::CommandXPFree13_Click},
             {CommandXPFree14, "CommandXPFree14", "Fechar", &ordemretira::CommandXPFree14_Click}});
  g->addLayout(botoes, 10, 0, 1, 6);
  vbcd->resize(ui::twips(11400), ui::twips(6600));
  vbcd->hide();

  b.onDblClick(DataGrid2, &ordemretira::DataGrid2_DblClick);
  b.onGotFocus(Text3, &ordemretira::Text3_GotFocus);
  b.onKeyPress(Text3, &ordemretira::Text3_KeyPress);
  b.onLostFocus(Text3, &ordemretira::Text3_LostFocus);
  b.onGotFocus(Text4, &ordemretira::Text4_GotFocus);
  b.onKeyPress(Text4, &ordemretira::Text4_KeyPress);
}

// The order number in t[0] goes in as the query's parameter. Called on opening the panel and after
// each command that adds, redoes or deletes lines, so the grid follows the tables.
void ordemretira::carregalinhascertificado() {
  try {
    dtcertificado->setRecordSource(consultalinhas(), {t[0]->text()});
    dtcertificado->refresh();
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
}

// Opens the panel for the order in t[0]. The boxes and the grid are filled before the panel is
// shown, and the focus goes to the issue date because the number box may be disabled by then.
void ordemretira::CommandXPFree10_Click() {
  const QString ordem = t[0]->text();
  // Ten characters is the shortest order number accepted; an empty box is refused here too.
  if (ordem.length() <= 9) {
    common::exibemensagem(QStringLiteral("Ordem de Serviço Inválida"));
    return;
  }
  // An order shown earlier may have left the number box disabled. It must be enabled before
  // carregacertificado, which disables it again when this order already has a certificate.
  Text3[0]->setEnabled(true);
  if (!t[32]->text().trimmed().isEmpty())
    common::exibemensagem(QStringLiteral("Esta Ordem ja tem Certificado Não será possivel alterar o numero!!"));
  carregacertificado(ordem);
  carregalinhascertificado();
  vbcd->move(ui::twips(2040), ui::twips(340));
  vbcd->raise();
  vbcd->show();
  Text3[1]->setFocus();
}

// Resets the panel to its defaults and then overwrites them with what is stored, so a database
// error part way leaves defaults in the boxes not yet reached. Also serves as the reload when a
// save meets a conflict.
void ordemretira::carregacertificado(const QString& ordem) {
  for (int i = 0; i < 15; ++i) Text3[i]->clear();
  Text3[1]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  // Boxes 10 to 12 take default captions 0 to 2, and box 13 below takes its text from the order
  // form; box 14 stays empty.
  for (int i = 0; i < 3; ++i) Text3[10 + i]->setText(legendapadrao(i));
  Text3[13]->setText(t[5]->text());
  Text3[2]->setEnabled(true);
  // The rows of the previous order are dropped before anything is read. Otherwise a failed load
  // would leave them behind, and the next save would compare against another order's rows.
  certordem_ = {};
  certificado_ = {};
  try {
    const db::LoadedRow linha = ordemdocertificado(common::bnc4(), ordem);
    if (linha.stored) certordem_.loaded(ordem, linha);
    const std::optional<Certificado> c = certificadodaordem(common::bnc6(), ordem);
    // An order without a certificate gets a suggested technical responsible and the last number
    // used, shown in box 3. The number box stays empty for the user to fill. The two procedures
    // run before the caller reads the grid's lines.
    if (!c) {
      Text3[8]->setText(contatoempresa(common::bnc()));
      common::executaprocedure(common::chave::BNC4, QStringLiteral("envia_certificado_mestre2"), {ordem, -1});
      common::executaprocedure(common::chave::BNC5, QStringLiteral("enviatestemangcertificado"), {ordem, -1});
      Text3[3]->setText(ultimocertificado(common::bnc6()));
    } else {
      // The row as read is kept beside the boxes, under its number, for CommandXPFree11_Click to
      // hand to the save.
      if (c->lido) certificado_.loaded(c->numero, *c->lido);
      Text3[0]->setText(c->numero);
      Text3[3]->setText(c->numero);
      Text3[2]->setText(c->elaboradopor);
      Text3[4]->setText(c->executante);
      Text3[5]->setText(c->garantia);
      Text3[6]->setText(c->local);
      Text3[7]->setText(c->dataexec);
      Text3[8]->setText(c->responsaveltecnico);
      Text3[9]->setText(c->responsavelbordo);
      // The captions as the order's row read with them holds them.
      if (linha.stored) {
        for (int i = 0; i < 5; ++i) {
          // Column names count from 1 and boxes from 10: i = 0 reads frresp1 into Text3[10], and i
          // = 4 reads frresp5 into Text3[14]. A column missing from the row is treated as null.
          const QVariant v = linha.value(QStringLiteral("frresp%1").arg(i + 1)).value_or(QVariant());
          if (!db::isNull(v))
            Text3[10 + i]->setText(db::toText(v));
          else
            Text3[10 + i]->setText(i < 3 ? legendapadrao(i) : (i == 3 ? t[5]->text() : QString()));
        }
      }
      // A stored certificate keeps its number, so the box is closed once the number is in it.
      Text3[0]->setEnabled(false);
    }
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
}

// Collects the boxes, has them checked, then writes the certificate and the captions on the
// order's row. Returning early leaves the typed text in place, except where the user answers a
// conflict by reloading.
void ordemretira::CommandXPFree11_Click() {
  if (!podegravar()) return;
  Certificado c;
  c.numero = Text3[0]->text();
  c.data = Text3[1]->text();
  c.elaboradopor = Text3[2]->text();
  c.executante = Text3[4]->text();
  c.garantia = Text3[5]->text();
  c.local = Text3[6]->text();
  c.dataexec = Text3[7]->text();
  c.responsaveltecnico = Text3[8]->text();
  c.responsavelbordo = Text3[9]->text();
  for (int i = 0; i < 5; ++i) c.frresp[size_t(i)] = Text3[10 + i]->text();
  if (const auto falha = conferecertificado(c)) {
    common::exibemensagem(falha->mensagem);
    // Field 2 is the only one brought back into focus. It is enabled first, since a disabled box
    // cannot take the focus.
    if (falha->campo == 2) {
      Text3[2]->setEnabled(true);
      Text3[2]->setFocus();
    }
    return;
  }
  const QString ordem = t[0]->text();
  // The rows the panel loaded: only what its user changed is written.
  c.ordemlida = certordem_.forSave(ordem);
  // Looked up by the number now typed, so the loaded row is asked for under the certificate it is
  // about to be saved as.
  c.lido = certificado_.forSave(c.numero);
  ResultadoCertificado r;
  try {
    // Each pass tries the write once. On a conflict the first callback takes the row as it now
    // stands for the new basis, the order's or the certificate's according to naordem, and asks
    // for another pass. The second callback reloads the panel and asks for none, so the command
    // ends there.
    for (bool denovo = true; denovo;) {
      denovo = false;
      r = gravacertificado(common::bnc6(), common::bnc4(), ordem, security::usuario().usuariologado, c);
      if (!r.conflito) break;
      common::resolveconflito(
          *r.conflito,
          [&](const db::LoadedRow& atual) {
            (r.naordem ? c.ordemlida : c.lido) = atual;
            denovo = true;
          },
          [&] { carregacertificado(ordem); });
      if (!denovo) return;  // the panel shows what was typed, or the rows as stored
    }
  } catch (const db::DbError& e) {
    // Nothing was written: the panel keeps what was typed.
    common::exibemensagem(e.description());
    return;
  }
  // The number is already in use by another order. The user is sent back to the number box, and
  // t[32] is left as it was.
  if (r.como == GravacaoCertificado::DeOutraOrdem) {
    common::exibemensagem(QStringLiteral("O Certificado Nº ") + c.numero + QStringLiteral(" Pertence à Ordem ") + r.outraordem +
                          QStringLiteral(", Digite Outro Número!"));
    Text3[0]->setFocus();
    return;
  }
  // The rows just written become the new basis. Without this, a second OK on the open panel would
  // compare with the rows from before the first one and meet its own change as a conflict.
  if (r.ordemgravada.stored) certordem_.loaded(ordem, r.ordemgravada);
  if (r.gravado.stored) certificado_.loaded(c.numero, r.gravado);
  if (r.como == GravacaoCertificado::Alterado)
    ui::dialogs().msgBox(QStringLiteral("Este Alterado com sucesso!!"), ui::vbExclamation, titulo());
  // The order form now shows the number, which is also what CommandXPFree10_Click tests to warn
  // that the order has a certificate.
  t[32]->setText(Text3[0]->text());
}

// Adds one line to the certificate from the four Text4 boxes. The boxes are not cleared
// afterwards, so a similar line can be entered by changing only what differs.
void ordemretira::CommandXPFree16_Click() {
  if (!podegravar()) return;
  // The initialisers follow the struct's member order: the order number first, then boxes 0 to 3.
  const LinhaCertificado l{t[0]->text(), Text4[0]->text(), Text4[1]->text(), Text4[2]->text(), Text4[3]->text()};
  if (const auto falha = conferelinha(l)) {
    ui::dialogs().msgBox(falha->mensagem, ui::vbExclamation, titulo());
    // The check reports the failing field as an index of Text4, so a change to either numbering
    // must be made in both.
    Text4[falha->campo]->setFocus();
    return;
  }
  try {
    lancalinha(common::bnc5(), l);
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
    return;
  }
  carregalinhascertificado();
}

// Runs the export of the order first, then the same two procedures, with the same arguments, that
// carregacertificado runs for an order without a certificate. The grid is read again last, to show
// their result.
void ordemretira::CommandXPFree17_Click() {
  if (!podegravar()) return;
  const QString ordem = t[0]->text();
  common::executaprocedure(common::chave::BNC4, QStringLiteral("EXPORTA_ORDEM_PARA_MESTRE2"), {ordem});
  common::executaprocedure(common::chave::BNC4, QStringLiteral("envia_certificado_mestre2"), {ordem, -1});
  common::executaprocedure(common::chave::BNC5, QStringLiteral("enviatestemangcertificado"), {ordem, -1});
  carregalinhascertificado();
}

void ordemretira::DataGrid2_DblClick() {
  // Must come before the id is read: the deletion takes its id from the record set's current row,
  // which has to be the row that was double-clicked. With no row to move to, nothing is asked or
  // deleted.
  if (!DataGrid2->moveToCurrentRow()) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Está Autorizado Excluir!"));
    return;
  }
  if (ui::dialogs().msgBox(QStringLiteral("Confirma a Exclusão??"), ui::vbYesNo | ui::vbQuestion, titulo()) != ui::vbYes) return;
  try {
    excluilinha(common::bnc6(), db::toInteger(dtcertificado->recordset().value(QStringLiteral("id"))));
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
    return;
  }
  carregalinhascertificado();
}

// Prints for the order and client boxes of the main form, not for the panel's boxes, so the menu
// entry certific_Click works with the panel closed.
void ordemretira::CommandXPFree13_Click() { imprime(papeldaordem(QStringLiteral("certific"), t[0]->text(), t[4]->text())); }

void ordemretira::certific_Click() { CommandXPFree13_Click(); }

void ordemretira::CommandXPFree14_Click() { vbcd->hide(); }

void ordemretira::Text3_GotFocus(int Index) { ui::selectOnFocus(Text3[Index], ui::FocusSelection::UpToMaxLength); }

void ordemretira::Text4_GotFocus(int Index) { ui::selectOnFocus(Text4[Index], ui::FocusSelection::UpToMaxLength); }

void ordemretira::Text3_KeyPress(int, int& KeyAscii) {
  // Enter moves to the next box by sending a Tab. Setting KeyAscii to 0 swallows the original key,
  // so the box does not handle it as well.
  if (KeyAscii == 13) {
    KeyAscii = 0;
    common::enviatecla(9, true);
  } else if (KeyAscii == 27) {
    KeyAscii = 0;
    vbcd->hide();
    // The focus goes back to the order number, since the box that had it is now hidden.
    t[0]->setFocus();
  }
}

void ordemretira::Text4_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == 13) {
    KeyAscii = 0;
    common::enviatecla(9, true);
  }
}

void ordemretira::Text3_LostFocus(int Index) {
  QLineEdit* e = Text3[Index];
  // Box 12 holds a caption and keeps its mixed case; the other boxes go to upper case.
  if (Index != 12) e->setText(e->text().toUpper());
  // These three are the date boxes: issue date, guarantee and execution date.
  if (Index == 1 || Index == 5 || Index == 7) {
    // formatadata needs a named string, which it can rewrite; Text1_LostFocus depends on that
    // rewriting.
    QString texto = e->text();
    e->setText(common::formatadata(texto));
  }
}

}  // namespace workshop
