// The follow-up reports of the desk through the criteria panel, whose
// caption is its mode: the quotes sent in a period, the exits of a period
// and their summary, and the schedule of calls.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/aprovados/aprovados.h"
#include "sales/telemarketing_record.h"
#include "sales/vendedor_record.h"

namespace sales {
namespace {

// The openers put one of these texts in the panel's caption and the ok handlers compare it with
// the same constants, so a text can be reworded here as long as the five stay different.
const QString kModoEnviados = QStringLiteral("Relatorio Imprimir Período");
const QString kModoSaidas = QStringLiteral("Saidas do Dia");
const QString kModoResumo = QStringLiteral("Resumo do Dia");
const QString kModoAgendamento = QStringLiteral("Data do Agendamento");
const QString kModoAgendada = QStringLiteral("Data Agendada");

// The chosen text itself goes into the filter's finalidade, so rewording an entry changes what the
// filter receives. The blank first entry stands until someone picks another.
const char* const kFinalidades[] = {"",         "5102 - Venda", "Simples Remessa", "Nota de Serviço",
                                    "Nota Consumidor", "Venda Direta Sem nota", "Permuta", "Emprestimo",
                                    "Consignação", "Locação", "Consulta de preço", "Outros"};

}  // namespace

// Builds the one panel that the five modes share. The openers below show, hide and relabel its
// parts, so a widget added here needs its state considered in each of them.
void aprovados::montapainel(ui::FormBuilder& b) {
  pane = b.add<ui::FloatingPanel>(QStringLiteral("pane"), gr);
  pane->resize(520, 260);
  pane->hide();
  auto* grp = b.add<QGroupBox>(QStringLiteral("grp1(1)"), pane);
  auto* g = new QGridLayout(grp);
  const char* const rotulos[] = {"Data inicial", "Data Final", "Entre o Vendedor", "Entre a Obs"};
  // Label2 is not numbered like t: rows 0 to 3 hold Label2 3, 2, 4 and 5 beside t 0 to 3. That is
  // why the openers pair Label2[4] with t[2] and Label2[5] with t[3].
  const int indices[] = {3, 2, 4, 5};
  const int maximos[] = {10, 10, 5, 50};
  for (int i = 0; i < 4; ++i) {
    QLabel* l = b.add(Label2, indices[i], grp);
    l->setText(QString::fromUtf8(rotulos[i]));
    g->addWidget(l, i, 0);
    QLineEdit* e = b.add(t, i, grp);
    e->setMaxLength(maximos[i]);
    g->addWidget(e, i, 1);
  }
  Label20 = b.add<QLabel>(QStringLiteral("Label20"), grp);
  Label20->setText(QStringLiteral("Finalidade:"));
  g->addWidget(Label20, 4, 0);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), grp);
  for (const char* f : kFinalidades) Combo2->addItem(QString::fromUtf8(f));
  g->addWidget(Combo2, 4, 1);
  auto* datas = new QHBoxLayout;
  // Radio buttons exclude one another within the same parent. Option2 sits in grp and Option1 in
  // Frame1, so the choice of date and the choice of final approval stay independent.
  b.add(Option2, 0, grp)->setText(QStringLiteral("Emissão"));
  b.add(Option2, 1, grp)->setText(QStringLiteral("Aprovação"));
  Option2[0]->setChecked(true);
  datas->addWidget(Option2[0]);
  datas->addWidget(Option2[1]);
  g->addLayout(datas, 5, 1);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), grp);
  Frame1->setTitle(QStringLiteral("Aprovação Final"));
  auto* lf = new QHBoxLayout(Frame1);
  const char* const finais[] = {"Sim", "Não", "Todos"};
  for (int i = 0; i < 3; ++i) {
    b.add(Option1, i, Frame1)->setText(QString::fromUtf8(finais[i]));
    lf->addWidget(Option1[i]);
  }
  Option1[2]->setChecked(true);
  g->addWidget(Frame1, 0, 2, 3, 1);
  // Three ok buttons share the panel: Command1[0] for the sent quotes, CommandXPFree1 for the
  // exits and their summary, CommandXPFree2 for the schedules. An opener shows one and hides the
  // other two.
  b.add(Command1, 0, grp)->setText(QStringLiteral("ok"));
  b.add(Command1, 1, grp)->setText(QStringLiteral("Cancelar"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), grp);
  CommandXPFree1->setText(QStringLiteral("ok"));
  CommandXPFree1->hide();
  g->addWidget(CommandXPFree1, 4, 3);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), grp);
  CommandXPFree2->setText(QStringLiteral("ok"));
  CommandXPFree2->hide();
  g->addWidget(CommandXPFree2, 3, 2);
  g->addWidget(Command1[0], 4, 2);
  g->addWidget(Command1[1], 5, 2);
  auto* lp = new QVBoxLayout(pane);
  lp->setContentsMargins(4, 24, 4, 4);
  lp->addWidget(grp);

  b.onGotFocus(t, &aprovados::t_GotFocus);
  b.onKeyPress(t, &aprovados::t_KeyPress);
  b.onLostFocus(t, &aprovados::t_LostFocus);
  b.onClick(Command1, &aprovados::Command1_Click);
  b.onClick(CommandXPFree1, &aprovados::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &aprovados::CommandXPFree2_Click);
}

// Undoes what the other modes may have left: abreagenda renames Label2[4] and widens t[2] to 80
// characters, and both it and abresaidas hide the note and purpose fields.
void aprovados::prn_Click() {
  abrepainel(kModoEnviados);
  Label2[4]->setText(QStringLiteral("Entre o Vendedor"));
  t[2]->setMaxLength(5);
  for (QWidget* w : {static_cast<QWidget*>(t[3]), static_cast<QWidget*>(Label2[5]), static_cast<QWidget*>(Combo2),
                     static_cast<QWidget*>(Label20), static_cast<QWidget*>(Frame1)})
    w->show();
  Command1[0]->show();
  Command1[0]->raise();
  CommandXPFree1->hide();
  CommandXPFree2->hide();
  t[0]->setFocus();
}

void aprovados::saidasdia_Click() {
  abresaidas(kModoSaidas);
  t[0]->clear();
  t[1]->clear();
  Frame1->show();
  t[0]->setFocus();
}

void aprovados::res_Click() {
  abresaidas(kModoResumo);
  t[0]->setFocus();
}

void aprovados::abresaidas(const QString& modo) {
  abrepainel(modo);
  for (QWidget* w : {static_cast<QWidget*>(t[2]), static_cast<QWidget*>(Label2[4]), static_cast<QWidget*>(t[3]),
                     static_cast<QWidget*>(Label2[5]), static_cast<QWidget*>(Combo2), static_cast<QWidget*>(Label20)})
    w->hide();
  CommandXPFree1->show();
  CommandXPFree1->raise();
  Command1[0]->hide();
  CommandXPFree2->hide();
}

void aprovados::aged_Click() { abreagenda(kModoAgendamento); }

void aprovados::agendaa_Click() {
  abreagenda(kModoAgendada);
  Frame1->hide();
}

// t[2] changes from a five-character vendor code to a contacter's name of up to 80 characters.
// Showing CommandXPFree2 also switches off the vendor lookup in t_LostFocus, which would otherwise
// treat the name as a code.
void aprovados::abreagenda(const QString& modo) {
  abrepainel(modo);
  Label2[4]->setText(QStringLiteral("Entre o Contatante"));
  t[2]->setMaxLength(80);
  for (QWidget* w : {static_cast<QWidget*>(t[3]), static_cast<QWidget*>(Label2[5]), static_cast<QWidget*>(Combo2),
                     static_cast<QWidget*>(Label20)})
    w->hide();
  Command1[0]->hide();
  CommandXPFree1->hide();
  CommandXPFree2->show();
}

// Sets the mode and shows the widgets common to the modes. It has to run before an opener hides
// anything, since it would bring t[2] and its label back.
void aprovados::abrepainel(const QString& modo) {
  pane->setCaption(modo);
  for (QWidget* w : {static_cast<QWidget*>(t[0]), static_cast<QWidget*>(t[1]), static_cast<QWidget*>(t[2]),
                     static_cast<QWidget*>(Label2[4])})
    w->show();
  pane->show();
  pane->raise();
}

// Entering the final date replaces its text with today, so another end date has to be typed after
// the focus arrives. Selecting maxLength characters covers the whole text, which cannot be longer.
void aprovados::t_GotFocus(int Index) {
  if (Index == 1) t[1]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  t[Index]->setSelection(0, t[Index]->maxLength());
}

// Enter acts as Tab: the key is zeroed through the reference to mark it as used, and the focus
// then moves on, which runs t_LostFocus for the box being left.
void aprovados::t_KeyPress(int, int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  common::enviatecla(ui::vbKeyTab, true);
}

// Dates are reformatted in place, and only the vendor box t[2] is looked up. isHidden reports
// whether the button itself was hidden, even when the whole panel is, so the mode test still holds
// while the panel closes.
void aprovados::t_LostFocus(int Index) {
  if (Index == 0 || Index == 1) {
    QString texto = t[Index]->text();
    common::formatadata(texto);
    t[Index]->setText(texto);
    return;
  }
  // In the schedule modes the box holds the contacter's name, as typed.
  if (Index != 2 || t[2]->text().isEmpty() || !CommandXPFree2->isHidden()) return;
  t[2]->setText(codigocinco(t[2]->text()));
  // A failed read leaves the code in the box, since it does not tell whether the vendor exists.
  // Only a lookup that finds none clears the box and takes the focus back.
  try {
    if (levendedor(common::bnc(), t[2]->text())) return;
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
    return;
  }
  common::exibemensagem(QStringLiteral("Vendedor não Cadastrado!!"), 48);
  t[2]->clear();
  t[2]->setFocus();
}

// Cancelar (Index 1) also clears the report request and closes the panel before leaving. For ok,
// nothing is staged unless both dates read as days.
void aprovados::Command1_Click(int Index) {
  common::limparelatorio();
  pane->hide();
  if (Index == 1 || pane->caption() != kModoEnviados) return;
  const std::optional<QDate> inicio = diadigitado(t[0]->text());
  const std::optional<QDate> fim = diadigitado(t[1]->text());
  if (!inicio || !fim) return;
  FiltroEnviados f;
  f.inicio = *inicio;
  f.fim = *fim;
  f.poraprovacao = Option2[1]->isChecked();
  f.vendedor = t[2]->text();
  f.obs = t[3]->text();
  f.aprovacaofinal = Option1[0]->isChecked()   ? FiltroEnviados::Final::Sim
                     : Option1[1]->isChecked() ? FiltroEnviados::Final::Nao
                                               : FiltroEnviados::Final::Todos;
  f.finalidade = Combo2->currentText();
  try {
    // The staged quotes are this station's until the report is rendered.
    db::StagingLock trava(common::bnc3().database());
    encenaenviados(common::bnc3(), common::bnc7(), f);
    common::ReportRequest& r = common::relatorio();
    r.nomerelatorio = QStringLiteral("os0001");
    r.titulorelatorio = QStringLiteral("Relatório de Orçamentos Enviados");
    core::imprimerelatorio();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O relatório não foi preparado: ") + platform::errorText(e), 48);
  }
}

void aprovados::CommandXPFree1_Click() {
  pane->hide();
  // An empty box passes as an open side; any other text must be a day.
  for (int i : {0, 1}) {
    // A text that already reads as a day is kept; another is reformatted, written back and tested
    // again. The procedures receive the text of the boxes, so this has to finish before periodo is
    // built.
    if (t[i]->text().isEmpty() || diadigitado(t[i]->text())) continue;
    QString texto = t[i]->text();
    common::formatadata(texto);
    t[i]->setText(texto);
    if (!diadigitado(texto)) return;
  }
  common::limparelatorio();
  const QString chave = common::chave::BNC7;
  const common::ProcedureValues periodo{QVariant(t[0]->text()), QVariant(t[1]->text())};
  common::ReportRequest& r = common::relatorio();
  try {
    // The staged exits are this station's until the report is rendered.
    db::StagingLock trava(common::bnc7().database());
    if (pane->caption() == kModoSaidas) {
      common::executaprocedure(chave, QStringLiteral("EXCLUI_RELATORIO_SAIDAS"));
      const QString procedimento = Option1[0]->isChecked()   ? QStringLiteral("RELATORIO_DE_SAIDAS")
                                   : Option1[1]->isChecked() ? QStringLiteral("RELATORIO_DE_SAIDAS1")
                                                             : QStringLiteral("RELATORIO_DE_SAIDAS2");
      common::executaprocedure(chave, procedimento, periodo);
      r.nomerelatorio = QStringLiteral("totalsai");
      r.titulorelatorio = QStringLiteral("Relatório de Controle de Saída");
    } else if (pane->caption() == kModoResumo) {
      common::executaprocedure(chave, QStringLiteral("LIMPA_TOTAL_SAIDAS"));
      common::executaprocedure(chave, QStringLiteral("TOTALIZA_SAIDAS_MATERIAIS"), periodo);
      r.nomerelatorio = QStringLiteral("resumsai");
      r.titulorelatorio = QStringLiteral("Relatório de Resumo de Saída");
    } else {
      return;
    }
    r.formula1 = periododorelatorio(t[0]->text(), t[1]->text());
    core::imprimerelatorio();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O relatório não foi preparado: ") + platform::errorText(e), 48);
  }
}

// Unlike the other two ok handlers, this one leaves the panel open, so a rejected date can be
// corrected in place.
void aprovados::CommandXPFree2_Click() {
  common::limparelatorio();
  if (!diadigitado(t[0]->text())) {
    common::exibemensagem(QStringLiteral("Entre a Data Inicial"), 48);
    return;
  }
  if (!diadigitado(t[1]->text())) {
    common::exibemensagem(QStringLiteral("Entre a Data Final"), 48);
    return;
  }
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de Telemarkting");
  t[2]->setText(t[2]->text().toUpper());
  const QString quem = t[2]->text();
  const bool porcontato = pane->caption() == kModoAgendamento;
  // By the day of the call a blank contacter is everyone; by the call-back
  // day only an empty one is.
  const bool todos = (porcontato ? quem.trimmed().isEmpty() : quem.isEmpty()) || quem == QLatin1String("TODOS");
  // A name such as ANA goes as a third value, to exportamarketing1 or exportamarketing2; for
  // everyone only the two dates go, to exportamarketing or exportamarketing3. Three spaces mean
  // everyone by the day of the call, but by the call-back day they are sent as a name.
  const QString procedimento = porcontato ? (todos ? QStringLiteral("exportamarketing") : QStringLiteral("exportamarketing1"))
                                          : (todos ? QStringLiteral("exportamarketing3") : QStringLiteral("exportamarketing2"));
  common::ProcedureValues valores{QVariant(t[0]->text()), QVariant(t[1]->text())};
  if (!todos) valores.push_back(QVariant(quem));
  try {
    // The staged notes are this station's until the report is rendered.
    db::StagingLock trava(common::bnc3().database());
    common::executaprocedure(common::chave::BNC, procedimento, valores);
    r.nomerelatorio = porcontato ? QStringLiteral("TELEM") : QStringLiteral("TELEM1");
    core::imprimerelatorio();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O relatório não foi preparado: ") + platform::errorText(e), 48);
  }
}

}  // namespace sales
