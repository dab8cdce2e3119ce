// The ship register's prints that stage their data first: the withdrawal
// order of the ship, and the period reports of ships and liferafts (the
// panel panrel, its ship and liferaft reports over relnavioper, and the
// services report).

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "marine/navios/navios.h"
#include "marine/relnavioper_record.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace marine {
namespace {

// Joins the two date texts as typed, without checking them; the callers add their own ending for
// the kind of report.
QString periodode(const QString& inicio, const QString& fim) {
  return QStringLiteral("periodo de : ") + inicio + QStringLiteral(" até ") + fim;
}

// Asks for a date until the answer reads as one; the answer normalised.
QString perguntadata(const QString& pergunta, const QDate& oferta) {
  common::Shared& s = common::shared();
  QString texto;
  do {
    texto = ui::dialogs().inputBox(pergunta, s.titulomsg, oferta.toString(QStringLiteral("dd/MM/yyyy")));
    // The flag is shared and may still be true from an earlier date, so it is lowered before each
    // check. formatadata raises it for a readable date and rewrites texto, which is why the loop
    // returns the normalised text.
    s.datavalida = false;
    common::formatadata(texto);
  } while (!s.datavalida);
  return texto;
}

}  // namespace

// Prints the order whose number is in Text4[1]. Only the number is passed on to ANEXAR_ORDEM, so
// header text typed but not yet saved is not handed over.
void Navios::CommandXPFree3_Click() {
  const QString cliente = Text1[7]->text();
  if (cliente.isEmpty()) {
    common::exibemensagem(QStringLiteral("Atribua um cliente para este navio e salve por favor!!"), 48,
                          common::shared().titulomsg);
    return;
  }
  // Taken before the first staging step and held until the function returns, after the print call,
  // so that another print using the same lock cannot change the staged rows in between.
  std::optional<db::StagingLock> trava;
  db::holdStaging(trava);
  common::limparelatorio();
  common::executaprocedure(common::chave::BNC3, QStringLiteral("EXCLUI_ORDEM"));
  common::executaprocedure(common::chave::BNC, QStringLiteral("EXPORTA_CLIENTE_MESTRE3"), {QVariant(cliente)});
  common::executaprocedure(common::chave::BNC, QStringLiteral("EXPORTA_CLIENTE_MESTRE2"), {QVariant(cliente)});
  common::executaprocedure(common::chave::BNC4, QStringLiteral("ANEXAR_ORDEM"), {QVariant(Text4[1]->text()), QVariant(0)});
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Ordem de Retirada");
  r.nomerelatorio = QStringLiteral("ORDERETNAVE");
  core::imprimerelatorio();
}

// Builds one panel for both period reports and wires the menu actions that open it.
// mostrapainelrelatorios decides which controls belong to the report at hand.
void Navios::montapainelrelatorios(ui::FormBuilder& b) {
  panrel = b.add<QGroupBox>(QStringLiteral("panrel"));
  auto* g = new QGridLayout(panrel);
  Label6 = b.add<QLabel>(QStringLiteral("Label6"), panrel);
  Label6->setText(QStringLiteral("Relatório de Navios por Período"));
  g->addWidget(Label6, 0, 0, 1, 4);
  const char* rotulos[] = {"Data Inicial", "Data Final"};
  for (int i = 0; i < 2; ++i) {
    auto* r = b.add<QLabel>(QStringLiteral("Label5(%1)").arg(i), panrel);
    r->setText(QString::fromLatin1(rotulos[i]));
    QLineEdit* t = b.add(Text3, i, panrel);
    t->setMaxLength(10);
    g->addWidget(r, 1, i * 2);
    g->addWidget(t, 1, i * 2 + 1);
  }
  auto opcao = [&](const char* nome, const char* texto) {
    auto* o = b.add<QRadioButton>(QString::fromLatin1(nome), panrel);
    o->setText(QString::fromUtf8(texto));
    return o;
  };
  efe = opcao("efe", "Efetivadas");
  Conde = opcao("Conde", "Condenadas");
  empres = opcao("empres", "Emprestimos");
  loca = opcao("loca", "Locações");
  // The four options share panrel as parent, so Qt lets only one of them be checked at a time.
  QRadioButton* opcoes[] = {efe, Conde, empres, loca};
  for (int i = 0; i < 4; ++i) g->addWidget(opcoes[i], 2, i);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), panrel);
  // The list is only a set of suggestions: a make typed by hand is accepted and goes into the
  // report's filter as it stands.
  Combo1->setEditable(true);
  Combo1->addItems({QStringLiteral("DSB"), QStringLiteral("RFD"), QStringLiteral("ZODIAC"), QStringLiteral("SHANGHAI"),
                    QStringLiteral("PLASTIMO"), QStringLiteral("YOULONG"), QStringLiteral("REVERE")});
  g->addWidget(Combo1, 3, 0, 1, 2);
  Command4 = b.add<QPushButton>(QStringLiteral("Command4"), panrel);
  Command4->setText(QStringLiteral("Ok"));
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), panrel);
  CommandXPFree8->setText(QStringLiteral("Ok"));
  Command5 = b.add<QPushButton>(QStringLiteral("Command5"), panrel);
  Command5->setText(QStringLiteral("Cancelar"));
  // Both "Ok" buttons occupy the same cell; this works because mostrapainelrelatorios shows one
  // and hides the other.
  g->addWidget(Command4, 4, 2);
  g->addWidget(CommandXPFree8, 4, 2);
  g->addWidget(Command5, 4, 3);
  panrel->resize(panrel->sizeHint().expandedTo(QSize(460, 170)));
  panrel->hide();

  b.onKeyPress(Text3, [this](int, int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) {
      // Zero swallows the key. Enter then acts as Tab, and Escape closes the panel without
      // printing.
      KeyAscii = 0;
      common::enviatecla(ui::vbKeyTab, true);
    } else if (KeyAscii == ui::vbKeyEscape) {
      KeyAscii = 0;
      panrel->hide();
    }
  });
  b.onLostFocus(Text3, [this](int Index) {
    QString texto = Text3[Index]->text();
    Text3[Index]->setText(common::formatadata(texto));
  });
  b.onClick(relnavper, &Navios::relnavper_Click);
  b.onClick(bbp, &Navios::bbp_Click);
  b.onClick(Command4, &Navios::Command4_Click);
  b.onClick(CommandXPFree8, &Navios::CommandXPFree8_Click);
  b.onClick(Command5, [this] { panrel->hide(); });
  b.onClick(EFET, &Navios::EFET_Click);
}

// Ships get all four options and Command4; liferafts get the make list and CommandXPFree8, with
// only efe and Conde to choose from. The dates and the checked option remain from the last
// opening.
void Navios::mostrapainelrelatorios(bool navios) {
  Command4->setVisible(navios);
  loca->setVisible(navios);
  empres->setVisible(navios);
  Combo1->setVisible(!navios);
  CommandXPFree8->setVisible(!navios);
  panrel->move((width() - panrel->width()) / 2, (height() - panrel->height()) / 2);
  panrel->show();
  panrel->raise();
  Text3[0]->setFocus();
}

void Navios::relnavper_Click() { mostrapainelrelatorios(true); }
void Navios::bbp_Click() { mostrapainelrelatorios(false); }

// Prints the ship report for the option checked. With none checked, tipo stays empty and the panel
// remains open after the message, though the dates are already in the shared data.
void Navios::Command4_Click() {
  common::Shared& s = common::shared();
  s.datainicial = Text3[0]->text();
  s.datafinal = Text3[1]->text();
  std::optional<TipoServico> tipo;
  QString fim;
  if (loca->isChecked()) {
    tipo = TipoServico::Locacoes;
    fim = QStringLiteral(" Locações ");
  } else if (empres->isChecked()) {
    tipo = TipoServico::Emprestimos;
    fim = QStringLiteral(" Emprestimos");
  } else if (efe->isChecked()) {
    tipo = TipoServico::Efetivadas;
    fim = QStringLiteral(" efetivados");
  } else if (Conde->isChecked()) {
    tipo = TipoServico::Condenadas;
    fim = QStringLiteral(" Condenados");
  }
  if (!tipo) {
    common::exibemensagem(QStringLiteral("por favor Selecione uma opção"), 48, s.titulomsg);
    return;
  }
  common::ReportRequest& r = common::relatorio();
  // textLiteral turns the heading into a quoted literal, so characters typed in the date boxes
  // stay text and do not become part of the formula.
  r.formula1 = QStringLiteral("perio = ") + report::textLiteral(periodode(s.datainicial, s.datafinal) + fim);
  // The report request is shared, and CommandXPFree8_Click leaves a filter by make in it; without
  // this the ship report would be cut down to that make.
  r.formulaselecao.clear();
  {
    // The inner block limits the lock to staging and printing; it is released before the panel is
    // hidden.
    std::optional<db::StagingLock> trava;
    db::holdStaging(trava);
    preparanavioper(common::bnc3(), common::bnc5(), *tipo, s.datainicial, s.datafinal);
    r.nomerelatorio = QStringLiteral("navioper");
    core::imprimerelatorio();
  }
  panrel->hide();
}

void Navios::CommandXPFree8_Click() {
  common::Shared& s = common::shared();
  s.datainicial = Text3[0]->text();
  s.datafinal = Text3[1]->text();
  // loca or empres may still be checked from the ship report although hidden here, so the test
  // names the two visible options and treats those others as no choice.
  if (!efe->isChecked() && !Conde->isChecked()) {
    common::exibemensagem(QStringLiteral("Por Favor Selecione uma opção"), 48, s.titulomsg);
    return;
  }
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.formula1 = QStringLiteral("perio = ") + report::textLiteral(periodode(s.datainicial, s.datafinal) + QStringLiteral(" "));
  // The make filters at print time: preparanavioper is given only type and period, so the staged
  // rows are not limited to one make.
  r.formulaselecao = QStringLiteral("{relnavioper.MARCA}=") + report::textLiteral(Combo1->currentText());
  {
    std::optional<db::StagingLock> trava;
    db::holdStaging(trava);
    // The check above leaves only two cases, so anything other than Conde means efe.
    preparanavioper(common::bnc3(), common::bnc5(), Conde->isChecked() ? TipoServico::Condenadas : TipoServico::Efetivadas,
                    s.datainicial, s.datafinal);
    r.nomerelatorio = QStringLiteral("navioper");
    core::imprimerelatorio();
  }
  panrel->hide();
}

// Prints the services report for a period asked for in two dialogs. The dates are read before the
// lock is taken and the wait pointer set, so neither is held while the user is typing.
void Navios::EFET_Click() {
  common::Shared& s = common::shared();
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não tem autorização para Imprimir"), 48, s.titulomsg);
    return;
  }
  const QDate hoje = ui::clock().today();
  s.datainicial = perguntadata(QStringLiteral("Entre a Data Inicial!!"), hoje);
  // Offers an end date 30 days after today, not after the start date just entered.
  s.datafinal = perguntadata(QStringLiteral("Entre a Data Final!!"), hoje.addDays(30));
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the pointer on every way out of the function, including an exception from a procedure
  // or from the print.
  const auto normal = qScopeGuard([] { security::ponteiropadrao(); });
  {
    std::optional<db::StagingLock> trava;
    db::holdStaging(trava);
    // The copies are emptied before the three procedures run, and all three receive the same pair
    // of dates, so the report's parts cover one period.
    limpacopiasnavios(common::bnc3());
    const common::ProcedureValues periodo{QVariant(s.datainicial), QVariant(s.datafinal)};
    for (const char* p : {"EXPORTA_LISTAPERIODO", "EXPORTA_NAVIO_PERIODO", "EXPORTA_BALSA_PERIODO"})
      common::executaprocedure(common::chave::BNC5, QString::fromLatin1(p), periodo);
    common::ReportRequest& r = common::relatorio();
    r.formulaselecao.clear();
    // This report's heading formula is called PERI, whereas navioper uses perio; the name must
    // match the one in the report being printed.
    r.formula1 = QStringLiteral("PERI=") + report::textLiteral(QStringLiteral("Período Inicial...: ") + s.datainicial +
                                                               QStringLiteral(" até ..: ") + s.datafinal);
    r.nomerelatorio = QStringLiteral("relseref");
    core::imprimerelatorio();
  }
}

}  // namespace marine
