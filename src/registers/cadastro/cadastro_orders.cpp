// The client register's actions on the client's quotes, topic quotes,
// withdrawal orders, counter sales and complaints: each hands its record
// to the form that works on it and opens it, or prints.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_record.h"
#include "registers/history_actions_record.h"
#include "registers/history_record.h"
#include "registers/service_order_staging.h"
#include "security/form_frame.h"

namespace registers {
namespace {

// The main window's entry: enabled, and for the quote entries visible.
bool ativo(const char* nome) { return common::itemprincipalativo(QString::fromLatin1(nome)); }
// An entry that itemprincipal does not find counts as visible, so only an entry that exists and is
// hidden blocks the action.
bool visivel(const char* nome) {
  const QAction* a = common::itemprincipal(QString::fromLatin1(nome));
  return !a || a->isVisible();
}

// Writes the code box t(0) of another area's form, loading the form.
bool escrevecodigo(const QString& formulario, const QString& codigo) {
  // False covers three cases: the form is not available, it could not be obtained, or it has no
  // box named t(0). Callers open the form only on true, so it is not shown without its code.
  if (!cadastro::disponivel(formulario, formulario)) return false;
  ui::FormBase* f = ui::forms().get(formulario);
  auto* caixa = f ? f->findChild<QLineEdit*>(QStringLiteral("t(0)")) : nullptr;
  if (!caixa) return false;
  caixa->setText(codigo);
  return true;
}

// Does nothing, and says nothing, when the form is not available.
void abre(const QString& formulario) {
  if (cadastro::disponivel(formulario, formulario)) ui::forms().show(formulario);
}

// A grid's cell of its current row by field, "" when empty or without a row.
QVariant celula(ui::DataGrid* grade, const char* campo) {
  // Besides finding the row, this positions the grid's record set on it, and mostraorcamento goes
  // on reading other fields from that position. A missing row or an unknown field gives an invalid
  // QVariant.
  if (!grade->moveToCurrentRow()) return {};
  const db::RecordSet* rs = grade->recordset();
  const int i = rs->fieldIndex(QString::fromUtf8(campo));
  return i < 0 ? QVariant() : rs->value(i);
}

}  // namespace

// --- Issuing a quote -----------------------------------------------------------

void cadastro::atualizaavul() {
  // avul is disabled only while the cursor is in the code box and the code differs from the loaded
  // client's. With client 120 loaded, typing 12 disables it; moving the focus elsewhere enables it
  // again. clientecarregado is tested first, so the field is read only with a client loaded.
  const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
  const bool natela = clientecarregado() && rs[QStringLiteral("CODIGO DO CLIENTE")].text() == t[0]->text();
  avul->setEnabled(!t[0]->hasFocus() || natela);
}

void cadastro::AVUL_CLICK() { emiteorcamento(false); }

void cadastro::AVUL1_CLICK() { emiteorcamento(true); }

// Shared by the plain quote and the topic quote, which differ in menu entry, year field and target
// form. A hidden entry is refused with a message; the later checks return silently.
void cadastro::emiteorcamento(bool topico) {
  const char* entrada = topico ? "orctop" : "orcav";
  if (!visivel(entrada)) {
    common::exibemensagem(QStringLiteral("Sem autorização para Emitir Orçamentos!\rContate o Administrador do Sistema."));
    return;
  }
  t[1]->setFocus();
  // The plain quote also requires the window to carry its standard title; the topic quote has no
  // such condition.
  if (!ativo(entrada) || (!topico && windowTitle() != QString::fromUtf8(Legenda))) return;
  common::Shared& sh = common::shared();
  sh.codigorelacionado = t[0]->text();
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
  try {
    // Reopens the shared rsclientes on the code in t[0], so every user of that record set sees the
    // change. End of file afterwards means no such client.
    abrecliente(rs, common::bnc(), t[0]->text());
  } catch (const std::exception&) {
    return;
  }
  if (rs.eof()) return;
  const AnoOrcamento a = anodoorcamento(rs[topico ? QStringLiteral("ultimoanotopico") : QStringLiteral("ultimoano")].variant(),
                                        ui::clock().today(), topico);
  sh.anoorcamento = a.ano;
  // When anodoorcamento reports a restart, the quote number goes back to "0" before the form
  // opens.
  if (a.reinicia) {
    core::startup().numeroorcamento = QStringLiteral("0");
    sh.opcaoform = QStringLiteral("0");
  }
  setCursor(Qt::WaitCursor);
  abre(topico ? QStringLiteral("avulsos2") : QStringLiteral("avulsos"));
}

// --- A quote chosen in a grid, edited, viewed ----------------------------------

void cadastro::DbGrid5_DblClick() { mostraorcamento(false); }

void cadastro::DataGrid5_DblClick() { mostraorcamento(true); }

// Fills the detail panel from the double-clicked row and offers the edit and view menu. Each kind
// of quote has its own grid, panel and labels.
void cadastro::mostraorcamento(bool topico) {
  ui::DataGrid* grade = topico ? DataGrid5 : DbGrid5;
  const QVariant codigo = celula(grade, "CODIGO");
  if (db::isNull(codigo) || db::toText(codigo).isEmpty()) return;
  const QString marca = topico ? QStringLiteral("T") : QString();
  // The trailing T marks a topic quote: code 1520 is stored as 1520T. editaorcamento and
  // verorc_Click tell the kinds apart by this mark alone.
  common::shared().codigorelacionado = db::toText(codigo) + marca;
  // Swaps the menu entries: editorc takes a plain quote's code from its own data, while editorc1
  // uses the shared code just stored.
  editorc->setVisible(false);
  verorc->setVisible(false);
  editorc1->setVisible(true);
  verorc1->setVisible(true);
  const db::RecordSet& rs = *grade->recordset();
  auto texto = [&](const char* campo) { return textodovalor(rs.value(QString::fromUtf8(campo))); };
  const QVariant valor = rs.value(QStringLiteral("VALOR TOTAL"));
  const QVariant final_ = rs.value(QStringLiteral("APROVAÇÃO FINAL"));
  // The panel's values in the order of its captions, with the labels of each panel.
  const QString valores[] = {
      texto("CODIGO") + marca,
      texto("DATA"),
      db::isNull(valor) ? QStringLiteral("R$ 0,00")
                        : QStringLiteral("R$ ") + ui::DataGrid::formatted(valor, QStringLiteral("##0.00")),
      texto("PREVISÃO DE FECHAMENTO"),
      texto("OBS"),
      texto("APROVADO"),
      texto("POSIÇÃO"),
      texto("APROVADOR POR"),
      db::isNull(final_) ? (topico ? QStringLiteral("Não") : QStringLiteral("N")) : ui::DataGrid::yesNo(final_),
      texto("DATA DA APROVACAO")};
  // Topic labels start at 100 but do not follow the order of the values: the fifth, OBS, goes to
  // 109 and the sixth, APROVADO, to 104. A plain quote uses labels 0 to 9 directly.
  const int rotulos[] = {100, 101, 102, 103, 109, 104, 108, 105, 106, 107};
  for (int i = 0; i < 10; ++i) Label6[topico ? rotulos[i] : i]->setText(valores[i]);
  // Label6[0] is the code CommandXPFree5_Click opens, so a plain code from an earlier panel must
  // not linger there. The topic code stays in Label6[100].
  if (topico) Label6[0]->clear();
  ui::FloatingPanel* painel = topico ? vbActiveContainer2 : vbax;
  painel->show();
  painel->raise();
  mostrapopup(orcn);
}

void cadastro::editorc_Click() { editaorcamento(true); }

void cadastro::editorc1_Click() { editaorcamento(false); }

// danode is true when called from editorc and false from editorc1. The T mark is tested on the
// shared code before editorc's data is read, and a topic quote goes to avulsos2 with the mark
// still attached.
void cadastro::editaorcamento(bool danode) {
  common::Shared& sh = common::shared();
  if (sh.codigorelacionado.endsWith(u'T')) {
    if (ativo("orcav")) {
      if (escrevecodigo(QStringLiteral("avulsos2"), sh.codigorelacionado)) abre(QStringLiteral("avulsos2"));
    } else {
      common::exibemensagem(danode ? QStringLiteral("Vc Não tem permissao para Editar orçamentos Tópicos")
                                   : QStringLiteral("Você não tem permissão para Editar Orçamentos Tópicos"));
    }
    return;
  }
  if (!ativo("orcav")) return;
  // Only a plain quote reaches this line; the code carried by the menu entry replaces the shared
  // one.
  if (danode) sh.codigorelacionado = editorc->data().toString();
  if (escrevecodigo(QStringLiteral("avulsos"), sh.codigorelacionado)) abre(QStringLiteral("avulsos"));
}

// Opens the quote shown in the panel, taking its code from the label instead of the shared
// selection.
void cadastro::CommandXPFree5_Click() {
  if (!ativo("orcav")) return;
  try {
    if (!escrevecodigo(QStringLiteral("avulsos"), Label6[0]->text())) return;
    // As the main window's "Emitir Orçamentos" does.
    common::barraprincipal(false);
    abre(QStringLiteral("avulsos"));
    security::ponteiropadrao();
  } catch (const std::exception& e) {
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(QStringLiteral("erro %1 na linha: 20 - %2").arg(n ? n->number() : 5).arg(platform::errorText(e)),
                         ui::vbOKOnly, QString());
  }
}

void cadastro::CommandXPFree17_Click() {
  if (!ativo("orctop")) return;
  try {
    // The label already ends in T, so both the shared code and the form's box receive the marked
    // code.
    common::shared().codigorelacionado = Label6[100]->text();
    if (escrevecodigo(QStringLiteral("avulsos2"), Label6[100]->text())) abre(QStringLiteral("avulsos2"));
  } catch (const std::exception& e) {
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(QStringLiteral("erro %1 na linha: 20 - %2").arg(n ? n->number() : 5).arg(platform::errorText(e)),
                         ui::vbOKOnly, QString());
  }
}

// Prints the quote selected last, from either menu entry. imprimeorcamento is a callback that may
// be unset, so it is tested before the call.
void cadastro::verorc_Click() {
  common::Shared& sh = common::shared();
  sh.opcaoform = QStringLiteral("1");
  const QString codigo = sh.codigorelacionado;
  if (codigo.isEmpty() || !common::servicos().imprimeorcamento) return;
  // The mark is stripped from the code and passed separately: 1520T is printed as 1520 with kind
  // "T", and plain 1520 with an empty kind.
  if (codigo.endsWith(u'T'))
    common::servicos().imprimeorcamento(QString(codigo).remove(u'T'), 0, QStringLiteral("T"));
  else
    common::servicos().imprimeorcamento(codigo, 0, QString());
}

void cadastro::verorc1_Click() { verorc_Click(); }

// --- Orders --------------------------------------------------------------------

void cadastro::orders_Click() {
  // Here the box of ordemretira receives the client's code; vordem_Click and norderret_Click write
  // an order number into the same box.
  t[1]->setFocus();
  common::shared().codigoselecionado = t[0]->text();
  if (escrevecodigo(QStringLiteral("ordemretira"), t[0]->text())) abre(QStringLiteral("ordemretira"));
}

void cadastro::osss_Click() {
  t[1]->setFocus();
  // identifica gets the client through the shared field alone; no box is written.
  common::shared().codigoselecionado = t[0]->text();
  abre(QStringLiteral("identifica"));
}

void cadastro::DBGrid4_DblClick() {
  // Null, empty and no current row all come out as empty text, so one test covers them.
  const QString ordem = db::toText(celula(DBGrid4, "NUMERO RETIRADA"));
  if (ordem.isEmpty()) return;
  // An exception leaves the lambda at once, so a failure on data3 also skips data5. The selection
  // and menu below lie outside it. These are the same two sources that feed the note item grids,
  // so loading an order replaces what they held.
  ui::resumeNext([&] {
    data3->setConnectionKey(common::chave::BNC4);
    data3->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ?"), {ordem});
    data3->refresh();
    DBGrid6->setDataSource(data3->recordset());
    data5->setConnectionKey(common::chave::BNC7);
    data5->setRecordSource(QStringLiteral("SELECT * FROM EMPRESTIMO WHERE [CODIGO RETIRADA] = ?"), {ordem});
    data5->refresh();
    DBGrid7->setDataSource(data5->recordset());
  });
  // The order number is stored twice because the entries read different places: reltase_Click the
  // shared field, vordem_Click the data of vordem.
  common::shared().codigoselecionado = ordem;
  vordem->setData(ordem);
  reltase->setVisible(true);
  mostrapopup(ordx);
}

// Confirms that the order still exists before opening the form; a failed query or an empty result
// ends quietly.
void cadastro::vordem_Click() {
  const QString ordem = vordem->data().toString();
  try {
    dt->setConnectionKey(common::chave::BNC4);
    dt->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {ordem});
    dt->refresh();
  } catch (const std::exception&) {
    return;
  }
  if (dt->recordset().count() == 0) return;
  if (escrevecodigo(QStringLiteral("ordemretira"), ordem)) abre(QStringLiteral("ordemretira"));
}

// Gets the next order number for the client from novaordem and opens the form on it. A failure, or
// SemOrdens, ends without a message; only an exhausted numbering is explained to the user.
void cadastro::norderret_Click() {
  NovaOrdem n;
  try {
    n = novaordem(common::bnc(), t[0]->text(), ui::clock().today());
  } catch (const std::exception&) {
    return;
  }
  switch (n.situacao) {
    case NovaOrdem::Situacao::SemOrdens:
      return;
    case NovaOrdem::Situacao::Esgotada:
      common::exibemensagem(QStringLiteral("Este Cliente já tem 999 Ordens de Retirada neste ano. Impossível Numerar Outra!"));
      return;
    case NovaOrdem::Situacao::Numerada:
      break;
  }
  // The shared selection changes only once the number is in the form's box, so an unavailable form
  // leaves the earlier selection untouched.
  if (!escrevecodigo(QStringLiteral("ordemretira"), n.numero)) return;
  common::shared().codigoselecionado = n.numero;
  abre(QStringLiteral("ordemretira"));
}

void cadastro::reltase_Click() {
  try {
    // The staging tables stay this station's until the print has ended.
    db::StagingLock trava(*db::connections().database());
    // Must come before the request is filled in, so that nothing from an earlier report carries
    // over into this one.
    common::limparelatorio();
    // Relies on DBGrid4_DblClick having stored the order number. False means nothing to print and
    // ends without a message.
    if (!preparaordemservico(common::shared().codigoselecionado)) return;
    common::ReportRequest& r = common::relatorio();
    r.nomerelatorio = QStringLiteral("hidro");
    r.titulorelatorio = QStringLiteral("Relatório de Ordem de Serviço");
    core::imprimerelatorio();
  } catch (const db::DbError& e) {
    // The lock is already released at this point, so the message does not hold the staging tables
    // while it waits for the user.
    common::exibemensagem(QStringLiteral("Não foi possível preparar o relatório: ") + e.description());
  }
}

// --- Counter sales and complaints ----------------------------------------------

void cadastro::DataGrid4_DblClick() {
  const QString pedido = db::toText(celula(DataGrid4, "Pedido"));
  if (pedido.isEmpty()) return;
  // balcao is opened by Verped_Click without any code being written to it, so this field is what
  // carries the order over.
  common::shared().codigoselecionado = pedido;
  mostrapopup(vped);
}

void cadastro::Verped_Click() { abre(QStringLiteral("balcao")); }

// Opens the complaint form with today's date and the client's code. Both shared fields are written
// before the client check, so they change even when the complaint is refused.
void cadastro::norecla_Click() {
  common::Shared& sh = common::shared();
  sh.textoaux = ui::clock().today().toString(QStringLiteral("dd/MM/yyyy"));
  sh.codigoselecionado = t[0]->text();
  if (!clientecarregado()) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!"));
    return;
  }
  abre(QStringLiteral("reclama"));
}

// Opens the same form as norecla_Click, but with the date held by the menu entry in place of
// today's. Here the checks come first, so a refusal leaves the shared fields alone.
void cadastro::altrecla_Click() {
  const QString data = altrecla->data().toString();
  if (data.isEmpty() || !clientecarregado()) return;
  common::Shared& sh = common::shared();
  sh.textoaux = data;
  sh.codigoselecionado = t[0]->text();
  abre(QStringLiteral("reclama"));
}

}  // namespace registers
