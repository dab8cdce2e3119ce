/*
 * Adds a floating panel and three menu entries to a host form and prints the monthly inspection
 * reports from them. The menu entry clicked writes a caption into Label29, and that caption is the
 * mode: the Ok handler compares it with the constants below to choose its branch and clears it
 * once handled. Each branch runs staging procedures and fills the shared report request, which is
 * printed at the end. The two host forms differ in the entry widget, a text box in one and an
 * editable list in the other, and in some of the procedures run.
 */
#include "workshop/monthly_reports.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/form_menus.h"
#include "registers/register_values.h"
#include "sales/due_analysis_record.h"
#include "sales/vendedor_record.h"
#include "security/form_frame.h"
#include "workshop/monthly_reports_record.h"

namespace workshop {
namespace {

// The first three texts are both what the user reads and what the code compares to know the mode,
// so they must be set and tested through these constants only.
const QString kCidade = QStringLiteral("Especificar a Cidade?");
const QString kCliente = QStringLiteral("Entre Código Cliente");
const QString kVendedor = QStringLiteral("Especificar o Vendedor");
const QString kTituloMensal = QStringLiteral("Relatório de Inspeção Mensal");

// A staging procedure; false when it failed, the runner having said why.
bool etapa(const QString& chave, const char* nome, const common::ProcedureValues& valores = {}) {
  return common::executaprocedure(chave, QString::fromLatin1(nome), valores);
}

// Every run that stages the month's clients starts so.
bool estagiames(const QString& mes) {
  // The second procedure runs only if the first one succeeded, and each works on its own
  // connection.
  return etapa(common::chave::BNC, "EXCLUI_CLIENTES_TEMP") && etapa(common::chave::BNC7, "EXPORTA_MES_DE_CLIENTE", {mes});
}

}  // namespace

// Creates either Text3 or Combo5, according to the form, and the other stays null; the methods
// below test the pointer to tell which one there is. The form is the QObject parent, so it owns
// this object and deletes it.
InspecaoMensal::InspecaoMensal(ui::FormBase& form, ui::FormBuilder& b, QMenu* menu, FormaInspecao forma)
    : QObject(&form), form_(form), forma_(forma) {
  // InspecaoMensal::of finds the object by this name, so the two must change together.
  setObjectName(QStringLiteral("inspecaomensal"));
  allt = registers::itemmenu(menu, "allt", "Inspeção Mensal Todos");
  mensal = registers::itemmenu(menu, "mensal", "&Inspeção Mensal por Cliente");
  mensavend = registers::itemmenu(menu, "mensavend", "Inspeção Mensal Vendedor");

  const bool manutencao = forma == FormaInspecao::Manutencao;
  vbx = b.add<ui::FloatingPanel>(QStringLiteral("vbx"), &form);
  vbx->setCaption(QStringLiteral("Separar"));
  auto* g = new QGridLayout(vbx);
  Label29 = b.add<QLabel>(QStringLiteral("Label29"), vbx);
  g->addWidget(Label29, 0, 0, 1, 2);
  if (manutencao) {
    Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), vbx);
    Text3->setMaxLength(50);
    g->addWidget(Text3, 1, 0, 1, 2);
  } else {
    Combo5 = b.add<QComboBox>(QStringLiteral("Combo5"), vbx);
    Combo5->setEditable(true);
    Combo5->setMinimumContentsLength(24);
    g->addWidget(Combo5, 1, 0, 1, 2);
  }
  Label27 = b.add<QLabel>(QStringLiteral("Label27"), vbx);
  Label27->setText(QStringLiteral("Entre o Mês"));
  g->addWidget(Label27, 2, 0);
  Combo4 = b.add<QComboBox>(QStringLiteral("Combo4"), vbx);
  // Two digits, so month 3 reads "03". The item's index is the month less one, which ativou counts
  // on.
  for (int m = 1; m <= 12; ++m) Combo4->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
  Combo4->setCurrentIndex(-1);
  g->addWidget(Combo4, 2, 1);
  check5 = b.add<QCheckBox>(manutencao ? QStringLiteral("check5") : QStringLiteral("Check5"), vbx);
  check5->setText(QStringLiteral("Todos os Equip do Cliente"));
  if (manutencao) check5->setToolTip(QStringLiteral("Ou Somente o do Mês"));
  g->addWidget(check5, 3, 0, 1, 2);
  const QString opcao = manutencao ? QStringLiteral("optionx") : QStringLiteral("Option1");
  porpatrimonio = b.add<QRadioButton>(opcao + QStringLiteral("(0)"), vbx);
  porpatrimonio->setText(QStringLiteral("Por Patrimonio"));
  porpatrimonio->setChecked(true);
  porlocalizacao = b.add<QRadioButton>(opcao + QStringLiteral("(1)"), vbx);
  porlocalizacao->setText(QStringLiteral("Por Localização"));
  g->addWidget(porpatrimonio, 4, 0);
  g->addWidget(porlocalizacao, 4, 1);
  // Radio buttons exclude each other among those with the same parent. Having its own box keeps
  // the format choice independent of the asset or location choice above, whose buttons sit
  // directly on the panel.
  formato = b.add<QGroupBox>(manutencao ? QStringLiteral("GroupXPFree1(1)") : QStringLiteral("GroupXPFree1"), vbx);
  formato->setTitle(QStringLiteral("Formato"));
  auto* f = new QHBoxLayout(formato);
  normal = b.add<QRadioButton>(QStringLiteral("RadiobuttonXPFree2(0)"), formato);
  normal->setText(QStringLiteral("Normal"));
  normal->setChecked(true);
  embranco = b.add<QRadioButton>(QStringLiteral("RadiobuttonXPFree2(1)"), formato);
  embranco->setText(QStringLiteral("Em Branco"));
  etiqueta = b.add<QRadioButton>(QStringLiteral("RadiobuttonXPFree2(2)"), formato);
  etiqueta->setText(QStringLiteral("Etiqueta"));
  for (QRadioButton* r : {normal, embranco, etiqueta}) f->addWidget(r);
  g->addWidget(formato, 5, 0, 1, 2);
  CommandXPFree14 = b.add<QPushButton>(QStringLiteral("CommandXPFree14"), vbx);
  CommandXPFree14->setText(QStringLiteral("Ok"));
  g->addWidget(CommandXPFree14, 6, 1);
  // Takes the height the layout asks for and at least 360 pixels of width; this comes after the
  // last widget is added so that the hint counts them all.
  vbx->resize(vbx->sizeHint().expandedTo(QSize(360, 0)));
  vbx->hide();

  b.onClick(allt, [this] { allt_Click(); });
  b.onClick(mensal, [this] { mensal_Click(); });
  b.onClick(mensavend, [this] { mensavend_Click(); });
  b.onClick(CommandXPFree14, [this] { CommandXPFree14_Click(); });
  if (manutencao) {
    security::frameSelectOnFocus(b, Text3, ui::FocusSelection::WholeText);
    b.onKeyPress(Text3, [](int& KeyAscii) {
      // Upper-cases the character typed, so 97 (a) becomes 65 (A). Zero and negative codes are
      // passed on unchanged.
      if (KeyAscii > 0) KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
    });
  } else {
    // The list has no key filter, so what was typed in it is put in shape when the focus leaves.
    b.onLostFocus(Combo5, [this] { normalizaentrada(); });
  }
}

// Returns null for a form on which no panel was built, so the result has to be tested.
InspecaoMensal* InspecaoMensal::of(const ui::FormBase& form) {
  return form.findChild<InspecaoMensal*>(QStringLiteral("inspecaomensal"), Qt::FindDirectChildrenOnly);
}

void InspecaoMensal::ativou() {
  // Proposes next month. Indexes start at 0, so the number of the current month is already the
  // index of the following one: March gives 3, the item "04", and December gives 12 % 12 = 0, the
  // item "01".
  if (forma_ == FormaInspecao::Identifica) Combo4->setCurrentIndex(ui::clock().today().month() % 12);
}

QString InspecaoMensal::entrada() const { return Text3 ? Text3->text() : Combo5->currentText(); }

void InspecaoMensal::limpaentrada() {
  if (Text3)
    Text3->clear();
  else
    Combo5->setEditText(QString());
}

void InspecaoMensal::normalizaentrada() {
  const QString texto = Combo5->currentText();
  // A city is upper-cased whole. In the other modes only the first five characters, the code, are
  // kept, so "00012 ABC" becomes "00012"; a shorter text stays as typed.
  Combo5->setEditText(Label29->text() == kCidade ? texto.toUpper() : texto.left(5));
}

void InspecaoMensal::mostra() {
  // Loading the form puts every list on its first item; in the traceability
  // form the month starts unchosen all the same, and then keeps its value.
  if (forma_ == FormaInspecao::Manutencao && !aberto_) Combo4->setCurrentIndex(-1);
  // Set after the test above, so that only the first opening resets the month and later ones keep
  // the user's choice.
  aberto_ = true;
  Label29->setVisible(true);
  (Text3 ? static_cast<QWidget*>(Text3) : Combo5)->setVisible(true);
  check5->setVisible(true);
  // Centred on each opening, since the form may have been resized since the last one.
  vbx->move((form_.width() - vbx->width()) / 2, (form_.height() - vbx->height()) / 2);
  vbx->show();
  vbx->raise();
}

// The list is loaded afresh on each click, because the same widget also serves the salesperson
// mode. With no city to offer, the index is -1 and nothing is selected.
void InspecaoMensal::allt_Click() {
  Label29->setText(kCidade);
  check5->setChecked(true);
  check5->setEnabled(true);
  if (Combo5) {
    Combo5->clear();
    Combo5->addItems(registers::cidadesdosclientes(common::bnc()));
    Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
  }
  mostra();
  if (Text3) Text3->setFocus();
}

// Unlike the other two entries, this one loads no list and leaves the "all equipment" box as it
// was.
void InspecaoMensal::mensal_Click() {
  Label29->setText(kCliente);
  mostra();
  (Text3 ? static_cast<QWidget*>(Text3) : Combo5)->setFocus();
}

void InspecaoMensal::mensavend_Click() {
  if (Combo5) {
    Combo5->clear();
    Combo5->addItems(listavendedores(common::bnc()));
    Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
  }
  Label29->setText(kVendedor);
  check5->setChecked(true);
  mostra();
  (Text3 ? static_cast<QWidget*>(Text3) : Combo5)->setFocus();
}

// The run. Each step's number is the line the error box names; a staging
// procedure that fails has been reported by the runner and ends the run, so
// nothing is printed from what the staging tables held before.
void InspecaoMensal::CommandXPFree14_Click() {
  const bool manutencao = forma_ == FormaInspecao::Manutencao;
  common::Shared& s = common::shared();
  const QString mes = Combo4->currentText();
  // A copy taken for the month test. The branches below read Label29 itself, because an earlier
  // branch may have cleared it.
  const QString modo = Label29->text();
  const bool todos = check5->isChecked();
  // Every report but the modeless plain one names the month.
  if (mes.isEmpty() && (etiqueta->isChecked() || embranco->isChecked() || modo == kCidade || modo == kVendedor ||
                        (modo == kCliente && s.opcaoform.isEmpty()))) {
    common::exibemensagem(QStringLiteral("Entre o Mês!"));
    Combo4->setFocus();
    return;
  }

  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the pointer on each way out, including the early returns in the branches.
  const auto ponteiro = qScopeGuard([] { security::ponteiropadrao(); });
  common::ReportRequest& r = common::relatorio();
  int linha = 10;
  try {
    // Held from the first staging step until the print call returns, since the report reads what
    // was staged and another run could otherwise replace it midway. It belongs to the try block,
    // so after an exception it is released before the error box waits for the user. Without a
    // database object no lock is taken.
    std::optional<db::StagingLock> trava;
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    common::limparelatorio();

    if (!manutencao) {
      linha = 20;
      completamesesrecarga(common::bnc7());
    }

    // Clearing the caption at the end of this branch keeps the city, client and salesperson
    // branches from running: labels asked for in city mode print as hidroeti and nothing else.
    if (etiqueta->isChecked()) {
      linha = 30;
      atualizadescricoes(common::bnc());
      s.opcaoform.clear();
      if (!estagiames(mes) ||
          !etapa(common::chave::BNC, manutencao ? "EXPORTA_CLIENTES_ORCAMENTOSM" : "EXPORTA_CLIENTES_ORCAMENTOSNA"))
        return;
      r.nomerelatorio = QStringLiteral("hidroeti");
      r.titulorelatorio = QStringLiteral("Etiqueta dos Clientes para Inspeção");
      Label29->clear();
    }

    if (Label29->text() == kCidade) {
      linha = 40;
      atualizadescricoes(common::bnc());
      s.opcaoform.clear();
      r.nomerelatorio = QStringLiteral("hidropr1");
      const QString cidade = entrada();
      if (!estagiames(mes)) return;
      if (manutencao) {
        // The city goes to the formula: the month's clients are staged
        // whole either way, so the list never shows an earlier run's.
        if (!etapa(common::chave::BNC, "EXPORTA_CLIENTES_ORCAMENTOSN")) return;
        // With the box ticked the report becomes hidropr5 without a month formula; otherwise
        // hidropr1 stays and the formula limits it to the chosen month.
        if (todos)
          r.nomerelatorio = QStringLiteral("hidropr5");
        else
          r.formulaselecao = sales::formulamesdevencimento(mes);
        // Comes after the month formula because it extends it; with the box ticked it starts from
        // an empty one. A city of blanks only adds nothing.
        if (!cidade.trimmed().isEmpty()) r.formulaselecao = sales::formulacomcidade(r.formulaselecao, cidade);
      } else {
        // In this form the city goes to the staging procedure instead of the formula, and an entry
        // of blanks only selects a different procedure, which takes no value.
        const bool estagiou = !cidade.trimmed().isEmpty() ? etapa(common::chave::BNC, "EXPORTA_CLIENTES_ORCAMENTOSN", {cidade})
                                                          : etapa(common::chave::BNC, "EXPORTA_CLIENTES_ORCAMENTOSNA");
        if (!estagiou) return;
        if (todos)
          r.nomerelatorio = QStringLiteral("hidropr5");
        else
          r.formulaselecao = sales::formulamesdevencimento(mes);
      }
      r.titulorelatorio = kTituloMensal;
      r.formula1 = sales::formulareferente(mes);
      Label29->clear();
    }

    if (Label29->text() == kCliente) {
      linha = 50;
      Label29->clear();
      atualizadescricoes(common::bnc());
      // The preparation clears the report request, so the fields below can only be set after it.
      // On false it has already told the user why, or the procedure runner has.
      if (!preparainspmensal(mes)) return;
      r.campoordenacao = porpatrimonio->isChecked() ? QStringLiteral("+{NOVA HIDRO.numero fabricante}")
                                                    : QStringLiteral("+{NOVA HIDRO.LOCALIZACAO}");
      r.nomerelatorio = QStringLiteral("hidroprc");
      r.titulorelatorio = kTituloMensal;
      // The blank form tells the client's sheet from the lists by it.
      r.formula2 = QStringLiteral("cliente=") + report::textLiteral(entrada());
    }

    // Runs after the city and client branches and replaces only the report name, the title and the
    // month line. What they put in the selection, the order and formula2 stays, so a client sheet
    // becomes hidroprb and still carries the client.
    if (embranco->isChecked()) {
      linha = 60;
      r.nomerelatorio = QStringLiteral("hidroprb");
      r.titulorelatorio = QStringLiteral("Relatório de Inspeção Mensal em Branco");
      r.formula1 = sales::formulareferente(mes);
    }

    if (Label29->text() == kVendedor) {
      linha = 70;
      const QString vendedor = entrada();
      if (vendedor.isEmpty()) {
        common::exibemensagem(QStringLiteral("Digite o Vendedor!"), 48, s.titulomsg);
        return;
      }
      common::limparelatorio();
      Label29->clear();
      atualizadescricoes(common::bnc());
      linha = 80;
      // Checked before any staging, so an unknown salesperson ends the run with the staging tables
      // untouched by it.
      if (!sales::levendedor(common::bnc(), vendedor)) {
        common::exibemensagem(QStringLiteral("Vendedor Não cadastrado!"));
        return;
      }
      linha = 90;
      r.nomerelatorio = QStringLiteral("hidropr1");
      if (!estagiames(mes) || !etapa(common::chave::BNC, "EXPORTA_CLIENTES_ORCAMENTOSM", {vendedor})) return;
      if (todos)
        r.nomerelatorio = QStringLiteral("hidropr5");
      else
        r.formulaselecao = sales::formulamesdevencimento(mes);
      r.titulorelatorio = kTituloMensal;
    }

    linha = 100;
    // Reached only by runs that got through their branches; the early returns skip this, and the
    // panel stays open with the entry in it. The entry can be cleared now because the request
    // already holds what it needs.
    vbx->hide();
    limpaentrada();
    core::imprimerelatorio();
  } catch (const platform::NumberedError& e) {
    // Done before the box opens, because the scope guard acts only on leaving the method and the
    // wait pointer would stay on over the message.
    security::ponteiropadrao();
    ui::dialogs().msgBox(
        (QStringLiteral("Erro%1 na linha: %2").arg(e.number()).arg(linha) + QStringLiteral(" - ") + platform::errorText(e)),
        ui::vbExclamation, s.titulomsg);
  } catch (const std::exception& e) {
    security::ponteiropadrao();
    ui::dialogs().msgBox(QStringLiteral("Erro5 na linha: %1 - %2").arg(linha).arg(platform::errorText(e)), ui::vbExclamation,
                         s.titulomsg);
  }
}

// Stages the sheet of the client in the entry box: the units of its latest
// order when another form handed one over (opcaoform), else the month's
// equipment of every client due; the staged sheet row takes the client.
bool InspecaoMensal::preparainspmensal(const QString& mes) {
  // Each stage needs the one before: the sheet is emptied, then filled, then marked with the
  // client, then checked for units. A false at any point means the reason has been shown and
  // nothing should be printed.
  common::limparelatorio();
  const QString cliente = entrada();
  if (!etapa(common::chave::BNC3, "LIMPA_NOVA_HIDRO")) return false;
  // The handed-over value is only tested, not used: the code in the entry box is what goes to both
  // procedures. The first failure stops the second from running.
  if (!common::shared().opcaoform.isEmpty()) {
    if (!etapa(common::chave::BNC4, "ENVIA_PREVIA_RELATORIO_PARA_MESTRE2", {cliente}) ||
        !etapa(common::chave::BNC, "EXPORTA_CLIENTE_SEM_ORDEM_PARA_MESTRE2", {cliente}))
      return false;
  } else if (!estagiames(mes) || !etapa(common::chave::BNC, "EXPORTA_TODOS_CLIENTES_PARA_MESTRE2")) {
    return false;
  }
  // Works on the staged rows, so it must follow the procedures above; false means there was no row
  // to give to this client.
  if (!marcaclientedafolha(common::bnc3(), cliente)) {
    common::exibemensagem(QStringLiteral("Cliente Não Cadastrado OU Não há Dados!\rOperação Encerrada!"));
    return false;
  }
  // A separate test, because the client can have its sheet row and still have no unit staged,
  // which would print an empty sheet.
  if (!haunidadesestagiadas(common::bnc3(), cliente)) {
    common::exibemensagem(QStringLiteral("Não Há Dados para Imprimir!"));
    return false;
  }
  return true;
}

void montainspecoesmensais(ui::FormBase& form, ui::FormBuilder& b, QMenu* menu, FormaInspecao forma) {
  // The pointer is not kept because the form owns the object; InspecaoMensal::of gets it back when
  // needed.
  new InspecaoMensal(form, b, menu, forma);
}

}  // namespace workshop
