/*
 * Keeps the fuelling and odometer log of the vehicles: the form checks and saves an entry, lists
 * those already made, brings one back for changes and prints them by period. The boxes are
 * addressed by index throughout, c for the lists, m for the numbers and t for the texts, so the
 * handlers depend on the order set in the constructor. numerolancamento holds the number of the
 * entry last saved or opened and is zero for a new one. A save does not pass it on:
 * gravaabastecimento receives only the contents and reports whether it altered an entry or met a
 * closed one.
 */
#include "staff/abastec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "staff/form_parts.h"
#include "staff/manifest_record.h"
#include "staff/vehicle_log_record.h"

namespace staff {
namespace {


// Text that cannot be read as a number counts as zero, so a blank box and a 0 are the same to the
// callers.
double numero(const QLineEdit* caixa) { return common::numeroptbr(caixa->text()).value_or(0); }

// The list on the first item reading the value; a value the list lacks
// (removed from its register since) is shown as an item of its own, so a
// save writes it back as it was.
void poenalista(QComboBox* lista, const QString& valor) {
  int i = lista->findText(valor, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (i < 0) {
    lista->addItem(valor);
    i = lista->count() - 1;
  }
  lista->setCurrentIndex(i);
}

// The blank first item stands for no choice. Command1_Click relies on it when it returns the lists
// to index 0, and poenalista finds an empty value there instead of adding an item.
void enche(QComboBox* lista, const QString& sql) {
  lista->clear();
  lista->addItem(QString());
  db::RecordSet rs = common::bnc5().query(sql);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) lista->addItem(rs[0].text());
}

}  // namespace

abastec::abastec() : ui::FormBase(QStringLiteral("abastec")) {
  setWindowTitle(QStringLiteral("Ordens de Serviço para romaneio"));
  data2 = new db::DataControl(this);
  data5 = new db::DataControl(this);
  for (db::DataControl* d : {data2, data5}) d->setConnectionKey(common::chave::BNC5);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  b.action(opcoes, QStringLiteral("salvar"), QStringLiteral("Salvar Lançamento atual"), QKeySequence(Qt::Key_F2),
           &abastec::Command1_Click);
  b.action(opcoes, QStringLiteral("novo"), QStringLiteral("Novo Lançamento"), QKeySequence(Qt::Key_F4),
           &abastec::Command3_Click);
  b.action(opcoes, QStringLiteral("imprimir"), QStringLiteral("Imprimir ficha de abastecimento por periodo"),
           QKeySequence(Qt::CTRL | Qt::Key_P), &abastec::Command2_Click);
  prnroma = b.action(opcoes, QStringLiteral("prnroma"), QStringLiteral("Imprimir Romaneio"), QKeySequence(Qt::CTRL | Qt::Key_R));
  b.action(opcoes, QStringLiteral("fechar"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_F12));

  // The vehicle, crew and route.
  auto* Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  auto* listas = new QGridLayout(Frame1);
  const char* rotulos[] = {"Veiculo", "Motorista", "Ajudante", "Rota"};
  // The index i ties the caption, the list and the help button together. Help buttons are numbered
  // through the whole form: 0 to 3 here, 4 to 12 for the boxes of Frame2, 13 for the route
  // description and 14 for the grid.
  for (int i = 0; i < 4; ++i) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(i + 1), Frame1);
    l->setText(QString::fromLatin1(rotulos[i]));
    QComboBox* lista = b.add(c, i, Frame1);
    lista->setMinimumContentsLength(28);
    listas->addWidget(l, i, 0);
    listas->addWidget(lista, i, 1);
    listas->addWidget(botaoajuda(b, chelp, i, Frame1), i, 2);
  }
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, Frame1,
            {{Command3, "Command3", "Novo Lanç.", &abastec::Command3_Click},
             {Command2, "Command2", "Imprimir", &abastec::Command2_Click}});
  Command3->setToolTip(QStringLiteral("Abre novo lançamento"));
  Command2->setToolTip(QStringLiteral("Imprime os lançamentos"));
  listas->addLayout(botoes, 4, 0, 1, 2);

  // The odometer, fuel and station.
  auto* Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"));
  Frame2->setTitle(QStringLiteral("Odômetro"));
  auto* odometro = new QGridLayout(Frame2);
  // numero picks the control array, m or t, and indice the place in it, which is what the handlers
  // use. The position in the table decides the place on the form, the label's number and the help
  // button, so moving a row shifts the help numbers too.
  struct Caixa {
    bool numero;
    int indice;
    const char* rotulo;
  };
  constexpr Caixa kCaixas[] = {{false, 0, "Data"},   {true, 0, "Abertura"}, {true, 1, "Fechamento"},
                               {true, 2, "Km Rodados"}, {true, 3, "Litros"},  {true, 4, "Valor"},
                               {false, 1, "Posto"},  {false, 2, "Telefone"}, {false, 3, "Lançado Por"}};
  int linha = 0;
  for (const Caixa& k : kCaixas) {
    QLineEdit* e = k.numero ? static_cast<QLineEdit*>(b.add(m, k.indice, Frame2)) : b.add(t, k.indice, Frame2);
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(10 + linha), Frame2);
    l->setText(QString::fromUtf8(k.rotulo));
    // Five boxes go down before the next group starts, and each group takes three grid columns for
    // caption, box and help button. Posto, at linha 6, lands on row 1 from column 3. The nine
    // boxes end on row 3 of the second group, which leaves its row 4 free for Check1 and
    // CommandXPFree1.
    odometro->addWidget(l, linha % 5, (linha / 5) * 3);
    odometro->addWidget(e, linha % 5, (linha / 5) * 3 + 1);
    odometro->addWidget(botaoajuda(b, chelp, 4 + linha, Frame2), linha % 5, (linha / 5) * 3 + 2);
    ++linha;
  }
  for (ui::MaskedEdit* e : m) e->setMask(QString());
  ui::setNumberBox(*m[4], ui::NumberBox::Amount);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), Frame2);
  Check1->setText(QStringLiteral("Finalizado"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), Frame2);
  CommandXPFree1->setText(QStringLiteral("romaneio"));
  odometro->addWidget(Check1, 4, 3);
  odometro->addWidget(CommandXPFree1, 4, 4);

  auto* Frame3 = b.add<QGroupBox>(QStringLiteral("Frame3"));
  Frame3->setTitle(QStringLiteral("Descrição da Rota"));
  Labele = b.add<QLabel>(QStringLiteral("Labele"), Frame3);
  Labele->setWordWrap(true);
  auto* descricao = new QHBoxLayout(Frame3);
  descricao->addWidget(Labele, 1);
  descricao->addWidget(botaoajuda(b, chelp, 13, Frame3), 0, Qt::AlignTop);

  auto* Frame4 = b.add<QGroupBox>(QStringLiteral("Frame4"));
  Frame4->setTitle(QStringLiteral("Ja Lançado"));
  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"), Frame4);
  Table1->setDataSource(data2);
  auto* lancados = new QVBoxLayout(Frame4);
  lancados->addWidget(Table1);
  auto* opcoesgrade = new QHBoxLayout;
  const char* verso[] = {"Ver Todos do Dia", "Ver Todos"};
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(Option3D1, i, Frame4);
    o->setText(QString::fromLatin1(verso[i]));
    opcoesgrade->addWidget(o);
  }
  opcoesgrade->addStretch();
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), Frame4);
  Command1->setText(QStringLiteral("Ok"));
  opcoesgrade->addWidget(Command1);
  opcoesgrade->addWidget(botaoajuda(b, chelp, 14, Frame4));
  lancados->addLayout(opcoesgrade);

  for (QComboBox* lista : c) b.onKeyPress(lista, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onKeyPress(t, [this](int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  b.onGotFocus(t, &abastec::t_GotFocus);
  b.onLostFocus(t, &abastec::t_LostFocus);
  b.onGotFocus(m, [this](int Index) { m[Index]->selectAll(); });
  b.onKeyPress(m, &abastec::m_KeyPress);
  b.onLostFocus(m, &abastec::m_LostFocus);
  b.onClick(Command1, &abastec::Command1_Click);
  b.onClick(Option3D1, &abastec::Option3D1_Click);
  b.onDblClick(Table1, &abastec::Table1_DblClick);
  ligaajuda(b, *this, chelp);
  montaromaneio(b);

  auto* tudo = new QGridLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(Frame1, 0, 0);
  tudo->addWidget(Frame2, 0, 1);
  tudo->addWidget(Frame3, 1, 0);
  tudo->addWidget(Frame4, 1, 1, 2, 1);
  tudo->setColumnStretch(1, 1);
  resize(1100, 620);
  // The kilometres and the litres of the day, as their columns hold them.
  for (const auto& [i, coluna] : {std::pair{2, "KM RODADOS"}, std::pair{3, "LITROS"}})
    ui::setNumberBox(*m[i], QStringLiteral("mestre4"), QStringLiteral("ABASTECIMENTO"), QString::fromLatin1(coluna));
}

void abastec::Form_Load() {
  common::shared().ajudaexibida = false;
  audita(*this, QStringLiteral("Acessou"));
  // The hook is empty until shell::registerServices has filled it, hence the test before the call.
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::limpatela(*this);
  numerolancamento = 0;
  preenchelistas();
  mostradodia();
  // Number 0 matches numerolancamento: no entry is in hand yet, which is also why the romaneio
  // button starts disabled.
  listaromaneio(*data5, 0);
  CommandXPFree1->setEnabled(false);
}

void abastec::Form_Activate() {
  common::barraprincipal(false);
  // Command1_Click and Command2_Click consult the rights without naming a form, so they are loaded
  // under this form's name at every activation.
  security::carregapermissoes(objectName());
  // Replaces the title given in the constructor, and has to come before ajudageral, which is
  // handed the title.
  setWindowTitle(QStringLiteral("Lançar abastecimento"));
  common::ajudageral(windowTitle());
}

void abastec::Form_QueryUnload(int&, int) { audita(*this, QStringLiteral("Saiu")); }

// Undoes the barraprincipal(false) of Form_Activate.
void abastec::Form_Unload(int&) { common::barraprincipal(true); }

void abastec::preenchelistas() {
  // The text joins vehicle and plate with a space, and that joined text is what an entry stores.
  // With another format here, poenalista would no longer find the vehicles of saved entries and
  // would add each as an extra item.
  enche(c[0], QStringLiteral("SELECT VEICULO || ' ' || placa FROM VEICULOS ORDER BY VEICULO"));
  enche(c[1], QStringLiteral("SELECT motorista FROM MOTORISTAS ORDER BY MOTORISTA"));
  enche(c[2], QStringLiteral("SELECT ajudante FROM AJUDANTES ORDER BY AJUDANTE"));
  enche(c[3], QStringLiteral("SELECT ROTA FROM ROTAS ORDER BY ROTA"));
}

void abastec::mostradodia() { listaabastecimentos(*data2, ui::clock().today()); }

// Only an empty box is filled, so a date or name already typed stays. The selection comes last so
// that it covers the value just put in, and typing replaces it.
void abastec::t_GotFocus(int Index) {
  if (Index == 0 && t[0]->text().isEmpty()) t[0]->setText(textodata(ui::clock().today()));
  if (Index == 3 && t[3]->text().isEmpty()) t[3]->setText(security::usuario().usuariologado);
  t[Index]->selectAll();
}

void abastec::t_LostFocus(int Index) {
  if (Index != 0) return;
  QString texto = t[0]->text();
  t[0]->setText(common::formatadata(texto));
}

// The steps share one KeyAscii: the filter goes first, the comma test sees what it lets through,
// and the frame comes last and gets zero for a dropped key. With 12,5 in the box a new comma is
// dropped, but with ",5" selected it passes.
void abastec::m_KeyPress(int Index, int& KeyAscii) {
  KeyAscii = common::filtranumero(KeyAscii);
  // One decimal comma: a second one is dropped, unless it replaces the first.
  if (KeyAscii == ',' && m[Index]->text().contains(u',') && !m[Index]->selectedText().contains(u',')) KeyAscii = 0;
  security::frameKeyPress(*this, KeyAscii);
}

// Works out the kilometres when the closing reading is left. Opening 1000 and closing 1250 give
// 250, and equal readings give 0. A closing of 900 brings the message, goes back to 0 and takes
// the focus again. A blank or zero on either side counts as an entry still open and changes
// nothing.
void abastec::m_LostFocus(int Index) {
  if (Index != 1) return;
  const double abre = numero(m[0]), fecha = numero(m[1]);
  if (abre <= 0 || fecha <= 0) return;
  if (fecha >= abre) {
    m[2]->setText(common::textoptbr(fecha - abre));
    return;
  }
  avisa(QStringLiteral("Valor a Abertura é Maior que o Valor do Fechamento Impossivel Salvar!"));
  m[1]->setText(QStringLiteral("0"));
  m[1]->setFocus();
}

// The checks come before the question and the save, and those on a box put the focus back on it.
// Only the date, the vehicle and the opening reading are required; crew, route and the other boxes
// may stay blank.
void abastec::Command1_Click() {
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  const QDate dia = diadacaixa(t[0]);
  if (!dia.isValid()) {
    avisa(QStringLiteral("Corrija a Data do Lançamento"));
    t[0]->setFocus();
    return;
  }
  if (c[0]->currentText().isEmpty()) {
    avisa(QStringLiteral("Selecione um Veiculo por Favor"));
    c[0]->setFocus();
    return;
  }
  if (company::numeroinicial(m[0]->text()) == 0) {
    avisa(QStringLiteral("Entre Um valor para Abertura Por Favor"));
    m[0]->setFocus();
    return;
  }
  Abastecimento a;
  a.VEICULOS = c[0]->currentText();
  a.MOTORISTA = c[1]->currentText();
  a.AJUDANTE = c[2]->currentText();
  a.ROTA = c[3]->currentText();
  a.data = dia;
  a.abre = numero(m[0]);
  a.fecha = numero(m[1]);
  a.km = numero(m[2]);
  a.litros = numero(m[3]);
  // The amount is parsed straight into Money instead of passing through a double like the other
  // numbers; unreadable text gives zero.
  a.valor = db::Money::parseLocal(m[4]->text()).value_or(db::Money());
  a.POSTO = t[1]->text();
  a.TELEFONE = t[2]->text();
  a.anotadopor = t[3]->text();
  a.finalizado = Check1->isChecked();
  // Kilometres above zero add the warning that the entry cannot be deleted. The second button, No,
  // is the default, so an Enter pressed by habit does not save.
  const QString pergunta =
      a.km > 0 ? QStringLiteral("Confirma o lançamento?? Não será possivel Excluir!") : QStringLiteral("Confirma o lançamento??");
  common::shared().resposta =
      qint16(ui::dialogs().msgBox(pergunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg));
  if (common::shared().resposta != ui::vbYes) return;

  const LancamentoGravado g = gravaabastecimento(common::bnc5(), a, ui::clock().today());
  // Nothing is cleared when the save meets a closed entry, so what was typed stays on the form and
  // numerolancamento keeps its value.
  if (g.encerrado) {
    avisa(QStringLiteral("Impossivel Alterar! Este abastecimento ja foi Encerrado"));
    return;
  }
  numerolancamento = g.numero;
  if (g.alterado) avisa(QStringLiteral("Pronto Alterado.."));

  // The boxes are emptied for the next entry, but numerolancamento keeps the number just saved, so
  // the romaneio button is enabled here, unlike in Command3_Click.
  CommandXPFree1->setEnabled(true);
  for (QComboBox* lista : c) lista->setCurrentIndex(0);
  for (ui::MaskedEdit* e : m) e->setText(QStringLiteral("0"));
  m[0]->setEnabled(true);
  for (QLineEdit* e : t) e->clear();
  c[0]->setFocus();
  mostradodia();
}

// Drops what is on the form without saving or asking. The number goes back to zero and the
// romaneio button is disabled with it, since there is no saved entry to refer to.
void abastec::Command3_Click() {
  common::limpatela(*this);
  m[0]->setEnabled(true);
  c[0]->setFocus();
  audita(*this, QStringLiteral("Abriu Novo Lançamento"));
  numerolancamento = 0;
  CommandXPFree1->setEnabled(false);
}

// Without a date, listaabastecimentos gives the entries of all days.
void abastec::Option3D1_Click(int Index) {
  if (Index == 0)
    mostradodia();
  else
    listaabastecimentos(*data2);
}

void abastec::Table1_DblClick() {
  const db::RecordSet* rs = linhaatual(*Table1, *data2);
  if (!rs) return;
  // Column 0 of the list has to be the entry's number. The record is read again by it, so the test
  // for a closed entry uses the database as it is now and not the row listed earlier.
  const std::optional<Abastecimento> lido = leabastecimento(common::bnc5(), qint32((*rs)[0].toInt()));
  if (!lido) return;
  const Abastecimento& a = *lido;
  numerolancamento = a.NABASTECIMENTO;
  if (a.encerrado) {
    CommandXPFree1->setEnabled(false);
    avisa(QStringLiteral("Impossivel Alterar! Este abastecimento ja foi Encerrado"));
    return;
  }
  // Going through poenalista keeps a vehicle, route or person that has left its register, so
  // saving again does not lose it.
  poenalista(c[0], a.VEICULOS);
  poenalista(c[3], a.ROTA);
  poenalista(c[1], a.MOTORISTA);
  poenalista(c[2], a.AJUDANTE);
  t[0]->setText(textodata(a.data));
  // The order is that of m[0] to m[3]. Setting the texts does not run m_LostFocus, so the stored
  // kilometres appear as saved and are not worked out again.
  const double numeros[] = {a.abre, a.fecha, a.km, a.litros};
  for (int i = 0; i < 4; ++i) m[i]->setText(common::textoptbr(numeros[i]));
  m[4]->setText(common::textoptbr(a.valor.toDouble()));
  t[1]->setText(a.POSTO);
  t[2]->setText(a.TELEFONE);
  t[3]->setText(a.anotadopor);
  CommandXPFree1->setEnabled(true);
  if (c[3]->currentText().isEmpty()) return;
  // The entry holds the route by name, so the description and the regions are looked up with it.
  if (const std::optional<RotaDoLancamento> rota = lerotadolancamento(common::bnc5(), c[3]->currentText())) {
    Labele->setText(rota->descricao);
    regioesrota = rota->regioes;
  }
}

void abastec::Command2_Click() {
  if (!security::direitos().podeimprimir) {
    avisa(QStringLiteral("Você Não tem autorização para Imprimir"));
    return;
  }
  // Recorded before the period is asked for, so a print given up at that point is in the audit
  // too.
  audita(*this, QStringLiteral("Imprimiu"));
  if (!common::pegaperiodo()) return;
  const common::Shared& s = common::shared();
  const std::optional<QDateTime> inicio = common::readDayMonthYear(s.datainicial);
  const std::optional<QDateTime> fim = common::readDayMonthYear(s.datafinal);
  if (!inicio || !fim) return;
  // The report request is shared by the program, so it is emptied before the fields are set; what
  // an earlier report left would otherwise go along with this one.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("RELKMLT");
  // The selection is built from the parsed dates, while the period line takes the shared texts as
  // they are.
  r.formulaselecao = formulaabastecimentos(inicio->date(), fim->date());
  r.formula1 = formulaperiodo(s.datainicial, s.datafinal);
  core::imprimerelatorio();
}

}  // namespace staff
